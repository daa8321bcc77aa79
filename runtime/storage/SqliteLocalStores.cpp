#include "runtime/storage/SqliteLocalStores.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/base/Log.h"

namespace rt {

namespace {

enum Kind : int { kText = 0, kInteger = 1, kReal = 2, kBoolean = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS rt_local_store ("
    " store TEXT NOT NULL, path TEXT NOT NULL, key TEXT NOT NULL,"
    " kind INTEGER NOT NULL, value,"
    " PRIMARY KEY (store, path, key)) WITHOUT ROWID";

// Failures that say the file itself is not a usable database (as opposed to the machine
// refusing to read or write it).
bool isUnreadableFile(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a database of some other shape
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

std::string normalPath(std::string_view path) { return path.empty() ? "/" : std::string(path); }

}  // namespace

// One connection, shared by every store handle that SqliteLocalStores gave out.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(std::string file) : _file(std::move(file)) {}
  ~SqliteDatabase() { close(); }

  const std::string& file() const { return _file; }

  std::optional<StoreValue> get(const std::string& store, const std::string& path,
                                std::string_view key) {
    std::optional<StoreValue> out;
    run(kRead, [&](sqlite3* db) {
      Statement s(db,
                  "SELECT kind, value FROM rt_local_store WHERE store=?1 AND path=?2 AND key=?3");
      if (!s.ok()) return s.code();
      s.bindText(1, store);
      s.bindText(2, path);
      s.bindText(3, key);
      const int rc = s.step();
      if (rc == SQLITE_ROW) out = s.value(0, 1);
      return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
    return out;
  }

  std::optional<LocalStore::Entries> readAll(const std::string& store, const std::string& path) {
    if (!_db && surelyMissing()) return LocalStore::Entries{};
    LocalStore::Entries out;
    const int rc = runCode(kRead, [&](sqlite3* db) {
      out.clear();
      Statement s(db,
                  "SELECT key, kind, value FROM rt_local_store WHERE store=?1 AND path=?2"
                  " ORDER BY key");
      if (!s.ok()) return s.code();
      s.bindText(1, store);
      s.bindText(2, path);
      int step;
      while ((step = s.step()) == SQLITE_ROW) out.emplace_back(s.text(0), s.value(1, 2));
      return step == SQLITE_DONE ? SQLITE_OK : step;
    });
    if (rc == SQLITE_OK) return out;
    // A damaged file was moved aside: the stores start empty, which is what there is to read.
    if (rc == kMovedAside) return LocalStore::Entries{};
    return std::nullopt;
  }

  std::optional<std::string> keepCopy(std::string_view label) {
    const std::string target = freeName(_file + "." + std::string(label) + "-" + timeStamp());
    const bool copied = run(kCopy, [&](sqlite3* db) {
      Statement s(db, "VACUUM INTO ?1");
      if (!s.ok()) return s.code();
      s.bindText(1, target);
      const int rc = s.step();
      return rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
    if (!copied) {
      // What a failed copy wrote (a full disk) is of no use, and the caller tries again.
      std::error_code ignored;
      std::filesystem::remove(target, ignored);
      return std::nullopt;
    }
    return target;
  }

  std::vector<std::string> keys(const std::string& store, const std::string& path) {
    std::vector<std::string> out;
    run(kRead, [&](sqlite3* db) {
      out.clear();
      Statement s(db, "SELECT key FROM rt_local_store WHERE store=?1 AND path=?2 ORDER BY key");
      if (!s.ok()) return s.code();
      s.bindText(1, store);
      s.bindText(2, path);
      int rc;
      while ((rc = s.step()) == SQLITE_ROW) out.push_back(s.text(0));
      return rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
    return out;
  }

  bool write(const std::string& store, const std::string& path, const LocalStore::Entries& values) {
    return run(kWrite, [&](sqlite3* db) {
      return transaction(db, [&] {
        for (const auto& [key, value] : values) {
          Statement s(db,
                      "INSERT INTO rt_local_store (store, path, key, kind, value)"
                      " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (store, path, key)"
                      " DO UPDATE SET kind = excluded.kind, value = excluded.value");
          if (!s.ok()) return s.code();
          s.bindText(1, store);
          s.bindText(2, path);
          s.bindText(3, key);
          s.bindValue(4, 5, value);
          const int rc = s.step();
          if (rc != SQLITE_DONE) return rc;
        }
        return SQLITE_OK;
      });
    });
  }

  bool erase(const std::string& store, const std::string& path, const std::string* key) {
    if (!_db && surelyMissing()) return true;  // nothing stored yet
    return run(kWrite, [&](sqlite3* db) {
      return transaction(db, [&] {
        Statement s(db, key ? "DELETE FROM rt_local_store WHERE store=?1 AND path=?2 AND key=?3"
                            : "DELETE FROM rt_local_store WHERE store=?1 AND path=?2");
        if (!s.ok()) return s.code();
        s.bindText(1, store);
        s.bindText(2, path);
        if (key) s.bindText(3, *key);
        const int rc = s.step();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
      });
    });
  }

 private:
  class Statement {
   public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
      _code = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _code == SQLITE_OK; }
    int code() const { return _code; }
    int step() { return sqlite3_step(_stmt); }

    void bindText(int i, std::string_view text) {
      sqlite3_bind_text(_stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bindValue(int kindIndex, int valueIndex, const StoreValue& value) {
      if (const auto* s = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(_stmt, kindIndex, kText);
        bindText(valueIndex, *s);
      } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int(_stmt, kindIndex, kInteger);
        sqlite3_bind_int64(_stmt, valueIndex, *i);
      } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_int(_stmt, kindIndex, kReal);
        sqlite3_bind_double(_stmt, valueIndex, *d);
      } else {
        sqlite3_bind_int(_stmt, kindIndex, kBoolean);
        sqlite3_bind_int(_stmt, valueIndex, std::get<bool>(value) ? 1 : 0);
      }
    }
    std::string text(int column) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
      return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
               : std::string();
    }
    StoreValue value(int kindColumn, int valueColumn) {
      switch (sqlite3_column_int(_stmt, kindColumn)) {
        case kInteger:
          return static_cast<std::int64_t>(sqlite3_column_int64(_stmt, valueColumn));
        case kReal:
          return sqlite3_column_double(_stmt, valueColumn);
        case kBoolean:
          return sqlite3_column_int(_stmt, valueColumn) != 0;
        default:
          return text(valueColumn);
      }
    }

   private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _code;
  };

  // The failure's text is kept before the rollback, which clears the connection's message.
  template <typename Body>
  int transaction(sqlite3* db, Body body) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = body();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      _failure = sqlite3_errmsg(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
  }

  // What an operation does with the file; each kind's failures are told apart (see tell).
  enum Access { kRead, kWrite, kCopy, kOpen, kMoveAside, kAccesses };

  template <typename Op>
  bool run(Access access, Op op) {
    return runCode(access, op) == SQLITE_OK;
  }

  // Runs one operation on the connection; a damaged file found on the way is moved aside and,
  // for a write, the operation is tried once more on a fresh file. SQLITE_OK, kMovedAside after
  // a read that found the file damaged, kNoFile, or the failure's code.
  template <typename Op>
  int runCode(Access access, Op op) {
    const bool writing = access == kWrite;
    int rc = SQLITE_ERROR;
    for (int attempt = 0; attempt < 2; ++attempt) {
      rc = connect(writing);
      if (rc != SQLITE_OK) return rc;
      _failure.clear();
      rc = op(_db);
      if (rc == SQLITE_OK) {
        _busyTold = false;
        _told[access].clear();
        return rc;
      }
      const std::string message = _failure.empty() ? sqlite3_errmsg(_db) : _failure;
      if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
        close();
        moveAside(message);
        if (writing) continue;
        return kMovedAside;
      }
      if (isBusy(rc)) {
        tellBusy();
        return rc;
      }
      const char* what = access == kWrite ? "write" : access == kCopy ? "copy" : "read";
      tell(access, "LOCAL STORE: " + std::string(what) + " failed in " + _file + ": " + message);
      return rc;
    }
    return rc;
  }

  // Only a file that is known not to be there is a fresh start: one that cannot be looked at
  // (a folder that may not be searched) may hold everything stored, and is tried as a file.
  bool surelyMissing() const {
    std::error_code ec;
    return !std::filesystem::exists(_file, ec) && !ec;
  }

  static bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

  // Once per spell: the caller tries again every frame while another process holds the file.
  void tellBusy() {
    if (_busyTold) return;
    _busyTold = true;
    debugLog("LOCAL STORE: " + _file + " is held by another process; tried again later");
  }

  // A failure that lasts is met again at every try (some callers try every frame): it is told
  // once, and again only after the same kind of access has worked in between or fails
  // otherwise.
  void tell(Access access, const std::string& line) {
    if (line == _told[access]) return;
    _told[access] = line;
    debugLog(line);
  }

  int connect(bool create) {
    if (_db) return SQLITE_OK;
    if (!create && surelyMissing()) return kNoFile;
    std::error_code ec;
    const auto folder = std::filesystem::path(_file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    std::string reason;
    int rc = openAndSetUp(reason);
    if (isUnreadableFile(rc)) {
      moveAside(reason);
      if (!create) return kMovedAside;
      rc = openAndSetUp(reason);
    }
    if (rc == SQLITE_OK) {
      _told[kOpen].clear();
      _told[kMoveAside].clear();
      return rc;
    }
    if (isBusy(rc)) {
      tellBusy();
      return rc;
    }
    tell(kOpen, "LOCAL STORE: cannot open " + _file + ": " + reason);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  }

  // Opens the file and sets the connection up; on failure the connection is closed again.
  int openAndSetUp(std::string& reason) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(_file.c_str(), &_db, flags, nullptr);
    if (rc == SQLITE_OK)
      rc = setUp(reason);
    else
      reason = sqlite3_errmsg(_db);
    if (rc != SQLITE_OK) close();
    return rc;
  }

  int setUp(std::string& reason) {
    // No waiting for another process: a frame must not stall on a store held elsewhere, so a
    // busy store fails at once and the caller tries again later.
    sqlite3_busy_timeout(_db, 0);
    sqlite3_extended_result_codes(_db, 1);
    const char* pragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
    int rc = sqlite3_exec(_db, pragmas, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = check(reason);
    if (rc == SQLITE_OK) rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      // Proves the table has our columns when it existed already.
      Statement probe(_db, "SELECT store, path, key, kind, value FROM rt_local_store LIMIT 0");
      rc = probe.code();
    }
    if (rc != SQLITE_OK && reason.empty()) reason = sqlite3_errmsg(_db);
    return rc;
  }

  int check(std::string& reason) {
    Statement s(_db, "PRAGMA quick_check");
    if (!s.ok()) return s.code();
    const int rc = s.step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const std::string verdict = s.text(0);
    if (verdict == "ok") return SQLITE_OK;
    reason = verdict;
    return SQLITE_CORRUPT;
  }

  void close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
  }

  static std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
  }

  // The name, or the name followed by "-1", "-2"... when it is taken.
  static std::string freeName(const std::string& name) {
    std::string out = name;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(out, ec); ++n) out = name + "-" + std::to_string(n);
    return out;
  }

  void moveAside(const std::string& reason) {
    const std::string target = freeName(_file + ".corrupt-" + timeStamp());
    std::error_code ec;
    std::filesystem::rename(_file, target, ec);
    if (ec) {
      tell(kMoveAside, "LOCAL STORE: unreadable database " + _file + " (" + reason +
                           ") cannot be moved aside: " + ec.message());
      return;
    }
    // A journal left beside it belongs to the damaged file, not to the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      std::error_code ignored;
      if (std::filesystem::exists(_file + suffix, ignored)) {
        std::filesystem::rename(_file + suffix, target + suffix, ignored);
      }
    }
    debugLog("LOCAL STORE: unreadable database " + _file + " (" + reason + ") moved aside to " +
             target + "; the stores start empty");
  }

  static constexpr int kNoFile = -1;
  static constexpr int kMovedAside = -2;

  std::string _file;
  sqlite3* _db = nullptr;
  std::string _failure;          // the text of the last failed transaction
  bool _busyTold = false;        // the busy file was reported and has not been usable since
  std::string _told[kAccesses];  // per kind, the failure told last while it has not worked since
};

namespace {

class SqliteLocalStore : public LocalStore {
 public:
  SqliteLocalStore(std::shared_ptr<SqliteDatabase> db, std::string store, std::string path)
      : _db(std::move(db)), _store(std::move(store)), _path(std::move(path)) {}

  std::optional<StoreValue> get(std::string_view key) const override {
    return _db->get(_store, _path, key);
  }
  std::vector<std::string> keys() const override { return _db->keys(_store, _path); }
  std::optional<Entries> readAll() const override { return _db->readAll(_store, _path); }
  std::optional<std::string> keepCopy(std::string_view label) override {
    return _db->keepCopy(label);
  }
  bool write(const Entries& values) override { return _db->write(_store, _path, values); }
  bool remove(std::string_view key) override {
    const std::string k(key);
    return _db->erase(_store, _path, &k);
  }
  bool clear() override { return _db->erase(_store, _path, nullptr); }

 private:
  std::shared_ptr<SqliteDatabase> _db;
  std::string _store;
  std::string _path;
};

}  // namespace

SqliteLocalStores::SqliteLocalStores(std::string databaseFile)
    : _db(std::make_shared<SqliteDatabase>(std::move(databaseFile))) {}

SqliteLocalStores::~SqliteLocalStores() = default;

std::shared_ptr<LocalStore> SqliteLocalStores::open(std::string_view name, std::string_view path) {
  return std::make_shared<SqliteLocalStore>(_db, std::string(name), normalPath(path));
}

const std::string& SqliteLocalStores::file() const { return _db->file(); }

}  // namespace rt
