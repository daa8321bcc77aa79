/*
 * Runs the whole program: reads the script, sets up folders, settings and services, locks the
 * storage folder, then plays the book either headless or in a window. setUp() comes before the
 * rest, because the lock needs the storage path and the stage needs the screen size that it
 * installs. Both ways of running share runCommands() and end by storing finds once more. The
 * status is 0 for a good run, 2 for wrong options, scripts, settings or a missing package, and 1
 * for a run that could not start or could not write an output; a window run otherwise returns the
 * application's own exit code.
 */
#include "app/BookProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/DisplayTreeDump.h"
#include "app/HeadlessBook.h"
#include "app/HeadlessScript.h"
#include "app/HubTrace.h"
#include "app/ProgramOptions.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "params/DeploymentSettings.h"
#include "params/StarsParam.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/base/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Random.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/SdlServices.h"
#include "runtime/services/Services.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/FolderLock.h"
#include "runtime/storage/StorageFolder.h"
#include "runtime/tween/Tween.h"
#include "runtime/window/WindowApplication.h"
#include "runtime/window/WindowStage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "zorp-and-nibbet";
constexpr const char* kExpansionArchive = "main.zip";
constexpr const char* kExampleSettings = "settings.example";

// Finds that the store could not take yet are tried once more: what is still not stored goes
// with the program, which the reader's grown-up must be told rather than find out later.
void storeFindsBeforeExit() {
  if (StarsParam::storeBeforeExit()) return;
  rt::debugLog(
      "ERROR: the stars found while the local store failed could not be stored; they are lost "
      "as the book ends");
}

void errorLine(const std::string& text) {
  // The line is put together first and written in one call, so that its parts are not split by
  // other output.
  std::fputs((std::string(kProgramName) + ": " + text + "\n").c_str(), stderr);
}

// A screenshot or dump that could not be written: the run goes on but ends with status 1.
bool outputFailed = false;

// Runs the script's commands of one frame on the stage; true after "quit".
bool runCommands(const HeadlessScript& script, long frame, rt::Stage& stage, double pixelsPerUnit,
                 int widthPx, int heightPx) {
  // Script positions are in screen pixels, the stage works in units with 768 to the height. On a
  // screen 1536 pixels high there are 2 pixels to a unit, so 600,400 in the script reaches the
  // stage as 300,200.
  for (const auto& c : script.dueAt(frame)) {
    const double x = c.x / pixelsPerUnit;
    const double y = c.y / pixelsPerUnit;
    switch (c.kind) {
      case HeadlessScript::Kind::Press:
        stage.injectPointer(rt::PointerAction::Down, x, y);
        break;
      case HeadlessScript::Kind::Release:
      case HeadlessScript::Kind::Tap:
        stage.injectPointer(rt::PointerAction::Up, x, y);
        break;
      case HeadlessScript::Kind::Move:
        stage.injectPointer(rt::PointerAction::Move, x, y);
        break;
      case HeadlessScript::Kind::Key:
        // Down and up follow each other within one frame, so a script cannot hold a key across
        // frames.
        stage.injectKey(true, c.keyCode, c.charCode);
        stage.injectKey(false, c.keyCode, c.charCode);
        break;
      case HeadlessScript::Kind::Screenshot: {
        // The renderer has the screen's size in pixels and takes the stage's quality, which the
        // view's init() sets to "low" or "high", so a picture follows the detected device
        // performance.
        rt::Renderer renderer(widthPx, heightPx);
        renderer.setQuality(rt::Renderer::qualityFromName(stage.quality));
        renderer.render(stage);
        if (!renderer.writePng(script.file(c))) {
          errorLine("cannot write the screenshot " + script.file(c));
          // Only noted here. run() turns it into status 1 at the end, and only when no other error
          // has set a status already.
          outputFailed = true;
        }
        break;
      }
      case HeadlessScript::Kind::Dump: {
        std::string error;
        if (!DisplayTreeDump::write(stage, pixelsPerUnit, script.file(c), &error)) {
          errorLine(error);
          outputFailed = true;
        }
        break;
      }
      case HeadlessScript::Kind::Quit:
        // Leaves at once: commands listed after this one for the same frame are not run.
        return true;
    }
  }
  return false;
}

}  // namespace

int BookProgram::setUp(const ProgramOptions& options, const std::string& programPath) {
  std::error_code ec;
  // The file checks in this method take an error code, so a path that cannot be read counts as not
  // found and does not throw.
  const fs::path programDir = fs::absolute(fs::path(programPath), ec).parent_path();
  const fs::path appDir =
      options.appDir.empty() ? programDir / "app" : fs::absolute(options.appDir, ec);
  // Checked before settings are applied or services installed, so a wrong folder ends the run with
  // nothing changed.
  if (!fs::is_regular_file(appDir / ZorpAndNibbetMobileAndroid::PACKAGE_URL, ec)) {
    errorLine("no scenes package at " +
              (appDir / ZorpAndNibbetMobileAndroid::PACKAGE_URL).string() +
              ". Build the assets first (cmake --build --preset dev) or name the application "
              "folder with --app-dir.");
    return 2;
  }

  // This is the static set of values that the view's construct() and checkExpansion() read later,
  // so it must be complete before a view is created.
  auto& android = ZorpAndNibbetMobileAndroid::settings();
  std::string settingsFile = options.settings;
  if (settingsFile.empty()) {
    // Without settings of its own the book takes the example that ships with the build, so
    // that a bare start unpacks its sounds like a deployed one.
    const fs::path example = appDir / kExampleSettings;
    if (fs::is_regular_file(example, ec)) {
      settingsFile = example.string();
      rt::debugLog("no --settings given: using the example settings " + settingsFile);
    } else {
      rt::debugLog("no --settings given and no example settings at " + example.string());
    }
  }
  if (!settingsFile.empty()) {
    std::string error;
    auto settings = DeploymentSettings::load(settingsFile, &error);
    // A settings file that exists but cannot be loaded ends the run, and that holds for the
    // example too; only a missing example is passed over with a log line.
    if (!settings) {
      errorLine("settings " + settingsFile + ": " + error);
      return 2;
    }
    settings->apply();
    android.appId = settings->appId;
    android.reviewUrlPrefix = settings->reviewUrlPrefix;
    android.storeUrlPrefix = settings->storeUrlPrefix;
    android.showcaseAppId = settings->showcaseAppId;
    android.soUri = settings->soUri;
    android.expansionPublicKey = settings->expansionPublicKey;
    android.expansionSalt = settings->expansionSalt;
  }

  // Without the option the storage folder stays as the runtime chose it. This must happen before
  // run() takes the folder lock, which uses the path set here.
  if (!options.storage.empty()) rt::StorageFolder::setNativePath(fs::absolute(options.storage, ec));
  rt::ApplicationFolder::setNativePath(appDir.string());
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  rt::seedRandom(
      randomSeed(options, static_cast<std::uint64_t>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())));

  rt::DesktopServiceOptions services;
  // The build puts the expansion archive beside the application folder.
  const fs::path archive = appDir.parent_path() / "expansion" / kExpansionArchive;
  if (fs::is_regular_file(archive, ec)) {
    services.expansionSourceFolder = archive.parent_path().string();
    services.expansionSourceName = kExpansionArchive;
    // The size comes from the archive on disk and replaces the built-in one, so the check in
    // unpack() compares the delivered copy with the file it was taken from.
    android.mainFileSize = static_cast<std::int64_t>(fs::file_size(archive, ec));
  }
  services.manufacturer = options.manufacturer;
  services.os = options.os;
  services.language = options.language;
  services.screenWidth = options.screenWidth;
  services.screenHeight = options.screenHeight;
  if (options.headless) {
    // The same run on every machine: the screen is not read from the display.
    if (!services.screenWidth) services.screenWidth = 1024;
    if (!services.screenHeight) services.screenHeight = 768;
    services.touchSupported = false;
  }
  // Takes the finished options, so anything to be changed in them has to be set above. The screen
  // size read by screenWidthPx() and screenHeightPx() is there only after this call.
  rt::installDesktopServices(services);
  if (services.expansionSourceFolder.empty()) {
    rt::debugLog("no expansion archive at " + archive.string() + ": the book runs without sounds");
  }
  return 0;
}

int BookProgram::screenWidthPx() {
  const auto& device = rt::Device::info();
  // The longer side is the width, whichever way the device reports it: 768 x 1024 gives 1024 here
  // and 768 from screenHeightPx(). The book is thus laid out in landscape.
  return std::max(device.screenWidth, device.screenHeight);
}

int BookProgram::screenHeightPx() {
  const auto& device = rt::Device::info();
  return std::min(device.screenWidth, device.screenHeight);
}

std::uint64_t BookProgram::randomSeed(const ProgramOptions& options, std::uint64_t clockNs) {
  // A given seed wins in both modes, and a given 0 counts as a seed too. Otherwise a headless run
  // takes the fixed 1, so that it can be repeated, and a window run takes the clock.
  if (options.seed) return *options.seed;
  return options.headless ? 1 : clockNs;
}

int BookProgram::run(const ProgramOptions& options, const std::string& programPath) {
  outputFailed = false;  // a run in the same process starts with no failed output of its own
  if (options.help) {
    std::fputs(ProgramOptions::usage(kProgramName).c_str(), stdout);
    return 0;
  }
  std::optional<HeadlessScript> script;
  if (!options.script.empty()) {
    std::string error;
    // Loaded before setUp(), so a script with an error ends the run before folders or services are
    // touched.
    script = HeadlessScript::load(options.script, &error);
    if (!script) {
      errorLine("script " + options.script + ": " + error);
      return 2;
    }
  }

  if (const int code = setUp(options, programPath)) return code;
  // One book per storage folder: two would each write their own copy of the finds over the
  // other's, and unpack into the same place.
  const rt::FolderLock folderLock(rt::StorageFolder::nativePath());
  // The lock object lives until run() returns, so the folder stays locked for the whole book. Only
  // a folder in use ends the run; one that cannot be locked is logged and used all the same.
  if (folderLock.state() == rt::FolderLock::State::InUse) {
    rt::debugLog("ERROR: the storage folder " + rt::StorageFolder::nativePath() +
                 " is in use by another running book; close it first or name another folder "
                 "with --storage");
    return 1;
  }
  if (folderLock.state() == rt::FolderLock::State::Failed) {
    rt::debugLog("the storage folder cannot be locked (" + folderLock.file() + ": " +
                 folderLock.reason() + "); nothing stops a second book from using it");
  }

  const int widthPx = screenWidthPx();
  const int heightPx = screenHeightPx();
  // The height is always 768 units and the width follows the screen's shape. 2048 x 1536 pixels
  // give 2 pixels to a unit and a stage 1024 units wide; 1280 x 720 give 0.9375 and about 1365
  // units.
  const double pixelsPerUnit = heightPx / 768.0;
  const double stageWidth = widthPx / pixelsPerUnit;

  std::unique_ptr<HubTrace> trace;
  std::shared_ptr<ZorpAndNibbetMobileAndroid> view;
  int code = 0;

  if (options.headless) {
    HeadlessBook book(widthPx, heightPx);
    rt::Stage& stage = book.stage();
    // The trace is made before the book starts, so that it is in place for requests made during
    // the start-up.
    if (options.trace) {
      trace =
          std::make_unique<HubTrace>([&stage] { return static_cast<long>(stage.frameCount()); });
    }
    book.start();
    for (long frame = 0;; ++frame) {
      // Commands come before the frame is played, so input for frame 5 is seen by that frame.
      // Since the limit is tested afterwards, --frames 3 plays frames 0, 1 and 2 and still runs
      // the commands due at 3.
      if (script && runCommands(*script, frame, stage, pixelsPerUnit, widthPx, heightPx)) break;
      if (options.frames && frame >= *options.frames) break;
      // With neither a limit nor a script nothing would ever end the loop, so it stops before the
      // first frame.
      if (!options.frames && !script) {
        errorLine("a headless run needs --frames N or a script that quits");
        code = 2;
        break;
      }
      // A script alone plays its last frame too: with the last command at 10, frames 0 to 10 are
      // played and the loop ends at 11.
      if (!options.frames && script && frame > script->lastFrame()) break;
      book.frame();
    }
    storeFindsBeforeExit();
    // A run of a book whose start-up gave up (its error line said why) did not do its work.
    if (code == 0 && book.view() && book.view()->stopped()) {
      errorLine("the book did not start");
      code = 1;
    }
    if (code == 0 && outputFailed) code = 1;
    // The trace reads the frame count through a reference to the book's stage. It is declared
    // outside this block and would outlive the book, so it is dropped by hand.
    trace.reset();
    return code;
  }

  rt::SdlServiceOptions sdl;
  // Without a width option the window keeps the service's own default size, while the stage still
  // follows the reported screen.
  if (options.screenWidth) {
    sdl.window.width = widthPx;
    sdl.window.height = heightPx;
  }
  std::string error;
  auto window = rt::installSdlServices(sdl, &error);
  if (!window) {
    errorLine("cannot open a window (" + error +
              "). Without a display, run headless: --headless --frames N [--script FILE]");
    return 1;
  }
  // From here assets load and the expansion file unpacks in the background way, with events.
  // Headless runs have returned above and keep the setting as it was.
  rt::AssetQueue::deterministic = false;
  // Shared, so that the device commands can hold the stage.
  auto stagePtr = std::make_shared<rt::Stage>(stageWidth, 768, 30);
  rt::Stage& stage = *stagePtr;
  {
    // The window stage refers to both the window and the stage. The block around it makes sure it
    // is gone before the window services are taken down.
    rt::WindowStage windowStage(*window, stage);
    if (options.trace) {
      trace =
          std::make_unique<HubTrace>([&stage] { return static_cast<long>(stage.frameCount()); });
    }
    // The lambda holds locals of this method by reference, which is why the listeners are removed
    // below while those locals still exist. Here commands run at the end of a frame and use the
    // stage's own count, not a loop counter.
    stage.addEventListener(rt::Event::EXIT_FRAME, [&](rt::Event&) {
      const long frame = static_cast<long>(stage.frameCount());
      bool quit = script && runCommands(*script, frame, stage, pixelsPerUnit, widthPx, heightPx);
      if (options.frames && frame >= *options.frames) quit = true;
      // Asks the application to end; run() below then returns and the clean-up follows in the
      // normal order.
      if (quit) rt::WindowApplication::instance().exit(0);
    });
    // The view gets the stage at creation, because its construct() already uses it before the view
    // becomes a child.
    view = CoreView::create<ZorpAndNibbetMobileAndroid>(&stage);
    stage.addChild(view);
    windowStage.run();
    // Done while the model and the services are still there; both are released further down.
    storeFindsBeforeExit();
    code = rt::WindowApplication::instance().exitCode();
    if (code == 0 && outputFailed) code = 1;
    // The order matters: the frame listener goes first, then the view and the trace, and the
    // tweens, model and dispatcher only after them. The view's destructor still uses the tweens
    // and the window application.
    stage.removeAllEventListeners();
    stage.removeChild(view.get());
    view.reset();
    trace.reset();
    rt::Tween::killAll();
    GameModel::releaseInstance();
    GameDispatcher::releaseInstance();
  }
  // Comes last, since the objects in the block above worked on the window that these services own.
  rt::uninstallSdlServices();
  return code;
}
