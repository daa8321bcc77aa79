/*
 * Tests the key-value stores, mostly against real files and real processes. A shared contract runs
 * over the memory and SQLite versions, and the SQLite tests cover what only a file can suffer: a
 * writer killed at a random moment, damage, a path that cannot be opened, a refused change, a lock
 * held elsewhere. They disturb the file, use it again, then compare the values, the log and the
 * folder's contents.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "runtime/storage/SqliteLocalStores.h"
#include "tests/support/StoreHolder.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for one test and deletes it with everything in it on destruction. Stores
// declared after it are destroyed first, so the database is closed before its folder goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "rt-store-XXXXXX").string();
    _path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  fs::path operator/(const std::string& name) const { return _path / name; }
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

std::vector<fs::path> movedAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
      out.push_back(e.path());
    }
  }
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both implementations must behave alike.
class LocalStoreContract : public ::testing::TestWithParam<bool> {
 protected:
  std::shared_ptr<rt::LocalStores> makeStores() {
    // Each SQLite call builds new stores on the same path, which stands for a new run of the
    // program. The memory version lives only in its object, so the same one is handed out again.
    // The db folder does not exist beforehand, so the first write has to create it.
    if (GetParam())
      return std::make_shared<rt::SqliteLocalStores>((_folder / "db" / "s.db").string());
    if (!_memory) _memory = std::make_shared<rt::MemoryLocalStores>();
    return _memory;
  }
  TempFolder _folder;
  std::shared_ptr<rt::MemoryLocalStores> _memory;
};

TEST_P(LocalStoreContract, KeepsKindsAndTellsAbsentFromEmpty) {
  {
    auto stores = makeStores();
    auto store = stores->open("book/stars");
    EXPECT_FALSE(store->has("stars"));
    EXPECT_TRUE(store->keys().empty());
    ASSERT_TRUE(store->write({{"stars", std::string("0100:0001:")},
                              {"found", std::string("")},
                              {"totalFound", std::int64_t{2}},
                              {"ratio", 0.25},
                              {"flag", true}}));
  }
  // The path / names the same data set as leaving the path out.
  auto store = makeStores()->open("book/stars", "/");  // a new run
  EXPECT_EQ(store->get("stars"), rt::StoreValue(std::string("0100:0001:")));
  EXPECT_EQ(store->get("found"), rt::StoreValue(std::string()));
  EXPECT_EQ(store->get("missing"), std::nullopt);
  EXPECT_EQ(store->get("totalFound"), rt::StoreValue(std::int64_t{2}));
  EXPECT_EQ(store->getInt("totalFound"), 2);
  // Numbers and flags can be read as text, but text that is no number gives nullopt from getInt.
  EXPECT_EQ(store->getString("totalFound"), "2");
  EXPECT_EQ(store->get("ratio"), rt::StoreValue(0.25));
  EXPECT_EQ(store->getString("flag"), "true");
  EXPECT_EQ(store->keys(),
            (std::vector<std::string>{"flag", "found", "ratio", "stars", "totalFound"}));
  EXPECT_EQ(store->getInt("stars"), std::nullopt);
}

TEST_P(LocalStoreContract, NameAndPathSeparateDataSets) {
  auto stores = makeStores();
  ASSERT_TRUE(stores->open("book/params")->set("neverRateAgain", std::string("1")));
  ASSERT_TRUE(stores->open("book/params", "/other")->set("neverRateAgain", std::string("0")));
  EXPECT_EQ(stores->open("book/params", "")->getString("neverRateAgain"), "1");
  EXPECT_EQ(stores->open("book/params", "/other")->getString("neverRateAgain"), "0");
  EXPECT_FALSE(stores->open("book/stars")->has("neverRateAgain"));
  // Quotes and SQL in names and keys are plain data.
  auto odd = stores->open("x'); DROP TABLE rt_local_store; --", "/'");
  ASSERT_TRUE(odd->set("k'\"", std::string("v'")));
  EXPECT_EQ(odd->getString("k'\""), "v'");
  EXPECT_EQ(stores->open("book/params")->getString("neverRateAgain"), "1");
}

TEST_P(LocalStoreContract, OverwriteRemoveAndClear) {
  auto store = makeStores()->open("s");
  ASSERT_TRUE(store->set("a", std::string("1")));
  // Overwriting may change the kind: the text 1 becomes the integer 7.
  ASSERT_TRUE(store->set("a", std::int64_t{7}));
  ASSERT_TRUE(store->set("b", std::string("2")));
  EXPECT_EQ(store->get("a"), rt::StoreValue(std::int64_t{7}));
  ASSERT_TRUE(store->remove("a"));
  ASSERT_TRUE(store->remove("never-there"));
  EXPECT_FALSE(store->has("a"));
  EXPECT_TRUE(store->has("b"));
  ASSERT_TRUE(store->clear());
  EXPECT_TRUE(store->keys().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, LocalStoreContract, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Sqlite" : "Memory"; });

TEST(SqliteLocalStore, ReadingMakesNoFileAndAWriteKilledAnyMomentKeepsTheLastReturnedOne) {
  TempFolder folder;
  const std::string file = (folder / "store.db").string();
  {
    rt::SqliteLocalStores stores(file);
    EXPECT_FALSE(stores.open("book/stars")->has("stars"));
    // Clearing a store without a file succeeds and still creates none.
    EXPECT_TRUE(stores.open("book/stars")->clear());
  }
  EXPECT_FALSE(fs::exists(file));

  std::mt19937 random(12345);
  for (int round = 0; round < 4; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // No SQLite connection is open at this point: those of the parent end with their block or
    // round. A connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      rt::SqliteLocalStores stores(file);
      auto store = stores.open("book/stars");
      // The child continues from the value the last round left. It leaves the loop only through
      // _exit, which skips the destructors and test code inherited from the parent.
      for (std::int64_t i = store->getInt("counter").value_or(0) + 1;; ++i) {
        // Two values in one write: after the kill they must still agree.
        if (!store->write({{"counter", i}, {"copy", std::to_string(i)}})) _exit(3);
        // The number is sent only after write has returned, so whatever the parent reads was
        // already reported as stored.
        if (::write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // Without this the parent would itself hold a write end, and the draining loop after the kill
    // would never see the end of the pipe.
    close(pipeFds[1]);
    const int wanted = 5 + static_cast<int>(random() % 40);
    std::int64_t last = 0;
    for (int n = 0; n < wanted; ++n) ASSERT_EQ(read(pipeFds[0], &last, sizeof last), sizeof last);
    usleep(random() % 3000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit codes 3 and 4 from the child would show up here as a normal exit, not as a death by
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    // Reports sent between the last read and the kill are still in the pipe. With 41 read and 42
    // waiting, last becomes 42 and the file may hold 42 or 43.
    std::int64_t more = 0;
    while (read(pipeFds[0], &more, sizeof more) == sizeof more) last = more;
    close(pipeFds[0]);

    rt::ScopedLogCapture log;
    rt::SqliteLocalStores stores(file);
    auto store = stores.open("book/stars");
    const auto counter = store->getInt("counter");
    ASSERT_TRUE(counter.has_value());
    // The write after the last reported one may have landed before the kill, nothing older.
    EXPECT_TRUE(*counter == last || *counter == last + 1) << *counter << " vs " << last;
    EXPECT_EQ(store->getString("copy"), std::to_string(*counter));
    EXPECT_EQ(log.text(), "");
  }
  EXPECT_TRUE(movedAside(folder.path()).empty());
}

TEST(SqliteLocalStore, UnreadableFileIsMovedAsideAndTheStoresStartEmpty) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& file);
  };
  // Each damage is done to a closed file. The first replaces the whole content, the second spoils
  // the header, the third cuts off part of the data and keeps the header, and the last is a valid
  // SQLite database whose table has the right name but other columns.
  const std::vector<Case> cases = {
      {"not a database",
       [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "this is no database\n"; }},
      {"header overwritten",
       [](const std::string& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(0);
         io << "garbage garbage garbage garbage garbage";
       }},
      {"truncated", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
      {"another program's database",
       [](const std::string& f) {
         fs::remove(f);
         const std::string py =
             "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
             "c.execute('CREATE TABLE rt_local_store (x)'); c.commit()";
         ASSERT_EQ(std::system(("python3 -c \"" + py + "\" '" + f + "'").c_str()), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = (folder / "store.db").string();
    {
      rt::SqliteLocalStores stores(file);
      auto store = stores.open("book/stars");
      // 300 values of 100 characters make about 30 KB, enough to spread over several pages, so
      // that halving the file loses data.
      rt::LocalStore::Entries many;
      for (int i = 0; i < 300; ++i)
        many.emplace_back("key" + std::to_string(i), std::string(100, 'x'));
      ASSERT_TRUE(store->write(many));
    }
    c.damage(file);
    const std::string damaged = readFile(file);

    rt::ScopedLogCapture log;
    rt::SqliteLocalStores stores(file);
    auto store = stores.open("book/stars");
    EXPECT_FALSE(store->has("key1"));
    EXPECT_TRUE(log.contains("LOCAL STORE: unreadable database")) << log.text();
    const auto aside = movedAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damaged);  // kept byte for byte
    // The same store object goes on working with a new file, and a second instance confirms the
    // value got there.
    ASSERT_TRUE(store->set("stars", std::string("0:0")));
    EXPECT_EQ(rt::SqliteLocalStores(file).open("book/stars")->getString("stars"), "0:0");
  }
}

TEST(SqliteLocalStore, UnopenableFileFailsTheWriteWithADebugLine) {
  TempFolder folder;
  std::ofstream(folder / "plain-file") << "in the way";  // the store's folder cannot be made
  rt::ScopedLogCapture log;
  rt::SqliteLocalStores stores((folder / "plain-file" / "store.db").string());
  EXPECT_FALSE(stores.open("s")->set("a", std::string("b")));
  EXPECT_FALSE(stores.open("s")->has("a"));
  EXPECT_TRUE(log.contains("LOCAL STORE: cannot open")) << log.text();
  EXPECT_EQ(readFile(folder / "plain-file"), "in the way");
  // A path that cannot be opened is not taken for a damaged database, so nothing is moved.
  EXPECT_TRUE(movedAside(folder.path()).empty());
}

TEST(SqliteLocalStore, ARefusedWriteLogsTheDatabasesOwnReason) {
  TempFolder folder;
  const std::string file = (folder / "store.db").string();
  ASSERT_TRUE(rt::SqliteLocalStores(file).open("s")->set("a", std::string("1")));
  // The database refuses every change, as a read-only file does (this runs as any user).
  const std::string py =
      "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\\\"CREATE TRIGGER no "
      "BEFORE UPDATE ON rt_local_store BEGIN SELECT RAISE(ABORT, 'refused by the disk'); "
      "END\\\"); c.commit()";
  // The row already exists, so the next set fires the update trigger. The double quotes inside the
  // script are escaped twice, once for C++ and once for the shell.
  ASSERT_EQ(std::system(("python3 -c \"" + py + "\" '" + file + "'").c_str()), 0);

  rt::ScopedLogCapture log;
  rt::SqliteLocalStores stores(file);
  EXPECT_FALSE(stores.open("s")->set("a", std::string("2")));
  EXPECT_TRUE(log.contains("LOCAL STORE: write failed in " + file + ": refused by the disk"))
      << log.text();
  // SQLite gives this text when no error is pending, so it would appear if the reason were read
  // too late.
  EXPECT_FALSE(log.contains("not an error")) << log.text();
  EXPECT_EQ(stores.open("s")->getString("a"), "1");
}

// Another process holds the file for 1.9 s: every access reports the store busy at once rather
// than waiting for the lock (which would have ended before a 2 s wait did), and works again
// once the lock is gone.
TEST(SqliteLocalStore, AFileHeldByAnotherProcessIsReportedBusyAtOnceNotWaitedFor) {
  TempFolder folder;
  const std::string file = (folder / "store.db").string();
  rt::SqliteLocalStores stores(file);
  auto store = stores.open("book/stars");
  ASSERT_TRUE(store->write({{"stars", std::string("01")}, {"totalFound", std::int64_t{1}}}));
  const rt::LocalStore::Entries written = {{"stars", std::string("01")},
                                           {"totalFound", std::int64_t{1}}};
  EXPECT_EQ(store->readAll(), written);
  // Having no entries is an answer of its own, distinct from the nullopt that a locked file gives.
  EXPECT_EQ(stores.open("book/empty")->readAll(), rt::LocalStore::Entries{});
  struct Case {
    const char* kind;
    bool readable;  // a lock for writing alone leaves the file readable
  };
  for (const Case c : {Case{"EXCLUSIVE", false}, Case{"IMMEDIATE", true}}) {
    SCOPED_TRACE(c.kind);
    rt::ScopedLogCapture log;
    test_support::StoreHolder holder(file, c.kind, 1900);
    // What must meet the lock comes first and takes no time; the copy, which may wait for a
    // busy disk, comes last, when a lock for writing alone no longer matters to it.
    if (c.readable) {
      EXPECT_EQ(store->readAll(), written);
    } else {
      EXPECT_EQ(store->readAll(), std::nullopt);
    }
    // Writing fails under both locks; a copy only needs to read, so its success follows readable.
    EXPECT_FALSE(store->write({{"stars", std::string("11")}}));
    EXPECT_EQ(store->keepCopy("copy").has_value(), c.readable);
    EXPECT_EQ(log.text().find("held by another process"), log.text().rfind("held by another"))
        << "told once: " << log.text();
    holder.release();
    // Puts back the original text, so that written still describes the store when the next lock is
    // tried.
    EXPECT_TRUE(store->write({{"stars", std::string("01")}}));
    EXPECT_EQ(store->readAll(), written);
  }
}

TEST(SqliteLocalStore, AKeptCopyIsAReadableDatabaseOfEveryStore) {
  TempFolder folder;
  const std::string file = (folder / "store.db").string();
  rt::SqliteLocalStores stores(file);
  ASSERT_TRUE(stores.open("book/stars")->set("Stars", std::string("0100")));
  ASSERT_TRUE(stores.open("book/params")->set("neverRateAgain", std::string("1")));
  const auto copy = stores.open("book/stars")->keepCopy("rejected");
  ASSERT_TRUE(copy);
  EXPECT_EQ(fs::path(*copy).parent_path(), folder.path());
  EXPECT_TRUE(fs::path(*copy).filename().string().starts_with("store.db.rejected-")) << *copy;
  const auto second = stores.open("book/stars")->keepCopy("rejected");
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *copy);
  // The copy is taken of the whole database, so it also holds the store it was not asked through.
  rt::SqliteLocalStores kept(*copy);
  EXPECT_EQ(kept.open("book/stars")->getString("Stars"), "0100");
  EXPECT_EQ(kept.open("book/params")->getString("neverRateAgain"), "1");
}

TEST(MemoryLocalStore, FailingWritesKeepThePreviousValues) {
  rt::MemoryLocalStores stores;
  auto store = stores.open("s");
  ASSERT_TRUE(store->set("a", std::string("1")));
  stores.failWrites(true);
  rt::ScopedLogCapture log;
  EXPECT_FALSE(store->write({{"a", std::string("2")}, {"b", std::string("3")}}));
  EXPECT_EQ(store->getString("a"), "1");
  EXPECT_FALSE(store->has("b"));
  EXPECT_EQ(stores.data("s").size(), 1u);
  // A refused write is dropped whole and not counted: neither key changes, and only the first set
  // remains in the count.
  EXPECT_EQ(stores.writeCount(), 1);
}

}  // namespace
