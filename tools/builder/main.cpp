// The asset builder: writes the application folder's assets from the sources.
//
//   asset-builder package  --out FILE [--config XML] SCENE...
//   asset-builder pictures --app DIR [--stamp FILE]
//   asset-builder index --app DIR [--stamp FILE]        (after package and configured)
//   asset-builder configured --app DIR --config XML [--stamp FILE]
//   asset-builder sounds --config XML --work DIR --archive ZIP [--texts DIR]
//   asset-builder sounds --list --config XML   (what each prop's sound is made as; builds nothing)
//
// Exits 1 with one line on standard error when something cannot be built.
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/build/AssetBuild.h"
#include "tools/lib/sound/SoundBuilder.h"

namespace {

struct Args {
  std::map<std::string, std::string> options;
  std::vector<std::string> rest;
};

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--list") {  // a switch: takes no value
      a.options["list"] = "";
    } else if (s.rfind("--", 0) == 0 && i + 1 < argc) {
      a.options[s.substr(2)] = argv[++i];
    } else {
      a.rest.push_back(s);
    }
  }
  return a;
}

std::string need(const Args& a, const std::string& key) {
  auto it = a.options.find(key);
  if (it == a.options.end()) throw std::runtime_error("missing --" + key);
  return it->second;
}

void touch(const Args& a) {
  auto it = a.options.find("stamp");
  if (it != a.options.end()) std::ofstream(it->second) << "built\n";
}

int usage() {
  std::fprintf(stderr,
               "usage: asset-builder package --out FILE [--config XML] SCENE...\n"
               "       asset-builder pictures --app DIR [--stamp FILE]\n"
               "       asset-builder index --app DIR [--stamp FILE]\n"
               "       asset-builder configured --app DIR --config XML [--stamp FILE]\n"
               "       asset-builder sounds --config XML --work DIR --archive ZIP [--texts DIR]\n"
               "       asset-builder sounds --list --config XML\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  try {
    Args a = parse(argc, argv);
    if (command == "package") {
      auto cfg = a.options.count("config") ? a.options.at("config") : std::string();
      assets::buildScenesPackage(a.rest, cfg, need(a, "out"));
    } else if (command == "pictures") {
      assets::buildPictures(need(a, "app"));
      touch(a);
    } else if (command == "index") {
      assets::buildIndexPictures(need(a, "app"));
      touch(a);
    } else if (command == "configured") {
      assets::buildConfiguredAssets(need(a, "config"), need(a, "app"));
      touch(a);
    } else if (command == "sounds") {
      tools::SoundBuildOptions o;
      o.configPath = need(a, "config");
      if (a.options.count("list")) return tools::printSoundList(o);
      o.outFolder = need(a, "work");
      o.archivePath = need(a, "archive");
      if (a.options.count("texts")) o.textsFolder = a.options.at("texts");
      return tools::buildSounds(o);
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset-builder %s: %s\n", command.c_str(), e.what());
    return 1;
  }
  return 0;
}
