#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace rt {

namespace {
constexpr int kMaxScriptRounds = 1000;

std::shared_ptr<const Timeline> emptyTimeline() {
  static const auto t = std::make_shared<const Timeline>();
  return t;
}

bool sameValues(const Keyframe& a, const Keyframe& b) {
  return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY &&
         a.rotation == b.rotation && a.alpha == b.alpha && a.visible == b.visible;
}

bool inSpan(const ChildPlacement& p, int frame) {
  return frame >= p.firstFrame && frame <= p.lastFrame;
}

struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};
}  // namespace

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
    : _timeline(timeline ? std::move(timeline) : emptyTimeline()) {
  if (_timeline->totalFrames < 1) {
    auto fixed = std::make_shared<Timeline>(*_timeline);
    fixed->totalFrames = 1;
    _timeline = fixed;
  }
  updatePlacedChildren();
  _scriptDue = true;
}

MovieClip::~MovieClip() = default;

void MovieClip::play() { _playing = true; }
void MovieClip::stop() { _playing = false; }

void MovieClip::stopAllMovieClips() {
  DisplayObjectContainer::stopAllMovieClips();
  stop();
}

void MovieClip::gotoAndPlay(const FrameRef& frame) {
  const int f = resolve(frame);
  _playing = true;
  jumpTo(f);
}

void MovieClip::gotoAndStop(const FrameRef& frame) {
  const int f = resolve(frame);
  _playing = false;
  jumpTo(f);
}

void MovieClip::nextFrame() {
  _playing = false;
  jumpTo(std::min(_frame + 1, totalFrames()));
}

void MovieClip::prevFrame() {
  _playing = false;
  jumpTo(std::max(_frame - 1, 1));
}

int MovieClip::frameOfLabel(std::string_view label) const {
  for (const auto& l : _timeline->labels) {
    if (l.name == label) return l.frame;
  }
  return 0;
}

int MovieClip::resolve(const FrameRef& f) const {
  if (f.isLabel()) {
    const int at = frameOfLabel(f.label);
    if (at == 0) throw std::invalid_argument("MovieClip: no frame label \"" + f.label + "\"");
    return std::clamp(at, 1, totalFrames());
  }
  return std::clamp(f.frame, 1, totalFrames());
}

std::string MovieClip::currentLabel() const {
  const FrameLabel* best = nullptr;
  for (const auto& l : _timeline->labels) {
    if (l.frame <= _frame && (!best || l.frame > best->frame)) best = &l;
  }
  return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
  for (const auto& l : _timeline->labels) {
    if (l.frame == _frame) return l.name;
  }
  return {};
}

std::vector<FrameLabel> MovieClip::currentLabels() const { return _timeline->labels; }

void MovieClip::addFrameScript(int frame, FrameScript script) {
  _ownScripts[frame] = std::move(script);
}

const FrameScript* MovieClip::scriptFor(int frame) const {
  if (auto it = _ownScripts.find(frame); it != _ownScripts.end()) {
    return it->second ? &it->second : nullptr;
  }
  if (auto it = _timeline->scripts.find(frame); it != _timeline->scripts.end() && it->second) {
    return &it->second;
  }
  return nullptr;
}

void MovieClip::jumpTo(int frame) {
  if (frame == _frame) return;
  _fresh = false;  // the frame-1 script is no longer due
  enterFrame(frame);
  _scriptDue = true;
  // Inside this clip's own script the outer round picks the new frame's script up.
  if (_inScript == 0) runScripts();
}

void MovieClip::enterFrame(int frame) {
  _frame = frame;
  updatePlacedChildren();
}

void MovieClip::advancePlayhead() {
  if (_fresh || !_playing || totalFrames() <= 1) return;
  enterFrame(_frame % totalFrames() + 1);
  _scriptDue = true;
}

void MovieClip::runDueScript() {
  _fresh = false;
  if (_scriptDue) runScripts();
}

void MovieClip::runScripts() {
  if (_inScript > 0) return;
  auto keep = self();
  for (int round = 0; _scriptDue && round < kMaxScriptRounds; ++round) {
    _scriptDue = false;
    const FrameScript* s = scriptFor(_frame);
    if (!s) continue;
    FrameScript fn = *s;  // the script may replace itself
    DepthGuard guard(_inScript);
    fn(*this);
  }
}

// Linear in the placements, so that a timeline with many children builds in one pass: the
// placed children are found by placement index and by depth, never by searching the list.
// TraceTest.AWideTimelineBuildsItsChildrenInDepthOrder
void MovieClip::updatePlacedChildren() {
  const auto& placements = _timeline->children;
  _placed.resize(placements.size());
  // Departures first, so that arrivals find their depth among the children that stay. The
  // bookkeeping is done before any departure event, which may move this playhead again.
  std::vector<std::shared_ptr<DisplayObject>> leaving;
  for (auto it = _placedByDepth.begin(); it != _placedByDepth.end();) {
    const size_t i = it->second;
    if (inSpan(placements[i], _frame)) {
      ++it;
      continue;
    }
    it = _placedByDepth.erase(it);
    leaving.push_back(std::move(_placed[i].object));
    _placed[i] = Placed{};
  }
  for (const auto& obj : leaving) {
    if (obj && obj->parent() == this) removeChild(obj.get());
  }

  std::vector<DepthKey> arriving;
  for (size_t i = 0; i < placements.size(); ++i) {
    const ChildPlacement& pl = placements[i];
    if (!inSpan(pl, _frame)) continue;
    Placed& placed = _placed[i];
    if (!placed.object) {
      if (pl.factory) arriving.emplace_back(pl.depth, i);
      continue;
    }
    if (pl.keyframes.empty()) continue;
    const Keyframe v = keyframeAt(pl.keyframes, _frame);
    if (!placed.haveApplied || !sameValues(v, placed.applied)) {
      // Visibility only where the timeline changes it: a child hidden by code stays hidden.
      applyKeyframe(*placed.object, v, !placed.haveApplied || v.visible != placed.applied.visible);
      placed.applied = v;
      placed.haveApplied = true;
    }
  }

  std::sort(arriving.begin(), arriving.end());
  for (const DepthKey& key : arriving) {
    const size_t i = key.second;
    const ChildPlacement& pl = placements[i];
    // An arrival's events may have moved the playhead meanwhile.
    if (_placed[i].object || !inSpan(pl, _frame)) continue;
    std::shared_ptr<DisplayObject> obj = DisplayObject::makeNamed(pl.name, pl.factory);
    if (!obj) continue;
    Placed placed;
    placed.object = obj;
    if (!pl.keyframes.empty()) {
      placed.applied = keyframeAt(pl.keyframes, _frame);
      applyKeyframe(*obj, placed.applied);
      placed.haveApplied = true;
    }
    const int index = placedChildIndex(pl.depth);
    _placed[i] = std::move(placed);
    _placedByDepth.insert(key);
    addChildAt(obj, index);
  }
}

int MovieClip::placedChildIndex(int depth) const {
  // The list index of a placed child that is still here, searched from the top, where the
  // placed children usually end; -1 when code has taken it away.
  auto indexOf = [this](const DepthKey& key) {
    const DisplayObject* obj = _placed[key.second].object.get();
    if (!obj || obj->parent() != this) return -1;
    const auto& list = children();
    for (int c = numChildren() - 1; c >= 0; --c) {
      if (list[size_t(c)].get() == obj) return c;
    }
    return -1;
  };
  // Timeline children sit in depth order, below the children that code added on top: before
  // the nearest deeper placed child, else right above the nearest shallower one.
  const auto deeper = _placedByDepth.upper_bound({depth, SIZE_MAX});
  for (auto it = deeper; it != _placedByDepth.end(); ++it) {
    if (const int at = indexOf(*it); at >= 0) return at;
  }
  for (auto it = std::make_reverse_iterator(deeper); it != _placedByDepth.rend(); ++it) {
    if (const int at = indexOf(*it); at >= 0) return at + 1;
  }
  return 0;
}

}  // namespace rt
