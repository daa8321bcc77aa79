/*
 * Switches the process-wide services from desktop implementations to test doubles and checks that
 * settings and stored data do not carry over. The storage folder is set before the desktop
 * install, because the expansion folder and the database are expected beneath it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/device/Device.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/services/Services.h"
#include "runtime/storage/ExpansionFiles.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/SqliteLocalStores.h"
#include "runtime/storage/StorageFolder.h"

namespace fs = std::filesystem;

TEST(Services, DesktopInstallUsesTheStorageFolderAndOptionsThenTestInstallPutsDoublesBack) {
  // The process id keeps runs at the same time in separate folders.
  const fs::path root = fs::temp_directory_path() / ("rt-services-" + std::to_string(getpid()));
  rt::StorageFolder::setNativePath(root.string());
  rt::DesktopServiceOptions options;
  options.language = "zh-TW";
  options.screenWidth = 1366;
  options.screenHeight = 768;
  options.expansionSourceFolder = (root / "source").string();
  rt::installDesktopServices(options);

  EXPECT_EQ(rt::Device::info().language, "zh-TW");
  EXPECT_EQ(rt::Device::info().screenWidth, 1366);
  EXPECT_NE(rt::Device::info().manufacturer, "Test");
  ASSERT_NE(rt::ExpansionFiles::instance(), nullptr);
  EXPECT_EQ(rt::ExpansionFiles::instance()->expansionFolder(), (root / "expansion").string() + "/");
  EXPECT_NE(rt::Dialogs::instance(), nullptr);
  // This write is what the file check below relies on: a store that is only read creates no
  // database.
  ASSERT_TRUE(
      rt::LocalStores::instance().open("book/params")->set("neverRateAgain", std::string("1")));
  EXPECT_TRUE(fs::exists(root / rt::SqliteLocalStores::kFileName));

  rt::installTestServices();
  EXPECT_EQ(rt::Device::info().manufacturer, "Test");
  EXPECT_EQ(rt::ExpansionFiles::instance(), nullptr);
  EXPECT_EQ(rt::Dialogs::instance(), nullptr);
  // The double has its own data, so the value written to the database above is not seen.
  EXPECT_FALSE(rt::LocalStores::instance().open("book/params")->has("neverRateAgain"));
  EXPECT_TRUE(rt::UrlOpener::instance().open("https://example.org/"));  // recorded, not opened

  rt::StorageFolder::setNativePath("");
  fs::remove_all(root);
}
