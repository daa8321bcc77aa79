#pragma once

#include <string>
#include <string_view>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// Speaks narration with espeak-ng, run as a child process with an argument vector (never
// through a shell), at 22.05 kHz mono. Where espeak-ng is missing or fails, a soft hum of a
// plausible length stands in, so the book still has a file to load.
class NarrationSynth {
 public:
  static constexpr int kLanguages = 5;
  static constexpr int kRate = 22050;

  // `program`: the espeak-ng executable, looked up on PATH; empty never speaks.
  explicit NarrationSynth(std::string program = "espeak-ng");

  // Whether the program ran (checked once, at construction).
  bool available() const { return _available; }

  // The espeak-ng voice of a language id (0 Polish, 1 English, 2 Spanish, 3 Russian,
  // 4 Chinese).
  static const char* voiceFor(int language);
  // The locale code of a language id, as the texts files are named: "pl", "en", ...
  static const char* localeFor(int language);

  // Speaks `text`; `spoken` tells whether espeak-ng made the audio. `error` (optional)
  // receives why it fell back to the tone.
  PcmBuffer speak(std::string_view text, int language, bool* spoken, std::string* error) const;

  // The stand-in: a hum with syllable-like swells, about as long as the text would take.
  static PcmBuffer tone(std::string_view text, int language);

  // A short phrase for a narration without a text: "Strona 3" for "m03_lektor", the name's
  // words otherwise.
  static std::string phraseFor(std::string_view soundName, int language);

 private:
  bool run(const std::string& voice, const std::string& textFile, const std::string& wavFile,
           std::string* error) const;

  std::string _program;
  bool _available = false;
};

}  // namespace tools
