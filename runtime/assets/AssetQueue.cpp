/*
 * Loads in three steps: the main thread resolves an address to a native path, a worker reads and
 * decodes it into a Fetched record, and a between-frames pass builds the Bitmap or runs the
 * animation's maker. A future in each item carries the record across, and an address that fails to
 * resolve travels the same way, so deliver handles both outcomes. The queue's hook is registered
 * only while something is loading or a completion is owed. Callbacks may clear or destroy the
 * queue, so the code that runs them checks a lifetime watch before it touches members again.
 */
#include "runtime/assets/AssetQueue.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/base/FileUrl.h"
#include "runtime/base/Memory.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Clock.h"
#include "runtime/render/ScaledBitmaps.h"
#include "runtime/storage/ApplicationFolder.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// The queues' delivery and the offer of a picture decoded ahead share this place in a pass, after
// the pass counter, which registers at INT_MIN.
constexpr int kQueueHookOrder = 50;

// Counts between-frames passes; runs first in each, so that an item knows in which pass it
// started, wherever it was started from.
std::uint64_t& passCount() {
  static std::uint64_t count = 0;
  return count;
}
// The static initializer registers the counter once for the whole program, however many queues are
// made; it is never removed.
void ensurePassCounter() {
  static const int id = addBetweenFramesHook([](double) { ++passCount(); }, INT_MIN);
  (void)id;
}

// An empty errorType means that path can be used; otherwise both error fields are filled and path
// stays empty.
struct Resolved {
  std::string path;
  std::string errorType;
  std::string errorText;
};

// File addresses must be tested first, because they contain "://" too and would otherwise be
// refused as not local.
Resolved resolvePath(const std::string& url) {
  Resolved r;
  if (isFileUrl(url)) {
    if (auto p = pathFromFileUrl(url)) {
      r.path = *p;
    } else {
      r.errorType = AssetItem::IO_ERROR;
      r.errorText = "malformed address: " + url;
    }
    return r;
  }
  if (url.empty() || url.find("://") != std::string::npos) {
    r.errorType = AssetItem::SECURITY_ERROR;
    r.errorText = "not a local address: " + url;
    return r;
  }
  // Normalizing before the test folds inner steps back: "assets/../intro.swf" becomes "intro.swf"
  // and passes, while "a/../../b" becomes "../b" and is refused because its first part is "..".
  const fs::path relative = fs::path(url).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    r.errorType = AssetItem::SECURITY_ERROR;
    r.errorText = "outside the application folder: " + url;
    return r;
  }
  r.path = ApplicationFolder::resolve(relative.string());
  return r;
}

// Runs on a worker and touches no queue or item: it gets copies of what it needs and reports
// failures as text in the record. An empty errorType is what deliver takes for success.
AssetItem::Fetched fetch(AssetItem::Kind kind, std::string path,
                         AssetContext::AnimationReader reader) {
  AssetItem::Fetched f;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    f.errorType = AssetItem::IO_ERROR;
    f.errorText = "no such file: " + path;
    return f;
  }
  // If the size cannot be read, file_size returns the largest unsigned value, which becomes -1
  // here, the same "unknown" that Fetched starts with; deliver then leaves bytesTotal alone.
  f.bytes = static_cast<std::int64_t>(fs::file_size(path, ec));
  if (kind == AssetItem::Kind::Image) {
    std::string error;
    f.image = ImageDecoder::decodeFile(path, &error);
    if (!f.image) {
      f.errorType = AssetItem::ERROR;
      f.errorText = "cannot decode " + path + ": " + error;
    }
    return f;
  }
  if (!reader) {
    f.errorType = AssetItem::ERROR;
    f.errorText = "packaged animations cannot be loaded in this context: " + path;
    return f;
  }
  // Whatever the reader throws as std::exception becomes the item's error text here, so it does
  // not surface later from the future's get().
  try {
    f.maker = reader(path);
    if (!f.maker) {
      f.errorType = AssetItem::ERROR;
      f.errorText = "nothing to show in " + path;
    }
  } catch (const std::exception& e) {
    f.errorType = AssetItem::ERROR;
    f.errorText = e.what();
  }
  return f;
}

}  // namespace

// One picture being decoded before any queue asks for it. The context owns it; the hook holds only
// a weak pointer, so replacing the entry really ends it.
struct AssetContext::Ahead {
  struct Result {
    AssetItem::Fetched fetched;
    // Resampled as the renderer's frames would resample it; offered once decoded.
    cairo_surface_t* scaled = nullptr;
  };
  std::string url;
  std::optional<ScaledBitmaps::AheadKey> key;
  // Shared rather than plain, because the result is read more than once: by the hook, by the queue
  // that takes the picture, and by the destructor.
  std::shared_future<Result> result;
  int hook = 0;
  bool offered = false;
  // Removes the hook first, then waits in get() for a worker that is still running. A resampled
  // surface that was never offered still belongs to this entry and is destroyed here; after an
  // offer it is left alone.
  ~Ahead() {
    if (hook) removeBetweenFramesHook(hook);
    if (result.valid() && !offered && result.get().scaled) {
      cairo_surface_destroy(result.get().scaled);
    }
  }
  bool ready() const {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
};

AssetContext::~AssetContext() = default;

// Asking again for the address already held does nothing, whether its decoding is running, done or
// failed. An address that does not resolve leaves the context without an entry, and the error
// shows up only when a queue loads it.
void AssetContext::loadAhead(const std::string& url) {
  if (_ahead && _ahead->url == url) return;
  _ahead.reset();
  const Resolved r = resolvePath(url);
  if (!r.errorType.empty()) return;
  auto ahead = std::make_shared<Ahead>();
  ahead->url = url;
  // Taken before the worker starts and copied into it, so that the surface is made for the same
  // key under which the hook later offers it. Without a key the picture is only decoded.
  ahead->key = ScaledBitmaps::aheadKey();
  // The worker alone touches the bitmap until it is offered.
  ahead->result = std::async(std::launch::async, [path = r.path, key = ahead->key] {
                    Ahead::Result out;
                    out.fetched = fetch(AssetItem::Kind::Image, path, {});
                    if (out.fetched.image) {
                      out.fetched.bitmap = ImageDecoder::toBitmapData(*out.fetched.image);
                      out.fetched.image.reset();
                    }
                    if (out.fetched.bitmap && key) {
                      out.scaled = ScaledBitmaps::makeAhead(*out.fetched.bitmap, *key);
                    }
                    SDL_TLSCleanup();
                    return out;
                  }).share();
  std::weak_ptr<Ahead> weak = ahead;
  ahead->hook = addBetweenFramesHook(
      [weak](double) {
        // The locked pointer keeps the entry alive through this call. Until the worker is done the
        // hook just returns and tries again in the next pass; afterwards it runs its course once
        // and removes itself, even when there is no surface to offer.
        auto a = weak.lock();
        if (!a || !a->ready()) return;
        const Ahead::Result& done = a->result.get();
        if (done.scaled && done.fetched.bitmap) {
          ScaledBitmaps::offer(done.fetched.bitmap, *a->key, done.scaled);
          a->offered = true;
        }
        removeBetweenFramesHook(a->hook);
        a->hook = 0;
      },
      kQueueHookOrder);
  _ahead = std::move(ahead);
}

AssetQueue::AssetQueue(std::string name, std::shared_ptr<AssetContext> context)
    : _name(std::move(name)),
      _context(context ? std::move(context) : AssetContext::defaultContext()) {
  // The counter has to be running before any item records the pass it started in.
  ensurePassCounter();
}

AssetQueue::~AssetQueue() {
  if (_hook) removeBetweenFramesHook(_hook);
  // Workers hold no reference to the queue; their futures wait for them as the items go.
}

// Only decides the kind; the address itself is loaded unchanged. "assets/intro.swf?v=2" is cut at
// "?" and gives "swf", an animation. In "pages.v1/cover" the last dot is at 5 and the slash at 8,
// so the dot belongs to a folder and the address counts as a picture.
AssetItem::Kind AssetQueue::kindOf(std::string_view url) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return AssetItem::Kind::Image;
  }
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == "swf" ? AssetItem::Kind::Animation : AssetItem::Kind::Image;
}

std::shared_ptr<AssetItem> AssetQueue::append(std::string url, std::string name) {
  const auto kind = kindOf(url);
  return append(std::move(url), std::move(name), kind);
}

std::shared_ptr<AssetItem> AssetQueue::append(std::string url, std::string name,
                                              AssetItem::Kind kind) {
  // Must come before the address is moved into the item.
  if (name.empty()) name = url;
  auto same =
      std::find_if(_items.begin(), _items.end(), [&](const auto& i) { return i->name == name; });
  if (same != _items.end()) {
    // The old item leaves the list, but a delivery pass may still hold it in its snapshot; the
    // Cancelled status makes that pass skip it.
    unloadItem(**same);
    (*same)->status = AssetItem::Status::Cancelled;
    _items.erase(same);
  }
  auto item = std::make_shared<AssetItem>();
  item->name = std::move(name);
  item->url = std::move(url);
  item->kind = kind;
  // A failed lookup is not reported here: bytesTotal stays -1 and the error comes when the item is
  // launched.
  if (auditSize) {
    const Resolved r = resolvePath(item->url);
    std::error_code ec;
    if (!r.path.empty() && fs::is_regular_file(r.path, ec)) {
      item->bytesTotal = static_cast<std::int64_t>(fs::file_size(r.path, ec));
    }
  }
  _items.push_back(item);
  // Launching inside a callback is fine, as the item records the current pass and is not delivered
  // before the next.
  if (_started) {
    launchWaiting();
    updateHook();
  }
  return item;
}

void AssetQueue::start() {
  if (_started) return;
  _started = true;
  // Owed even with no items, so starting an empty queue still runs onComplete from the hook.
  _completeDue = true;
  launchWaiting();
  updateHook();
}

bool AssetQueue::isComplete() const {
  return _started &&
         std::all_of(_items.begin(), _items.end(), [](const auto& i) { return i->done(); });
}

// Failed items count as finished: with two loaded, one failed and one loading, the result is 0.75.
double AssetQueue::progress() const {
  if (_items.empty()) return 1.0;
  const auto n =
      std::count_if(_items.begin(), _items.end(), [](const auto& i) { return i->done(); });
  return static_cast<double>(n) / static_cast<double>(_items.size());
}

int AssetQueue::loading() const {
  return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const auto& i) {
    return i->status == AssetItem::Status::Loading;
  }));
}

// Fills the free slots in list order. With maxConnections 4 and three items loading, one more
// starts; a limit of zero or less still lets one load at a time, so the queue cannot stall. An
// item that failed to resolve also holds its slot until it is delivered.
void AssetQueue::launchWaiting() {
  int free = std::max(1, maxConnections) - loading();
  for (const auto& item : _items) {
    if (free <= 0) break;
    if (item->status != AssetItem::Status::Waiting) continue;
    launch(*item);
    --free;
  }
  // Set again after each launch round, so that items appended after a completion lead to another
  // one.
  _completeDue = true;
}

void AssetQueue::launch(AssetItem& item) {
  item.status = AssetItem::Status::Loading;
  item._startedPass = passCount();
  const Resolved r = resolvePath(item.url);
  if (!r.errorType.empty()) {
    // Reported like any other failure: in the next pass, never inside the call that appended.
    AssetItem::Fetched f;
    f.errorType = r.errorType;
    f.errorText = r.errorText;
    // The value stays in the state shared with the future, so the promise may go out of scope
    // here.
    std::promise<AssetItem::Fetched> ready;
    ready.set_value(std::move(f));
    item._pending = ready.get_future();
    return;
  }
  // A picture decoded ahead is taken as it is, when it is ready.
  if (const auto& ahead = _context->_ahead; item.kind == AssetItem::Kind::Image && ahead &&
                                            ahead->url == item.url && ahead->ready() &&
                                            ahead->result.get().fetched.bitmap) {
    std::promise<AssetItem::Fetched> ready;
    // Copies the record, and with it a shared pointer to the bitmap, so the picture outlives the
    // entry dropped below.
    ready.set_value(ahead->result.get().fetched);
    item._pending = ready.get_future();
    _context->_ahead.reset();
    return;
  }
  auto reader = item.kind == AssetItem::Kind::Animation ? _context->readAnimation
                                                        : AssetContext::AnimationReader{};
  // Captures copies and neither the item nor the queue, so the worker does not depend on either
  // staying in place.
  item._pending = std::async(std::launch::async, [kind = item.kind, path = r.path, reader] {
    AssetItem::Fetched f = fetch(kind, path, reader);
    // The decoders keep per-thread error texts that only SDL's own threads free.
    SDL_TLSCleanup();
    return f;
  });
}

// Brings the registration in line with the state and may be called at any time; repeated calls
// change nothing.
void AssetQueue::updateHook() {
  const bool needed = _started && (_completeDue || loading() > 0);
  if (needed && !_hook) {
    _hook = addBetweenFramesHook([this](double) { onBetweenFrames(); }, kQueueHookOrder);
  } else if (!needed && _hook) {
    removeBetweenFramesHook(_hook);
    _hook = 0;
  }
}

// An item started in pass 7, or between passes 7 and 8, carries the number 7 and is first looked
// at in pass 8. The status test also drops items that an earlier callback in this loop cancelled
// or replaced.
void AssetQueue::onBetweenFrames() {
  const Lifetime::Watch life = _lifetime.watch();
  const std::uint64_t generation = _generation;
  const std::uint64_t pass = passCount();
  // A snapshot: callbacks may append (those wait for the next pass) or clear.
  const auto snapshot = _items;
  for (const auto& item : snapshot) {
    if (item->status != AssetItem::Status::Loading || item->_startedPass >= pass) continue;
    if (!deterministic &&
        item->_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      continue;
    }
    deliver(item);
    // The watch is tested first, because _generation is a member and is gone if the callback
    // destroyed the queue. After a clear the rest of the snapshot is stale, and clear has already
    // updated the hook.
    if (life.ended() || generation != _generation) return;
    launchWaiting();
  }
  if (_completeDue && isComplete()) {
    _completeDue = false;
    if (onComplete) {
      // Called through a copy, since a callback that disposes of the queue sets onComplete to null
      // while it is still running.
      auto callback = onComplete;
      callback(*this);
      if (life.ended()) return;
    }
  }
  updateHook();
}

void AssetQueue::deliver(const std::shared_ptr<AssetItem>& item) {
  // Blocks until the worker is done, which is how a deterministic queue waits. get() empties the
  // future, so it may run once per item; the status leaves Loading below.
  AssetItem::Fetched f = item->_pending.get();
  if (f.bytes >= 0) item->bytesTotal = f.bytes;
  if (f.errorType.empty()) {
    try {
      if (item->kind == AssetItem::Kind::Image) {
        item->bitmapData = f.bitmap ? f.bitmap : ImageDecoder::toBitmapData(*f.image);
        item->content = std::make_shared<Bitmap>(item->bitmapData);
      } else {
        // The maker registers the package's symbols, which is why it runs here on the main thread
        // and not in fetch.
        item->content = f.maker();
        if (!item->content) {
          f.errorType = AssetItem::ERROR;
          f.errorText = "nothing to show in " + item->url;
        }
      }
    } catch (const std::exception& e) {
      f.errorType = AssetItem::ERROR;
      f.errorText = e.what();
    }
  }
  if (!f.errorType.empty()) {
    fail(*item, std::move(f.errorType), std::move(f.errorText));
    return;
  }
  item->status = AssetItem::Status::Loaded;
  const Lifetime::Watch life = _lifetime.watch();
  if (item->onComplete) item->onComplete(*item);
  if (life.ended()) return;
  // If the item's own callback appended another item under the same name, this one is now
  // Cancelled and the queue's callback is skipped.
  if (onItemComplete && item->status == AssetItem::Status::Loaded) onItemComplete(*item);
}

void AssetQueue::fail(AssetItem& item, std::string type, std::string text) {
  item.status = AssetItem::Status::Failed;
  // A throw may come after bitmapData was set, so half-made content is dropped before anyone is
  // told.
  item.content.reset();
  item.bitmapData.reset();
  item.errorType = std::move(type);
  item.errorText = std::move(text);
  const Lifetime::Watch life = _lifetime.watch();
  if (item.onError) item.onError(item);
  if (life.ended()) return;
  if (onItemError) onItemError(item);
}

std::shared_ptr<AssetItem> AssetQueue::getItem(std::string_view name) const {
  for (const auto& item : _items) {
    if (item->name == name) return item;
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> AssetQueue::getContent(std::string_view name) const {
  auto item = getItem(name);
  return item && item->status == AssetItem::Status::Loaded ? item->content : nullptr;
}

std::shared_ptr<BitmapData> AssetQueue::getBitmapData(std::string_view name) const {
  auto item = getItem(name);
  return item && item->status == AssetItem::Status::Loaded ? item->bitmapData : nullptr;
}

std::shared_ptr<MovieClip> AssetQueue::getMovieClip(std::string_view name) const {
  return std::dynamic_pointer_cast<MovieClip>(getContent(name));
}

// The status is left as it is, so an unloaded item still counts as finished; the getters return
// null because its pointers are reset. An item that has not been delivered has nothing to release
// and still loads.
void AssetQueue::unloadItem(AssetItem& item) {
  if (item.content) {
    if (auto* parent = item.content->parent()) parent->removeChild(item.content.get());
    if (auto* container = item.content->asContainer()) container->stopAllMovieClips();
  }
  if (item.bitmapData) item.bitmapData->dispose();
  // Read before the resets below, as it depends on content; the hint comes after them, when the
  // item no longer keeps the clip alive.
  const bool animation = item.kind == AssetItem::Kind::Animation && item.content;
  item.content.reset();
  item.bitmapData.reset();
  if (animation && gcOnUnload) gcHint();
}

void AssetQueue::unload(std::string_view name) {
  if (auto item = getItem(name)) unloadItem(*item);
}

void AssetQueue::clear(bool disposeContent) {
  // Bumped before the items go, so that a delivery loop which called this through a callback
  // stops.
  ++_generation;
  for (const auto& item : _items) {
    if (disposeContent) unloadItem(*item);
    if (!item->done()) item->status = AssetItem::Status::Cancelled;
  }
  // Loads still running finish on their worker; their futures wait as the items go.
  _items.clear();
  // The queue is back in its unstarted state: new items wait until start() is called again.
  _started = false;
  _completeDue = false;
  updateHook();
}

void AssetQueue::dispose(bool disposeContent) {
  clear(disposeContent);
  onItemComplete = nullptr;
  onItemError = nullptr;
  onComplete = nullptr;
}

}  // namespace rt
