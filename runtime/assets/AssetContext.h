#pragma once

// Where a loading queue puts what it loads. Pictures need nothing from it; packaged animations
// need the class space that turns a package's symbols into clips, which plugs in here as a
// reader. A context without a reader fails every packaged animation with an error.

#include <functional>
#include <memory>
#include <string>

namespace rt {

class DisplayObject;

class AssetContext {
 public:
  // The main-thread step of a packaged animation: registers what the package brings and makes
  // its root content. Throws std::exception on failure.
  using AnimationMaker = std::function<std::shared_ptr<DisplayObject>()>;
  // The worker-thread step: reads and checks the file at a native path, touching nothing shared.
  // Throws std::exception on failure.
  using AnimationReader = std::function<AnimationMaker(const std::string& nativePath)>;

  AnimationReader readAnimation;

  AssetContext() = default;
  ~AssetContext();
  AssetContext(const AssetContext&) = delete;
  AssetContext& operator=(const AssetContext&) = delete;

  // Starts decoding a picture ahead of the queue of this context that will load it (the next
  // cut-scene's, while the reader is on the page), on a worker that also resamples it as the
  // renderer's frames would (ScaledBitmaps::offer): that queue gets this very bitmap, in its
  // next pass as always, when the worker is done by the time it starts (else it decodes anew).
  // One picture at a time: another address replaces the last (waiting for its worker).
  void loadAhead(const std::string& url);

  // The context of queues made without one. Starts without a reader.
  static const std::shared_ptr<AssetContext>& defaultContext();
  // nullptr puts a fresh context without a reader back.
  static void setDefaultContext(std::shared_ptr<AssetContext> context);

 private:
  friend class AssetQueue;
  struct Ahead;
  std::shared_ptr<Ahead> _ahead;
};

}  // namespace rt
