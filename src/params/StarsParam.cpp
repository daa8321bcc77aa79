/*
 * Keeps the star flags and their counts in step and saves the whole state after each find or
 * reset. Start-up calls init(), then addStarsVector() for each page, then starsVectorsAdded(),
 * which closes the lists; if the store already held enough pages, init() closes them itself and
 * later adds do nothing. During play, currentID selects the page that starFound(), stars() and
 * starsFound() work on. encode() and decode() convert between the lists and the stored form.
 */
#include "params/StarsParam.h"

#include <algorithm>
#include <string_view>

#include "params/StarsParamStore.h"
#include "runtime/platform/Log.h"

std::vector<std::vector<int>> StarsParam::allStars;
// Has the same length as allStars; each entry is the number of ones in that slot's flags.
std::vector<int> StarsParam::starsFoundPerScreen;
int StarsParam::totalStarsFound = 0;
int StarsParam::totalStarsToFind = 0;
int StarsParam::currentID = 0;
bool StarsParam::isInited = false;
std::size_t StarsParam::storedSlots = 0;

namespace {

// Empty pieces are kept, because a page without stars is written as one: "01::1" gives "01", ""
// and "1". Dropping them would shift the later pages to wrong slots.
std::vector<std::string_view> splitPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
}

}  // namespace

void StarsParam::init(int screenCount) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, screenCount));
  const std::optional<Stored> stored = StarsParamStore::read();
  storedSlots = 0;
  if (stored && decode(*stored)) {
    // A record with more pages than asked for is kept whole, extra slots included.
    if (allStars.size() >= count) {
      isInited = true;
      return;
    }
    // A record written for fewer pages: the pages it holds keep their flags, the later ones
    // get their slots from the configuration, so that a find there is kept too.
    storedSlots = allStars.size();
    // The totals from decode() stay, and addStarsVector() adds the new pages to them. With 3
    // stored pages and a count of 5, adds for slots 0 to 2 are ignored and slots 3 and 4 are
    // filled.
    allStars.resize(count);
    starsFoundPerScreen.resize(count, 0);
    isInited = false;
    return;
  }
  if (StarsParamStore::exists()) {
    // Keep what is there until the next find or reset overwrites it: a guess must not
    // replace finds that a later version might still read.
    rt::debugLog("StarsParam: the stored stars cannot be read back; starting with none found");
  }
  allStars.assign(count, {});
  starsFoundPerScreen.assign(count, 0);
  totalStarsFound = 0;
  totalStarsToFind = 0;
  isInited = false;
}

void StarsParam::addStarsVector(int slot, int count, bool /*fixed*/) {
  if (isInited) return;
  if (slot < 0) return;
  const auto index = static_cast<std::size_t>(slot);
  if (index < storedSlots) return;  // the stored record's own page
  // Both lists grow together, since starFound() checks the slot against allStars only and then
  // indexes the counts.
  if (index >= allStars.size()) {
    allStars.resize(index + 1);
    starsFoundPerScreen.resize(index + 1, 0);
  }
  const int stars = std::max(0, count);
  allStars[index].assign(static_cast<std::size_t>(stars), 0);
  // The total grows on each accepted call, so a slot must be added only once.
  totalStarsToFind += stars;
}

void StarsParam::starsVectorsAdded() { isInited = true; }

bool StarsParam::slotValid(int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < allStars.size();
}

bool StarsParam::starFound(int id) {
  if (!slotValid(currentID)) return false;
  std::vector<int>& flags = allStars[static_cast<std::size_t>(currentID)];
  if (id < 0 || static_cast<std::size_t>(id) >= flags.size()) return false;
  int& flag = flags[static_cast<std::size_t>(id)];
  // A repeated find leaves before the counters and the save, which keeps the counts equal to the
  // flags.
  if (flag == 1) return false;
  flag = 1;
  ++starsFoundPerScreen[static_cast<std::size_t>(currentID)];
  ++totalStarsFound;
  save();
  return true;
}

// Clears the finds but keeps the slots and totalStarsToFind, so the same stars can be found again.
void StarsParam::reset() {
  for (std::vector<int>& flags : allStars) std::fill(flags.begin(), flags.end(), 0);
  std::fill(starsFoundPerScreen.begin(), starsFoundPerScreen.end(), 0);
  totalStarsFound = 0;
  save();
}

void StarsParam::save() { StarsParamStore::write(encode()); }

const std::vector<int>* StarsParam::stars() {
  if (!slotValid(currentID)) return nullptr;
  return &allStars[static_cast<std::size_t>(currentID)];
}

int StarsParam::starsFound() {
  const std::vector<int>* flags = stars();
  if (flags == nullptr) return 0;
  return static_cast<int>(std::count(flags->begin(), flags->end(), 1));
}

// Also true when there is nothing to find, as 0 >= 0.
bool StarsParam::allStarsFound() { return totalStarsFound >= totalStarsToFind; }

// For the pages {0,1}, {} and {1} the result is stars "01::1", found "101", totalFound 2 and
// totalToFind 3.
StarsParam::Stored StarsParam::encode() {
  Stored out;
  for (std::size_t i = 0; i < allStars.size(); ++i) {
    if (i > 0) out.stars += ':';
    for (int flag : allStars[i]) out.stars += flag == 1 ? '1' : '0';
  }
  // One digit per slot relies on the limit of 9 stars a page: a count of 10 would add two digits,
  // and decode() would reject the record for its length.
  for (int count : starsFoundPerScreen) out.found += std::to_string(count);
  out.totalFound = totalStarsFound;
  out.totalToFind = totalStarsToFind;
  return out;
}

bool StarsParam::decode(const Stored& stored) {
  // No pages at all is written as two empty texts.
  std::vector<std::string_view> pieces;
  // Splitting an empty text gives one empty piece, which means one page without stars; that page
  // has the found text "0". Only when both texts are empty are there no pages.
  if (!(stored.stars.empty() && stored.found.empty())) pieces = splitPieces(stored.stars);
  if (stored.found.size() != pieces.size()) return false;

  std::vector<std::vector<int>> flags(pieces.size());
  std::vector<int> counts(pieces.size(), 0);
  int found = 0;
  int toFind = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int ones = 0;
    for (char c : pieces[i]) {
      if (c != '0' && c != '1') return false;
      flags[i].push_back(c - '0');
      ones += c - '0';
    }
    const char count = stored.found[i];
    // The stored digit must equal the ones just counted, so "011" needs a 2 in its place.
    if (count < '0' || count > '9' || count - '0' != ones) return false;
    counts[i] = ones;
    found += ones;
    toFind += static_cast<int>(flags[i].size());
  }
  // The totals are written from the same lists, so they must agree with them.
  if (stored.totalFound != found || stored.totalToFind != toFind) return false;

  // The static lists are replaced only here, after the last check that can fail.
  allStars = std::move(flags);
  starsFoundPerScreen = std::move(counts);
  totalStarsFound = stored.totalFound;
  totalStarsToFind = stored.totalToFind;
  return true;
}

void StarsParam::clear() {
  allStars.clear();
  starsFoundPerScreen.clear();
  totalStarsFound = 0;
  totalStarsToFind = 0;
  currentID = 0;
  isInited = false;
  storedSlots = 0;
}
