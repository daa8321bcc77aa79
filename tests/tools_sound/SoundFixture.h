/*
 * Supplies the sound tests with a sample configuration, the list of files that it names, a
 * temporary folder and a way to read a file back as bytes. A test can write kFixtureConfig or
 * other input into a TempFolder, run the code on it, then compare the files there with
 * fixtureFiles() or their bytes with readBytes(). The configuration and the list are kept by hand,
 * so a sound added to one must be added to the other.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A small configuration in the book's format: the four language namespaces, a folder-less
// "default" group, a page group, a looping sound, variants, per-language folders for the
// narration and a music group.
inline const char* kFixtureConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<data xmlns:slow="ns.slow.kestrum" xmlns:fast="ns.fast.kestrum"
      xmlns:en="http://lang.example/en" xmlns:es="http://lang.example/es"
      xmlns:ru="http://lang.example/ru" xmlns:ch="http://lang.example/ch">
  <config><startScreen>0</startScreen></config>
  <sounds url="ignored/">
    <group name="default" multi="true">
      <sound name="przycisk" volume="0.5"/>
      <sound name="wybor_ekranu" url="przycisk.mp3" volume="0.5"/>
      <sound name="star" url="star_sound.mp3"/>
      <sound name="intro"/>
    </group>
    <group name="m01" url="m01/" multi="true">
      <sound name="m01_water_splash" volume="0.75"/>
      <sound name="m01_woda_sie_przelewa" repeat="true"/>
      <sound name="m01_dzwonek" url="dz_a.mp3, dz_b.mp3" en:url="dz_en.mp3"/>
    </group>
    <group name="music" url="music/" repeat="true" tween="true">
      <sound name="muzyka_01" url="muzyka_01.mp3"/>
    </group>
    <group name="lector" url="lector/pl/" en:url="lector/en/" es:url="lector/es/"
           ru:url="lector/ru/" ch:url="lector/ch/">
      <sound name="m01_lektor" url="m01_lektor.mp3"/>
    </group>
  </sounds>
  <screens>
    <screen id="0" musicName="muzyka_01" lectorName="m01_lektor"><cutscene handsID="0"/></screen>
  </screens>
</data>
)";

// Every file the fixture names, relative to the sounds folder, sorted.
inline std::vector<std::string> fixtureFiles() {
  // A sound without a url takes its name plus ".mp3", as intro does. The two sounds that share
  // przycisk.mp3 give one entry, the comma list gives dz_a and dz_b, and en:url adds dz_en. The
  // single narration sound becomes five files, one per language folder. The url on the sounds
  // element appears in no path.
  return {"intro.mp3",
          "lector/ch/m01_lektor.mp3",
          "lector/en/m01_lektor.mp3",
          "lector/es/m01_lektor.mp3",
          "lector/pl/m01_lektor.mp3",
          "lector/ru/m01_lektor.mp3",
          "m01/dz_a.mp3",
          "m01/dz_b.mp3",
          "m01/dz_en.mp3",
          "m01/m01_water_splash.mp3",
          "m01/m01_woda_sie_przelewa.mp3",
          "music/muzyka_01.mp3",
          "przycisk.mp3",
          "star_sound.mp3"};
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  // The process id keeps test programs that run at the same time apart. Within one process the
  // name must be unique among living objects, because a second object with the same name would
  // empty the first one's folder.
  explicit TempFolder(const std::string& name)
      : _path(std::filesystem::temp_directory_path() /
              ("book-sounds-" + name + "-" + std::to_string(::getpid()))) {
    // Clears what a run that ended early may have left under the same name, so the folder starts
    // empty.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // The overload with an error code does not report a failed removal by throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // The object owns its folder: a copy would delete it while the original still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

  // Creates the folders in between, so "m01/dz_a.mp3" works in an empty TempFolder, and returns
  // the full path. It is const because it changes the disk and not the object.
  std::filesystem::path write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path p = _path / relative;
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the content has left the stream
    // before the path is returned. Binary mode keeps line ends as they are.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

 private:
  std::filesystem::path _path;
};

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The stream buffer iterator reads raw characters without skipping white space; the empty braces
  // make the matching end iterator.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}
