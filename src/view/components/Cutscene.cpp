/*
 * Runs one showing of a cutscene as a chain of loads, tweens and one-frame waits. init() places
 * the object off screen and loads the picture, which slides in and is announced as ready; hide()
 * brings in the hands, which grip the picture and announce the wait; tweenOut() carries everything
 * off and announces the end. hide() and tweenOut() are called from outside, each after the stage
 * before it. The pending steps hold a weak reference to _token, so replacing the token in init()
 * or dispose() cancels them all.
 */
#include "view/components/Cutscene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TheCutsceneBlink.h"
#include "control/AccController.h"
#include "control/FrameController.h"
#include "control/sound/LectorController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/InteractiveParams.h"
#include "params/SoundGroupNames.h"
#include "params/UpdateParams.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Timer.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "view/components/CutsceneKurtyna.h"
#include "view/components/LectorClipCore.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/CutsceneVO.h"
#include "vobjects/ScreenVO.h"

namespace {

// The clip goes to the frame of the current language and stops there; without one it stays.
void toLanguage(rt::MovieClip& clip) {
  const std::string locale = LanguageModel::getInstance().language->locale();
  std::string label;
  // The locale's own label wins, and only Spanish and Russian have a second spelling. A clip that
  // has "spain" but no ES label goes to "spain" under ES; under a locale with no match it keeps
  // its frame.
  if (clip.frameOfLabel(locale) > 0) {
    label = locale;
  } else if (locale == LanguageModel::ES && clip.frameOfLabel("spain") > 0) {
    label = "spain";
  } else if (locale == LanguageModel::RU && clip.frameOfLabel("rus") > 0) {
    label = "rus";
  }
  if (!label.empty()) clip.gotoAndStop(label);
}

// Depth first: the first "text" clip of a level takes the language and ends that level.
void textWalk(rt::DisplayObjectContainer& container) {
  // Needed for the outermost call, whose container may itself be the text clip; the loop below
  // tests children before it descends.
  if (auto* self = dynamic_cast<rt::MovieClip*>(&container); self && self->name() == "text") {
    toLanguage(*self);
    return;
  }
  for (int i = 0; i < container.numChildren(); ++i) {
    auto* clip = dynamic_cast<rt::MovieClip*>(container.getChildAt(i).get());
    if (!clip) continue;
    if (clip->name() == "text") {
      toLanguage(*clip);
      // Later siblings are not visited: of the children a, text, b, clip a is walked, text is
      // switched and b is left alone.
      return;
    }
    textWalk(*clip);
  }
}

double factorOf(const std::string& text) {
  char* end = nullptr;
  // strtod reads a leading number and ignores the rest, so "0.5x" gives 0.5. When nothing can be
  // read, it leaves end at the start of the text.
  const double value = std::strtod(text.c_str(), &end);
  // "default" or anything else that is no number gives a plane that does not move.
  return end == text.c_str() ? 0 : value;
}

void logLoadError(const rt::AssetItem& item) {
  rt::debugLog("LOADER ERROR:" + item.errorType + ":" + item.errorText);
}

}  // namespace

Cutscene::Cutscene(GameDispatcher& dispatcher)
    : accelerometerVO(std::make_shared<AccelerometerVO>()),
      _dispatcher(dispatcher.weak_from_this()) {
  accelerometerVO->shiftMax = rt::Point{219, 0};
}

Cutscene::~Cutscene() { dispose(); }

std::string Cutscene::getExtension(const std::string& url) {
  // The last dot counts: "a.b.png" gives "png", and a name without a dot gives an empty string.
  const auto dot = url.rfind('.');
  return dot == std::string::npos ? std::string() : url.substr(dot + 1);
}

// Fetches the image that a forward showing from the current screen will need. The index is used
// without the step back that init() takes for PREV, and the path is built as in loadPicture(), so
// both name the same file. Animations are left to the normal load.
void Cutscene::loadAhead() {
  GameModel& model = GameModel::getInstance();
  const auto& config = model.config();
  if (!config || !model.loaderContext) return;
  const int index = config->screenIndex();
  if (index < 0 || index >= int(config->screens.size())) return;
  const auto& vo = config->screens[size_t(index)]->cutscene;
  const std::string file = vo ? vo->imageURL() : std::string();
  if (file.empty() || getExtension(file) == CUTSCENE_TYPE_SWF) return;
  model.loaderContext->loadAhead(std::string(CUTSCENE_IMAGE_PATH) + file);
}

void Cutscene::sound(const std::string& name, const std::string& group) {
  if (auto hub = _dispatcher.lock()) {
    hub->dispatchEvent(GameSoundEvent(GameSoundEvent::PLAY_SOUND, name, group));
  }
}

void Cutscene::nextFrame(void (Cutscene::*fn)()) {
  // The token is taken when the step is queued, so a step queued in one showing does not run in
  // the next.
  std::weak_ptr<int> alive = _token;
  FrameController::getInstance().addNextFrameFunction(
      whileAlive(alive, [this, fn]() { (this->*fn)(); }));
}

void Cutscene::init(int dir) {
  GameModel& model = GameModel::getInstance();
  // Replacing the token drops the callbacks of an earlier showing before new ones are queued.
  _token = std::make_shared<int>(0);

  // The model's stage comes first because this object may not be on the tree yet, when its own
  // stage() is null.
  rt::EventDispatcher* root = model.stage();
  if (!root) root = stage();
  if (auto previous = _root.lock()) {
    previous->removeEventListener(rt::Event::ADDED, this, &Cutscene::onAddedAnywhere);
  }
  _root.reset();
  if (root) {
    // ADDED bubbles, so a listener at the root hears of every clip added below it, including those
    // a timeline creates on later frames.
    root->addEventListener(rt::Event::ADDED, this, &Cutscene::onAddedAnywhere);
    _root = root->weak_from_this();
  }

  const auto& config = model.config();
  // Going back shows the record of the screen before. With screen index 5, NEXT uses record 5 and
  // PREV uses 4; with index 0, PREV gives -1, which fails the range test and leaves _vo null.
  _screenIndex = (config ? config->screenIndex() : 0) - (dir == PREV ? 1 : 0);
  _vo = nullptr;
  if (config && _screenIndex >= 0 && _screenIndex < int(config->screens.size())) {
    _vo = config->screens[size_t(_screenIndex)]->cutscene;
  }

  // The flag keeps a repeated init() from registering again; dispose() clears it.
  if (auto hub = _dispatcher.lock(); hub && !_langListening) {
    hub->addEventListener(GameEvent::LANGUAGE_CHANGED, this, &Cutscene::onLangChanged);
    _langListening = true;
  }

  direction = dir;
  // NEXT waits one screen width to the right and PREV one to the left, so the slide follows the
  // direction of the page turn.
  setX(dir == NEXT ? ScreenSize::scaledWidth : -ScreenSize::scaledWidth);

  if (_curtainClip && _curtainClip->parent() == this) removeChild(_curtainClip.get());
  _curtainClip = nullptr;
  if (symbolFactory) {
    _curtainClip = std::dynamic_pointer_cast<CutsceneKurtyna>(symbolFactory(CURTAIN_CLASS));
  }
  if (!_curtainClip) _curtainClip = std::make_shared<CutsceneKurtyna>();
  // Centred as the picture is, once slid in to the design frame's position.
  _curtainClip->setX(ScreenSize::center().x - frameX() - std::floor(_curtainClip->width() / 2));
  addChild(_curtainClip);

  loadPicture();

  if (_vo && !_vo->lectorName.empty()) {
    auto& lectors = model.lectorController;
    // The narrator clip is kept between showings and only given the new record's name; a record
    // without narration releases it.
    if (!_lector && lectors) _lector = lectors->getLectorClip(LectorController::CUTSCENE);
    if (_lector) {
      addChild(_lector);
      lectors->initLectorClip(*_lector, _vo->lectorName);
    }
  } else {
    releaseLector();
  }
}

void Cutscene::loadPicture() {
  if (_imageLoader) _imageLoader->dispose(true);
  _imageLoader.reset();
  const std::string file = _vo ? _vo->imageURL() : std::string();
  const std::string type = getExtension(file);
  _imageLoader =
      std::make_unique<rt::AssetQueue>("cutscene", GameModel::getInstance().loaderContext);
  const auto kind =
      type == CUTSCENE_TYPE_SWF ? rt::AssetItem::Kind::Animation : rt::AssetItem::Kind::Image;
  auto item = _imageLoader->append(std::string(CUTSCENE_IMAGE_PATH) + file, "cutscene", kind);
  std::weak_ptr<int> alive = _token;
  item->onComplete = whileAlive(alive, [this](rt::AssetItem& i) { onPictureLoaded(i); });
  item->onError = whileAlive(alive, [this](rt::AssetItem& i) { onPictureFailed(i); });
  // Started last, so that both handlers are in place before any answer can come.
  _imageLoader->start();
}

void Cutscene::onPictureLoaded(rt::AssetItem& item) {
  if (!item.content) {
    onPictureFailed(item);
    return;
  }
  if (item.kind == rt::AssetItem::Kind::Animation) {
    auto root = std::dynamic_pointer_cast<rt::MovieClip>(item.content);
    if (!root) {
      // The error fields are filled in by hand because the load itself succeeded and
      // onPictureFailed() logs them.
      item.errorType = rt::AssetItem::ERROR;
      item.errorText = "the picture is not a timeline";
      onPictureFailed(item);
      return;
    }
    setUpAnimation(root);
  } else {
    _image = item.content;
    // Centred on the screen once slid in (to the design frame's position), so that the margins
    // the picture has for the tilt are the same on both sides on every screen.
    _image->setX(ScreenSize::center().x - frameX() - std::floor(_image->width() / 2));
    _image->setY(ScreenSize::center().y - std::floor(_image->height() / 2) - 30);
    _image->setName("cutscene");
    // Index 0 puts the picture beneath the curtain and the narrator clip.
    addChildAt(_image, 0);
    // Must follow setX() and setY(): the layer takes the position of this moment as its start and
    // applies every later shift to it.
    _layer.init(_image, 1);
    _hasLayer = true;
  }
  // The picture is tilted from its first frame on: joined only as the slide starts, it would be
  // drawn once untilted, a frame before, and then jump against the slide.
  update(UpdateParams::ACCELEROMETER, accelerometerVO);
  // Records that tilt is wanted, apart from whether it is joined, so that restore() can rejoin
  // after a freeze().
  _tiltWanted = true;
  joinTilt(true);
  nextFrame(&Cutscene::slideIn);
}

void Cutscene::onPictureFailed(rt::AssetItem& item) {
  logLoadError(item);
  // Without its picture the curtain alone slides in, so that the book goes on.
  nextFrame(&Cutscene::slideIn);
}

void Cutscene::setUpAnimation(const std::shared_ptr<rt::MovieClip>& root) {
  _image = root;
  _content = root->getChild<rt::MovieClip>("clip");
  // Without a child named "clip", the first child serves if it is a timeline. If not, _content
  // stays null and every layer below gets an empty entry.
  if (!_content && root->numChildren() > 0) {
    _content = std::dynamic_pointer_cast<rt::MovieClip>(root->getChildAt(0));
  }
  if (_content) {
    if (auto plan = _content->getChild<rt::MovieClip>("plan_teksty")) toLanguage(*plan);
  }
  textWalk(*root);
  addChildAt(root, 0);

  _layers.clear();
  if (_vo) {
    for (const auto& layerVO : _vo->imageLayers) {
      std::unique_ptr<PerspectiveObject> layer;
      auto plane = _content && layerVO ? _content->getChildByName(layerVO->clipName) : nullptr;
      if (plane) {
        layer = std::make_unique<PerspectiveObject>();
        layer->init(plane, factorOf(layerVO->factor));
      }
      // A record whose plane is not found still gets an entry, a null one, so _layers stays in
      // step with imageLayers. Loops over _layers must therefore test each entry.
      _layers.push_back(std::move(layer));
    }
  }

  // The wide view adds 64 units on each side: 64 + 1024 + 64 = 1152. The rectangle starts at -64
  // and the root is moved to -64, so the two cancel out and a point at 100 in the artwork still
  // lands at 100.
  if (ScreenSize::isWideScreen) {
    root->setScrollRect(rt::Rectangle{-64, 0, 1152, 768});
    root->setX(-64);
  } else {
    root->setScrollRect(rt::Rectangle{0, 0, 1024, 768});
    root->setX(0);
  }
}

void Cutscene::slideIn() {
  _tiltWanted = true;
  // Takes effect after a failed load, where nothing has joined yet. After a loaded picture the
  // tilt is normally joined already and the call returns at once.
  joinTilt(true);
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  std::weak_ptr<int> alive = _token;
  options.onComplete = whileAlive(alive, [this] { onSlidInComplete(); });
  rt::DisplayTween::to(*this, SLIDE_SECONDS, {{"x", frameX()}}, options);
  // With the picture, but never left of the visible area: a picture wider than the screen
  // would take the text's first letters, and the expand button of the slid-away text, off it.
  if (_lector) _lector->setX(std::max(pictureX(), ScreenSize::visible.x - frameX()));
}

void Cutscene::onSlidInComplete() {
  // Done before the event goes out: a listener that starts a new slide on this object would
  // otherwise lose it here.
  rt::Tween::killTweensOf(this);
  dispatchEvent(GameEvent(GameEvent::CUTSCENE_READY));
  GameModel& model = GameModel::getInstance();
  if (_vo && model.soundController)
    model.soundController->playSound(_vo->musicName, false, SoundGroupNames::MUSIC_GROUP);
  if (_vo && !_vo->lectorName.empty()) {
    _lectorTimeout.reset();
    // Copied, so that the delayed request carries this showing's name whatever _vo holds by then.
    const std::string name = _vo->lectorName;
    std::weak_ptr<int> alive = _token;
    // Held in a member so that hide() and dispose() can cancel narration that has not begun.
    _lectorTimeout = std::make_unique<rt::Timer>(
        LECTOR_DELAY_MS, 1,
        whileAlive(alive, [this, name] { sound(name, SoundGroupNames::LECTOR_GROUP); }));
    _lectorTimeout->start();
  }
  setMouseEnabled(true);
  setMouseChildren(true);
  listenForTaps(true);
  const auto& config = model.config();
  // Only the last screen asks for a rating: with 10 screens, that is index 9.
  if (config && _screenIndex == int(config->screenCount) - 1) {
    if (auto hub = _dispatcher.lock()) hub->dispatchEvent(GameEvent(GameEvent::RATE_APP));
  }
}

void Cutscene::onPress(rt::Event& event) {
  rt::Point global;
  // On the desktop the position comes from the event, cut to whole pixels; on other devices it is
  // read from the stage's pointer.
  if (DeviceDetectUtils::device == DeviceDetectUtils::DESKTOP) {
    if (auto* m = dynamic_cast<rt::MouseEvent*>(&event)) {
      global = {std::trunc(m->stageX), std::trunc(m->stageY)};
    } else if (auto* t = dynamic_cast<rt::TouchEvent*>(&event)) {
      global = {std::trunc(t->stageX), std::trunc(t->stageY)};
    }
  } else if (stage()) {
    global = {stage()->mouseX(), stage()->mouseY()};
  }
  // The blink becomes a child of this object, so the stage position is converted to its
  // coordinates. With this object at x 20, unscaled and with no offset above it, a press at 120
  // gives 100.
  const rt::Point at = globalToLocal(global);

  std::shared_ptr<CutsceneBlink> blink;
  if (symbolFactory) blink = std::dynamic_pointer_cast<CutsceneBlink>(symbolFactory(BLINK_CLASS));
  if (!blink) blink = std::make_shared<TheCutsceneBlink>();
  blink->setX(at.x);
  blink->setY(at.y);
  addChild(blink);
  // The callback captures nothing and finds the parent through the blink, so it needs no token.
  // Blinks that have not finished are removed by dispose().
  blink->start([](CutsceneBlink& b) {
    if (auto* parent = b.parent()) parent->removeChild(&b);
  });
  sound("przycisk_cutscenka");
}

void Cutscene::hide() {
  // Tilt ends first, so that the picture rests where the hands will be sent: onHandsLoaded() takes
  // their target from the picture's position.
  joinTilt(false);
  _tiltWanted = false;
  // Narration still waiting for its delay must not start during the exit.
  _lectorTimeout.reset();
  listenForTaps(false);
  // Its narration has been stopped for good: a press on the text would read it over the next
  // page. The picture itself still takes the presses, so none reaches that page under it.
  if (_lector) {
    _lector->setMouseEnabled(false);
    _lector->setMouseChildren(false);
  }

  GameModel& model = GameModel::getInstance();
  const auto& config = model.config();
  const int id = _vo ? _vo->handsImageID : -1;
  if (_swfLoader) _swfLoader->dispose(true);
  _swfLoader = std::make_unique<rt::AssetQueue>("hands", model.loaderContext);
  std::weak_ptr<int> alive = _token;
  if (!config || id < 0 || id >= int(config->handClipURLs.size())) {
    // A record without hands: the picture is carried off without them.
    rt::debugLog("CUTSCENE: no hands entry " + std::to_string(id));
    // Goes on to the grip all the same, so that the waiting event is still sent and the owner can
    // call tweenOut().
    nextFrame(&Cutscene::onGrip);
    return;
  }
  auto item =
      _swfLoader->append(std::string(CUTSCENE_IMAGE_PATH) + config->handClipURLs[size_t(id)],
                         "hands", rt::AssetItem::Kind::Animation);
  item->onComplete = whileAlive(alive, [this](rt::AssetItem& i) { onHandsLoaded(i); });
  item->onError = whileAlive(alive, [this](rt::AssetItem& i) { onHandsFailed(i); });
  _swfLoader->start();
}

void Cutscene::onHandsFailed(rt::AssetItem& item) {
  logLoadError(item);
  nextFrame(&Cutscene::onGrip);
}

void Cutscene::onHandsLoaded(rt::AssetItem& item) {
  _handsClip = std::dynamic_pointer_cast<rt::MovieClip>(item.content);
  if (!_handsClip) {
    item.errorType = rt::AssetItem::ERROR;
    item.errorText = "the hands are not a timeline";
    onHandsFailed(item);
    return;
  }
  GameModel& model = GameModel::getInstance();
  if (model.lectorController && _vo) model.lectorController->destroyLector(_vo->lectorName);
  // Frame 1 is held during the approach; onGrip() switches to frame 2.
  _handsClip->gotoAndStop(1);
  addChild(_handsClip);
  double to;
  // For NEXT the hands come from the left and stop at the picture's left edge. For PREV they are
  // mirrored, so they extend leftwards from their x. With a screen width of 1000 and hands 400
  // wide, they start at 1400 and cover 1000 to 1400; a picture at -50 that is 1100 wide puts their
  // target at 1050, its right edge.
  if (direction == NEXT) {
    _handsClip->setScaleX(1);
    _handsClip->setX(-ScreenSize::scaledWidth);
    to = pictureX();
  } else {
    _handsClip->setScaleX(-1);
    _handsClip->setX(ScreenSize::scaledWidth + _handsClip->width());
    to = pictureX() + pictureWidth();
  }
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  std::weak_ptr<int> alive = _token;
  options.onComplete = whileAlive(alive, [this] { onGrip(); });
  rt::DisplayTween::to(*_handsClip, SLIDE_SECONDS, {{"x", to}}, options);
  sound("rece_pokaz");
}

void Cutscene::onGrip() {
  // Without hands, after a failed load or a record that has none, only the picture is stopped and
  // the event sent.
  if (_handsClip) {
    rt::Tween::killTweensOf(_handsClip.get());
    _handsClip->gotoAndStop(2);
  }
  if (auto* clip = dynamic_cast<rt::MovieClip*>(_image.get())) clip->stopAllMovieClips();
  if (_handsClip) sound("rece_zacisk");
  std::weak_ptr<int> alive = _token;
  // The frame's delay lets the grip be drawn before listeners start their work.
  FrameController::getInstance().addNextFrameFunction(
      whileAlive(alive, [this] { dispatchEvent(GameEvent(GameEvent::CUTSCENE_WAITING_FOR_GC)); }));
}

void Cutscene::tweenOut() {
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadIn;
  std::weak_ptr<int> alive = _token;
  // The token is captured as well because the callback queues a second guarded step. That step
  // sends the event a frame later, so a listener that disposes of this object does so outside the
  // tween's own callback.
  options.onComplete = whileAlive(alive, [this, alive] {
    rt::Tween::killTweensOf(this);
    FrameController::getInstance().addNextFrameFunction(
        whileAlive(alive, [this] { dispatchEvent(GameEvent(GameEvent::CUTSCENE_HIDDEN)); }));
  });
  // The whole object moves, taking picture, hands and narrator with it, and leaves on the side
  // opposite to the one it entered from.
  rt::DisplayTween::to(*this, SLIDE_SECONDS,
                       {{"x", direction == NEXT ? -OUT_DISTANCE : OUT_DISTANCE}}, options);
  sound("rece_chowaj");
}

// _tiltWanted is left as it is, so restore() rejoins after a freeze during the showing but not
// after hide().
void Cutscene::freeze() { joinTilt(false); }

void Cutscene::restore() {
  if (_tiltWanted) joinTilt(true);
}

void Cutscene::joinTilt(bool on) {
  if (on == _tiltJoined) return;
  auto& acc = GameModel::getInstance().accController;
  // Without a controller the flag stays unchanged, so a later call tries again.
  if (!acc) return;
  _tiltJoined = on;
  if (on) {
    acc->addUpdater(this);
  } else {
    acc->removeUpdater(this);
  }
}

void Cutscene::listenForTaps(bool on) {
  // Removal uses the stored name, since the press event's name may differ by then. Removing first
  // also means that two calls with true leave one listener.
  if (_listening) removeEventListener(_pressType, this, &Cutscene::onPress);
  _listening = false;
  if (!on) return;
  _pressType = InteractiveParams::DOWN;
  addEventListener(_pressType, this, &Cutscene::onPress);
  _listening = true;
}

std::shared_ptr<IVO> Cutscene::getUpdateVO(const std::string& type) {
  if (type == UpdateParams::ACCELEROMETER) return accelerometerVO;
  return nullptr;
}

void Cutscene::update(const std::string& type, const std::shared_ptr<IVO>& vo) {
  // Compares the pointer, not the contents: only the object handed out by getUpdateVO() is
  // accepted. This class sets its shiftMax but does not write its point.
  if (type != UpdateParams::ACCELEROMETER || vo != accelerometerVO) return;
  const rt::Point shift = accelerometerVO->point;
  if (_hasLayer) _layer.update(shift);
  for (auto& layer : _layers) {
    if (layer) layer->update(shift);
  }
}

// Repeats for the new locale what was set up once at the start. A part not loaded yet is skipped,
// because it reads the current locale when it arrives.
void Cutscene::onLangChanged(rt::Event&) {
  GameModel& model = GameModel::getInstance();
  if (_lector && _vo && !_vo->lectorName.empty() && model.lectorController) {
    model.lectorController->initLectorClip(*_lector, _vo->lectorName);
  }
  if (_content) {
    if (auto plan = _content->getChild<rt::MovieClip>("plan_teksty")) toLanguage(*plan);
  }
}

void Cutscene::onAddedAnywhere(rt::Event& event) {
  auto* clip = dynamic_cast<rt::MovieClip*>(event.target());
  if (!clip) return;
  const std::string& name = clip->name();
  // Matches any part of the name, with case: "text1" and "my_lang" are switched, "Text" is not.
  // Clips outside this object are switched too, as the listener sits at the root.
  if (name.find("text") != std::string::npos || name.find("tekst") != std::string::npos ||
      name.find("lang") != std::string::npos) {
    toLanguage(*clip);
  }
}

// The x at which this object rests after sliding in. Children are centred by subtracting it: with
// a screen centre of 500, a frame x of 20 and a child 300 wide, the child's x is 500 - 20 - 150 =
// 330, which shows at 350 to 650.
double Cutscene::frameX() { return ScreenSize::position() ? ScreenSize::position()->x : 0; }

double Cutscene::pictureX() const {
  // Measured within this object, as are the hands and the narrator. When no picture was loaded,
  // the curtain stands in, here and in pictureWidth().
  if (_image) return _image->x();
  return _curtainClip ? _curtainClip->x() : 0;
}

double Cutscene::pictureWidth() const {
  if (_image) return _image->width();
  return _curtainClip ? _curtainClip->width() : 0;
}

void Cutscene::releaseLector() {
  if (!_lector) return;
  _lector->stop();
  if (_lector->parent()) _lector->parent()->removeChild(_lector.get());
  _lector->dispose();
  _lector = nullptr;
  // The controller is told as well, so that it does not go on holding the clip disposed of above.
  if (auto& lectors = GameModel::getInstance().lectorController) {
    lectors->clearLectorClip(LectorController::CUTSCENE);
  }
}

void Cutscene::dispose() {
  // Every callback of this showing is void from here on.
  _token = std::make_shared<int>(0);
  if (auto root = _root.lock()) {
    root->removeEventListener(rt::Event::ADDED, this, &Cutscene::onAddedAnywhere);
  }
  _root.reset();
  listenForTaps(false);
  _lectorTimeout.reset();
  // The controller was given a plain pointer to this object, so it must be unregistered before the
  // object goes.
  joinTilt(false);
  _tiltWanted = false;
  if (_image && _image->parent() == this) removeChild(_image.get());
  _image = nullptr;
  _content = nullptr;
  _layer.dispose();
  _hasLayer = false;
  for (auto& layer : _layers) {
    if (layer) layer->dispose();
  }
  _layers.clear();
  rt::Tween::killTweensOf(this);
  if (_handsClip) {
    rt::Tween::killTweensOf(_handsClip.get());
    if (_handsClip->parent() == this) removeChild(_handsClip.get());
    _handsClip = nullptr;
  }
  if (_swfLoader) _swfLoader->dispose(true);
  _swfLoader.reset();
  if (_curtainClip && _curtainClip->parent() == this) removeChild(_curtainClip.get());
  _curtainClip = nullptr;
  if (_imageLoader) _imageLoader->dispose(true);
  _imageLoader.reset();
  // Blinks still running go with the showing.
  for (int i = numChildren() - 1; i >= 0; --i) {
    // Counting down matters: removing child 2 moves child 3 into its place, and a loop going up
    // would skip it.
    if (dynamic_cast<CutsceneBlink*>(getChildAt(i).get())) removeChildAt(i);
  }
  releaseLector();
  if (_langListening) {
    if (auto hub = _dispatcher.lock()) {
      hub->removeEventListener(GameEvent::LANGUAGE_CHANGED, this, &Cutscene::onLangChanged);
    }
    _langListening = false;
  }
}
