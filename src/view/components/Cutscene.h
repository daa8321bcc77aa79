#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/IDisposable.h"
#include "interfaces/IFreezable.h"
#include "interfaces/ITurnCutscene.h"
#include "interfaces/IUpdatable.h"
#include "params/SoundGroupNames.h"
#include "runtime/display/Sprite.h"
#include "view/PerspectiveObject.h"

namespace rt {
class AssetItem;
class AssetQueue;
class Event;
class EventDispatcher;
class MovieClip;
class Timer;
}  // namespace rt
class AccelerometerVO;
class CutsceneKurtyna;
class CutsceneVO;
class GameDispatcher;
class LectorClipCore;

// The full-screen picture between two pages: it slides in over the page being left, blinks
// where the reader taps, and, when the reader goes on, a pair of hands grips it and carries it
// away over the next page. It reports its steps by "csReady", "csWaitingGC" and "csHidden" on
// itself. A picture or hands animation that does not load is left out: the curtain alone goes
// through the same steps, so that the reader is never left on a frozen screen.
class Cutscene : public rt::Sprite, public IDisposable, public IUpdatable, public IFreezable {
 public:
  static constexpr int NEXT = ITurnCutscene::NEXT;
  static constexpr int PREV = ITurnCutscene::PREV;
  static constexpr const char* CUTSCENE_IMAGE_PATH = "assets/cutscenes/";
  static constexpr const char* CUTSCENE_TYPE_JPG = "jpg";
  static constexpr const char* CUTSCENE_TYPE_SWF = "swf";
  static constexpr const char* CURTAIN_CLASS = "CutsceneKurtyna";
  static constexpr const char* BLINK_CLASS = "TheCutsceneBlink";
  static constexpr double SLIDE_SECONDS = 1;
  static constexpr double OUT_DISTANCE = 1463;
  static constexpr double LECTOR_DELAY_MS = 750;

  using SymbolFactory = std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)>;
  // Makes the curtain and the blink by symbol name; the application wires it to its class
  // space. Unset, or giving null, the classes draw their own placeholders.
  static inline SymbolFactory symbolFactory;

  explicit Cutscene(GameDispatcher& dispatcher);
  ~Cutscene() override;

  int direction = NEXT;
  std::shared_ptr<AccelerometerVO> accelerometerVO;

  void init(int direction = NEXT);
  void hide();
  void tweenOut();
  void start() override {}
  void freeze() override;
  void restore() override;
  void dispose() override;

  void update(const std::string& type, const std::shared_ptr<IVO>& vo) override;
  std::shared_ptr<IVO> getUpdateVO(const std::string& type) override;

  static std::string getExtension(const std::string& url);
  // The picture of the cut-scene that the page's next arrow shows starts loading (a picture
  // file, not an animation): by the arrow it is decoded, and on a large screen resampled.
  static void loadAhead();

  int screenIndex() const { return _screenIndex; }
  const std::shared_ptr<rt::DisplayObject>& image() const { return _image; }
  const std::shared_ptr<CutsceneKurtyna>& curtain() const { return _curtainClip; }
  const std::shared_ptr<rt::MovieClip>& hands() const { return _handsClip; }
  const std::shared_ptr<LectorClipCore>& lector() const { return _lector; }
  bool listensForTaps() const { return _listening; }

 private:
  void loadPicture();
  void onPictureLoaded(rt::AssetItem& item);
  void onPictureFailed(rt::AssetItem& item);
  void setUpAnimation(const std::shared_ptr<rt::MovieClip>& root);
  void slideIn();
  void onSlidInComplete();
  void onHandsLoaded(rt::AssetItem& item);
  void onHandsFailed(rt::AssetItem& item);
  void onGrip();
  void onPress(rt::Event& event);
  void onLangChanged(rt::Event& event);
  void onAddedAnywhere(rt::Event& event);
  void listenForTaps(bool on);
  void joinTilt(bool on);
  void releaseLector();
  // The picture's place in the cut-scene, or the curtain's while there is no picture.
  // The x at which the cut-scene stands once slid in: the design frame's left edge.
  static double frameX();
  double pictureX() const;
  double pictureWidth() const;
  // Runs fn on the next frame unless the cut-scene was disposed or shown again by then.
  void nextFrame(void (Cutscene::*fn)());
  void sound(const std::string& name, const std::string& group = SoundGroupNames::DEFAULT_GROUP);

  std::weak_ptr<rt::EventDispatcher> _dispatcher;
  int _screenIndex = 0;
  std::shared_ptr<CutsceneVO> _vo;
  std::shared_ptr<CutsceneKurtyna> _curtainClip;
  std::shared_ptr<rt::DisplayObject> _image;
  std::shared_ptr<rt::MovieClip> _content;
  std::unique_ptr<rt::AssetQueue> _imageLoader;
  PerspectiveObject _layer;
  bool _hasLayer = false;
  std::vector<std::unique_ptr<PerspectiveObject>> _layers;
  std::shared_ptr<LectorClipCore> _lector;
  std::shared_ptr<rt::MovieClip> _handsClip;
  std::unique_ptr<rt::AssetQueue> _swfLoader;
  std::unique_ptr<rt::Timer> _lectorTimeout;
  std::weak_ptr<rt::EventDispatcher> _root;
  std::string _pressType;
  bool _listening = false;
  bool _tiltJoined = false;
  // The tilt should follow the picture (shown); freeze() leaves it, restore() comes back to it.
  bool _tiltWanted = false;
  bool _langListening = false;
  // Bumped by init and dispose: callbacks of an earlier showing do nothing.
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};
