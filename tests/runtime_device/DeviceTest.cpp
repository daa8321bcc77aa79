#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/UrlOpener.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Region, codeset and modifier are cut off, so "de_DE@euro" gives "de". Chinese is the exception:
// it keeps its region, and a bare "zh" becomes "zh-CN". "C" and "POSIX" name no language and give
// an empty code, with or without a codeset.
TEST(Device, LanguageCodeFromLocaleNames) {
  const std::vector<std::pair<const char*, const char*>> cases = {{"pl_PL.UTF-8", "pl"},
                                                                  {"en_GB", "en"},
                                                                  {"es", "es"},
                                                                  {"ru_RU.KOI8-R", "ru"},
                                                                  {"zh_CN.UTF-8", "zh-CN"},
                                                                  {"zh_TW", "zh-TW"},
                                                                  {"zh_HK.UTF-8", "zh-HK"},
                                                                  {"zh", "zh-CN"},
                                                                  {"de_DE@euro", "de"},
                                                                  {"pt-BR", "pt"},
                                                                  {"C", ""},
                                                                  {"POSIX", ""},
                                                                  {"C.UTF-8", ""},
                                                                  {"", ""},
                                                                  {"sr_RS@latin", "sr"}};
  for (const auto& [locale, code] : cases) {
    EXPECT_EQ(rt::Device::languageFromLocale(locale), code) << locale;
  }
}

// Sets the locale variables for one test and puts them back.
class LocaleEnvironment {
 public:
  // All four variables are saved and cleared before any value is set, so the locale of the machine
  // running the test cannot leak in. A value of nullopt leaves its variable unset, just as leaving
  // it out does.
  explicit LocaleEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = getenv(name);
      _saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(name);
    }
    for (const auto& [name, value] : values) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
    }
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : _saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  // nullopt records that a variable was unset, which differs from one set to an empty string; the
  // destructor restores each case as it was.
  std::map<std::string, std::optional<std::string>> _saved;
};

TEST(Device, LanguageFollowsTheLocaleVariablesInOrder) {
  {
    // LANGUAGE is a colon-separated list and comes before LC_ALL. Its first entry, "C", yields no
    // code and is passed over, so the second entry gives "ru".
    LocaleEnvironment env({{"LANGUAGE", "C:ru_RU:en"}, {"LC_ALL", "pl_PL.UTF-8"}});
    EXPECT_EQ(rt::Device::detectLanguage(), "ru");
  }
  {
    LocaleEnvironment env({{"LC_ALL", "zh_TW.UTF-8"}, {"LANG", "pl_PL.UTF-8"}});
    EXPECT_EQ(rt::Device::detectLanguage(), "zh-TW");
  }
  {
    // An empty LANGUAGE counts as not set, so the search goes on to LC_MESSAGES, which comes
    // before LANG.
    LocaleEnvironment env({{"LANGUAGE", ""}, {"LC_MESSAGES", "es_ES"}, {"LANG", "pl_PL"}});
    EXPECT_EQ(rt::Device::detectLanguage(), "es");
  }
  {
    LocaleEnvironment env({{"LANG", "pl_PL.UTF-8"}, {"LC_ALL", std::nullopt}});
    EXPECT_EQ(rt::Device::detectLanguage(), "pl");
  }
}

TEST(Device, DetectReadsTheMachineAndSetOverrides) {
  const auto detected = rt::Device::detect();
  EXPECT_FALSE(detected.manufacturer.empty());
  EXPECT_EQ(detected.os.rfind("Linux ", 0), 0u) << detected.os;
  EXPECT_FALSE(detected.language.empty());
  EXPECT_GT(detected.screenWidth, 0);
  EXPECT_GT(detected.screenHeight, 0);

  // detect() only returns what it finds: info() still holds the test values here, until set()
  // replaces them.
  EXPECT_EQ(rt::Device::info().manufacturer, "Test");
  auto forced = detected;
  forced.language = "zh-CN";
  forced.screenWidth = 2048;
  forced.screenHeight = 1536;
  forced.touchSupported = true;
  rt::Device::set(forced);
  EXPECT_EQ(rt::Device::info().language, "zh-CN");
  EXPECT_EQ(rt::Device::info().screenWidth, 2048);
  EXPECT_TRUE(rt::Device::info().touchSupported);
  rt::Device::set(rt::Device::testInfo());
}

TEST(UrlOpener, TestOpenerRecordsAndDesktopOpenerRefusesNonWebAddresses) {
  auto recording = std::make_shared<rt::RecordingUrlOpener>();
  rt::UrlOpener::setInstance(recording);
  EXPECT_TRUE(rt::UrlOpener::instance().open("https://store.example/app?id=1"));
  EXPECT_EQ(recording->opened(), std::vector<std::string>{"https://store.example/app?id=1"});
  rt::UrlOpener::setInstance(nullptr);

  rt::DesktopUrlOpener desktop;
  for (const char* bad : {"file:///etc/passwd", "-x http://a", "javascript:alert(1)", "http:", "",
                          "/usr/bin/xterm", "https:relative"}) {
    rt::ScopedLogCapture log;
    EXPECT_FALSE(desktop.open(bad)) << bad;
    EXPECT_TRUE(log.contains("OPEN URL refused")) << bad;
  }
}

// On a machine without xdg-open the address goes nowhere: the opener says what is missing;
// with one on the PATH, the address is handed to it.
TEST(UrlOpener, DesktopOpenerNamesAMissingXdgOpenAndHandsAddressesToOne) {
  namespace fs = std::filesystem;
  const fs::path dir = test_support::testScratch("url-opener");
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "opener");
  rt::DesktopUrlOpener desktop;
  {
    test_support::ScopedPath path((dir / "empty").string());
    rt::ScopedLogCapture log;
    EXPECT_FALSE(desktop.open("https://store.example/app?id=1"));
    EXPECT_TRUE(log.contains("ERROR: cannot open https://store.example/app?id=1: no xdg-open"))
        << log.text();
  }
  const fs::path opened = dir / "opened.txt";
  {
    // The inner block closes the stream, so the script is complete on disk and no longer open for
    // writing when it is run.
    std::ofstream script(dir / "opener" / "xdg-open");
    // The address goes to a ".part" file that is then renamed within the same folder, so
    // opened.txt appears with its full content and the wait below can rely on its existence alone.
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part'\nmv '"
           << opened.string() << ".part' '" << opened.string() << "'\n";
  }
  // A file made by ofstream has no execute permission, and without it the script could not be
  // started.
  fs::permissions(dir / "opener" / "xdg-open", fs::perms::owner_all);
  // The script's folder comes first so that it is found before an installed xdg-open; the system
  // folders are still needed for its sh and mv.
  test_support::ScopedPath path((dir / "opener").string() + ":/bin:/usr/bin");
  rt::ScopedLogCapture log;
  EXPECT_TRUE(desktop.open("https://store.example/app?id=1"));
  EXPECT_FALSE(log.contains("ERROR: ")) << log.text();
  // SDL does not wait for the opener; it writes its file whole, so this waits for it alone.
  for (int i = 0; i < 1000 && !fs::exists(opened); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // If the wait runs out after 1000 steps of 10 ms, about 10 seconds, the file cannot be read, the
  // string stays empty and the comparison fails.
  std::ifstream in(opened);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "https://store.example/app?id=1");
}

}  // namespace
