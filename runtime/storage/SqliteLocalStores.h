#pragma once

#include <memory>
#include <string>

#include "runtime/storage/LocalStores.h"

namespace rt {

class SqliteDatabase;

// The real local stores: every store lives in one SQLite database file (usually
// kFileName in the storage folder), with a rollback journal and full sync, so a write that
// returned survives the process being killed and a write cut off halfway leaves the previous
// values. The file is made on the first write; reading before that finds nothing.
//
// A file that is not a readable database (damaged, or some other file) is renamed to
// "<file>.corrupt-<time>" (never deleted), a debug line says so, and the stores start empty.
// Other failures (no permission, disk full) give a debug line and a failed write, and leave the
// file alone. A file that another process holds locked is never waited for: the access fails at
// once (readAll() gives nothing, a write gives false; one debug line per spell), so that the
// caller tries again later instead of stalling a frame. keepCopy() writes a copy of the whole
// database to "<file>.<label>-<time>".
class SqliteLocalStores : public LocalStores {
 public:
  static constexpr const char* kFileName = "localstore.db";

  explicit SqliteLocalStores(std::string databaseFile);
  ~SqliteLocalStores() override;

  std::shared_ptr<LocalStore> open(std::string_view name, std::string_view path = "/") override;
  const std::string& file() const;

 private:
  std::shared_ptr<SqliteDatabase> _db;
};

}  // namespace rt
