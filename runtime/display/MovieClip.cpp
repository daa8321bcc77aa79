#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {
constexpr int kMaxScriptRounds = 1000;

std::shared_ptr<const Timeline> emptyTimeline() {
  static const auto t = std::make_shared<const Timeline>();
  return t;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

bool sameValues(const Keyframe& a, const Keyframe& b) {
  return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY &&
         a.rotation == b.rotation && a.alpha == b.alpha && a.visible == b.visible;
}

// The values of a placement at a frame: its last keyframe at or before it, moving towards the
// next one when that keyframe tweens.
Keyframe valuesAt(const std::vector<Keyframe>& kfs, int frame) {
  size_t k = 0;
  for (size_t i = 0; i < kfs.size(); ++i) {
    if (kfs[i].frame <= frame) k = i;
  }
  Keyframe v = kfs[k];
  if (v.tween && k + 1 < kfs.size() && frame > v.frame) {
    const Keyframe& n = kfs[k + 1];
    double t = double(frame - v.frame) / double(n.frame - v.frame);
    t = std::clamp(t + std::clamp(v.ease, -1.0, 1.0) * t * (1 - t), 0.0, 1.0);
    v.x = lerp(v.x, n.x, t);
    v.y = lerp(v.y, n.y, t);
    v.scaleX = lerp(v.scaleX, n.scaleX, t);
    v.scaleY = lerp(v.scaleY, n.scaleY, t);
    v.rotation = lerp(v.rotation, n.rotation, t);
    v.alpha = lerp(v.alpha, n.alpha, t);
  }
  v.frame = frame;
  return v;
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

void MovieClip::updatePlacedChildren() {
  const auto& placements = _timeline->children;
  // Departures first, so that arrivals find their depth among the children that stay.
  for (auto it = _placed.begin(); it != _placed.end();) {
    const ChildPlacement& pl = placements[it->first];
    if (_frame >= pl.firstFrame && _frame <= pl.lastFrame) {
      ++it;
      continue;
    }
    std::shared_ptr<DisplayObject> obj = it->second.object;
    it = _placed.erase(it);
    if (obj && obj->parent() == this) removeChild(obj.get());
  }

  std::vector<size_t> order(placements.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return placements[a].depth < placements[b].depth; });

  for (size_t i : order) {
    const ChildPlacement& pl = placements[i];
    if (_frame < pl.firstFrame || _frame > pl.lastFrame) continue;
    auto found = _placed.find(i);
    if (found != _placed.end()) {
      Placed& placed = found->second;
      if (!pl.keyframes.empty() && placed.object) {
        const Keyframe v = valuesAt(pl.keyframes, _frame);
        if (!placed.haveApplied || !sameValues(v, placed.applied)) {
          placed.object->setX(v.x);
          placed.object->setY(v.y);
          placed.object->setScaleX(v.scaleX);
          placed.object->setScaleY(v.scaleY);
          placed.object->setRotation(v.rotation);
          placed.object->setAlpha(v.alpha);
          // Visibility only where the timeline changes it: a child hidden by code stays hidden.
          if (!placed.haveApplied || v.visible != placed.applied.visible) {
            placed.object->setVisible(v.visible);
          }
          placed.applied = v;
          placed.haveApplied = true;
        }
      }
      continue;
    }
    std::shared_ptr<DisplayObject> obj = DisplayObject::makeNamed(pl.name, pl.factory);
    if (!obj) continue;
    Placed placed;
    placed.object = obj;
    if (!pl.keyframes.empty()) {
      const Keyframe v = valuesAt(pl.keyframes, _frame);
      obj->setX(v.x);
      obj->setY(v.y);
      obj->setScaleX(v.scaleX);
      obj->setScaleY(v.scaleY);
      obj->setRotation(v.rotation);
      obj->setAlpha(v.alpha);
      obj->setVisible(v.visible);
      placed.applied = v;
      placed.haveApplied = true;
    }
    // Timeline children sit in depth order, below the children that code added on top: before
    // the first placed child that lies deeper, else right above the last placed one.
    int index = -1, lastPlaced = -1;
    for (int c = 0; c < numChildren() && index < 0; ++c) {
      const DisplayObject* child = children()[c].get();
      for (const auto& [j, other] : _placed) {
        if (other.object.get() != child) continue;
        if (placements[j].depth > pl.depth) index = c;
        lastPlaced = c;
        break;
      }
    }
    if (index < 0) index = lastPlaced + 1;
    _placed[i] = placed;
    addChildAt(obj, index);
  }
}

}  // namespace rt
