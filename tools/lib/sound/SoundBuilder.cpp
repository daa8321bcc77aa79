/*
 * Turns the sounds a configuration names into MP3 files, redoing only those whose inputs changed
 * since the last run. Each catalog file becomes a Job with a stamp hashed from its inputs; a job
 * whose stamp and size on disk match the old manifest is kept. The other jobs are shared out among
 * worker threads, which fill the new manifest, the report and the first error under one mutex.
 * Stale files are removed once the workers have joined, then the archive is packed, and the
 * manifest is written last so that it describes the finished state. Listing the sounds uses the
 * same catalog and the same effect choice but writes no files.
 */
#include "tools/lib/sound/SoundBuilder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "runtime/base/Log.h"
#include "tools/lib/sound/AtomicFile.h"
#include "tools/lib/sound/EffectSynth.h"
#include "tools/lib/sound/Mp3Reader.h"
#include "tools/lib/sound/Mp3Writer.h"
#include "tools/lib/sound/MusicSynth.h"
#include "tools/lib/sound/NarrationSynth.h"
#include "tools/lib/sound/NarrationTexts.h"
#include "tools/lib/sound/SoundArchive.h"
#include "tools/lib/sound/SoundCatalog.h"
#include "tools/lib/sound/SoundRandom.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Raised whenever a change to the synthesis would make different files from the same inputs,
// so that an incremental build does not keep stale ones.
constexpr int kSynthVersion = 4;
constexpr const char* kManifestName = ".sound-manifest.json";

// Built in full before the workers start and only read by them, so they need no lock for it.
struct Job {
  SoundFile file;
  std::string text;  // narration only
  std::string stamp;
  fs::path recording;  // a real recording to copy instead of synthesising
};

// The stamp tells whether the inputs changed; the size tells, without reading the content, whether
// the file on disk is gone or cut short.
struct Recorded {
  std::string stamp;
  std::uintmax_t size = 0;
};

// Files are keyed by their path under assets/sound. The sorted map also fixes the order of the
// archive's entries and of the text its stamp is hashed from.
struct Manifest {
  std::map<std::string, Recorded> files;
  std::string archivePath;
  Recorded archive;
};

// Fills the string from its last digit backwards, four bits a step, so the result has 16 digits
// whatever the value: 0x2f gives fourteen zeros and then "2f".
std::string hex(std::uint64_t v) {
  static const char* kDigits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[std::size_t(i)] = kDigits[v & 15];
  return s;
}

// These names are part of each stamp, so changing one makes every file of that kind again.
std::string kindName(SoundKind k) {
  switch (k) {
    case SoundKind::Effect:
      return "effect";
    case SoundKind::Loop:
      return "loop";
    case SoundKind::Music:
      return "music";
    case SoundKind::Jingle:
      return "jingle";
    case SoundKind::Narration:
      return "narration";
  }
  return "?";
}

// Gives an empty manifest when the file is missing, damaged or of another synthesis version; every
// file then counts as changed.
Manifest readManifest(const fs::path& path) {
  Manifest m;
  std::ifstream in(path, std::ios::binary);
  if (!in) return m;
  // A damaged manifest only costs a full rebuild.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  // The parser was told not to throw, so broken text arrives here as a discarded value, which is
  // not an object.
  if (!j.is_object() || j.value("version", 0) != kSynthVersion) return m;
  if (auto files = j.find("files"); files != j.end() && files->is_object()) {
    for (auto it = files->begin(); it != files->end(); ++it) {
      if (!it->is_object()) continue;
      // A missing stamp becomes "", which equals no 16-digit stamp, so that file is made again.
      m.files[it.key()] = {it->value("stamp", ""), it->value("size", std::uintmax_t(0))};
    }
  }
  if (auto a = j.find("archive"); a != j.end() && a->is_object()) {
    m.archivePath = a->value("path", "");
    m.archive = {a->value("stamp", ""), a->value("size", std::uintmax_t(0))};
  }
  return m;
}

// Without a known archive its entry is left out, which readManifest gives back as an empty path.
bool writeManifest(const fs::path& path, const Manifest& m, std::string* error) {
  nlohmann::json j;
  j["version"] = kSynthVersion;
  j["files"] = nlohmann::json::object();
  for (const auto& [name, r] : m.files) j["files"][name] = {{"stamp", r.stamp}, {"size", r.size}};
  if (!m.archivePath.empty()) {
    j["archive"] = {{"path", m.archivePath}, {"stamp", m.archive.stamp}, {"size", m.archive.size}};
  }
  const std::string text = j.dump(1);
  return writeFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

// A missing or unreadable file gives the largest uintmax_t, which no real file's size equals, so
// the comparisons with the manifest fail for it.
std::uintmax_t sizeOf(const fs::path& p) {
  std::error_code ec;
  const std::uintmax_t s = fs::file_size(p, ec);
  return ec ? std::uintmax_t(-1) : s;
}

// Cuts at the last dot only: "m03_lektor_b.mp3" gives "m03_lektor_b", and a name without a dot
// stays whole.
std::string stemOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Temporary files of a run that was killed while writing ("a.mp3.tmp123-4").
void removeLeftovers(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  const std::regex leftover(R"(.*\.tmp[0-9]+-[0-9]+$)");
  // Collected first and removed after the walk, so that the folder does not change under the
  // iterator.
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec) && std::regex_match(it->path().filename().string(), leftover)) {
      found.push_back(it->path());
    }
  }
  for (const fs::path& p : found) fs::remove(p, ec);
}

// What the effect of a file is chosen from: the sound's name and its file's name.
std::string effectName(const SoundFile& f) { return f.sound + "_" + stemOf(f.fileName); }

// The first of `words` that the lower-case `name` holds, or "".
std::string firstWord(const std::string& name, std::initializer_list<const char*> words) {
  // The order of the list decides, not the place in the name: "jingle_intro" with {"intro",
  // "jingle"} gives "intro".
  for (const char* w : words) {
    if (name.find(w) != std::string::npos) return w;
  }
  return "";
}

// A recording must be MP3 like every file the book loads.
bool copyRecording(const fs::path& source, const fs::path& target, std::string* error) {
  std::ifstream in(source, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // Scanned before anything is written, so a rejected recording leaves an earlier target as it
  // was.
  const Mp3Reader::Scan scan = Mp3Reader::scan(bytes);
  if (!scan.ok) {
    *error = "the recording " + source.string() + " is not an MP3 file: " + scan.error;
    return false;
  }
  return writeFileAtomically(target, bytes, error);
}

// Makes one file's audio and encoding settings.
PcmBuffer synthesise(const Job& job, const NarrationSynth& voice, Mp3Writer::Settings* settings,
                     bool* tone, std::string* why) {
  const SoundFile& f = job.file;
  *tone = false;
  switch (f.kind) {
    case SoundKind::Narration: {
      settings->bitrateKbps = 64;  // the smallest rate whose frames hold the Info tag is 56
      bool spoken = false;
      PcmBuffer pcm = voice.speak(job.text, f.language, &spoken, why);
      *tone = !spoken;
      return pcm;
    }
    case SoundKind::Music:
      settings->bitrateKbps = 128;
      settings->quality = 7;  // long files: the faster search costs nothing audible here
      return MusicSynth::renderLoop(f.path);
    case SoundKind::Jingle:
      settings->bitrateKbps = 128;
      settings->quality = 7;
      return MusicSynth::renderJingle(f.path);
    case SoundKind::Effect:
    case SoundKind::Loop: {
      settings->bitrateKbps = 96;
      // The sound's name says what it is; its file name may say more. Variants of one sound
      // share the kind of effect but each file has its own seed.
      const EffectChoice choice = EffectSynth::choose(effectName(f));
      return f.kind == SoundKind::Loop ? EffectSynth::renderLoop(choice, f.path)
                                       : EffectSynth::render(choice, f.path);
    }
  }
  // Only a kind without a case above gets here; its audio is empty.
  return {};
}

}  // namespace

// An error found before the workers start returns at once, with the output folder untouched. One
// found later still lets the manifest be written before it is returned.
SoundBuildReport runSoundBuild(const SoundBuildOptions& options) {
  SoundBuildReport report;
  auto fail = [&](const std::string& what) {
    report.ok = false;
    report.error = what;
    return report;
  };
  // With an empty folder the paths below would be relative to the working directory.
  if (options.outFolder.empty()) return fail("no output folder given");

  SoundCatalog catalog;
  catalog.setLanguageUri(options.languageUri);
  std::string error;
  if (!catalog.load(options.configPath, &error)) return fail(error);
  for (const std::string& w : catalog.warnings()) rt::debugLog("sounds: warning: " + w);

  NarrationTexts texts;
  if (!options.textsFolder.empty() && !texts.load(options.textsFolder, &error)) return fail(error);

  // One voice serves all the workers, which use it through a const reference.
  const NarrationSynth voice(options.espeakProgram);
  const bool anyNarration =
      std::any_of(catalog.files().begin(), catalog.files().end(),
                  [](const SoundFile& f) { return f.kind == SoundKind::Narration; });
  if (anyNarration && !voice.available()) {
    rt::debugLog("sounds: " +
                 (options.espeakProgram.empty() ? std::string("speech is off")
                                                : options.espeakProgram + " not found") +
                 "; narration files are soft tones");
  }

  std::vector<Job> jobs;
  for (const SoundFile& f : catalog.files()) {
    Job job{f, "", "", {}};
    std::string recorded;
    if (!options.recordingsFolder.empty()) {
      const fs::path candidate = options.recordingsFolder / f.path;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) {
        // The recording's size and modification time go into the stamp, so replacing it, adding
        // one or taking it away makes the file again.
        job.recording = candidate;
        const auto when = fs::last_write_time(candidate, ec).time_since_epoch().count();
        recorded = "recording|" + std::to_string(sizeOf(candidate)) + "|" + std::to_string(when);
      }
    }
    if (f.kind == SoundKind::Narration) {
      // A text from the folder wins over the phrase that NarrationSynth has for the sound.
      job.text = texts.find(f.language, f.sound, f.fileName)
                     .value_or(NarrationSynth::phraseFor(f.sound, f.language));
    }
    // Everything the output depends on must be in this key, or a change to it leaves the old file
    // in place. An effect without a recording gives, for example,
    // "4|effect|m00|m00_ptaszek|m00/m00_ptaszek.mp3|0|||". The "voice" part makes narration again
    // when speech becomes available or goes away.
    const std::string key =
        std::to_string(kSynthVersion) + "|" + kindName(f.kind) + "|" + f.group + "|" + f.sound +
        "|" + f.path + "|" + std::to_string(f.language) + "|" + job.text + "|" +
        (f.kind == SoundKind::Narration && voice.available() ? "voice" : "") + "|" + recorded;
    job.stamp = hex(SoundRandom::hash(key));
    jobs.push_back(std::move(job));
  }
  report.files = jobs.size();

  const fs::path soundRoot = options.outFolder / "assets" / "sound";
  removeLeftovers(soundRoot);
  const fs::path manifestPath = options.outFolder / kManifestName;
  const Manifest old = readManifest(manifestPath);
  // Takes in only files that were kept or made successfully, so a failed one is missing from it
  // and is tried again in the next run.
  Manifest now;

  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const auto it = old.files.find(job.file.path);
    const fs::path target = soundRoot / job.file.path;
    // Both must agree: a file deleted by hand still has its old stamp, but its size no longer
    // matches.
    if (it != old.files.end() && it->second.stamp == job.stamp &&
        sizeOf(target) == it->second.size) {
      now.files[job.file.path] = it->second;
      ++report.upToDate;
    } else {
      todo.push_back(i);
    }
  }

  // The long music first, so that the workers finish together rather than one of them
  // working through the music alone at the end.
  std::stable_sort(todo.begin(), todo.end(), [&](std::size_t a, std::size_t b) {
    // The stable sort keeps the catalog's order within each half: effect A, music B, effect C
    // become B, A, C.
    auto heavy = [&](std::size_t i) { return jobs[i].file.kind == SoundKind::Music; };
    return heavy(a) && !heavy(b);
  });

  // Synthesis and encoding in parallel; each file is written by one worker only.
  std::mutex lock;
  std::atomic<std::size_t> next{0};
  std::string firstError;
  auto work = [&] {
    for (std::size_t k = next++; k < todo.size(); k = next++) {
      const Job& job = jobs[todo[k]];
      const fs::path target = soundRoot / job.file.path;
      bool tone = false;
      std::string why;
      std::string writeError;
      bool ok = false;
      if (!job.recording.empty()) {
        ok = copyRecording(job.recording, target, &writeError);
      } else {
        Mp3Writer::Settings settings;
        const PcmBuffer pcm = synthesise(job, voice, &settings, &tone, &why);
        ok = Mp3Writer::write(target, pcm, settings, &writeError);
      }
      // Taken only after the slow work, so the workers wait for each other just while updating
      // `firstError`, `now` and `report`.
      std::lock_guard<std::mutex> guard(lock);
      if (!ok) {
        // A failure does not stop the other jobs; only the first one is kept for the report.
        if (firstError.empty()) firstError = job.file.path + ": " + writeError;
        continue;
      }
      if (tone) {
        ++report.toneNarrations;
        // Without a voice, one line before the build has already said this for all narration.
        if (voice.available()) {
          rt::debugLog("sounds: " + job.file.path + ": " + why + "; a soft tone stands in");
        }
      }
      now.files[job.file.path] = {job.stamp, sizeOf(target)};
      ++report.written;
      if (!job.recording.empty()) ++report.recorded;
    }
  };
  // hardware_concurrency may return 0, which the clamp turns into 1. The limit of 8 holds only for
  // this automatic choice, not for a number given in the options.
  unsigned threads =
      options.threads ? options.threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // No more threads than jobs: 8 threads for 3 jobs become 3, and no jobs still give 1.
  threads = std::max(1u, std::min<unsigned>(threads, unsigned(todo.size())));
  if (!todo.empty()) {
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads start 3 new ones.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }

  // Files an earlier run made that nothing names now.
  std::set<std::string> named;
  // Taken from the jobs rather than from `now`, so that a file that failed in this run is not
  // removed as stale.
  for (const Job& j : jobs) named.insert(j.file.path);
  for (const auto& [path, recorded] : old.files) {
    if (named.count(path)) continue;
    std::error_code ec;
    // False for a file that was already gone, so the count holds real deletions only.
    if (fs::remove(soundRoot / path, ec)) ++report.removed;
  }

  // After a failure an older archive is left alone rather than replaced by one that lacks files.
  // No archive is then recorded, so the next good run packs it again.
  if (firstError.empty() && !options.archivePath.empty()) {
    std::vector<std::string> entries;
    std::string combined;
    for (const auto& [path, recorded] : now.files) {
      entries.push_back("assets/sound/" + path);
      // Goes in the map's sorted order, so the stamp does not depend on which worker finished
      // first.
      combined += path + ":" + recorded.stamp + ";";
    }
    const std::string stamp = hex(SoundRandom::hash(combined));
    // Made absolute and normalised so that "out/a.zip" and "./out/a.zip" count as the same
    // archive.
    const std::string archiveName = fs::absolute(options.archivePath).lexically_normal().string();
    // The stamp alone is not enough: a file made again after it was deleted has the same stamp,
    // yet the archive is packed anew.
    const bool current = report.written == 0 && report.removed == 0 &&
                         old.archivePath == archiveName && old.archive.stamp == stamp &&
                         sizeOf(options.archivePath) == old.archive.size;
    if (current) {
      // Carried over because `now` starts empty; without this the next run would find no archive
      // recorded and pack it again.
      now.archivePath = old.archivePath;
      now.archive = old.archive;
    } else if (!entries.empty()) {
      if (!SoundArchive::write(options.archivePath, options.outFolder, entries, &error)) {
        firstError = error;
      } else {
        report.archiveWritten = true;
        now.archivePath = archiveName;
        now.archive = {stamp, sizeOf(options.archivePath)};
      }
    }
  }

  // Recorded even after a failure, so that the files made so far are not made again.
  if (!writeManifest(manifestPath, now, &error) && firstError.empty()) firstError = error;
  if (!firstError.empty()) return fail(firstError);
  report.ok = true;
  return report;
}

std::vector<std::string> listSounds(const SoundBuildOptions& options, std::string* error) {
  SoundCatalog catalog;
  catalog.setLanguageUri(options.languageUri);
  if (!catalog.load(options.configPath, error)) return {};
  std::vector<std::string> lines;
  for (const SoundEntry& f : catalog.sounds()) {
    // The catalog gives these two groups their kind by the group's name alone.
    if (f.group == "music" || f.group == "lector") continue;
    std::string kind, word;
    // firstWord compares exactly and its words are in lower case.
    std::string lowered = f.sound;
    for (char& c : lowered) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (f.kind == SoundKind::Jingle) {
      kind = "jingle";
      // These words, and the ones for music below, are the ones SoundCatalog's kindOf looks for.
      // They must change together, or the list names no word for a sound that has one.
      word = firstWord(lowered, {"intro", "jingle"});
    } else if (f.kind == SoundKind::Music) {
      kind = "music";
      word = firstWord(lowered, {"music", "muzyk", "melod"});
    } else {
      // Joins the names as effectName does, with the sound's first file, so the choice is the one
      // the build makes for that file.
      const EffectChoice choice = EffectSynth::choose(f.sound + "_" + stemOf(f.fileName));
      kind = EffectSynth::recipeName(choice.recipe);
      word = choice.word;
    }
    lines.push_back("sound " + f.group + "/" + f.sound + ": " + kind +
                    (word.empty() ? " (no telling word)" : " (from \"" + word + "\")"));
  }
  return lines;
}

int printSoundList(const SoundBuildOptions& options) {
  std::string error;
  const std::vector<std::string> lines = listSounds(options, &error);
  // The message decides, not the empty list: a configuration with only music and narration gives
  // no lines and no error.
  if (!error.empty()) {
    rt::debugLog("sounds: error: " + error);
    return 1;
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}

int buildSounds(const SoundBuildOptions& options) {
  const SoundBuildReport r = runSoundBuild(options);
  if (!r.ok) {
    rt::debugLog("sounds: error: " + r.error);
    return 1;
  }
  // Recordings, tones and the archive appear only when there are some, as in "sounds: 12 files, 2
  // made, 10 up to date, 0 removed; archive written".
  rt::debugLog(
      "sounds: " + std::to_string(r.files) + " files, " + std::to_string(r.written) + " made, " +
      std::to_string(r.upToDate) + " up to date, " + std::to_string(r.removed) + " removed" +
      (r.recorded ? ", " + std::to_string(r.recorded) + " recordings copied" : std::string()) +
      (r.toneNarrations ? ", " + std::to_string(r.toneNarrations) + " narrations as tones"
                        : std::string()) +
      (r.archiveWritten ? "; archive written" : ""));
  return 0;
}

}  // namespace tools
