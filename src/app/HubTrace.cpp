/*
 * Writes trace lines to standard error for hub events, state changes and page builds. The
 * constructor puts one listener per listed type on the shared dispatcher and fills two static
 * callback slots of CoreView; the destructor takes both back. Those slots hold one function each,
 * so one trace at a time can own them.
 */
#include "app/HubTrace.h"

#include <cstdio>

#include "events/ExternalScreenEvent.h"
#include "events/GameButtonEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "events/ScreenEvent.h"
#include "events/StarEvent.h"
#include "view/CoreView.h"

namespace {
// Before every other listener, so that the line comes before what the event causes.
constexpr int kTracePriority = 2000000000;
}  // namespace

const std::vector<std::string>& HubTrace::hubEventTypes() {
  // Built once, at the first call. The constructor subscribes to exactly this list, so a type
  // missing here leaves no line in the trace.
  static const std::vector<std::string> types = {
      ExternalScreenEvent::SHOW_SCREEN,
      ExternalScreenEvent::VISIBLE,
      ExternalScreenEvent::HIDDEN,
      GameButtonEvent::BUTTON_CLICKED,
      GameEvent::STEP_NEXT,
      GameEvent::STEP_PREV,
      GameEvent::SHOW_INDEX,
      GameEvent::NEW_INDEX_SELECTED,
      GameEvent::INDEX_VISIBLE,
      GameEvent::INDEX_HIDDEN,
      GameEvent::BLOCK_NAVIGATION,
      GameEvent::UNBLOCK_NAVIGATION,
      GameEvent::UPDATE_NAVIGATION_STATE,
      GameEvent::CUTSCENE_READY,
      GameEvent::CUTSCENE_WAITING_FOR_GC,
      GameEvent::CUTSCENE_HIDDEN,
      GameEvent::INTRO_STOPPED,
      GameEvent::INTRO_FINISHED,
      GameEvent::LANGUAGE_CHANGED,
      GameEvent::FPS_CHANGED,
      GameEvent::RATE_APP,
      GameEvent::RATE_APP_DIRECT,
      GameEvent::INIT_LECTOR,
      GameEvent::PLAY_LECTOR,
      GameEvent::ACC_STOP_CURRENT_SCREEN,
      GameEvent::ACC_UPDATE,
      GameEvent::SHOW_CREDITS,
      GameEvent::SHOW_OPTIONS,
      GameSoundEvent::PLAY_SOUND,
      GameSoundEvent::STOP_SOUND,
      GameSoundEvent::MUTE_GROUP,
      GameSoundEvent::UNMUTE_GROUP,
      GameSoundEvent::STOP_GROUP,
      ScreenEvent::INIT_COMPLETED,
      ScreenEvent::STATE_CHANGED,
      ScreenEvent::PARAMS_UPDATED,
      StarEvent::STAR_SELECTED,
      StarEvent::RESET_STARS,
  };
  return types;
}

HubTrace::HubTrace(std::function<long()> frame) : _frame(std::move(frame)) {
  auto& hub = GameDispatcher::getInstance();
  for (const auto& type : hubEventTypes()) {
    // The key carries this object's address, by which the destructor removes the listeners for all
    // types in one call.
    hub.addEventListener(
        type, rt::ListenerKey{this, "trace"}, [this](rt::Event& e) { write("event " + e.type()); },
        false, kTracePriority);
  }
  CoreView::onStateChanged = [this](int state) { write("state " + std::to_string(state)); };
  CoreView::onPageBuilt = [this](int index) { write("page " + std::to_string(index)); };
}

HubTrace::~HubTrace() {
  // The two lambdas hold a bare pointer to this object, so the slots must be emptied before it
  // goes.
  CoreView::onStateChanged = nullptr;
  CoreView::onPageBuilt = nullptr;
  GameDispatcher::getInstance().removeListenersOf(this);
}

void HubTrace::write(const std::string& what) {
  // The frame number is asked for at the moment of writing: frame 12 and state 3 give "12 state
  // 3". The flush keeps the lines written so far if the program then stops abruptly.
  const std::string line = std::to_string(_frame()) + " " + what + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}
