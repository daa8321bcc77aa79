/*
 * Builds the book's assets once, from the real scene sources and configuration, into a temporary
 * folder and then examines the result: files by presence and first bytes, packages by loading
 * them, pictures by decoding them and comparing pixels. The fixture's static set-up fills the
 * folder before its first test and the tear-down deletes it after the last, so the tests share one
 * tree and must only read it. The plain tests at the end use no fixture and so build nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/formats/ImageDecoder.h"
#include "runtime/package/PackageLoader.h"
#include "tools/lib/art/Backdrops.h"
#include "tools/lib/art/CutscenePictures.h"
#include "tools/lib/art/Pictures.h"
#include "tools/lib/build/AssetBuild.h"

namespace {

namespace fs = std::filesystem;

// A missing or short file leaves the rest of the string as zero bytes, so the signature checks
// below answer false for it instead of throwing.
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
    // The process id keeps test processes that run at the same time out of each other's tree; the
    // removal clears what an earlier process with the same id left behind.
    dir = fs::temp_directory_path() / ("asset-tree-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::string> scenes;
    for (const auto& e : fs::directory_iterator(fs::path(BOOK_SOURCE_DIR) / "scenes")) {
      if (e.path().extension() == ".scene") scenes.push_back(e.path().string());
    }
    // A directory is listed in no fixed order; sorting gives the builder the same sequence of
    // scenes on every machine.
    std::sort(scenes.begin(), scenes.end());
    assets::buildScenesPackage(scenes, config(), (dir / "assets/all").string());
    assets::buildPictures(dir.string());
    assets::buildConfiguredAssets(config(), dir.string());
    assets::buildIndexPictures(dir.string());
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
  // Folder and name are joined with no separator, so a folder has to end in its own slash: "07/",
  // "gwiazdy" and "swf" give 07/gwiazdy.swf.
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

// The mean difference of two w x h areas of a picture, per colour channel (0 to 255).
double areaDifference(const rt::DecodedImage& a, int ax, int ay, const rt::DecodedImage& b, int bx,
                      int by, int w, int h) {
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixels lie row by row with no padding, so a row is width entries long; both areas must lie
      // inside their pictures.
      std::uint32_t p = a.pixels[(ay + y) * a.width + ax + x];
      std::uint32_t q = b.pixels[(by + y) * b.width + bx + x];
      for (int shift : {0, 8, 16}) {
        sum +=
            std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
      }
    }
  }
  // Averages over pixels and channels: a difference of 36 in one channel throughout and none in
  // the other two gives 36 / 3 = 12, which the tests below still count as alike because they ask
  // for more than 12.
  return sum / (3.0 * w * h);
}

TEST_F(AssetTree, TheIndexShowsEveryPageAsItsOwnPicture) {
  for (const char* file : {"assets/index_1152.jpg", "assets/index_1152_od.jpg"}) {
    std::string error;
    auto index = rt::ImageDecoder::decodeFile((dir / file).string(), &error);
    ASSERT_TRUE(index) << error;
    // The upper part of each tile, above its star plate, shows that page's picture.
    auto top = [](int page) {
      assets::Tile t = assets::indexTile(page);
      return std::pair{static_cast<int>(t.x) + 4, static_cast<int>(t.y) + 4};
    };
    for (int a = 0; a < 23; ++a) {
      for (int b = a + 1; b < 23; ++b) {
        auto [ax, ay] = top(a);
        auto [bx, by] = top(b);
        EXPECT_GT(areaDifference(*index, ax, ay, *index, bx, by, 120, 50), 12.0)
            << file << ": pages " << a << " and " << b << " look alike";
      }
    }
  }
}

TEST_F(AssetTree, EveryPageStandsInItsOwnPlaceOnPlanesThatCoverEveryTilt) {
  auto all = rt::PackageLoader::loadFile((dir / "assets/all").string());
  std::vector<rt::ShapeDefinition> backs;
  for (int position = 0; position < 23; ++position) {
    const std::string artwork = assets::artworkAt(position);
    const rt::SymbolDefinition* page = all.findSymbol(artwork);
    ASSERT_TRUE(page) << artwork;
    // The planes the builder draws: the symbols artwork__plan_..., the back one first.
    const rt::SymbolDefinition* back = nullptr;
    // A plane is known by its class being the page's name, two underscores and the child's own
    // name: in GameScreen_05_i2 a child plan_x needs the class GameScreen_05_i2__plan_x. The first
    // match is taken, so the back plane has to be listed first.
    for (const auto& c : page->timeline.children) {
      if (c.className == artwork + "__" + c.name) {
        back = all.findSymbol(c.className);
        break;
      }
    }
    if (!back) continue;  // the page draws its planes with clips of its own
    ASSERT_FALSE(back->timeline.children.empty()) << artwork;
    const rt::ShapeDefinition& shape = back->timeline.children.front().shape;
    // The widest screen shows 64 past both sides of the design frame; the tilt moves a plane
    // by up to 219 more.
    assets::Bounds b = assets::boundsOf(shape);
    // In numbers, the plane reaches from -283 or further left to 1307 or further right, where 1088
    // is the 1024 frame plus 64. Vertically it needs just the frame's 0 to 768.
    EXPECT_LE(b.left, -64 - 219) << artwork;
    EXPECT_GE(b.right, 1088 + 219) << artwork;
    EXPECT_LE(b.top, 0) << artwork;
    EXPECT_GE(b.bottom, 768) << artwork;
    // Compares with the earlier pages before adding this one; the other way round each shape would
    // meet itself and fail.
    for (const auto& other : backs) EXPECT_NE(other, shape) << artwork << " has another's place";
    backs.push_back(shape);
  }
  // Of the 23 pages at most one may have been skipped above for having no such plane.
  EXPECT_GE(backs.size(), 22u);
}

TEST_F(AssetTree, EveryPictureBetweenPagesShowsAMomentOfItsOwn) {
  assets::AssetPlan plan = assets::readAssetPlan(config());
  std::map<int, rt::DecodedImage> images;
  for (const std::string& file : plan.cutscenes) {
    const int page = assets::cutscenePage(file);
    ASSERT_GE(page, 0) << file;
    const fs::path path = dir / "assets/cutscenes" / file;
    if (path.extension() == ".swf") {
      // A packaged picture's tilt layers are the page's two layers.
      auto pkg = rt::PackageLoader::loadFile(path.string());
      const rt::SymbolDefinition* content = pkg.findSymbol(pkg.root + "_clip");
      ASSERT_TRUE(content) << file;
      assets::CutsceneArt art = assets::cutsceneArt(page);
      std::map<std::string, rt::ShapeDefinition> layers;
      // A name that is absent from the map yields a default shape in the two lookups below, so a
      // missing layer is compared as an empty one.
      for (const auto& c : content->timeline.children) layers[c.name] = c.shape;
      EXPECT_EQ(layers["plan_tlo"], art.back) << file;
      EXPECT_EQ(layers["plan_przod"], art.front) << file;
      continue;
    }
    std::string error;
    auto image = rt::ImageDecoder::decodeFile(path.string(), &error);
    ASSERT_TRUE(image) << file << ": " << error;
    ASSERT_EQ(image->width, assets::kCutscenePictureWidth) << file;
    // Keyed by page: if two files belong to one page, emplace keeps the first, and versions of the
    // same moment are not held against each other.
    images.emplace(page, std::move(*image));
  }
  EXPECT_GE(images.size(), 19u);
  // What a 4:3 screen shows of the picture when the device is held level.
  const int x0 = (assets::kCutscenePictureWidth / 2) - 512, y0 = 60;
  for (auto a = images.begin(); a != images.end(); ++a) {
    for (auto b = std::next(a); b != images.end(); ++b) {
      EXPECT_GT(areaDifference(a->second, x0, y0, b->second, x0, y0, 1024, 768), 12.0)
          << "the pictures after pages " << a->first << " and " << b->first << " look alike";
    }
  }
  for (int a = 0; a < 23; ++a) {
    for (int b = a + 1; b < 23; ++b) {
      EXPECT_NE(assets::cutsceneArt(a), assets::cutsceneArt(b)) << a << " and " << b;
    }
  }
}

// A position in the book is not the number in the artwork's name: position 1 shows artwork 04 and
// position 4 shows 03, while 0, 5 and 22 keep their own number.
TEST(AssetBuild, BookOrderOfTheArtwork) {
  EXPECT_EQ(assets::artworkAt(0), "GameScreen_00_i2");
  EXPECT_EQ(assets::artworkAt(1), "GameScreen_04_i2");
  EXPECT_EQ(assets::artworkAt(4), "GameScreen_03_i2");
  EXPECT_EQ(assets::artworkAt(5), "GameScreen_05_i2");
  EXPECT_EQ(assets::artworkAt(22), "GameScreen_22_i2");
}

// Looks at the folder in the build directory rather than the temporary tree, so the application's
// assets must have been built before this test runs.
TEST(AssetBuild, TheBuildTreeHasItsApplicationFolder) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(BOOK_BINARY_DIR) / "app/assets/all"));
  EXPECT_TRUE(fs::is_regular_file(fs::path(BOOK_BINARY_DIR) / "app/assets/index_1152.jpg"));
}

}  // namespace
