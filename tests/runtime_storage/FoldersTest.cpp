/*
 * Checks how file paths turn into file URLs and back, and how the storage and application folders
 * pick a default, take an override and resolve names beneath it. The override is process-wide, and
 * setting an empty path drops it, which is why every test that sets one has it cleared again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/base/FileUrl.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/StorageFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FileUrl, RoundTripsPathsWithAnyCharacters) {
  // A literal % has to be escaped as well, or %f would be taken for the start of an escape on the
  // way back.
  const std::vector<std::string> paths = {"/tmp/a b/c#d?e%f", "/home/ż/гнездо/声音.mp3", "/"};
  for (const auto& p : paths) {
    const auto url = rt::fileUrlFromPath(p);
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(rt::pathFromFileUrl(url), p);
  }
  EXPECT_EQ(rt::fileUrlFromPath("/data/book", true), "file:///data/book/");
  EXPECT_EQ(rt::fileUrlFromPath("/a b"), "file:///a%20b");
  EXPECT_EQ(rt::pathFromFileUrl(rt::fileUrlFromPath("rel/x")),
            (fs::current_path() / "rel/x").string());
  // One slash or the host localhost still means this machine; another host, a cut-off escape or
  // non-hex digits yield nullopt.
  EXPECT_EQ(rt::pathFromFileUrl("file:/x/y"), "/x/y");
  EXPECT_EQ(rt::pathFromFileUrl("file://localhost/x"), "/x");
  EXPECT_EQ(rt::pathFromFileUrl("file://host/x"), std::nullopt);
  EXPECT_EQ(rt::pathFromFileUrl("file:///x%2"), std::nullopt);
  EXPECT_EQ(rt::pathFromFileUrl("file:///x%zz"), std::nullopt);
  EXPECT_EQ(rt::pathFromFileUrl("http://example.org/x"), std::nullopt);
}

class StorageFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    rt::StorageFolder::setNativePath("");
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  // Only the name is made up here; no folder is created, so the existence checks start from
  // nothing.
  fs::path _root = fs::temp_directory_path() / ("rt-storage-" + std::to_string(getpid()));
};

TEST_F(StorageFolderTest, DefaultFollowsXdgThenHome) {
  const char* savedXdg = getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the string that getenv returned; the pointer is used
  // afterwards only to tell unset from empty.
  const std::string saved = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(rt::StorageFolder::defaultPath(), "/xdg/data/zorp-and-nibbet");
  // A relative value is ignored, so the default falls back to the folder under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(rt::StorageFolder::defaultPath(), home + "/.local/share/zorp-and-nibbet");
  }
  if (savedXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(StorageFolderTest, SetPathUrlExistenceAndCreation) {
  // The trailing slash is dropped from the native path, while url adds one.
  rt::StorageFolder::setNativePath((_root / "store dir/").string());
  EXPECT_EQ(rt::StorageFolder::nativePath(), (_root / "store dir").string());
  EXPECT_EQ(rt::StorageFolder::url(), rt::fileUrlFromPath((_root / "store dir").string()) + "/");
  EXPECT_EQ(rt::pathFromFileUrl(rt::StorageFolder::url() + "assets/"),
            (_root / "store dir" / "assets/").string());
  EXPECT_FALSE(rt::StorageFolder::exists());
  EXPECT_FALSE(rt::StorageFolder::exists("assets"));
  EXPECT_TRUE(rt::StorageFolder::createFolder("assets/sound"));
  EXPECT_TRUE(rt::StorageFolder::exists("assets"));
  EXPECT_TRUE(fs::is_directory(_root / "store dir" / "assets" / "sound"));
  EXPECT_EQ(rt::StorageFolder::resolve("assets"), (_root / "store dir" / "assets").string());
}

TEST(ApplicationFolder, DefaultsToTheProgramFolderAndCanBeSet) {
  EXPECT_TRUE(fs::exists(fs::path(rt::ApplicationFolder::defaultPath()) / "tests_runtime_storage"));
  rt::ApplicationFolder::setNativePath("/opt/book/");
  EXPECT_EQ(rt::ApplicationFolder::resolve("assets/all"), "/opt/book/assets/all");
  EXPECT_EQ(rt::ApplicationFolder::url(), "file:///opt/book/");
  rt::ApplicationFolder::setNativePath("");
  EXPECT_EQ(rt::ApplicationFolder::nativePath(), rt::ApplicationFolder::defaultPath());
}

}  // namespace
