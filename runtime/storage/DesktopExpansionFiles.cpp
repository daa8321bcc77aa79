/*
 * Plays the part of a store's download by copying expansion files from a source folder to the
 * expansion folder, a slice at a time between frames. setup() and addFile() come first;
 * startDownload() then registers step() as a hook, and step() announces, checks the sources,
 * copies and reports through events. A copy grows under a ".part" name until finishCopy() renames
 * it. _hook is at least 0 while a download runs, and both fail() and completion set it back to -1.
 */
#include "runtime/storage/DesktopExpansionFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/storage/StorageFolder.h"

namespace fs = std::filesystem;

namespace rt {

DesktopExpansionFiles::DesktopExpansionFiles(Settings settings) : _settings(std::move(settings)) {
  // 4 << 20 is 4 MiB a step. A limit of 0 or less would keep the copy loop in step() from ever
  // reading a byte.
  if (_settings.stepBytes <= 0) _settings.stepBytes = 4 << 20;
}

DesktopExpansionFiles::~DesktopExpansionFiles() {
  // The hook's lambda holds a bare this, so it must not outlive the object.
  if (_hook >= 0) removeBetweenFramesHook(_hook);
  if (_in) std::fclose(_in);
  if (_out) std::fclose(_out);
  // A path is held here only while a copy is unfinished, so this removes no delivered file.
  if (!_partPath.empty()) {
    std::error_code ec;
    fs::remove(_partPath, ec);
  }
}

bool DesktopExpansionFiles::setup(std::string publicKey, std::vector<std::int8_t> salt) {
  if (!validSetup(publicKey, salt)) return false;
  // A store would check the licence with these; the local copy only requires them to be given.
  _publicKey = std::move(publicKey);
  _salt = std::move(salt);
  _setUp = true;
  return true;
}

void DesktopExpansionFiles::addFile(ExpansionFile file) {
  // There is one file per kind: a second one of the same kind takes the first one's place.
  for (auto& f : _files) {
    if (f.kind == file.kind) {
      f = std::move(file);
      return;
    }
  }
  _files.push_back(std::move(file));
}

std::string DesktopExpansionFiles::expansionFolder() const {
  std::string folder = _settings.expansionFolder.empty() ? StorageFolder::resolve("expansion")
                                                         : _settings.expansionFolder;
  if (!folder.ends_with('/')) folder.push_back('/');
  return folder;
}

std::string DesktopExpansionFiles::fileName(const ExpansionFile& file) const {
  // Kind "main", version 3 and package "org.example.book" give "main.3.org.example.book.obb".
  return file.kind + "." + std::to_string(file.versionCode) + "." + _settings.packageName + ".obb";
}

std::string DesktopExpansionFiles::sourcePath(const ExpansionFile& file) const {
  // The configured name serves only when a single file is listed, as several files would otherwise
  // all be copied from the same source.
  const std::string name =
      !_settings.sourceName.empty() && _files.size() == 1 ? _settings.sourceName : fileName(file);
  return (fs::path(_settings.sourceFolder) / name).string();
}

bool DesktopExpansionFiles::isDelivered(const ExpansionFile& file) const {
  std::error_code ec;
  const fs::path path = expansionFolder() + fileName(file);
  if (!fs::is_regular_file(path, ec)) return false;
  // A size of 0 or less means unknown, and then any regular file of that name will do. If the size
  // cannot be read, file_size() gives a value that casts to -1, which matches no expected size.
  return file.size <= 0 || static_cast<std::int64_t>(fs::file_size(path, ec)) == file.size;
}

bool DesktopExpansionFiles::delivered() const {
  if (_files.empty()) return false;
  for (const auto& f : _files) {
    if (!isDelivered(f)) return false;
  }
  return true;
}

// Only registers the hook: no file is touched yet, and later failures arrive as events, not
// through the result. False means not set up or already downloading.
bool DesktopExpansionFiles::startDownload() {
  if (!_setUp) {
    debugLog("EXPANSION: download asked before set up");
    return false;
  }
  if (downloading()) return false;
  _started = false;
  _pending.clear();
  _done = 0;
  _total = 0;
  _hook = addBetweenFramesHook([this](double) { step(); });
  return true;
}

void DesktopExpansionFiles::sendState(ExpansionEvent::State state, std::string reason) {
  ExpansionEvent event(ExpansionEvent::STATE_CHANGED);
  event.state = state;
  event.reason = std::move(reason);
  dispatchEvent(event);
}

// The hook, streams and partial file are gone before the event is sent, so a listener finds no
// copy under way. step() sees _hook below 0 after finishCopy() and stops.
void DesktopExpansionFiles::fail(const std::string& reason) {
  removeBetweenFramesHook(_hook);
  _hook = -1;
  if (_in) std::fclose(_in);
  if (_out) std::fclose(_out);
  _in = _out = nullptr;
  std::error_code ec;
  if (!_partPath.empty()) fs::remove(_partPath, ec);
  _partPath.clear();
  debugLog("EXPANSION: download failed: " + reason);
  sendState(ExpansionEvent::State::Failed, reason);
}

void DesktopExpansionFiles::finishCopy() {
  const ExpansionFile file = _pending.front();
  std::fclose(_in);
  _in = nullptr;
  // fwrite() may have left bytes in the stream's buffer, so a full disk can first show here.
  const bool flushed = std::fflush(_out) == 0;
  std::fclose(_out);
  _out = nullptr;
  if (!flushed) return fail("cannot write " + _partPath);
  std::error_code ec;
  // The final name appears only after the whole copy is flushed, so isDelivered() does not take a
  // partial copy for a finished file, even when the size is unknown.
  fs::rename(_partPath, expansionFolder() + fileName(file), ec);
  if (ec) return fail("cannot rename " + _partPath + ": " + ec.message());
  _partPath.clear();
  _pending.erase(_pending.begin());
}

void DesktopExpansionFiles::step() {
  // Keeps the service alive through its own listeners when it is shared.
  auto self = weak_from_this().lock();
  // The first call copies nothing. It checks every source before the first byte is written, so a
  // missing second file fails the download before the first is copied. Files already delivered are
  // left out of both _pending and _total.
  if (!_started) {
    _started = true;
    dispatchEvent(ExpansionEvent(ExpansionEvent::CONNECTED));
    sendState(ExpansionEvent::State::Connecting);
    if (_hook < 0) return;  // a listener may have destroyed the download
    for (const auto& f : _files) {
      if (isDelivered(f)) continue;
      std::error_code ec;
      const auto source = sourcePath(f);
      if (!fs::is_regular_file(source, ec)) return fail("no source file " + source);
      const auto size = static_cast<std::int64_t>(fs::file_size(source, ec));
      if (f.size > 0 && size != f.size) {
        return fail("source file " + source + " has " + std::to_string(size) + " bytes, not " +
                    std::to_string(f.size));
      }
      _pending.push_back(f);
      _total += size;
    }
    std::error_code ec;
    fs::create_directories(expansionFolder(), ec);
    _startMs = clock().nowMs();
    sendState(ExpansionEvent::State::Downloading);
    return;
  }
  if (!_pending.empty()) {
    if (!_in) {
      const ExpansionFile& file = _pending.front();
      _in = std::fopen(sourcePath(file).c_str(), "rb");
      if (!_in) return fail("cannot read " + sourcePath(file));
      _partPath = expansionFolder() + fileName(file) + ".part";
      _out = std::fopen(_partPath.c_str(), "wb");
      if (!_out) return fail("cannot write " + _partPath);
      _fileDone = 0;
    }
    // At most 1 MiB is held at once, so a 4 MiB step takes four reads.
    std::vector<char> buffer(
        static_cast<size_t>(std::min<std::int64_t>(_settings.stepBytes, 1 << 20)));
    std::int64_t stepDone = 0;
    while (stepDone < _settings.stepBytes) {
      const size_t want = static_cast<size_t>(std::min<std::int64_t>(
          static_cast<std::int64_t>(buffer.size()), _settings.stepBytes - stepDone));
      const size_t got = std::fread(buffer.data(), 1, want, _in);
      if (got > 0 && std::fwrite(buffer.data(), 1, got, _out) != got) {
        return fail("cannot write " + _partPath);
      }
      stepDone += static_cast<std::int64_t>(got);
      // want already respects the step's limit, so a short read means end of file or an error. A
      // file of exactly 4 MiB fills a 4 MiB step without one; the next step reads 0 bytes and
      // finishes it.
      if (got < want) {
        if (std::ferror(_in)) return fail("cannot read " + sourcePath(_pending.front()));
        finishCopy();
        if (_hook < 0) return;
        break;
      }
    }
    _done += stepDone;
    ExpansionEvent progress(ExpansionEvent::PROGRESS);
    progress.state = ExpansionEvent::State::Downloading;
    progress.bytesDone = _done;
    progress.bytesTotal = _total;
    const double elapsed = clock().nowMs() - _startMs;
    // With 2,000,000 of 8,000,000 bytes done in 500 ms, the speed is 4,000,000 bytes a second and
    // 1500 ms remain. The guard avoids dividing by zero, for instance after an empty file.
    if (elapsed > 0 && _done > 0) {
      progress.speedBytesPerSecond = static_cast<double>(_done) * 1000.0 / elapsed;
      progress.timeRemainingMs =
          static_cast<double>(_total - _done) * elapsed / static_cast<double>(_done);
    }
    dispatchEvent(progress);
    return;
  }
  // Reached a step after the last file was finished, or on the second step when everything was
  // already delivered.
  removeBetweenFramesHook(_hook);
  _hook = -1;
  sendState(ExpansionEvent::State::Completed);
  dispatchEvent(ExpansionEvent(ExpansionEvent::COMPLETE));
}

}  // namespace rt
