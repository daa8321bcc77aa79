/*
 * Produces the book's asset files: the compiled scenes, the fixed pictures, the index pictures and
 * the assets named by the XML configuration. readAssetPlan() turns that configuration into a plan;
 * buildScenesPackage() takes the layer names from it, and buildConfiguredAssets() the hands,
 * cut-scenes and extra assets. File names and folders are checked while the plan is read, so the
 * builders can join them into paths as they are. Packages go through writePackage(), which loads
 * the bytes back before writing them. Errors travel as exceptions, and files written before one
 * stay in place.
 */
#include "tools/lib/build/AssetBuild.h"

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <stdexcept>

#include "runtime/package/PackageLoader.h"
#include "tools/lib/art/Animations.h"
#include "tools/lib/art/CutscenePictures.h"
#include "tools/lib/art/PagePictures.h"
#include "tools/lib/art/Pictures.h"
#include "tools/lib/art/PropLooks.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"

namespace assets {
namespace {

// Shared by pictureFiles() and buildPictures(), so a locale added here reaches both the list and
// the output.
const char* const kLocales[] = {"pl", "en", "es", "ru", "ch"};

std::string twoDigits(int n) {
  char buf[16];
  // Pads but never cuts: 7 gives "07" and 123 gives "123".
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A file name from the configuration must stay inside its folder.
std::string plainFileName(const std::string& name, const std::string& what) {
  // Returns the name unchanged or throws. An empty name is refused too, so a missing attribute
  // stops the reading instead of naming a folder as the output file.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..") {
    throw std::runtime_error("the configuration names an unusable " + what + " file \"" + name +
                             "\"");
  }
  return name;
}

std::string plainFolder(const std::string& folder) {
  std::filesystem::path p(folder);
  // Several levels are allowed, but no step upwards and no absolute path. The result is empty or
  // ends in a slash, so a file name can follow directly: "07" becomes "07/".
  for (const auto& part : p) {
    if (part == ".." || part == "." || p.is_absolute()) {
      throw std::runtime_error("the configuration names an unusable folder \"" + folder + "\"");
    }
  }
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string extensionOf(const std::string& name) {
  auto dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string stemOf(const std::string& name) {
  auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Unique in the class space: the stem with anything unusual replaced.
std::string rootName(const std::string& prefix, const std::string& stem) {
  std::string out = prefix;
  // The cast matters for non-ASCII letters: isalnum() is undefined for negative char values.
  for (char c : stem) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
  return out;
}

void writePackage(const rt::PackageDefinition& pkg, const std::string& path) {
  std::vector<std::uint8_t> bytes = packageBytes(pkg);
  // The loaded result is dropped, so only an exception stops the write; it has to come before the
  // file at path is touched.
  rt::PackageLoader::loadBytes(bytes);  // never ship what the book would refuse
  writeFileAtomically(path, bytes);
}

}  // namespace

std::string artworkAt(int position) {
  // Only the first five positions are reordered: position 1 gives "GameScreen_04_i2", while
  // position 5 keeps its own number. The position indexes the table, so it must not be negative.
  static const int scenes[] = {0, 4, 1, 2, 3};
  int scene = position < 5 ? scenes[position] : position;
  return "GameScreen_" + twoDigits(scene) + "_i2";
}

AssetPlan readAssetPlan(const std::string& configPath) {
  pugi::xml_document doc;
  pugi::xml_parse_result ok = doc.load_file(configPath.c_str());
  if (!ok)
    throw std::runtime_error("cannot read the configuration " + configPath + ": " +
                             ok.description());
  AssetPlan plan;
  // A missing section yields an empty pugixml node, whose loops do nothing, so the matching list
  // just stays empty.
  pugi::xml_node data = doc.child("data");
  for (pugi::xml_node hand : data.child("hands").children("hand")) {
    plan.hands.push_back(plainFileName(hand.attribute("url").as_string(), "hands"));
  }
  int position = 0;
  for (pugi::xml_node screen : data.child("screens").children("screen")) {
    // The id only picks the default folder of the extras; the layers below go by the screen's
    // place in the document. Without an id that place stands in.
    int id = screen.attribute("id").as_int(position);
    for (pugi::xml_node image : screen.child("cutscene").children("image")) {
      std::string file = plainFileName(image.text().as_string(), "cut-scene");
      // A picture used by several screens is built once, at its first place in the order.
      if (std::find(plan.cutscenes.begin(), plan.cutscenes.end(), file) == plan.cutscenes.end()) {
        plan.cutscenes.push_back(file);
      }
    }
    for (pugi::xml_node element : screen.child("load").children("element")) {
      AssetPlan::Extra e;
      e.name = plainFileName(element.attribute("name").as_string(), "extra asset");
      e.type = element.attribute("type").as_string("swf");
      // Called only for the check: the type ends up in the output path as the extension.
      plainFileName(e.type, "extra asset type");
      // The default applies when url is missing, so id 7 gives "07/". The temporary string behind
      // c_str() lives until the end of this statement, long enough for plainFolder() to copy it.
      e.folder = plainFolder(element.attribute("url").as_string((twoDigits(id) + "/").c_str()));
      plan.extras.push_back(e);
    }
    std::vector<std::string> planes;
    for (pugi::xml_node layer : screen.child("layers").children("layer")) {
      planes.push_back(layer.attribute("name").as_string());
    }
    if (!planes.empty()) plan.planes[artworkAt(position)] = planes;
    // Counts screens without layers too, or the later ones would be matched to the wrong artwork.
    ++position;
  }
  return plan;
}

void buildScenesPackage(const std::vector<std::string>& sceneFiles, const std::string& configPath,
                        const std::string& outPath) {
  SceneOptions options;
  // Without a configuration the planes stay empty and the scenes are still compiled.
  if (!configPath.empty()) options.planes = readAssetPlan(configPath).planes;
  std::map<std::string, std::map<std::string, int>> looks;
  // The options hold a pointer, so looks must outlive the compilation; it is read for the log
  // afterwards.
  options.propLooks = &looks;
  std::vector<SceneSource> sources;
  for (const auto& f : sceneFiles) sources.push_back(readSceneFile(f));
  writePackage(compileScenes(sources, options), outPath);
  // What each page's props are drawn as, so that a page of look-alike props shows in the log.
  for (const auto& [page, counts] : looks) {
    int all = 0;
    for (const auto& [look, n] : counts) all += n;
    // A page without generic creatures has no such entry and is logged with 0. Where there are
    // some, they count in the total as well: 3 creatures and 5 trees make 8 props.
    auto creature = counts.find(kCreatureLook);
    std::string line;
    for (const auto& [look, n] : counts) line += " " + look + " " + std::to_string(n);
    std::printf("%s: %d props, %d generic creatures:%s\n", page.c_str(), all,
                creature == counts.end() ? 0 : creature->second, line.c_str());
  }
}

// Paths are relative to the application folder and must match what buildPictures() writes: five
// fixed files and two for each locale, 15 in all.
std::vector<std::string> pictureFiles() {
  std::vector<std::string> out = {"assets/intro", "assets/przykrywka_lewa.png",
                                  "assets/przykrywka_prawa.png", "assets/credits/credits_2.jpg",
                                  "assets/credits/credits_3.png"};
  for (const char* l : kLocales) {
    out.push_back(std::string("assets/credits/credits_1_") + l + ".png");
    out.push_back(std::string("assets/credits/credits_1_") + l + "_iphone3.png");
  }
  return out;
}

void buildPictures(const std::string& appDir) {
  const std::string a = appDir + "/assets/";
  writePackage(introAnimation(), a + "intro");
  writeSideCover(a + "przykrywka_lewa.png", true);
  writeSideCover(a + "przykrywka_prawa.png", false);
  writeCreditsBackground(a + "credits/credits_2.jpg");
  writeCreditsTop(a + "credits/credits_3.png");
  for (const char* l : kLocales) {
    writeCreditsPicture(a + "credits/credits_1_" + l + ".png", l, false);
    writeCreditsPicture(a + "credits/credits_1_" + l + "_iphone3.png", l, true);
  }
}

void buildIndexPictures(const std::string& appDir) {
  PagePictures pages(appDir);
  auto thumbnail = [&](cairo_t* cr, int position, const Tile& t) {
    // The artwork follows the reordering and the label does not: position 1 draws
    // "GameScreen_04_i2" with "01".
    pages.draw(cr, artworkAt(position), twoDigits(position), t.x, t.y, t.w, t.h);
  };
  writeIndexPicture(appDir + "/assets/index_1152.jpg", false, thumbnail);
  writeIndexPicture(appDir + "/assets/index_1152_od.jpg", true, thumbnail);
}

void buildConfiguredAssets(const std::string& configPath, const std::string& appDir) {
  AssetPlan plan = readAssetPlan(configPath);
  const std::string cs = appDir + "/assets/cutscenes/";
  for (size_t i = 0; i < plan.hands.size(); ++i) {
    // The two variants alternate along the list: the first and third hands get 0, the second and
    // fourth 1.
    writePackage(handsAnimation(rootName("hands_", stemOf(plan.hands[i])), static_cast<int>(i % 2)),
                 cs + plan.hands[i]);
  }
  for (const std::string& file : plan.cutscenes) {
    // The extension decides the form, an animation package or a still picture; both show the same
    // art for the file's page.
    if (extensionOf(file) == "swf") {
      writePackage(
          cutsceneAnimation(rootName("cutscene_", stemOf(file)), cutsceneArt(cutscenePage(file))),
          cs + file);
    } else {
      writeCutscenePicture(cs + file, cutsceneArt(cutscenePage(file)), kCutscenePictureWidth,
                           kCutscenePictureHeight);
    }
  }
  for (const auto& e : plan.extras) {
    std::string path = appDir + "/assets/external/" + e.folder + e.name + "." + e.type;
    if (e.type == "swf") {
      // The folder is part of the root name, so that "bird" in "07/" and in "08/" become
      // extra_07_bird and extra_08_bird instead of sharing one name.
      writePackage(extraAnimation(rootName("extra_", e.folder + e.name), e.name), path);
    } else {
      writeScenePicture(path, e.name, 1152, 768);
    }
  }
}

}  // namespace assets
