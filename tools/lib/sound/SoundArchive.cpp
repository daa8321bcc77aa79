/*
 * Packs files into a zip archive with fixed timestamps and no compression, and lists an archive's
 * entry names. write registers folders and files with libzip, which reads the sources only when
 * the archive is closed, so they must stay in place until then. On an error after opening, the
 * archive is discarded and its pending changes are dropped.
 */
#include "tools/lib/sound/SoundArchive.h"

#include <zip.h>

#include <ctime>
#include <set>

namespace tools {

namespace {

// 2001-01-01 00:00:00 local time of the builder; only its sameness matters.
std::time_t fixedTime() {
  std::tm tm{};
  // tm_year counts from 1900, so 101 is 2001.
  tm.tm_year = 101;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  tm.tm_isdst = 0;
  return std::mktime(&tm);
}

// Copies the message, which belongs to the archive, so it has to be called before zip_discard.
std::string zipError(zip_t* za) { return zip_strerror(za); }

}  // namespace

bool SoundArchive::write(const std::filesystem::path& archivePath,
                         const std::filesystem::path& root, const std::vector<std::string>& entries,
                         std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = "archive " + archivePath.string() + ": " + what;
    return false;
  };
  std::error_code ec;
  // `ec` is not checked: if the folder cannot be made, zip_open fails next and reports it.
  if (archivePath.has_parent_path())
    std::filesystem::create_directories(archivePath.parent_path(), ec);
  int code = 0;
  zip_t* za = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    // A failed open leaves no archive to ask, so the message is built from the code alone.
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    const std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return fail(why);
  }
  const std::time_t stamp = fixedTime();
  std::set<std::string> folders;
  for (const std::string& entry : entries) {
    // Every folder above the file, outermost first, once.
    for (std::size_t slash = entry.find('/'); slash != std::string::npos;
         slash = entry.find('/', slash + 1)) {
      // "a/b/c.mp3" yields "a/" and then "a/b/". The set skips folders already added, which
      // zip_dir_add would reject as duplicates.
      const std::string folder = entry.substr(0, slash + 1);
      if (!folders.insert(folder).second) continue;
      const zip_int64_t index = zip_dir_add(za, folder.c_str(), ZIP_FL_ENC_UTF_8);
      if (index < 0 || zip_file_set_mtime(za, zip_uint64_t(index), stamp, 0) < 0) {
        const std::string why = zipError(za);
        zip_discard(za);
        return fail(why);
      }
    }
    const std::filesystem::path source = root / entry;
    zip_source_t* src = zip_source_file(za, source.c_str(), 0, -1);
    if (!src) {
      const std::string why = zipError(za);
      zip_discard(za);
      return fail("cannot read " + source.string() + ": " + why);
    }
    const zip_int64_t index =
        zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // A successful zip_file_add takes over the source; after a failure it is still ours to free.
      zip_source_free(src);
      const std::string why = zipError(za);
      zip_discard(za);
      return fail(why);
    }
    if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0 ||
        zip_file_set_mtime(za, zip_uint64_t(index), stamp, 0) < 0) {
      const std::string why = zipError(za);
      zip_discard(za);
      return fail(why);
    }
  }
  // The archive is written here, so read and disk errors can first show up now. A failed close
  // leaves the handle open, hence the discard.
  if (zip_close(za) < 0) {
    const std::string why = zipError(za);
    zip_discard(za);
    return fail(why);
  }
  return true;
}

std::vector<std::string> SoundArchive::list(const std::filesystem::path& archivePath,
                                            std::string* error) {
  std::vector<std::string> names;
  int code = 0;
  zip_t* za = zip_open(archivePath.c_str(), ZIP_RDONLY, &code);
  if (!za) {
    if (error) *error = "cannot open " + archivePath.string();
    return names;
  }
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(za, zip_uint64_t(i), 0)) names.emplace_back(name);
  }
  // Nothing was changed, so discarding simply releases the handle.
  zip_discard(za);
  return names;
}

}  // namespace tools
