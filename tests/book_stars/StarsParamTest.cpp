/*
 * Tests the book's record of found stars, which StarsParam holds in static state and saves in a
 * local store, here one kept in memory. The fixture passes in star counts in a fixed order: init,
 * one addStarsVector for each page, then starsVectorsAdded. A find marks a star on the page chosen
 * by currentID and writes the whole record, and restart() clears the memory but keeps the store,
 * so the next configure has to read it back. Because the state is static, it is cleared before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/ExternalLinks.h"
#include "params/StarsParam.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/MemoryLocalStores.h"

namespace {

using Flags = std::vector<std::vector<int>>;

class StarsParamTest : public ::testing::Test {
 protected:
  // Gives StarsParam an empty store and no memory of earlier finds. The test of unreadable stores
  // calls this again for each case to start from the same point.
  void SetUp() override {
    ExternalLinks::SO_URI = "test.book";
    stores = std::make_shared<rt::MemoryLocalStores>();
    rt::LocalStores::setInstance(stores);
    StarsParam::clear();
  }
  void TearDown() override { StarsParam::clear(); }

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

TEST_F(StarsParamTest, AStoreThatCannotBeReadBackStartsEmptyAndIsKeptUntilAFind) {
  // Each case breaks a rule that a readable record keeps: flags are 0 or 1, there is one count
  // digit per page, it equals the flags set there, the counts add up to totalFound, and the totals
  // are whole numbers. In the second case, "0110" has two flags set against a count of 1.
  const struct {
    const char* why;
    rt::MemoryLocalStores::Data values;
  } cases[] = {
      {"a letter in the flags",
       {{"stars", text("01x0:0000")},
        {"found", text("10")},
        {"totalFound", integer(1)},
        {"totalToFind", integer(8)}}},
      {"a count that differs from its piece",
       {{"stars", text("0110:0000")},
        {"found", text("10")},
        {"totalFound", integer(1)},
        {"totalToFind", integer(8)}}},
      {"fewer counts than pieces",
       {{"stars", text("0100:0000")},
        {"found", text("1")},
        {"totalFound", integer(1)},
        {"totalToFind", integer(8)}}},
      {"a count that is not a digit",
       {{"stars", text("0000:0000")},
        {"found", text("0-")},
        {"totalFound", integer(0)},
        {"totalToFind", integer(8)}}},
      {"a total written as text",
       {{"stars", text("0100:0000")},
        {"found", text("10")},
        {"totalFound", text("one")},
        {"totalToFind", integer(8)}}},
      {"a total that is not whole",
       {{"stars", text("0100:0000")},
        {"found", text("10")},
        {"totalFound", integer(1)},
        {"totalToFind", 7.5}}},
      {"a total found that differs from the counts",
       {{"stars", text("0100:0000")},
        {"found", text("10")},
        {"totalFound", integer(3)},
        {"totalToFind", integer(8)}}},
      {"flags that are not text",
       {{"stars", integer(100)},
        {"found", text("1")},
        {"totalFound", integer(1)},
        {"totalToFind", integer(3)}}},
      {"a missing count",
       {{"stars", text("0100:0000")}, {"totalFound", integer(1)}, {"totalToFind", integer(8)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    store(c.values);
    const int writes = stores->writeCount();
    rt::ScopedLogCapture log;
    configure({4, 4});
    EXPECT_TRUE(log.contains("stored stars cannot be read back"));
    EXPECT_EQ(StarsParam::allStars, (Flags{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(StarsParam::totalStarsFound, 0);
    EXPECT_EQ(StarsParam::totalStarsToFind, 8);
    // The unreadable record is left untouched while the book starts empty, so starting the
    // application does not by itself destroy what was stored.
    EXPECT_EQ(stored(), c.values);
    EXPECT_EQ(stores->writeCount(), writes);

    // The first find replaces the record as a whole. The new text is built from the empty state
    // plus this one star, and nothing from the old contents is carried over.
    EXPECT_TRUE(find(1, 2));
    const rt::MemoryLocalStores::Data expected = {{"stars", text("0000:0010")},
                                                  {"found", text("01")},
                                                  {"totalFound", integer(1)},
                                                  {"totalToFind", integer(8)}};
    EXPECT_EQ(stored(), expected);
  }
}

}  // namespace
