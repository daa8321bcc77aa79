#pragma once

// One entry of a loading queue: what to load, under which name, and what came of it.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "runtime/assets/AssetContext.h"
#include "runtime/formats/ImageDecoder.h"

namespace rt {

class BitmapData;
class DisplayObject;

class AssetItem {
 public:
  enum class Kind { Image, Animation };
  enum class Status { Waiting, Loading, Loaded, Failed, Cancelled };

  // Error types, as the book's loaders report them.
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* SECURITY_ERROR = "securityError";
  static constexpr const char* ERROR = "error";

  std::string name;
  std::string url;
  Kind kind = Kind::Image;
  Status status = Status::Waiting;
  // The file's size, known before loading when the queue audits sizes, else after loading.
  std::int64_t bytesTotal = -1;

  // A Bitmap of the picture, or the packaged animation's root.
  std::shared_ptr<DisplayObject> content;
  // Pictures only.
  std::shared_ptr<BitmapData> bitmapData;

  std::string errorType;
  std::string errorText;

  // This item's own callbacks, called before the queue's.
  std::function<void(AssetItem&)> onComplete;
  std::function<void(AssetItem&)> onError;

  bool done() const {
    return status == Status::Loaded || status == Status::Failed || status == Status::Cancelled;
  }

  // What the worker thread hands back (the queue's business).
  struct Fetched {
    std::optional<DecodedImage> image;
    // The picture as a bitmap already (decoded ahead).
    std::shared_ptr<BitmapData> bitmap;
    AssetContext::AnimationMaker maker;
    std::int64_t bytes = -1;
    std::string errorType;
    std::string errorText;
  };

 private:
  friend class AssetQueue;
  std::future<Fetched> _pending;
  std::uint64_t _startedPass = 0;
};

}  // namespace rt
