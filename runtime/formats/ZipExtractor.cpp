/*
 * Unpacks a zip archive into a folder, either on the calling thread or on a worker whose result a
 * between-frames hook collects. Both ways go through run(): old temporaries are removed, the
 * declared sizes checked, the entries unpacked into a temporary folder beside the target, and the
 * result renamed or merged into place. Until that last step the target's contents are untouched.
 * An empty string means success throughout, any other string is the reason for failure; badArchive
 * tells whether the fault lies in the archive. The worker and the hook share only the Job.
 */
#include "runtime/formats/ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/events/PlatformEvent.h"

namespace fs = std::filesystem;

namespace rt {

// Held by the extractor and by the worker's lambda. The mutex guards outcome and badArchive;
// cancel is atomic because the worker polls it without the lock.
struct ZipExtractor::Job {
  std::thread worker;
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::optional<std::string> outcome;  // set once by the worker: "" success, else the reason
  bool badArchive = false;
};

namespace {

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a string before zip_error_fini, which may free the library's text.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The entry's path below the target (empty for the target itself, "./"), or nothing when it
// would leave it.
std::optional<fs::path> safeRelative(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.find('\0') != std::string::npos) return std::nullopt;
  fs::path out;
  size_t start = 0;
  // Both slashes separate: "a//./b\c" gives a/b/c. Any ".." is refused, even in "a/../b", which
  // would stay inside. The <= lets "a/" end with one empty part, which is skipped.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") out /= part;
    start = end + 1;
  }
  return out;
}

// Owns the open archive. As nothing is changed in it, it is closed with zip_discard, which writes
// nothing back.
class Archive {
 public:
  explicit Archive(const std::string& path) {
    int code = 0;
    _zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!_zip) _error = "cannot open " + path + ": " + zipErrorText(code);
  }
  ~Archive() {
    if (_zip) zip_discard(_zip);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  zip_t* get() const { return _zip; }
  const std::string& error() const { return _error; }

 private:
  zip_t* _zip = nullptr;
  std::string _error;
};

// 67108864 gives "64 MiB", 1000 gives "1000 bytes".
std::string sizeText(std::uint64_t bytes) {
  if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// The sizes the archive declares, against the limits, before anything is written.
std::string checkDeclaredSizes(zip_t* zip, const ZipExtractor::Limits& limits) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks in valid which fields it filled in; a size without its flag must not be used.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) {
      return "unreadable entry sizes: " + std::string(zip_strerror(zip));
    }
    const std::string name = st.name ? st.name : "?";
    // st.size is tested alone first, so that a huge declared size cannot wrap the sum round to a
    // small number.
    if (st.size > limits.totalBytes || total + st.size > limits.totalBytes) {
      return "the archive unpacks to more than " + sizeText(limits.totalBytes);
    }
    total += st.size;
    // The division rounds down: with an entryRatio of 100, 1009 bytes from 10 packed ones pass and
    // 1010 do not. Small entries are exempt, and a packed size of 0 counts as 1 to avoid dividing
    // by zero.
    if (st.size > limits.ratioFromBytes &&
        st.size / std::max<std::uint64_t>(st.comp_size, 1) > limits.entryRatio) {
      return "entry " + name + " unpacks to more than " + std::to_string(limits.entryRatio) +
             " times its packed size";
    }
  }
  return {};
}

// Stops at the first failure and leaves what it has written for run() to remove. Only failures
// passed through bad() set badArchive.
std::string unpackEntries(zip_t* zip, const fs::path& into, const ZipExtractor::Limits& limits,
                          const std::atomic<bool>* cancel, bool& badArchive) {
  // A failure that lies in the archive itself, not in the folder it goes to.
  auto bad = [&badArchive](std::string text) {
    badArchive = true;
    return text;
  };
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  std::vector<char> buffer(1 << 16);
  std::uint64_t written = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    // cancel is null when called through extractNow.
    if (cancel && *cancel) return "cancelled";
    const char* rawName = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    if (!rawName) return bad("unreadable entry name: " + std::string(zip_strerror(zip)));
    const std::string name = rawName;
    const auto relative = safeRelative(name);
    if (!relative) return bad("entry outside the target folder: " + name);
    if (relative->empty()) continue;  // "./": the target itself

    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    bool isFolder = name.back() == '/' || name.back() == '\\';
    if (zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, &opsys,
                                         &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX) {
      // Unix archivers keep the file mode in the upper 16 bits. 0xA1FF0000 gives type 0xA000, a
      // symbolic link, and is refused. Type 0 means none was recorded, and the name decides.
      const unsigned type = (attributes >> 16) & S_IFMT;
      if (type == S_IFDIR) {
        isFolder = true;
      } else if (type != 0 && type != S_IFREG) {
        return bad("entry is not a plain file or folder: " + name);
      }
    }

    const fs::path destination = into / *relative;
    std::error_code ec;
    if (isFolder) {
      fs::create_directories(destination, ec);
      if (ec) return "cannot make folder " + destination.string() + ": " + ec.message();
      continue;
    }
    // An archive may list a file without, or before, its folder.
    fs::create_directories(destination.parent_path(), ec);
    if (ec) return "cannot make folder " + destination.parent_path().string() + ": " + ec.message();

    zip_file_t* in = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!in) return bad("cannot read " + name + ": " + zip_strerror(zip));
    // A fresh temporary folder: O_EXCL also refuses an entry that repeats an earlier name.
    const int out =
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (out < 0) {
      zip_fclose(in);
      return "cannot write " + destination.string() + ": " + std::strerror(errno);
    }
    std::string failure;
    for (;;) {
      const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
      if (n < 0) {
        failure = bad("damaged entry " + name + ": " + zip_file_strerror(in));
        break;
      }
      if (n == 0) break;
      // The declared sizes were checked; an entry that holds more than it declares is counted.
      written += static_cast<std::uint64_t>(n);
      if (written > limits.totalBytes) {
        failure = bad("the archive unpacks to more than " + sizeText(limits.totalBytes));
        break;
      }
      const char* p = buffer.data();
      zip_int64_t left = n;
      // write() may take fewer bytes than asked: 40000 of 65536 leaves 25536 for the next turn.
      while (left > 0) {
        const ssize_t w = ::write(out, p, static_cast<size_t>(left));
        if (w < 0) {
          failure = "cannot write " + destination.string();
          break;
        }
        p += w;
        left -= w;
      }
      // The break above leaves only the write loop. Testing cancel here too bounds the wait to one
      // buffer even inside a large entry.
      if (!failure.empty() || (cancel && *cancel)) break;
    }
    const int closed = zip_fclose(in);
    if (failure.empty() && closed != 0)
      failure = bad("damaged entry " + name + ": " + zipErrorText(closed));
    // close() can report a write error that was delayed until now. Both handles are closed on
    // every way out of the loop, and the first failure is the one kept.
    if (::close(out) != 0 && failure.empty()) failure = "cannot write " + destination.string();
    if (!failure.empty()) return failure;
    if (cancel && *cancel) return "cancelled";
  }
  return {};
}

// Moves the unpacked tree into an existing target, replacing same-named files.
std::string mergeInto(const fs::path& from, const fs::path& target) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(from, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) return "cannot read " + from.string() + ": " + ec.message();
    const fs::path destination = target / fs::relative(it->path(), from);
    // A folder is visited before its contents, so the destination folder exists when its files are
    // moved. The emptied source folders stay behind for run() to remove.
    if (it->is_directory()) {
      if (fs::is_directory(destination)) continue;
      fs::remove_all(destination, ec);
      fs::create_directories(destination, ec);
      if (ec) return "cannot make folder " + destination.string() + ": " + ec.message();
      continue;
    }
    // rename() cannot put a file over a folder, so the folder goes first. A link to a folder is
    // left to rename(), which replaces the link itself.
    if (fs::is_directory(destination) && !fs::is_symlink(destination))
      fs::remove_all(destination, ec);
    fs::rename(it->path(), destination, ec);  // replaces a file (or link) of the same name
    // Files moved before a failure stay in the target.
    if (ec) return "cannot move to " + destination.string() + ": " + ec.message();
  }
  return {};
}

// Temporary folders of earlier runs that were killed before they could remove their own.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) stale.push_back(it->path());
  }
  // Collected first and removed afterwards, so the folder does not change under the iterator. A
  // failure here is only logged and does not stop the extraction.
  for (const auto& path : stale) {
    fs::remove_all(path, ec);
    if (ec) debugLog("UNZIP: cannot remove " + path.string() + ": " + ec.message());
  }
}

std::string run(const std::string& archivePath, const std::string& targetFolder,
                const ZipExtractor::Limits& limits, const std::atomic<bool>* cancel,
                bool& badArchive) {
  badArchive = false;
  const fs::path target = fs::path(targetFolder).lexically_normal();
  // A path ending in a slash, such as "out/book/", has no file name and is refused; the name is
  // needed for the prefix.
  if (target.empty() || !target.has_filename()) {
    return "no target folder name: " + targetFolder;
  }
  std::error_code ec;
  const std::string prefix = "." + target.filename().string() + ".unzip-";
  // For out/book this removes everything in out that starts with ".book.unzip-", including a
  // folder still in use, so only one extraction per target may run at a time.
  removeStaleTemporaries(target.has_parent_path() ? target.parent_path() : fs::path("."), prefix);
  Archive archive(archivePath);
  if (!archive.get()) {
    badArchive = true;
    return archive.error();
  }
  if (std::string tooLarge = checkDeclaredSizes(archive.get(), limits); !tooLarge.empty()) {
    badArchive = true;
    return tooLarge;
  }

  // The error code is not looked at: if the parent folder is missing, mkdtemp fails next.
  fs::create_directories(target.parent_path(), ec);
  // Beside the target, so that both are normally on one filesystem and rename() can move the tree
  // without copying. mkdtemp writes the real name over the X's in pattern.
  std::string pattern = (target.parent_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return "cannot make a temporary folder beside " + target.string();
  const fs::path temporary = pattern;

  std::string failure = unpackEntries(archive.get(), temporary, limits, cancel, badArchive);
  if (failure.empty()) {
    // symlink_status does not follow links, so a dangling link counts as existing.
    const bool targetExists = fs::exists(fs::symlink_status(target, ec));
    // An empty target is removed so that the whole tree can take its place in one rename.
    if (targetExists && fs::is_directory(target) && fs::is_empty(target, ec))
      fs::remove(target, ec);
    if (!fs::exists(fs::symlink_status(target, ec))) {
      fs::rename(temporary, target, ec);
      if (ec) failure = "cannot rename to " + target.string() + ": " + ec.message();
    } else if (!fs::is_directory(fs::symlink_status(target, ec))) {
      failure = "target is not a folder: " + target.string();
    } else {
      failure = mergeInto(temporary, target);
    }
  }
  // Finds nothing after a successful rename; after a merge or a failure it clears what is left.
  fs::remove_all(temporary, ec);
  return failure;
}

}  // namespace

ZipExtractor::ZipExtractor() = default;

ZipExtractor::~ZipExtractor() {
  // The hook goes first, as it uses this object. The join then waits for the worker, which sees
  // cancel while unpacking but not during the final rename or merge; no event is dispatched.
  if (_hook >= 0) removeBetweenFramesHook(_hook);
  if (_job) {
    _job->cancel = true;
    if (_job->worker.joinable()) _job->worker.join();
  }
}

// Stays true after the worker has finished, until the hook has collected the outcome.
bool ZipExtractor::busy() const { return _job != nullptr; }

std::string ZipExtractor::extractNow(const std::string& archivePath,
                                     const std::string& targetFolder, const Limits& limits,
                                     bool* badArchive) {
  bool bad = false;
  std::string failure = run(archivePath, targetFolder, limits, nullptr, bad);
  if (badArchive) *badArchive = bad;
  return failure;
}

// False means an extraction is still running and nothing was started. True only means started:
// success or failure arrives later as an event.
bool ZipExtractor::extract(std::string archivePath, std::string targetFolder) {
  if (_job) return false;
  _badArchive = false;
  auto job = std::make_shared<Job>();
  _job = job;
  // The worker gets its own copies of the paths and a share of the job, and never touches the
  // extractor.
  job->worker = std::thread(
      [job, archivePath = std::move(archivePath), targetFolder = std::move(targetFolder)] {
        bool bad = false;
        std::string outcome = run(archivePath, targetFolder, Limits{}, &job->cancel, bad);
        // Both results are set under one lock, so the hook cannot see the outcome without its
        // badArchive.
        std::lock_guard lock(job->mutex);
        job->badArchive = bad;
        job->outcome = std::move(outcome);
      });
  _hook = addBetweenFramesHook([this](double) {
    std::optional<std::string> outcome;
    {
      std::lock_guard lock(_job->mutex);
      outcome = _job->outcome;
      _badArchive = _job->badArchive;
    }
    if (!outcome) return;
    // The outcome is set, so the worker is about to end and the join is short. Job and hook are
    // cleared before any event goes out, which lets a listener call extract() again.
    _job->worker.join();
    _job.reset();
    removeBetweenFramesHook(_hook);
    _hook = -1;
    // Keeps this object alive through the listeners when it is shared.
    auto self = weak_from_this().lock();
    if (outcome->empty()) {
      dispatchEvent(Event(Event::COMPLETE));
    } else {
      debugLog("UNZIP: " + *outcome);
      dispatchEvent(PlatformEvent(PlatformEvent::ERROR, *outcome));
    }
  });
  return true;
}

}  // namespace rt
