#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/package/PackageLoader.h"
#include "tools/lib/build/AssetBuild.h"

namespace {

namespace fs = std::filesystem;

std::string head(const fs::path& p, size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  return s;
}

bool isPng(const fs::path& p) { return head(p, 8) == "\x89PNG\r\n\x1a\n"; }
bool isJpeg(const fs::path& p) { return head(p, 3) == "\xFF\xD8\xFF"; }

// The asset tree, built as the build builds it, from the real sources.
class AssetTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("asset-tree-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::string> scenes;
    for (const auto& e : fs::directory_iterator(fs::path(BOOK_SOURCE_DIR) / "scenes")) {
      if (e.path().extension() == ".scene") scenes.push_back(e.path().string());
    }
    std::sort(scenes.begin(), scenes.end());
    assets::buildScenesPackage(scenes, config(), (dir / "assets/all").string());
    assets::buildPictures(dir.string());
    assets::buildConfiguredAssets(config(), dir.string());
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  static std::string config() { return std::string(BOOK_SOURCE_DIR) + "/content/config.xml"; }
  static fs::path dir;
};
fs::path AssetTree::dir;

TEST_F(AssetTree, HoldsTheFilesTheBookReads) {
  std::vector<std::string> expected = {
      "assets/all",
      "assets/intro",
      "assets/index_1152.jpg",
      "assets/index_1152_od.jpg",
      "assets/przykrywka_lewa.png",
      "assets/przykrywka_prawa.png",
      "assets/credits/credits_2.jpg",
      "assets/credits/credits_3.png",
      "assets/cutscenes/hand_tp.swf",
      "assets/cutscenes/hand_zor.swf",
      "assets/cutscenes/cs_00_pl.jpg",
      "assets/cutscenes/cs_00_en.jpg",
      "assets/cutscenes/cs_01.jpg",
      "assets/external/07/gwiazdy.swf",
  };
  for (const char* l : {"pl", "en", "es", "ru", "ch"}) {
    expected.push_back(std::string("assets/credits/credits_1_") + l + ".png");
    expected.push_back(std::string("assets/credits/credits_1_") + l + "_iphone3.png");
  }
  for (const auto& rel : expected) {
    fs::path p = dir / rel;
    ASSERT_TRUE(fs::is_regular_file(p)) << rel;
    if (p.extension() == ".png") {
      EXPECT_TRUE(isPng(p)) << rel;
    }
    if (p.extension() == ".jpg") {
      EXPECT_TRUE(isJpeg(p)) << rel;
    }
  }
  // Every picture the configuration names between two pages is there.
  assets::AssetPlan plan = assets::readAssetPlan(config());
  EXPECT_GE(plan.cutscenes.size(), 23u);
  for (const auto& f : plan.cutscenes)
    EXPECT_TRUE(fs::is_regular_file(dir / "assets/cutscenes" / f)) << f;
  for (const auto& e : plan.extras) {
    EXPECT_TRUE(fs::is_regular_file(dir / "assets/external" / (e.folder + e.name + "." + e.type)))
        << e.name;
  }
}

TEST_F(AssetTree, PackagesLoadWithTheirRoots) {
  auto all = rt::PackageLoader::loadFile((dir / "assets/all").string());
  EXPECT_TRUE(all.findSymbol("GameScreen_00_i2"));
  auto intro = rt::PackageLoader::loadFile((dir / "assets/intro").string());
  ASSERT_TRUE(intro.findSymbol(intro.root));
  EXPECT_GT(intro.findSymbol(intro.root)->timeline.frameCount, 108);
  auto hands = rt::PackageLoader::loadFile((dir / "assets/cutscenes/hand_tp.swf").string());
  EXPECT_EQ(hands.findSymbol(hands.root)->timeline.frameCount, 2);
  auto other = rt::PackageLoader::loadFile((dir / "assets/cutscenes/hand_zor.swf").string());
  EXPECT_NE(hands.root, other.root) << "roots share one class space";
}

TEST(AssetBuild, BookOrderOfTheArtwork) {
  EXPECT_EQ(assets::artworkAt(0), "GameScreen_00_i2");
  EXPECT_EQ(assets::artworkAt(1), "GameScreen_04_i2");
  EXPECT_EQ(assets::artworkAt(4), "GameScreen_03_i2");
  EXPECT_EQ(assets::artworkAt(5), "GameScreen_05_i2");
  EXPECT_EQ(assets::artworkAt(22), "GameScreen_22_i2");
}

TEST(AssetBuild, TheBuildTreeHasItsApplicationFolder) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(BOOK_BINARY_DIR) / "app/assets/all"));
  EXPECT_TRUE(fs::is_regular_file(fs::path(BOOK_BINARY_DIR) / "app/assets/index_1152.jpg"));
}

}  // namespace
