#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobile.h"
#include "runtime/assets/AssetContext.h"
#include "runtime/storage/ExpansionFiles.h"

namespace rt {
class AssetQueue;
class ExpansionEvent;
class MovieClip;
class ZipExtractor;
}  // namespace rt

// The document class: the store settings, the preloader, the expansion file that carries the
// sounds, and the scenes package that holds the pages.
class ZorpAndNibbetMobileAndroid : public ZorpAndNibbetMobile {
 public:
  static constexpr const char* PACKAGE_URL = "assets/all";
  // The storage folder that the expansion file is unpacked into.
  static constexpr const char* EXPANSION_TARGET = "assets";
  static constexpr int MAIN_VERSION_CODE = 1000001;
  static constexpr std::int64_t MAIN_SIZE = 169361991;
  // Offset of the preloader's registration from the screen centre.
  static constexpr double PRELOADER_OFFSET_X = 163;
  static constexpr double PRELOADER_OFFSET_Y = 158;
  static constexpr double FADE_SECONDS = 1;

  // The deployment's values; none is built in.
  struct Settings {
    std::string appId;
    std::string reviewUrlPrefix;
    std::string storeUrlPrefix;
    std::string showcaseAppId;
    std::string soUri;
    std::string expansionPublicKey;
    std::vector<std::int8_t> expansionSalt;
    // The main expansion file's size; 0 accepts the delivered file whatever its size.
    std::int64_t mainFileSize = MAIN_SIZE;
  };
  static Settings& settings();

  // How the scenes package is read, and how a page class is looked up after it loaded; the
  // application's class space unless a test substitutes its own.
  static inline rt::AssetContext::AnimationReader scenesReader;
  static inline std::function<bool(const std::string&)> classExists;

  // The page artwork classes in book order.
  static std::vector<std::string> pageClassNames();

  ZorpAndNibbetMobileAndroid();
  ~ZorpAndNibbetMobileAndroid() override;

  const std::shared_ptr<rt::MovieClip>& preloader() const { return _preloader; }

 protected:
  void construct() override;
  bool initGameModel() override;
  void initScreenList() override {}

 private:
  void checkExpansion();
  void onExpConnected(rt::ExpansionEvent& event);
  void onExpState(rt::ExpansionEvent& event);
  void onExpProgress(rt::ExpansionEvent& event);
  void onExpComplete(rt::ExpansionEvent& event);
  void removeExpansionListeners();
  void unpack();
  void onUnzipComplete(rt::Event& event);
  void onUnzipError(rt::Event& event);
  // Without sounds this time (an "ERROR: " line says why): the scenes package loads all the same,
  // so that the book never waits at the preloader for an expansion file it cannot have.
  void goOnWithoutSounds(const std::string& why);
  void removeBadCopy(const std::string& path, const std::string& why);
  void loadScenes();
  void onScenesLoaded();
  void fadeOutPreloader();

  std::shared_ptr<rt::MovieClip> _preloader;
  rt::ExpansionFile _mainFile;
  rt::ExpansionFiles* _service = nullptr;
  std::unique_ptr<rt::ZipExtractor> _extractor;
  std::string _mainPath;     // the delivered copy being unpacked
  bool _badArchive = false;  // the headless unpacking failed in the archive itself
  std::unique_ptr<rt::AssetQueue> _scenesQueue;
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};
