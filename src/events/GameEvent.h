/*
 * Names the type strings of events that carry nothing but their type and the bubbling flag.
 * Listeners pick events by that string, so each value must differ from the others here and from
 * those of the other event classes sent through the same dispatcher.
 */
#pragma once

#include <string>

#include "runtime/events/Event.h"

// The hub's plain events: navigation, cut-scene and intro steps, language and frame-rate changes.
class GameEvent : public rt::Event {
 public:
  static constexpr const char* STEP_NEXT = "stepNext";
  static constexpr const char* STEP_PREV = "stepPrev";
  static constexpr const char* SHOW_INDEX = "showIndex";
  // The event has no page number of its own; IIndexOverlay::newIndexID() gives the page chosen.
  static constexpr const char* NEW_INDEX_SELECTED = "newIndexSelected";
  static constexpr const char* INDEX_VISIBLE = "indexVisible";
  static constexpr const char* INDEX_HIDDEN = "indexHidden";
  static constexpr const char* BLOCK_NAVIGATION = "blockNavigation";
  static constexpr const char* UNBLOCK_NAVIGATION = "unblockNavigation";
  static constexpr const char* UPDATE_NAVIGATION_STATE = "updateNavState";
  // The cut-scene reports this and the next two through ITurnCutscene::events().
  static constexpr const char* CUTSCENE_READY = "csReady";
  static constexpr const char* CUTSCENE_WAITING_FOR_GC = "csWaitingGC";
  static constexpr const char* CUTSCENE_HIDDEN = "csHidden";
  static constexpr const char* INTRO_STOPPED = "introStop";
  static constexpr const char* INTRO_FINISHED = "introFinished";
  static constexpr const char* LANGUAGE_CHANGED = "langChanged";
  static constexpr const char* FPS_CHANGED = "fps";
  static constexpr const char* RATE_APP = "rateApp";
  static constexpr const char* RATE_APP_DIRECT = "rateAppDirect";
  static constexpr const char* INIT_LECTOR = "initLector";
  static constexpr const char* PLAY_LECTOR = "playLector";
  static constexpr const char* ACC_STOP_CURRENT_SCREEN = "accStopCurrentScreen";
  static constexpr const char* ACC_UPDATE = "accUpdate";
  static constexpr const char* SHOW_CREDITS = "showCredits";
  static constexpr const char* SHOW_OPTIONS = "showOptions";

  explicit GameEvent(std::string type, bool bubbles = false);
};
