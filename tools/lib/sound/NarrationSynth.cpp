/*
 * Produces narration audio through an external speech program, with a synthetic hum as the
 * fallback. The constructor probes the program once; speak then passes the text through a
 * temporary file, reads back a WAV, and brings it to the common rate and level. Any failed step
 * along that path ends in tone, with the reason in `error` and `spoken` left false. The language
 * tables share one index order, so a new language has to be added to each of them at the same
 * position.
 */
#include "tools/lib/sound/NarrationSynth.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/lib/sound/AtomicFile.h"
#include "tools/lib/sound/SoundRandom.h"
#include "tools/lib/sound/SynthKit.h"
#include "tools/lib/sound/WavReader.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tools {

namespace {

// Tells apart the temporary files of calls within one process; the process id in the name does so
// between processes.
std::atomic<unsigned> g_counter{0};

// Runs argv[0] (looked up on PATH) with stdin, stdout and stderr on /dev/null; returns the
// exit status, or -1 when it could not be started.
int spawnQuiet(const std::vector<std::string>& args) {
  // These pointers borrow from `args`, which must stay unchanged until the spawn. The list ends
  // with a null pointer, as exec requires.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Returns an error number instead of setting errno. Some systems report a program that cannot be
  // executed as exit status 127 from the child instead, so callers treat every non-zero result as
  // failure.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  // A speech program that hangs must not hang the build: it gets a minute per text.
  int status = 0;
  // Polls every 10 ms, because waitpid has no timeout of its own. An interrupted call falls
  // through to the sleep and is tried again.
  for (int waited = 0;; waited += 10) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (waited >= 60000) {
      kill(pid, SIGKILL);
      // Collects the killed child, which would otherwise stay behind as a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10000);
  }
  // A child ended by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector; judging the content is left to the WAV
// reader.
std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Linear resampling, for a voice that does not speak at the narration rate.
PcmBuffer resample(const PcmBuffer& in, int rate) {
  if (in.sampleRate == rate || in.frames() == 0) return in;
  PcmBuffer out;
  out.sampleRate = rate;
  out.channels = 1;
  // Input frames per output frame. From 16000 to 22050 Hz it is about 0.726, so output 1 blends 27
  // % of frame 0 with 73 % of frame 1.
  const double ratio = double(in.sampleRate) / rate;
  const std::size_t frames = std::size_t(double(in.frames()) / ratio);
  out.samples.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double x = i * ratio;
    const std::size_t a = std::size_t(x);
    // At the end there is no next frame, so the last one serves as its own neighbour.
    const std::size_t b = std::min(a + 1, in.frames() - 1);
    const double f = x - double(a);
    auto mono = [&](std::size_t k) {
      double s = 0.0;
      for (int c = 0; c < in.channels; ++c) s += in.samples[k * in.channels + std::size_t(c)];
      return s / in.channels;
    };
    out.samples[i] = float(mono(a) * (1.0 - f) + mono(b) * f);
  }
  return out;
}

// Counts the words of a text; Chinese characters count one each.
int wordCount(std::string_view text) {
  int words = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // These characters take three bytes and are written without spaces, so each is counted at once
    // and its two trailing bytes are skipped. "第3页" counts as 3 words.
    if (c >= 0xE3 && c <= 0xE9) {  // lead byte of a CJK ideograph in UTF-8
      ++words;
      inWord = false;
      i += 2;
      continue;
    }
    // Other bytes from 0x80 up belong to accented or Cyrillic letters; taking them as letters
    // keeps "Página" one word.
    const bool letter = std::isalnum(c) || c >= 0x80;
    if (letter && !inWord) ++words;
    inWord = letter;
  }
  return words;
}

}  // namespace

NarrationSynth::NarrationSynth(std::string program) : _program(std::move(program)) {
  // An empty name starts no process and leaves `_available` false, which turns speech off.
  if (!_program.empty()) _available = spawnQuiet({_program, "--version"}) == 0;
}

const char* NarrationSynth::voiceFor(int language) {
  static const char* kVoices[kLanguages] = {"pl", "en-gb", "es", "ru", "cmn"};
  // Ids outside the table are clamped to its nearest end, so the lookup stays in bounds.
  return kVoices[std::clamp(language, 0, kLanguages - 1)];
}

const char* NarrationSynth::localeFor(int language) {
  static const char* kLocales[kLanguages] = {"pl", "en", "es", "ru", "ch"};
  return kLocales[std::clamp(language, 0, kLanguages - 1)];
}

// espeak-ng takes -s as words per minute and -b 1 as UTF-8 input.
bool NarrationSynth::run(const std::string& voice, const std::string& textFile,
                         const std::string& wavFile, std::string* error) const {
  // The text goes in a file, so that nothing in it can be read as an option.
  const int rc =
      spawnQuiet({_program, "-v", voice, "-s", "140", "-b", "1", "-f", textFile, "-w", wavFile});
  if (rc != 0) {
    if (error) *error = _program + " failed (exit " + std::to_string(rc) + ")";
    return false;
  }
  return true;
}

PcmBuffer NarrationSynth::speak(std::string_view text, int language, bool* spoken,
                                std::string* error) const {
  // Cleared first, so each fallback return below reports false without doing anything more.
  if (spoken) *spoken = false;
  if (!_available) {
    if (error) *error = _program.empty() ? "speech is off" : _program + " is not available";
    return tone(text, language);
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path();
  const std::string stem =
      "book-narration-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
  const fs::path textFile = dir / (stem + ".txt");
  const fs::path wavFile = dir / (stem + ".wav");
  const std::string body(text);
  std::string why;
  PcmBuffer pcm;
  // Each step runs only if the one before succeeded, so `why` holds the reason of the step that
  // failed.
  bool ok = writeFileAtomically(
                textFile,
                std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), &why) &&
            run(voiceFor(language), textFile.string(), wavFile.string(), &why) &&
            WavReader::read(readAll(wavFile), &pcm, &why);
  // Both files go whether or not the chain succeeded. With an error code, a file that was never
  // created raises no exception.
  std::error_code ec;
  fs::remove(textFile, ec);
  fs::remove(wavFile, ec);
  // A program can exit with 0 and still write next to nothing; fewer than 2205 frames, 0.1 s at
  // 22050 Hz, is treated as a failure.
  if (ok && pcm.frames() < std::size_t(kRate / 10)) {
    ok = false;
    why = "espeak-ng gave no audio";
  }
  if (!ok) {
    if (error) *error = why;
    return tone(text, language);
  }
  pcm = resample(pcm, kRate);
  // A little air before and after the voice, and a level that matches the other sounds.
  const std::size_t pad = std::size_t(kRate * 0.15);
  pcm.samples.insert(pcm.samples.begin(), pad, 0.0f);
  pcm.samples.insert(pcm.samples.end(), pad, 0.0f);
  pcm.normalize(0.8f);
  if (spoken) *spoken = true;
  return pcm;
}

PcmBuffer NarrationSynth::tone(std::string_view text, int language) {
  // Seeding from text and language makes the hum repeatable for the same pair.
  SoundRandom rng(SoundRandom::hash(text) ^ std::uint64_t(language + 1));
  const int words = std::max(1, wordCount(text));
  // One word comes to 1.18 s and is raised to 1.2; ten words give 4.6 s; from 77 words on the 30 s
  // limit applies.
  const double seconds = std::clamp(0.8 + 0.38 * words, 1.2, 30.0);
  PcmBuffer pcm;
  pcm.sampleRate = kRate;
  pcm.channels = 1;
  pcm.samples.resize(std::size_t(seconds * kRate));
  const double base = rng.range(180, 240);
  const double syllable = rng.range(3.5, 4.5);
  synth::Osc osc;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    const double t = double(i) / kRate;
    // A slow drift of 6 % either way. The pitch changes with every sample, so one oscillator is
    // kept across the loop to carry the phase on.
    const double pitch = base * (1.0 + 0.06 * std::sin(synth::kTwoPi * 0.4 * t));
    const double s = osc.step(pitch, kRate);
    // Moves between 0.1 and 1.0, so the hum dips at each syllable without falling silent.
    const double swell = 0.55 + 0.45 * std::sin(synth::kTwoPi * syllable * t);
    pcm.samples[i] = float(0.3 * (s + 0.2 * std::sin(2.0 * osc.phase)) * swell *
                           synth::fades(t, seconds, 0.15, 0.3));
  }
  return pcm;
}

std::string NarrationSynth::phraseFor(std::string_view soundName, int language) {
  static const char* kPage[kLanguages] = {"Strona", "Page", "Página", "Страница", "第"};
  static const char* kPicture[kLanguages] = {"Obrazek", "Picture", "Imagen", "Картинка", "第"};
  static const char* kChineseUnit[2] = {"页", "幅图"};
  // Cut-scene narrations are named "c" and the page number ("c05").
  const bool picture = soundName.size() > 1 && (soundName[0] == 'c' || soundName[0] == 'C') &&
                       std::isdigit(static_cast<unsigned char>(soundName[1]));
  const char* const* label = picture ? kPicture : kPage;
  // The page number: the first run of digits in the name.
  std::string digits;
  for (char c : soundName) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (!digits.empty()) {
      break;
    }
  }
  if (!digits.empty()) {
    // Six digits fit in an int, so std::stoi cannot overflow here. Leading zeros disappear: "05"
    // gives 5.
    const int number = std::stoi(digits.substr(0, 6));
    // Chinese puts the number between the ordinal mark and the unit, as in "第3页", without spaces.
    if (language == 4)
      return std::string(label[4]) + std::to_string(number) + kChineseUnit[picture];
    return std::string(label[std::clamp(language, 0, kLanguages - 1)]) + " " +
           std::to_string(number);
  }
  // Without a number the separators become spaces: "intro_main" is spoken as "intro main".
  std::string words;
  for (char c : soundName) words += (c == '_' || c == '-' || c == '.') ? ' ' : c;
  return words;
}

}  // namespace tools
