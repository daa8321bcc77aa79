/*
 * Turns a package's operation lists into frame scripts and carries out each operation on a clip.
 * compile() packs the operations and the shared hooks into a closure; when the closure runs, it
 * hands the operations one by one to run(), which calls the clip directly for playhead, pointer
 * and child work and the hooks for the rest. Call operations go to callSlot(), where the one-shot
 * slots are told apart from the others.
 */
#include "runtime/package/FrameScriptInterpreter.h"

#include <any>
#include <functional>

#include "runtime/display/MovieClip.h"

namespace rt {
namespace {

void callSlot(MovieClip& clip, const std::string& slot) {
  bool oneShot = slot == "onComplete" || slot == "onRemoved";
  if (!oneShot) {
    clip.callSlot(slot);
    return;
  }
  const std::any* value = clip.slot(slot);
  if (!value) return;
  // Copied before the slot is cleared, as `value` points at what the clip stores; the copy also
  // leaves the callback free to fill the slot again. A value of another type matches neither cast,
  // yet its slot is cleared all the same.
  std::any callback = *value;
  clip.clearSlot(slot);
  if (auto* f = std::any_cast<std::function<void()>>(&callback)) {
    if (*f) (*f)();
  } else if (auto* g = std::any_cast<std::function<void(DisplayObject&)>>(&callback)) {
    if (*g) (*g)(clip);
  }
}

}  // namespace

FrameScript FrameScriptInterpreter::compile(std::vector<ScriptOp> ops,
                                            std::shared_ptr<const FrameScriptHooks> hooks) {
  return [ops = std::move(ops), hooks = std::move(hooks)](MovieClip& clip) {
    // The clip may be dropped by a callback; keep it for the rest of the script.
    auto keep = clip.weak_from_this().lock();
    // Stands in for null hooks, so that hook operations then do nothing.
    static const FrameScriptHooks none;
    for (const ScriptOp& op : ops) run(clip, op, hooks ? *hooks : none);
  };
}

void FrameScriptInterpreter::run(MovieClip& clip, const ScriptOp& op,
                                 const FrameScriptHooks& hooks) {
  using K = ScriptOp::Kind;
  switch (op.kind) {
    case K::Stop:
      clip.stop();
      break;
    case K::Play:
      clip.play();
      break;
    case K::Goto: {
      // An empty label means a jump by number: readOp() takes exactly one of the two and refuses
      // an empty label.
      FrameRef target = op.label.empty() ? FrameRef(op.frame) : FrameRef(op.label);
      if (op.play) {
        clip.gotoAndPlay(target);
      } else {
        clip.gotoAndStop(target);
      }
      break;
    }
    case K::Repeat:
      if (hooks.repeat) hooks.repeat(clip);
      break;
    case K::Reset:
      if (hooks.reset) hooks.reset(clip);
      break;
    case K::Sound:
      if (hooks.sound) hooks.sound(clip, op.name, op.group);
      break;
    case K::Halt:
      if (hooks.halt) hooks.halt(clip, op.name, op.group);
      break;
    case K::Sounds:
      if (hooks.sounds) hooks.sounds(clip, op.list, op.group);
      break;
    case K::Steps:
      if (hooks.steps) hooks.steps(clip, op.number);
      break;
    case K::Call:
      callSlot(clip, op.name);
      break;
    case K::PointerOff:
      clip.setMouseEnabled(false);
      if (op.children) clip.setMouseChildren(false);
      break;
    case K::Show:
    case K::Hide:
      if (auto child = clip.getChildByName(op.name)) child->setVisible(op.kind == K::Show);
      break;
  }
}

}  // namespace rt
