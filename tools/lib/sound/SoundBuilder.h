#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct SoundBuildOptions {
  std::filesystem::path configPath;   // the configuration XML (content/config.xml)
  std::filesystem::path textsFolder;  // narration texts ("pl.txt", ...); empty: none
  std::filesystem::path outFolder;    // files go to <outFolder>/assets/sound/...
  std::filesystem::path archivePath;  // the expansion zip; empty: no archive
  // Real recordings that replace synthesised files: an MP3 at the same path under this
  // folder as under assets/sound ("m00/m00_ptaszek.mp3") is copied instead. Empty: none.
  std::filesystem::path recordingsFolder;
  unsigned threads = 0;                     // 0: one per core, at most 8
  std::string espeakProgram = "espeak-ng";  // empty: narration as tones only
  std::string languageUri;  // the language namespaces' address prefix; empty: by locale suffix
};

struct SoundBuildReport {
  bool ok = false;
  std::string error;
  std::size_t files = 0;           // files the configuration names
  std::size_t written = 0;         // made in this run
  std::size_t upToDate = 0;        // left as they were
  std::size_t removed = 0;         // made by an earlier run, no longer named
  std::size_t toneNarrations = 0;  // narration files that are tones, not speech
  std::size_t recorded = 0;        // copied from the recordings folder in this run
  bool archiveWritten = false;
};

// The sound step of the asset builder: synthesises every file that the configuration names
// into <outFolder>/assets/sound/ (effects, loops, music, narration), skips the ones that an
// earlier run made from the same inputs (recorded in <outFolder>/.sound-manifest.json),
// removes files an earlier run made that are no longer named, and packs assets/sound/...
// into the archive when anything changed or the archive is missing.
SoundBuildReport runSoundBuild(const SoundBuildOptions& options);

// One line per sound of the prop groups (every group but "music" and "lector"), in the
// configuration's order, saying what it is made as and from which word of its name:
// `sound GROUP/NAME: KIND (from "WORD")`, or `sound GROUP/NAME: KIND (no telling word)` for
// one whose kind the seed picks. Builds nothing. Empty with an error for a bad configuration.
std::vector<std::string> listSounds(const SoundBuildOptions& options, std::string* error);
// Prints that list on standard output; 0 on success, 1 (with a debug line) on failure.
int printSoundList(const SoundBuildOptions& options);

// The build, for a program: writes a summary or the error as debug lines and returns 0 on
// success, 1 on failure.
int buildSounds(const SoundBuildOptions& options);

}  // namespace tools
