#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IExternalScreens.h"
#include "interfaces/IIndexOverlay.h"
#include "interfaces/ITurnCutscene.h"
#include "interfaces/ITurnPageController.h"
#include "runtime/events/Event.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/SuspendVO.h"

// The application's state after the intro: page turns through the cut-scenes, the page index and
// the external screens laid over them, the stars reset, the rate question's triggers and pausing
// on loss of the foreground. The view owns the
// containers and the components; it hands them in and forwards the application's life-cycle
// events. Listens on the hub from registerHub() until unregisterHub() or destruction.
class AppStateMachine {
 public:
  // The view's side: every hook is optional.
  struct Hooks {
    // Queues work for the next frame; defaults to the frame controller's queue.
    std::function<void(std::function<void()>)> nextFrame;
    std::function<void(int)> setFrameRate;
    std::function<int()> frameRate;
    std::function<void()> gcHint;
    // The page is built and shown: what the next turn shows may load ahead.
    std::function<void()> loadAhead;
    // The navigation bar shows the buttons of this state.
    std::function<void(int)> updateNavigation;
    std::function<void(const std::vector<std::string>&)> stopGroups;
    std::function<void(double)> setMasterVolume;
    std::function<void()> focusView;
    std::function<bool()> tiltOn;
    std::function<void(bool)> setTilt;
    std::function<void()> rateQuestion;
    std::function<void()> rateRedirect;
    std::function<void()> rateTexts;
    // The texts shown switch to the current language.
    std::function<void()> showLanguage;
    // The page index overlay and the external screens, made when first asked for.
    std::function<std::shared_ptr<IIndexOverlay>()> makeIndex;
    std::function<std::shared_ptr<IExternalScreens>()> makeExternal;
    // The page container shown or hidden (showPages), and covered by an external screen or
    // uncovered (pagesInRoot: nothing of a covered page is drawn).
    std::function<void(bool)> showPages;
    std::function<void(bool)> pagesInRoot;
    // Every state change, once GameStates has it.
    std::function<void(int)> stateChanged;
  };

  AppStateMachine(std::shared_ptr<ConfigVO> config, std::shared_ptr<ITurnPageController> pages,
                  std::function<std::shared_ptr<ITurnCutscene>()> makeCutscene, Hooks hooks);
  ~AppStateMachine();
  AppStateMachine(const AppStateMachine&) = delete;
  AppStateMachine& operator=(const AppStateMachine&) = delete;

  // Hub listeners of the end of the intro: turns, the index ("showIndex", "indexVisible",
  // "newIndexSelected", "indexHidden"), "showScreen", "resetStars" (ahead of every other
  // listener), "rateApp", "rateAppDirect", "langChanged".
  void registerHub();
  void unregisterHub();

  int state() const { return _state; }
  int prevState() const { return _prevState; }
  // Moves the current code into the previous one (even when equal) and publishes it.
  void setState(int state);

  // GC hint, frame rate min, build the current record's page, star slot, state 2 or 3.
  void buildCurrentPage();
  // The page controller's ready callback.
  void pageReady();

  // Application life cycle.
  void deactivate();
  void suspend();
  void activate();

  // Whether a turn is under way (from the first arrow to "csHidden").
  bool turning() const { return _phase != Phase::Idle; }
  // Whether the cut-scene has come in and waits for the reader's next arrow.
  bool cutsceneShown() const { return _phase == Phase::Shown; }
  const std::shared_ptr<ITurnCutscene>& cutscene() const { return _cutscene; }
  const std::shared_ptr<IIndexOverlay>& index() const { return _index; }
  const std::shared_ptr<IExternalScreens>& external() const { return _external; }

 private:
  enum class Phase { Idle, Entering, Shown, Leaving };

  void onStepNext(rt::Event& event);
  void onStepPrev(rt::Event& event);
  void stepFromPage(int direction);
  void stepFromCutscene(int direction);
  void setUpCutscene(int direction);
  void removeCutscene();
  void onCutsceneReady(rt::Event& event);
  void onCutsceneWaitingGC(rt::Event& event);
  void onCutsceneHidden(rt::Event& event);
  void onShowIndex(rt::Event& event);
  void onIndexVisible(rt::Event& event);
  void onNewIndexSelected(rt::Event& event);
  void onIndexHidden(rt::Event& event);
  void onShowScreen(rt::Event& event);
  void onExternalVisible(rt::Event& event);
  void onExternalHidden(rt::Event& event);
  void closeExternal();
  void listenForExternal(bool on);
  void onResetStars(rt::Event& event);
  void onRateApp(rt::Event& event);
  void onRateAppDirect(rt::Event& event);
  void onLanguageChanged(rt::Event& event);
  void nextFrame(std::function<void()> fn);
  void block();
  void unblock();
  void updateNavigation();

  std::shared_ptr<ConfigVO> _config;
  std::shared_ptr<ITurnPageController> _pages;
  std::function<std::shared_ptr<ITurnCutscene>()> _makeCutscene;
  Hooks _hooks;
  std::shared_ptr<ITurnCutscene> _cutscene;
  std::shared_ptr<IIndexOverlay> _index;
  std::shared_ptr<IExternalScreens> _external;
  bool _externalListening = false;
  std::optional<SuspendVO> _suspend;
  int _state;
  int _prevState;
  int _rememberedFrameRate = 0;
  Phase _phase = Phase::Idle;
  bool _registered = false;
  // Queued work checks it, so nothing runs into a machine that is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
