#pragma once

// The asset builder's steps, each writing part of the application folder (Part of the build;
// tools/builder/main.cpp runs them from CMake custom commands):
//
//   assets/all                          the scenes package, from scenes/*.scene
//   assets/intro                        the studio intro animation
//   assets/index_1152.jpg, assets/index_1152_od.jpg   the index, from the scenes package
//   assets/przykrywka_lewa.png, assets/przykrywka_prawa.png,
//   assets/credits/credits_1_LOCALE[_iphone3].png, assets/credits/credits_2.jpg,
//   assets/credits/credits_3.png   the still pictures assets/cutscenes/...                the
//   pictures between pages and the hands, as the
//                                       configuration names them
//   assets/external/NN/...              the pages' extra assets, as the configuration names them

#include <map>
#include <string>
#include <vector>

namespace assets {

// What the configuration asks of the asset tree.
struct AssetPlan {
  std::vector<std::string> hands;      // file names under assets/cutscenes/
  std::vector<std::string> cutscenes;  // file names under assets/cutscenes/
  struct Extra {
    std::string folder;  // under assets/external/, ends in "/"
    std::string name;
    std::string type;  // "swf" or an image extension
  };
  std::vector<Extra> extras;
  // Parallax plane names by page artwork class.
  std::map<std::string, std::vector<std::string>> planes;
};

// The page artwork class at each list position: 00, 04, 01, 02, 03, 05 ... 22.
std::string artworkAt(int position);

// Reads the configuration XML; throws std::runtime_error when it cannot be read.
AssetPlan readAssetPlan(const std::string& configPath);

// Compiles the scene sources into the package at `outPath`; the configuration, when given,
// supplies the pages' plane names. Every written package is read back with the runtime's loader.
void buildScenesPackage(const std::vector<std::string>& sceneFiles, const std::string& configPath,
                        const std::string& outPath);
// The still pictures and the intro.
void buildPictures(const std::string& appDir);
// The two index pictures, whose thumbnails show the pages of appDir's scenes package (with
// their extra assets, when they are built).
void buildIndexPictures(const std::string& appDir);
// The files the configuration names: cut-scene pictures, hands and extra assets.
void buildConfiguredAssets(const std::string& configPath, const std::string& appDir);

// The relative paths (under appDir) that buildPictures writes.
std::vector<std::string> pictureFiles();

}  // namespace assets
