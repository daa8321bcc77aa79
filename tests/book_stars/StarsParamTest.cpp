#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "params/ExternalLinks.h"
#include "params/StarsParam.h"
#include "runtime/base/Log.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "runtime/storage/SqliteLocalStores.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StoreHolder.h"

namespace {

namespace fs = std::filesystem;
using Flags = std::vector<std::vector<int>>;

class StarsParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExternalLinks::SO_URI = "test.book";
    stores = std::make_shared<rt::MemoryLocalStores>();
    rt::LocalStores::setInstance(stores);
  }

  // What the configuration reader does with the page records' star counts.
  static void configure(const std::vector<int>& counts) {
    // The number of pages has to be announced before their star counts are added by index.
    StarsParam::init(static_cast<int>(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i) {
      StarsParam::addStarsVector(static_cast<int>(i), counts[i]);
    }
    StarsParam::starsVectorsAdded();
  }
  // A new run of the application: memory forgotten, the store kept.
  static void restart(const std::vector<int>& counts) {
    StarsParam::clear();
    configure(counts);
  }
  static bool find(int page, int star) {
    // The page stays selected after the call, so a later starsFound() or stars() refers to the
    // page of the last find.
    StarsParam::currentID = page;
    return StarsParam::starFound(star);
  }
  rt::MemoryLocalStores::Data stored() const { return stores->data("test.book/stars", "/"); }
  void store(rt::MemoryLocalStores::Data values) {
    // Writes past StarsParam, straight into the store, to set up contents that it would not
    // produce itself. This counts as a write too, so write counts are taken after it.
    rt::LocalStore::Entries entries(values.begin(), values.end());
    ASSERT_TRUE(stores->open("test.book/stars", "/")->write(entries));
  }

  std::shared_ptr<rt::MemoryLocalStores> stores;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

// These helpers fix the type held by the value. Stored values are compared by type as well as
// content, so a number saved as text would not equal the same number saved as an integer.
rt::StoreValue text(const char* value) { return std::string(value); }
rt::StoreValue integer(std::int64_t value) { return value; }

TEST_F(StarsParamTest, FindsAreStoredAndReadBackAfterARestart) {
  configure({4, 4, 0});
  // Configuring alone writes nothing; the first find creates the record.
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(StarsParam::totalStarsToFind, 8);
  EXPECT_FALSE(StarsParam::allStarsFound());

  EXPECT_TRUE(find(0, 1));
  EXPECT_TRUE(find(1, 3));

  // One digit stands for each star and ':' separates the pages, so the empty third page leaves a
  // trailing ':'. "found" has one digit per page: 1, 1 and 0, which add up to totalFound.
  const rt::MemoryLocalStores::Data expected = {{"stars", text("0100:0001:")},
                                                {"found", text("110")},
                                                {"totalFound", integer(2)},
                                                {"totalToFind", integer(8)}};
  EXPECT_EQ(stored(), expected);

  // The star counts of the configuration no longer matter once something is stored.
  restart({9, 9, 9});
  EXPECT_TRUE(StarsParam::isInited);
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 1, 0, 0}, {0, 0, 0, 1}, {}}));
  EXPECT_EQ(StarsParam::starsFoundPerScreen, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(StarsParam::totalStarsFound, 2);
  EXPECT_EQ(StarsParam::totalStarsToFind, 8);
  StarsParam::currentID = 1;
  EXPECT_EQ(StarsParam::starsFound(), 1);
  StarsParam::currentID = 2;
  // A page without stars has an empty list, while a page outside the book gives a null pointer, so
  // callers have to tell the two apart.
  ASSERT_NE(StarsParam::stars(), nullptr);
  EXPECT_TRUE(StarsParam::stars()->empty());
  EXPECT_FALSE(find(2, 0));
}

TEST_F(StarsParamTest, AStarFoundTwiceCountsOnceAndWritesOnce) {
  configure({4, 4});
  EXPECT_TRUE(find(0, 2));
  // The count is taken after the first find, so an unchanged value proves that the repeated one
  // did not write the same data again.
  const int writes = stores->writeCount();
  EXPECT_FALSE(find(0, 2));
  EXPECT_EQ(stores->writeCount(), writes);
  EXPECT_EQ(StarsParam::totalStarsFound, 1);
  EXPECT_EQ(StarsParam::starsFound(), 1);
}

TEST_F(StarsParamTest, FindsOutsideTheListsAreIgnored) {
  configure({4, 2});
  const struct {
    int page;
    int star;
  } cases[] = {{0, -1}, {0, 4}, {1, 2}, {2, 0}, {-1, 0}};
  for (const auto& c : cases) {
    EXPECT_FALSE(find(c.page, c.star)) << c.page << "/" << c.star;
  }
  EXPECT_EQ(StarsParam::totalStarsFound, 0);
  EXPECT_TRUE(stored().empty());
  StarsParam::currentID = 2;
  EXPECT_EQ(StarsParam::stars(), nullptr);
  EXPECT_EQ(StarsParam::starsFound(), 0);
}

TEST_F(StarsParamTest, ResetKeepsTheLengthsAndTheTotalToFind) {
  configure({4, 4, 0});
  find(0, 0);
  find(1, 1);
  StarsParam::reset();
  // A reset is written out as zeros rather than by deleting the record. The empty page and the
  // total of 8 survive, so a later restart still finds the same layout.
  const rt::MemoryLocalStores::Data expected = {{"stars", text("0000:0000:")},
                                                {"found", text("000")},
                                                {"totalFound", integer(0)},
                                                {"totalToFind", integer(8)}};
  EXPECT_EQ(stored(), expected);
  EXPECT_FALSE(StarsParam::allStarsFound());
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0, 0}, {0, 0, 0, 0}, {}}));
}

TEST_F(StarsParamTest, AllStarsFound) {
  // Three stars in all, with an empty page between the others, which must neither block completion
  // nor shift the page numbers.
  configure({2, 0, 1});
  find(0, 0);
  find(0, 1);
  EXPECT_FALSE(StarsParam::allStarsFound());
  find(2, 0);
  EXPECT_TRUE(StarsParam::allStarsFound());
  restart({2, 0, 1});
  EXPECT_TRUE(StarsParam::allStarsFound());
}

TEST_F(StarsParamTest, ABookWithoutStarsHasThemAllFound) {
  configure({0, 0});
  EXPECT_TRUE(StarsParam::allStarsFound());
  StarsParam::reset();
  EXPECT_TRUE(StarsParam::allStarsFound());
  // Two empty pages are joined by a single ':', so the text still tells that there are two of
  // them.
  EXPECT_EQ(std::get<std::string>(stored().at("stars")), ":");
  restart({0, 0});
  EXPECT_EQ(StarsParam::allStars, (Flags{{}, {}}));

  // No pages at all still reads back as no pages (not as one empty page), which a longer
  // configuration then extends.
  stores = std::make_shared<rt::MemoryLocalStores>();
  rt::LocalStores::setInstance(stores);
  restart({});
  StarsParam::reset();
  restart({3});
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0}}));
  EXPECT_FALSE(StarsParam::allStarsFound());
}

TEST_F(StarsParamTest, AStoreForFewerPagesIsExtendedSoThatEveryFindIsKept) {
  configure({4, 4});
  find(1, 0);
  restart({2, 3, 5});
  // The stored pages keep their lists; the new one takes its count from the configuration.
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0, 0}}));
  // Pages 0 and 1 keep their stored four stars each, although the configuration now says 2 and 3,
  // and the new page adds 5: 4 + 4 + 5 = 13.
  EXPECT_EQ(StarsParam::totalStarsToFind, 13);
  EXPECT_TRUE(StarsParam::isInited);
  EXPECT_TRUE(find(2, 4));

  // The find on the added page is saved with the old ones, and the count digits become 0, 1 and 1.
  EXPECT_EQ(std::get<std::string>(stored().at("stars")), "0000:1000:00001");
  EXPECT_EQ(std::get<std::string>(stored().at("found")), "011");
  EXPECT_EQ(std::get<std::int64_t>(stored().at("totalToFind")), 13);
  restart({2, 3, 5});
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0, 1}}));
  EXPECT_EQ(StarsParam::totalStarsFound, 2);
}

// The same record on the real store, in a scratch folder; each run of the book opens its own
// connection, as a new process does.
class StarsParamOnDiskTest : public StarsParamTest {
 protected:
  void SetUp() override {
    folder = test_support::testScratch("stars");
    file = (folder / "localstore.db").string();
    ExternalLinks::SO_URI = "test.book";
    newProcess();
  }
  void newProcess() { rt::LocalStores::setInstance(std::make_shared<rt::SqliteLocalStores>(file)); }
  static rt::LocalStore::Entries onDisk(const std::string& database) {
    return rt::SqliteLocalStores(database).open("test.book/stars", "/")->readAll().value();
  }
  void put(rt::LocalStore::Entries values) {
    ASSERT_TRUE(rt::SqliteLocalStores(file).open("test.book/stars", "/")->write(values));
  }
  // A restart of the book on the same folder.
  void restartOnDisk(const std::vector<int>& counts) {
    StarsParam::clear();
    newProcess();
    configure(counts);
  }

  fs::path folder;
  std::string file;
  rt::HeadlessDriver driver;
};

rt::LocalStore::Entries record(const char* stars, const char* found, std::int64_t totalFound,
                               std::int64_t totalToFind) {
  // In key order, as readAll() gives them.
  return {{"found", text(found)},
          {"stars", text(stars)},
          {"totalFound", integer(totalFound)},
          {"totalToFind", integer(totalToFind)}};
}

TEST_F(StarsParamOnDiskTest, ARejectedRecordIsMovedAsideWithAnErrorLineBeforeAnythingIsWritten) {
  const struct {
    const char* why;
    rt::LocalStore::Entries values;
    const char* reason;
  } cases[] = {
      {"a total found one more than the finds", record("0100:0000", "10", 2, 8),
       "its values do not agree with each other"},
      {"the key stars read as Stars",
       {{"Stars", text("0100:0000")},
        {"found", text("10")},
        {"totalFound", integer(1)},
        {"totalToFind", integer(8)}},
       "an unknown key Stars"},
      {"a letter in the flags", record("01x0:0000", "10", 1, 8), "do not agree"},
      {"a count that differs from its piece", record("0110:0000", "10", 1, 8), "do not agree"},
      {"fewer counts than pieces", record("0100:0000", "1", 1, 8), "do not agree"},
      {"a count that is not a digit", record("0000:0000", "0-", 0, 8), "do not agree"},
      {"a total written as text",
       {{"found", text("10")},
        {"stars", text("0100:0000")},
        {"totalFound", text("one")},
        {"totalToFind", integer(8)}},
       "the value totalFound is not a count"},
      {"a total that is not whole",
       {{"found", text("10")},
        {"stars", text("0100:0000")},
        {"totalFound", integer(1)},
        {"totalToFind", 7.5}},
       "the value totalToFind is not a count"},
      {"flags that are not text",
       {{"found", text("1")},
        {"stars", integer(100)},
        {"totalFound", integer(1)},
        {"totalToFind", integer(3)}},
       "the value stars is not a text"},
      {"a missing count",
       {{"stars", text("0100:0000")}, {"totalFound", integer(1)}, {"totalToFind", integer(8)}},
       "no value found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    put(c.values);
    rt::ScopedLogCapture log;
    configure({4, 4});
    EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(StarsParam::totalStarsFound, 0);
    EXPECT_EQ(StarsParam::totalStarsToFind, 8);
    // The copy holds the record as it was; the record itself is gone from the store.
    const std::string prefix = "ERROR: the stored stars cannot be read back (";
    const std::string& said = log.text();
    const size_t at = said.find(prefix);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NE(said.find(c.reason, at), std::string::npos) << said;
    const size_t named = said.find("kept as ", at);
    ASSERT_NE(named, std::string::npos) << said;
    const std::string copy = said.substr(named + 8, said.find(';', named) - named - 8);
    EXPECT_TRUE(copy.starts_with(file + ".rejected-")) << copy;
    EXPECT_EQ(onDisk(copy), c.values);
    EXPECT_TRUE(onDisk(file).empty());

    EXPECT_TRUE(find(1, 2));
    EXPECT_EQ(onDisk(file), record("0000:0010", "01", 1, 8));
    EXPECT_EQ(onDisk(copy), c.values);
    rt::ScopedLogCapture again;
    restartOnDisk({4, 4});
    EXPECT_EQ(StarsParam::totalStarsFound, 1);
    EXPECT_EQ(again.text().find("ERROR"), std::string::npos) << again.text();
  }
}

// Nothing stored and a record kept in the book's forms are both taken as they are, without an
// error line; counts kept as the texts of integers read the same as integers.
TEST_F(StarsParamOnDiskTest, AnEmptyStoreOrAGoodRecordIsNoError) {
  rt::ScopedLogCapture log;
  configure({4, 4});
  EXPECT_EQ(StarsParam::totalStarsFound, 0);
  put({{"found", text("10")},
       {"stars", text("0100:0000")},
       {"totalFound", text("1")},
       {"totalToFind", text("8")}});
  restartOnDisk({4, 4});
  EXPECT_EQ(StarsParam::allStars, (Flags{{0, 1, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(StarsParam::totalStarsToFind, 8);
  EXPECT_EQ(log.text().find("ERROR"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("cannot be read"), std::string::npos) << log.text();
}

// Another process holds the store while the book starts: the record is not read, so nothing
// may replace it. Finds wait in memory and go in merged once the record can be read.
TEST_F(StarsParamOnDiskTest, AStoreHeldAtStartUpNeverCostsStars) {
  put(record("1111:1111:1111:1111", "4444", 16, 16));
  {
    test_support::StoreHolder holder(file);
    rt::ScopedLogCapture log;
    restartOnDisk({4, 4, 4, 4, 4});
    EXPECT_TRUE(log.contains("stored stars cannot be read now")) << log.text();
    EXPECT_FALSE(log.contains("ERROR")) << log.text();
    EXPECT_TRUE(StarsParam::unsaved());
  }
  // Found once the lock is gone, before the store was tried again.
  EXPECT_TRUE(find(4, 0));
  EXPECT_FALSE(StarsParam::unsaved());
  EXPECT_EQ(onDisk(file), record("1111:1111:1111:1111:1000", "44441", 17, 20));
  EXPECT_EQ(StarsParam::totalStarsFound, 17);
  EXPECT_EQ(StarsParam::totalStarsToFind, 20);
  EXPECT_FALSE(find(0, 3));  // found before the restart, now that the record is read

  // Held all along the finds: they wait in memory and land between frames once it is free.
  {
    test_support::StoreHolder holder(file);
    restartOnDisk({4, 4, 4, 4, 4});
    EXPECT_TRUE(find(4, 1));
    EXPECT_TRUE(find(0, 0));  // stored as found: counted once when merged
    driver.frames(30);
    EXPECT_TRUE(StarsParam::unsaved());
    EXPECT_EQ(StarsParam::totalStarsFound, 2);
  }
  EXPECT_EQ(onDisk(file), record("1111:1111:1111:1111:1000", "44441", 17, 20));
  driver.frames(30);
  EXPECT_FALSE(StarsParam::unsaved());
  EXPECT_EQ(onDisk(file), record("1111:1111:1111:1111:1100", "44442", 18, 20));
  EXPECT_EQ(StarsParam::totalStarsFound, 18);

  // A reset made before the record could be read clears the stored finds too.
  {
    test_support::StoreHolder holder(file);
    restartOnDisk({4, 4, 4, 4, 4});
    StarsParam::reset();
    EXPECT_TRUE(find(2, 2));
  }
  driver.frames(30);
  EXPECT_EQ(onDisk(file), record("0000:0000:0010:0000:0000", "00100", 1, 20));

  // A write that finds the store held is tried again later.
  restartOnDisk({4, 4, 4, 4, 4});
  {
    test_support::StoreHolder holder(file, "IMMEDIATE");
    EXPECT_TRUE(find(3, 3));
    driver.frames(30);
    EXPECT_TRUE(StarsParam::unsaved());
  }
  driver.frames(30);
  EXPECT_EQ(onDisk(file), record("0000:0000:0010:0001:0000", "00110", 2, 20));
}

// The store's file cannot be looked at for a while (for a folder the book may not search, or a
// link that leads round in a circle, as here): that is not a fresh book, so the finds made
// meanwhile may not replace the stored record once the file can be reached again. The failure
// is told once, not at every try.
TEST_F(StarsParamOnDiskTest, AStoreThatCannotBeLookedAtIsNotTakenForAnEmptyOne) {
  put(record("1111:1111:1111:1111", "4444", 16, 16));
  const fs::path real = folder / "real.db";
  fs::rename(file, real);
  fs::create_symlink("localstore.db", file);  // leads to itself
  rt::ScopedLogCapture log;
  restartOnDisk({4, 4, 4, 4, 4});
  EXPECT_TRUE(log.contains("stored stars cannot be read now")) << log.text();
  EXPECT_TRUE(find(4, 0));
  driver.frames(60);
  EXPECT_TRUE(StarsParam::unsaved());
  const std::string told = "LOCAL STORE: cannot open " + file;
  EXPECT_EQ(log.text().find(told), log.text().rfind(told)) << "told once: " << log.text();

  fs::remove(file);
  fs::rename(real, file);
  driver.frames(30);
  EXPECT_FALSE(StarsParam::unsaved());
  EXPECT_EQ(onDisk(file), record("1111:1111:1111:1111:1000", "44441", 17, 20));
}

// A rejected record on a disk too full for its copy: the record is left alone and the copy is
// tried again between frames, which may neither leave a partial copy behind at every try nor
// say so at every try. A limit on the size of the files this process writes stands in for the
// full disk, in a child process of its own.
TEST_F(StarsParamOnDiskTest, ACopyThatCannotBeMadeLeavesNothingBehindAndIsToldOnce) {
  put(record("0100:0000", "10", 2, 8));  // one more found than the finds
  rt::LocalStore::Entries padding;
  for (int i = 0; i < 200; ++i)
    padding.emplace_back("k" + std::to_string(i), std::string(1000, 'x'));
  ASSERT_TRUE(rt::SqliteLocalStores(file).open("test.book/other", "/")->write(padding));
  const auto copies = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().find(".rejected-") != std::string::npos) ++n;
    }
    return n;
  };

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    rt::ScopedLogCapture log;
    restartOnDisk({4, 4});
    driver.frames(120);
    const std::string told = "LOCAL STORE: copy failed in " + file;
    if (!StarsParam::unsaved()) _exit(11);
    if (copies() != 0) _exit(12);
    if (!log.contains(told) || log.text().find(told) != log.text().rfind(told)) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: the record was read, 12: copies left, "
                                       "13: the failure not told once";
  EXPECT_EQ(onDisk(file), record("0100:0000", "10", 2, 8));

  // With room again, the record is kept aside once and the book starts with none found.
  restartOnDisk({4, 4});
  EXPECT_EQ(copies(), 1);
  EXPECT_EQ(StarsParam::totalStarsFound, 0);
}

}  // namespace
