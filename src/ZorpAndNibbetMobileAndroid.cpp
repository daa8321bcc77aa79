/*
 * Runs the book's start-up as a chain of callbacks: fade the preloader in, see whether the sounds
 * are unpacked, fetch and unpack them if not, load the scenes package, check its page classes,
 * fade the preloader out and call preinit(). Sounds are optional, so the failures handled here go
 * through goOnWithoutSounds() and meet the good path again in loadScenes(), which runs its work
 * once. The scenes are not optional: a failed load or a missing class stops the start-up.
 * Callbacks that wait for a tween, a frame or a load carry a weak copy of _token, which ties them
 * to the life of this object.
 */
#include "ZorpAndNibbetMobileAndroid.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "control/FrameController.h"
#include "model/GameModel.h"
#include "params/ExternalLinks.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/PlatformEvent.h"
#include "runtime/formats/ZipExtractor.h"
#include "runtime/storage/ExpansionEvent.h"
#include "runtime/storage/StorageFolder.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Tween.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "utils/WhileAlive.h"
#include "view/BookClassSpace.h"

namespace {

// The preloader's artwork: a soft panel with a ring, 326 x 316 around its registration point.
std::shared_ptr<rt::MovieClip> makePreloader() {
  // The drawing starts at 0,0 and not around the centre. Half of 326 x 316 is 163 x 158, which is
  // where the ring sits and what PRELOADER_OFFSET_X and PRELOADER_OFFSET_Y subtract; a new size
  // needs new offsets too.
  auto timeline = std::make_shared<rt::Timeline>();
  auto clip = std::make_shared<rt::MovieClip>(timeline);
  clip->setName("Preloader");
  auto& g = clip->graphics();
  g.beginFill(0x2B3A67, 0.85);
  g.drawRoundRect(0, 0, 326, 316, 48, 48);
  g.endFill();
  g.lineStyle(14, 0xF6C945);
  g.drawCircle(163, 158, 70);
  g.lineStyle();
  g.beginFill(0xF6C945);
  g.drawCircle(163, 158, 18);
  g.endFill();
  clip->gotoAndStop(1);
  return clip;
}

}  // namespace

std::vector<std::string> ZorpAndNibbetMobileAndroid::pageClassNames() {
  // Positions 1 to 4 hold the artwork numbered 04, 01, 02 and 03.
  std::vector<std::string> names = {"GameScreen_00_i2", "GameScreen_04_i2", "GameScreen_01_i2",
                                    "GameScreen_02_i2", "GameScreen_03_i2"};
  // From here the artwork number equals the position, so i = 5 gives "GameScreen_05_i2" at index
  // 5. With the five names above, the list has 23 entries, indices 0 to 22.
  for (int i = 5; i <= 22; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "GameScreen_%02d_i2", i);
    names.emplace_back(name);
  }
  return names;
}

ZorpAndNibbetMobileAndroid::Settings& ZorpAndNibbetMobileAndroid::settings() {
  // One set of values for the whole process, made at the first call. They must be filled in before
  // the view is created, because construct() copies them out.
  static Settings values;
  return values;
}

ZorpAndNibbetMobileAndroid::ZorpAndNibbetMobileAndroid() = default;

ZorpAndNibbetMobileAndroid::~ZorpAndNibbetMobileAndroid() {
  // The service holds pointers to this object's handlers, so they come off first. The tween goes
  // next, then the extractor and the queue, while the other members still exist.
  removeExpansionListeners();
  if (_preloader) rt::Tween::killTweensOf(_preloader.get());
  _extractor.reset();
  _scenesQueue.reset();
}

void ZorpAndNibbetMobileAndroid::construct() {
  // These are static values that other classes read, so they are set before the base construct
  // does any work.
  DeviceDetectUtils::forceSystem = DeviceDetectUtils::OS_ANDROID;
  GameModel::APP_ID = settings().appId;
  GameModel::STORE_URL_PREFIX = settings().storeUrlPrefix;
  GameModel::REVIEW_URL_PREFIX = settings().reviewUrlPrefix;
  GameModel::SHOWCASE_APP_ID = settings().showcaseAppId;
  // An empty value keeps the link that is already there; the four settings above overwrite theirs
  // even when empty.
  if (!settings().soUri.empty()) ExternalLinks::SO_URI = settings().soUri;
  ZorpAndNibbetMobile::construct();
}

bool ZorpAndNibbetMobileAndroid::initGameModel() {
  // A model that cannot read its configuration ends the start-up here, before any preloader is
  // shown.
  if (!model().init(configDocument(), appStage(), true)) {
    stopStartup();
    return false;
  }
  _preloader = makePreloader();
  _preloader->setAlpha(0);
  // The offsets turn the centre into the top left corner: a centre of 512,384 puts the clip at
  // 349,226.
  const rt::Point center = ScreenSize::center();
  _preloader->setX(center.x - PRELOADER_OFFSET_X);
  _preloader->setY(center.y - PRELOADER_OFFSET_Y);
  addChild(_preloader);
  std::weak_ptr<int> alive = _token;
  rt::TweenOptions options;
  options.onComplete = whileAlive(alive, [this, alive] {
    // The check waits for the frame after the fade ends, so its file work does not run inside the
    // tween's callback. Both steps carry the token, since the view may go during the fade or
    // during that one frame.
    FrameController::getInstance().addNextFrameFunction(
        whileAlive(alive, [this] { checkExpansion(); }));
  });
  rt::DisplayTween::to(*_preloader, FADE_SECONDS, {{"alpha", 1}}, options);
  // False here is no failure: the rest of the start-up comes later through the callbacks, and
  // fadeOutPreloader() calls preinit() at their end.
  return false;
}

void ZorpAndNibbetMobileAndroid::checkExpansion() {
  ExternalLinks::EXTERNAL_URL_PREFIX = "";
  // Set before any of the exits below, so the prefix is the same whether the sounds are there
  // already, arrive later or stay away.
  ExternalLinks::SOUNDS_URL_PREFIX = rt::StorageFolder::url() + EXPANSION_TARGET + "/";
  rt::debugLog("EXTERNAL_URL:" + ExternalLinks::SOUNDS_URL_PREFIX);
  // The folder's presence is the only sign that an earlier start finished unpacking. That is why
  // nothing but the extractor may create it.
  if (rt::StorageFolder::exists(EXPANSION_TARGET)) {
    loadScenes();
    return;
  }
  _service = rt::ExpansionFiles::instance();
  if (!_service) {
    loadScenes();
    return;
  }
  if (!_service->setup(settings().expansionPublicKey, settings().expansionSalt)) {
    // Without the deployment's key and salt no store would deliver the file: the book runs
    // as on a device without the service, silent.
    rt::debugLog("exp Setup failed: the deployment settings give no valid public key and salt");
    // No listener has been added yet, so dropping the pointer is enough.
    _service = nullptr;
    loadScenes();
    return;
  }
  // unpack() asks the service for the file's name with this description and compares the delivered
  // copy with its size.
  _mainFile = rt::ExpansionFile{"main", MAIN_VERSION_CODE, settings().mainFileSize};
  _service->addEventListener(rt::ExpansionEvent::CONNECTED, this,
                             &ZorpAndNibbetMobileAndroid::onExpConnected);
  _service->addEventListener(rt::ExpansionEvent::STATE_CHANGED, this,
                             &ZorpAndNibbetMobileAndroid::onExpState);
  _service->addEventListener(rt::ExpansionEvent::PROGRESS, this,
                             &ZorpAndNibbetMobileAndroid::onExpProgress);
  _service->addEventListener(rt::ExpansionEvent::COMPLETE, this,
                             &ZorpAndNibbetMobileAndroid::onExpComplete);
  _service->addFile(_mainFile);
  // A copy from an earlier run is unpacked at once. Otherwise the download reports through the
  // listeners, and onExpComplete() leads to the same unpack().
  if (_service->delivered()) {
    unpack();
  } else if (!_service->startDownload()) {
    rt::debugLog("exp Download could not start");
  }
}

void ZorpAndNibbetMobileAndroid::onExpConnected(rt::ExpansionEvent&) {
  rt::debugLog("exp Connected");
}

void ZorpAndNibbetMobileAndroid::onExpState(rt::ExpansionEvent& event) {
  rt::debugLog("exp State:" + event.stateName() +
               (event.reason.empty() ? std::string() : " (" + event.reason + ")"));
  // Other states are only logged; this one ends the wait for the file and lets the scenes load.
  if (event.state == rt::ExpansionEvent::State::Failed) {
    goOnWithoutSounds("the expansion file could not be delivered" +
                      (event.reason.empty() ? std::string() : " (" + event.reason + ")"));
  }
}

void ZorpAndNibbetMobileAndroid::goOnWithoutSounds(const std::string& why) {
  // The listeners go first, so that a later event of the service cannot start an unpacking after
  // the book has moved on.
  removeExpansionListeners();
  rt::debugLog("ERROR: " + why + "; the book goes on without sounds");
  loadScenes();
}

void ZorpAndNibbetMobileAndroid::removeBadCopy(const std::string& path, const std::string& why) {
  std::error_code ec;
  // The error code form does not throw; a copy that will not go away is named in the log line, and
  // the scenes still load.
  std::filesystem::remove(path, ec);
  goOnWithoutSounds("the expansion file " + path + " " + why +
                    (ec ? "; it cannot be removed: " + ec.message()
                        : "; it was removed, so that the next start fetches it again"));
}

void ZorpAndNibbetMobileAndroid::onExpProgress(rt::ExpansionEvent& event) {
  rt::debugLog("exp Progress - timeRemaining:" +
               std::to_string(static_cast<long long>(event.timeRemainingMs)));
}

void ZorpAndNibbetMobileAndroid::onExpComplete(rt::ExpansionEvent&) { unpack(); }

void ZorpAndNibbetMobileAndroid::removeExpansionListeners() {
  if (!_service) return;
  // The service may have been replaced meanwhile (tests): only a live one is touched.
  if (_service == rt::ExpansionFiles::instance()) _service->removeListenersOf(this);
  // A null service also marks the expansion work as over: unpack() and a second call of this
  // method return at once.
  _service = nullptr;
}

void ZorpAndNibbetMobileAndroid::unpack() {
  // An existing extractor means that unpacking has begun, so a repeated completion event does not
  // start a second one.
  if (_extractor || !_service) return;
  const std::string path = _service->expansionFolder() + _service->fileName(_mainFile);
  // The copy is checked before it is used: a wrong size says it is not the file described, and
  // the extraction below checks the archive's own integrity before the target is touched.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The copy stays on disk in this case, because failing to read its size does not show that its
  // content is wrong.
  if (ec) {
    goOnWithoutSounds("the expansion file " + path + " cannot be read: " + ec.message());
    return;
  }
  // An expected size of 0 or less turns the check off. With 5000 expected and 4000 found, the copy
  // is deleted and the log says "has 4000 bytes, not 5000".
  if (_mainFile.size > 0 && static_cast<std::int64_t>(size) != _mainFile.size) {
    removeBadCopy(path,
                  "has " + std::to_string(size) + " bytes, not " + std::to_string(_mainFile.size));
    return;
  }
  _mainPath = path;
  // The extractor makes the target itself: a folder made beforehand would count as unpacked
  // after an interrupted run.
  const std::string target = rt::StorageFolder::resolve(EXPANSION_TARGET);
  rt::StorageFolder::createFolder();
  // Made for the headless run as well, although extractNow() is static: there it only serves the
  // guard at the top of this method.
  _extractor = std::make_unique<rt::ZipExtractor>();
  if (rt::AssetQueue::deterministic) {
    // A headless run unpacks on the next frame, on this thread, so that it ends at a fixed
    // frame whatever the machine's speed.
    std::weak_ptr<int> alive = _token;
    FrameController::getInstance().addNextFrameFunction(whileAlive(alive, [this, path, target] {
      // An empty text means success. The outcome is wrapped in the same events that the extractor
      // would send, so both ways end in the same two handlers; _badArchive takes the place of the
      // extractor's own flag.
      const std::string failure =
          rt::ZipExtractor::extractNow(path, target, rt::UnzipLimits{}, &_badArchive);
      if (failure.empty()) {
        rt::Event done(rt::Event::COMPLETE);
        onUnzipComplete(done);
      } else {
        rt::debugLog("UNZIP: " + failure);
        rt::PlatformEvent error(rt::PlatformEvent::ERROR, failure);
        onUnzipError(error);
      }
    }));
    return;
  }
  _extractor->addEventListener(rt::Event::COMPLETE, this,
                               &ZorpAndNibbetMobileAndroid::onUnzipComplete);
  _extractor->addEventListener(rt::PlatformEvent::ERROR, this,
                               &ZorpAndNibbetMobileAndroid::onUnzipError);
  // A refused start is passed to the error handler by hand, so that the scenes load in this case
  // too.
  if (!_extractor->extract(path, target)) {
    rt::PlatformEvent error(rt::PlatformEvent::ERROR, "an extraction is already running");
    onUnzipError(error);
  }
}

void ZorpAndNibbetMobileAndroid::onUnzipComplete(rt::Event&) {
  removeExpansionListeners();
  rt::debugLog("UNZIP COMPLETE");
  if (rt::StorageFolder::exists(EXPANSION_TARGET)) {
    rt::debugLog("TESTOWANIE ZAKOŃCZONE POWODZENIEM");
  }
  loadScenes();
}

void ZorpAndNibbetMobileAndroid::onUnzipError(rt::Event& event) {
  rt::debugLog("UNZIP ERROR");
  std::string reason = "an unknown failure";
  // The handler is registered with the base event type, so the text is reached by a cast. An event
  // of another type, or one without text, leaves the general reason.
  if (auto* e = dynamic_cast<rt::PlatformEvent*>(&event); e && !e->text().empty()) {
    rt::debugLog("unzip: " + e->text());
    reason = e->text();
  }
  // Nothing of it reached the target folder, so the next start unpacks again. A damaged copy
  // would fail again at every start: it goes, and the next start fetches it anew.
  if (_badArchive || (_extractor && _extractor->badArchive())) {
    removeBadCopy(_mainPath, "is damaged (" + reason + ")");
  } else {
    goOnWithoutSounds("the sounds cannot be unpacked into " +
                      rt::StorageFolder::resolve(EXPANSION_TARGET) + " (" + reason + ")");
  }
}

void ZorpAndNibbetMobileAndroid::loadScenes() {
  if (_scenesQueue) return;  // once, however the expansion file's check ended
  auto context = std::make_shared<rt::AssetContext>();
  // A substituted reader wins. The default one only makes the package's classes known and puts
  // nothing on the stage.
  context->readAnimation = scenesReader ? scenesReader : BookClassSpace::packageReader();
  _scenesQueue = std::make_unique<rt::AssetQueue>("scenes", context);
  auto item = _scenesQueue->append(PACKAGE_URL, "all", rt::AssetItem::Kind::Animation);
  std::weak_ptr<int> alive = _token;
  item->onComplete = whileAlive(alive, [this](rt::AssetItem&) { onScenesLoaded(); });
  // There is no book without its pages, so unlike a missing expansion file this error stops the
  // start-up.
  item->onError = whileAlive(alive, [this](rt::AssetItem& failed) {
    rt::debugLog("ERROR: " + failed.errorText);
    stopStartup();
  });
  _scenesQueue->start();
}

void ZorpAndNibbetMobileAndroid::onScenesLoaded() {
  const auto exists = classExists ? classExists : &BookClassSpace::hasClass;
  auto names = pageClassNames();
  // The names are all looked up before the model gets the list, so a package that lacks a page
  // fails here and not when the reader turns to it.
  for (const auto& name : names) {
    if (!exists(name)) {
      rt::debugLog("ERROR: the scenes package has no class " + name);
      stopStartup();
      return;
    }
  }
  model().setScreensList(std::move(names));
  fadeOutPreloader();
}

void ZorpAndNibbetMobileAndroid::fadeOutPreloader() {
  std::weak_ptr<int> alive = _token;
  rt::TweenOptions options;
  options.onComplete = whileAlive(alive, [this] {
    if (_preloader) {
      // The clip may have been taken off the display list or moved meanwhile; removeChild() is
      // called only while this view is its parent.
      if (_preloader->parent() == this) removeChild(_preloader.get());
      _preloader.reset();
    }
    // Comes after the preloader is gone, so the view goes on with a display list that no longer
    // holds it. This is the step that initGameModel() put off by returning false.
    preinit();
  });
  rt::DisplayTween::to(*_preloader, FADE_SECONDS, {{"alpha", 0}}, options);
}
