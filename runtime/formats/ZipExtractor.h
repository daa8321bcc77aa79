#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {

// How much an archive may unpack to (ZipExtractor).
struct UnzipLimits {
  // All entries together: the book's expansion file holds 169 MB of sounds.
  std::uint64_t totalBytes = std::uint64_t(512) << 20;
  // Unpacked to packed size of one entry, for entries larger than `ratioFromBytes`: MP3 files
  // hardly compress, while a bomb's entries shrink a thousandfold.
  std::uint64_t entryRatio = 100;
  std::uint64_t ratioFromBytes = std::uint64_t(1) << 20;
};

// Unpacks a zip archive into a folder, overwriting files of the same names.
//
// extract() works on a worker thread and reports once, between frames on the main thread:
// Event::COMPLETE ("complete") or PlatformEvent::ERROR ("error", with the reason as text).
//
// Everything is first unpacked into a temporary sibling of the target, which becomes the target
// only when the whole archive is out: a missing target is made by one rename (so the target's
// existence means a complete unpacking); an existing empty target is replaced the same way; into
// a target with content the files are moved one by one, replacing those of the same name. Any
// failure removes the temporary folder and leaves the target as it was. So a caller that treats
// the target's existence as "unpacked" must not make the target beforehand: extract() makes it.
//
// An entry that would land outside the target (an absolute name, a ".." step) or that is not a
// plain file or folder (a symbolic link, a device) fails the whole extraction, as does a damaged
// or truncated archive (checksums are verified), and so does an archive that would unpack to
// more than the limits allow (a zip bomb): they are checked on the sizes that the archive
// declares before anything is written, and on the bytes written as they come.
//
// Temporary folders that an interrupted run left beside the target (the process was killed)
// are removed before a new one is made.
class ZipExtractor : public EventDispatcher {
 public:
  using Limits = UnzipLimits;

  ZipExtractor();
  // Waits for a running extraction to stop (it is told to stop early); no event follows.
  ~ZipExtractor() override;

  // False when an extraction is already running.
  bool extract(std::string archivePath, std::string targetFolder);
  bool busy() const;
  // Whether the last reported error lies in the archive itself (unreadable, damaged, hostile or
  // too large) rather than in the target (a folder that cannot be written): such an archive
  // fails again at every try.
  bool badArchive() const { return _badArchive; }

  // The same work on the calling thread; returns the reason of a failure, or "" on success.
  static std::string extractNow(const std::string& archivePath, const std::string& targetFolder,
                                const Limits& limits = Limits{}, bool* badArchive = nullptr);

  struct Job;

 private:
  std::shared_ptr<Job> _job;
  int _hook = -1;
  bool _badArchive = false;
};

}  // namespace rt
