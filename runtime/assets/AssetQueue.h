#pragma once

// A loading queue of pictures and packaged animations, each under a name.
//
// Addresses are relative to the application folder ("assets/intro.swf") or "file://" addresses;
// a relative address that climbs out of the application folder fails with a security error.
// The kind follows the extension: "swf" is a packaged animation, anything else a picture.
//
// Files are read and decoded on worker threads; everything the book sees happens on the main
// thread, between frames (rt::runBetweenFrames()): an item started in one between-frames pass is
// delivered in the next one (while `deterministic` is set the queue waits there for the worker,
// so a headless run completes its loads at fixed frame boundaries; the window program may clear
// it to deliver whenever a worker is done). At most maxConnections items load at once; the rest
// start as slots free up, in queue order.
//
// Per item: its own onComplete or onError first, then the queue's onItemComplete or onItemError.
// A failed item does not stop the others. When every item has finished (items appended after
// the start included) the queue's onComplete runs; appending more later runs it again when those
// have finished. Callbacks may append, unload or dispose.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetContext.h"
#include "runtime/assets/AssetItem.h"
#include "runtime/events/Lifetime.h"

namespace rt {

class BitmapData;
class DisplayObject;
class MovieClip;

class AssetQueue {
 public:
  // Look up each file's size when it is appended.
  static inline bool defaultAuditSize = true;
  // Hint a collection after unloading a packaged animation.
  static inline bool gcOnUnload = true;
  static inline bool deterministic = true;
  static constexpr int kDefaultMaxConnections = 4;

  using ItemCallback = std::function<void(AssetItem&)>;

  explicit AssetQueue(std::string name = "", std::shared_ptr<AssetContext> context = nullptr);
  ~AssetQueue();
  AssetQueue(const AssetQueue&) = delete;
  AssetQueue& operator=(const AssetQueue&) = delete;

  const std::string& name() const { return _name; }
  const std::shared_ptr<AssetContext>& context() const { return _context; }
  int maxConnections = kDefaultMaxConnections;
  bool auditSize = defaultAuditSize;

  // Appends an item; once the queue has started it starts loading at once. A name already
  // present replaces the old item (its content is unloaded). An empty name takes the address.
  std::shared_ptr<AssetItem> append(std::string url, std::string name = "");
  std::shared_ptr<AssetItem> append(std::string url, std::string name, AssetItem::Kind kind);

  void start();
  bool started() const { return _started; }
  // Started and every item finished.
  bool isComplete() const;
  // Finished items / all items (1 for an empty queue).
  double progress() const;

  ItemCallback onItemComplete;
  ItemCallback onItemError;
  std::function<void(AssetQueue&)> onComplete;

  std::shared_ptr<AssetItem> getItem(std::string_view name) const;
  // Null while not loaded or after a failure.
  std::shared_ptr<DisplayObject> getContent(std::string_view name) const;
  std::shared_ptr<BitmapData> getBitmapData(std::string_view name) const;
  std::shared_ptr<MovieClip> getMovieClip(std::string_view name) const;
  const std::vector<std::shared_ptr<AssetItem>>& items() const { return _items; }

  // Takes the item's content off the display tree, stops its timelines and frees a picture's
  // pixels; the item stays listed, without content.
  void unload(std::string_view name);
  // Cancels what is still loading and forgets every item; with disposeContent their content is
  // unloaded first. The queue can be used again.
  void clear(bool disposeContent = true);
  // clear(disposeContent) and forget the callbacks.
  void dispose(bool disposeContent = true);

  // The kind an address loads as.
  static AssetItem::Kind kindOf(std::string_view url);

 private:
  void launch(AssetItem& item);
  void launchWaiting();
  void onBetweenFrames();
  void deliver(const std::shared_ptr<AssetItem>& item);
  void fail(AssetItem& item, std::string type, std::string text);
  void unloadItem(AssetItem& item);
  void updateHook();
  int loading() const;

  std::string _name;
  std::shared_ptr<AssetContext> _context;
  std::vector<std::shared_ptr<AssetItem>> _items;
  bool _started = false;
  bool _completeDue = false;
  int _hook = 0;
  // Bumped by clear(): a delivery loop notices that the items it walks are gone.
  std::uint64_t _generation = 0;
  Lifetime _lifetime;
};

}  // namespace rt
