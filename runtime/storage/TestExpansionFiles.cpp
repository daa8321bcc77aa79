/*
 * Plays a scripted download for tests through the same events a listener would see from a download
 * service. setup() must succeed before startDownload(), which only books run() for the next
 * between-frames step. run() then sends its whole sequence in one go, as failure or as success.
 */
#include "runtime/storage/TestExpansionFiles.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/events/Clock.h"

namespace rt {

TestExpansionFiles::~TestExpansionFiles() {
  // The hook's lambda holds a bare this, so it must not outlive the object.
  if (_hook >= 0) removeBetweenFramesHook(_hook);
}

bool TestExpansionFiles::setup(std::string publicKey, std::vector<std::int8_t> salt) {
  if (!validSetup(publicKey, salt)) return false;
  _publicKey = std::move(publicKey);
  _setUp = true;
  return true;
}

std::string TestExpansionFiles::expansionFolder() const {
  return _folder.ends_with('/') ? _folder : _folder + "/";
}

std::string TestExpansionFiles::fileName(const ExpansionFile& file) const {
  return file.kind + "." + std::to_string(file.versionCode) + ".test.obb";
}

bool TestExpansionFiles::startDownload() {
  if (!_setUp || downloading()) return false;
  ++_downloads;
  _hook = addBetweenFramesHook([this](double) { run(); });
  return true;
}

void TestExpansionFiles::run() {
  // Unhooking first makes this run once, and downloading() is already false when the listeners are
  // called.
  removeBetweenFramesHook(_hook);
  _hook = -1;
  // Keeps a shared object alive if a listener drops the last outside reference during the events
  // below.
  auto self = weak_from_this().lock();
  dispatchEvent(ExpansionEvent(ExpansionEvent::CONNECTED));
  ExpansionEvent state(ExpansionEvent::STATE_CHANGED);
  if (_failDownload) {
    state.state = ExpansionEvent::State::Failed;
    state.reason = "scripted failure";
    dispatchEvent(state);
    return;
  }
  state.state = ExpansionEvent::State::Downloading;
  dispatchEvent(state);
  std::int64_t total = 0;
  for (const auto& f : _files) total += f.size;
  for (int half = 1; half <= 2; ++half) {
    ExpansionEvent progress(ExpansionEvent::PROGRESS);
    progress.state = ExpansionEvent::State::Downloading;
    progress.bytesTotal = total;
    // With a total of 100 bytes the two events report 50 and then 100.
    progress.bytesDone = total * half / 2;
    progress.timeRemainingMs = half == 1 ? 1000 : 0;
    dispatchEvent(progress);
  }
  if (!_archive.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(expansionFolder(), ec);
    for (const auto& f : _files) {
      std::filesystem::copy_file(_archive, expansionFolder() + fileName(f),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
  // Set before the events, so a listener to either one finds delivered() true.
  _delivered = true;
  ExpansionEvent done(ExpansionEvent::STATE_CHANGED);
  done.state = ExpansionEvent::State::Completed;
  dispatchEvent(done);
  dispatchEvent(ExpansionEvent(ExpansionEvent::COMPLETE));
}

}  // namespace rt
