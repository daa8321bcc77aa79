#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/IDisposable.h"
#include "interfaces/IFreezable.h"
#include "interfaces/IScreenController.h"
#include "interfaces/IUpdatable.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Sprite.h"
#include "utils/MaybeOwned.h"
#include "vobjects/ExcludeElementVO.h"

namespace rt {
class AssetQueue;
class DisplayObjectContainer;
class Event;
class Timer;
}  // namespace rt
class GameDispatcher;
class GameModel;
class LectorClipCore;
class NavigationStarsBar;
class PerspectiveObject;
class ScreenCore;
class ScreenVO;
class SnapShot;
class StarEvent;

// Owns the one story page that exists at a time: builds it from its artwork class one child per
// frame after its extra assets, applies the performance class's exclusions, sets up the tilt
// layers, the narration panel and the stars bar, and starts, freezes, restores, replaces by a
// snapshot and disposes it as the application asks.
class ScreenController : public IUpdatable,
                         public IDisposable,
                         public IFreezable,
                         public IScreenController {
 public:
  static constexpr double STARS_BAR_Y = 483;
  static constexpr double LECTOR_DELAY_MS = 750;
  static constexpr const char* STARS_BAR_CLASS = "StarsBar";
  static constexpr const char* STAR_BUTTON_CLASS = "TheStarButton";
  static constexpr const char* STAR_SOUND = "star";

  // Put in front of every extra asset's address.
  static inline std::string assetsURL;

  // Makes the artwork classes by name (the pages, the stars bar, the star button); the
  // application points it at the class space once the scenes package is loaded.
  using ClassFactory = std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)>;
  static inline ClassFactory classFactory;

  explicit ScreenController(GameDispatcher& hub);
  ~ScreenController() override;
  ScreenController(const ScreenController&) = delete;
  ScreenController& operator=(const ScreenController&) = delete;

  // Builds the page of the record into a page container added to `parent` at `index` (-1: on
  // top); the stars bar goes into `starsBarContainer`. onScreenReady runs once when it is done.
  void init(std::shared_ptr<ScreenVO> vo, std::shared_ptr<rt::DisplayObjectContainer> parent,
            std::shared_ptr<rt::DisplayObjectContainer> starsBarContainer, int index = -1);

  void start() override;
  // May come several times in a row; each call repeats its work.
  void freeze() override;
  void restore() override;
  void startAccelerometer();
  void playMusic();
  void playLector(rt::Event* event = nullptr, bool delay = false);

  // Freezes the page and puts a picture of it, covering the whole screen, in its place.
  void setSnapshot(double width = 0, double height = 0, bool disposeScreenToo = true);
  void disposeScreen(bool forgetParent = true);
  void disposeSnapshot();
  void dispose() override;
  // The stars bar reads the found stars anew.
  void reset();
  void removeScreenFromContainer(bool forgetParent = true);

  void update(const std::string& type, const std::shared_ptr<IVO>& vo) override;
  std::shared_ptr<IVO> getUpdateVO(const std::string& type) override;
  std::shared_ptr<rt::DisplayObject> getExternalContent(const std::string& name) override;

  const std::shared_ptr<ScreenVO>& vo() const { return _vo; }
  // A debug text headed "[ SCREEN CONTROLLER ]"; nothing in the book calls it.
  std::string traceParams() const;

  // Called once when the page is ready, then cleared.
  std::function<void()> onScreenReady;

  // What the application and tests look at.
  const std::shared_ptr<rt::Sprite>& screenContainer() const { return _screenContainer; }
  const std::shared_ptr<rt::DisplayObjectContainer>& screen() const { return _screen; }
  const std::shared_ptr<LectorClipCore>& lectorClip() const { return _lectorClip; }
  const std::shared_ptr<NavigationStarsBar>& starsBar() const { return _starsBar; }
  const std::shared_ptr<SnapShot>& snapshot() const { return _snapshot; }
  const std::vector<std::unique_ptr<PerspectiveObject>>& layers() const { return _layers; }
  bool building() const { return _building; }

 private:
  void loadAssets();
  void buildScreen();
  void moveChild();
  void onEnterFrame(rt::Event& event);
  void screenReady();
  void applyExclusions(rt::DisplayObjectContainer& container,
                       const std::vector<ExcludeElementVO>& elements);
  void initLayers();
  void initLector();
  void removeLector();
  void initStarsBar();
  void removeStarsBar();
  void setState(const std::string& state);
  void stopBuild();
  ScreenCore* core() const;
  // A step queued for a later frame runs only if the build it belongs to is still going.
  std::function<void()> guarded(void (ScreenController::*step)());

  void onInitLector(rt::Event& event);
  void onPlayLector(rt::Event& event);
  void onStarSelected(StarEvent& event);
  void onAccStop(rt::Event& event);
  void onLangChanged(rt::Event& event);

  GameDispatcher& _hub;
  // A hub owned by a shared pointer is watched; one that is not must outlive the controller.
  MaybeOwned<rt::EventDispatcher> _hubWatch;
  GameModel& _model;
  std::shared_ptr<ScreenVO> _vo;
  std::shared_ptr<rt::DisplayObjectContainer> _screen;
  std::shared_ptr<rt::Sprite> _screenContainer;
  std::shared_ptr<rt::DisplayObjectContainer> _screenParent;
  std::shared_ptr<rt::DisplayObjectContainer> _starsBarContainer;
  int _index = -1;
  std::unique_ptr<rt::AssetQueue> _queue;
  int _childrenToMove = 0;
  int _childrenMoved = 0;
  bool _moving = false;
  bool _building = false;
  std::vector<std::unique_ptr<PerspectiveObject>> _layers;
  std::shared_ptr<LectorClipCore> _lectorClip;
  std::unique_ptr<rt::Timer> _lectorTimer;
  std::shared_ptr<NavigationStarsBar> _starsBar;
  std::shared_ptr<SnapShot> _snapshot;
  std::unique_ptr<rt::Matrix> _matrix;
  // Bumped whenever a build is abandoned, so that its queued steps do nothing.
  unsigned _buildId = 0;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
