#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class DisplayObjectContainer;
class Event;
class Stage;
class XmlDocument;
}  // namespace rt
class GameDispatcher;
class GameModel;
class AppStateMachine;
class Cutscene;
class KestrumIntro;
class NavigationContainer;
class ScreenController;

// The application view: the start-up skeleton, the containers of pages, stars bar and
// cut-scenes, and the application state. Platform layers override the hooks, which run in this
// order: initGameModel(), initScreenList(), init(), onIntroComplete().
//
// Made with create<T>(), which runs the construction chain (construct()) once the view is owned
// by a shared pointer; the start-up goes on when the view is added to the stage.
class CoreView : public rt::Sprite {
 public:
  ~CoreView() override;

  // The stage is the one the view will be shown on (the document class's stage); the view is
  // added to it by the caller.
  template <class T>
  static std::shared_ptr<T> create(rt::Stage* stage) {
    auto view = std::make_shared<T>();
    CoreView& base = *view;
    base._appStage = stage;
    base.construct();
    return view;
  }

  int state() const { return _state; }
  // Moves the current code into the previous one (always) and publishes the new one.
  void setState(int state);
  // Called on every state change (the program's trace).
  static inline std::function<void(int)> onStateChanged;
  // Called for every page the view builds, with its index (the program's trace).
  static inline std::function<void(int)> onPageBuilt;

  // Whether the start-up ended early (the device refused, or a failure path).
  bool stopped() const { return _stopped; }

  const std::shared_ptr<rt::Sprite>& screenContainer() const { return _screenContainer; }
  const std::shared_ptr<rt::Sprite>& starsBarContainer() const { return _starsBarContainer; }
  const std::shared_ptr<rt::Sprite>& cutsceneContainer() const { return _cutsceneContainer; }
  const std::shared_ptr<rt::Sprite>& root() const { return _root; }
  const std::shared_ptr<KestrumIntro>& intro() const { return _intro; }
  const std::shared_ptr<ScreenController>& screenController() const { return _screenController; }
  const std::shared_ptr<NavigationContainer>& navigation() const { return _navigation; }
  // The page turns; there from the end of the intro on.
  AppStateMachine* machine() const { return _machine.get(); }
  // Made on the first page turn and reused for every later one.
  const std::shared_ptr<Cutscene>& cutscene() const { return _cutscene; }

  // The pointer rule: only buttons and containers named "area" or "blocker" take the pointer.
  static void disableAllClips(rt::DisplayObjectContainer& container, bool recursive = true);

 protected:
  CoreView();

  // The construction chain; a subclass does its own part around its base's.
  virtual void construct();
  // Parses the configuration; true when preinit() may follow at once.
  virtual bool initGameModel();
  virtual void initScreenList() {}
  virtual void preinit();
  virtual void init();
  virtual void onIntroComplete(rt::Event& event);
  virtual void onActivate(rt::Event& event);
  // The rate question's hooks (the mobile layer asks it).
  virtual void setRateTexts() {}
  virtual void onRateApp(rt::Event&) {}
  virtual void onRateAppDirect(rt::Event&) {}
  virtual void onDeactivate(rt::Event& event);

  // The embedded configuration document (released once parsed).
  rt::XmlDocument& configDocument();
  GameModel& model();
  GameDispatcher& hub();
  rt::Stage* appStage() const { return _appStage; }
  // Ends the start-up: nothing else runs.
  void stopStartup() { _stopped = true; }

 private:
  void onAddedToStage(rt::Event& event);
  void onStageAdded(rt::Event& event);
  void startIntro();
  void buildFirstPage();
  void onFirstPageReady();
  void onIntroStop(rt::Event& event);
  void registerHub();
  void recordState(int state);
  void showPagesAsTheyAre();
  void updateNavigation();

  int _state = 0;
  int _previousState = -1;
  bool _stopped = false;
  // The page container is drawn and pressed only while shown and not covered by a screen.
  bool _pagesShown = true;
  bool _pagesCovered = false;
  rt::Stage* _appStage = nullptr;
  std::unique_ptr<rt::XmlDocument> _config;
  std::shared_ptr<rt::Sprite> _screenContainer;
  std::shared_ptr<rt::Sprite> _starsBarContainer;
  std::shared_ptr<rt::Sprite> _cutsceneContainer;
  std::shared_ptr<rt::Sprite> _externalContainer;
  std::shared_ptr<rt::Sprite> _root;
  std::shared_ptr<KestrumIntro> _intro;
  std::shared_ptr<ScreenController> _screenController;
  std::shared_ptr<NavigationContainer> _navigation;
  std::shared_ptr<Cutscene> _cutscene;
  std::unique_ptr<AppStateMachine> _machine;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
