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

  // The context of queues made without one. Starts without a reader.
  static const std::shared_ptr<AssetContext>& defaultContext();
  // nullptr puts a fresh context without a reader back.
  static void setDefaultContext(std::shared_ptr<AssetContext> context);
};

}  // namespace rt
