/*
 * Keeps the star flags of the pages in memory and mirrors them to StarsParamStore. init() comes
 * first and takes over the stored record if it can; addStarsVector() then fills the pages the
 * record lacks, and starsVectorsAdded() ends that phase. Afterwards starFound() marks a star on
 * the page that currentID selects; it and reset() go through save() to flush(). While the store
 * cannot be read or written, a hook between frames repeats flush(), which merges a late-read
 * record before it writes.
 */
#include "params/StarsParam.h"

#include <algorithm>
#include <string_view>

#include "params/StarsParamStore.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

std::vector<std::vector<int>> StarsParam::allStars;
std::vector<int> StarsParam::starsFoundPerScreen;
int StarsParam::totalStarsFound = 0;
int StarsParam::totalStarsToFind = 0;
int StarsParam::currentID = 0;
bool StarsParam::isInited = false;
// How many leading pages came from a shorter stored record; addStarsVector() leaves those alone.
std::size_t StarsParam::storedSlots = 0;
// False while a stored record may exist that could not be read; flush() must not write over it
// before merging.
bool StarsParam::recordRead = true;
bool StarsParam::unsavedData = false;
// Set when reset() runs before the record was read, so that merge() clears the stored finds too.
bool StarsParam::resetUnread = false;
int StarsParam::retryHook = -1;
bool StarsParam::copyFailureTold = false;

namespace {

constexpr double kRetryMs = 500;

// Gives one piece more than there are colons: "10::1" yields "10", "" and "1", and an empty text
// yields one empty piece. The views point into text.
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

// Fills out only when it returns Loaded. None means the lists in memory may be stored as they are;
// Unavailable means the store must not be written yet.
StarsParam::Load StarsParam::load(Lists& out) {
  StarsParamStore::Reading reading = StarsParamStore::read();
  using Kind = StarsParamStore::Reading::Kind;
  if (reading.kind == Kind::Unavailable) return Load::Unavailable;
  if (reading.kind == Kind::Absent) return Load::None;
  if (reading.kind == Kind::Stored) {
    if (decode(reading.stored, out)) return Load::Loaded;
    reading.why = "its values do not agree with each other";
  }
  const std::optional<std::string> copy = StarsParamStore::moveAside();
  if (!copy) {
    // The retry hook can bring flush() back here twice a second, so the message is logged once
    // until init() or clear().
    if (!copyFailureTold) {
      rt::debugLog("StarsParam: the stored stars cannot be read back (" + reading.why +
                   ") and no copy of them can be kept now; they are left as they are");
    }
    copyFailureTold = true;
    return Load::Unavailable;
  }
  rt::debugLog("ERROR: the stored stars cannot be read back (" + reading.why + "); kept as " +
               *copy + "; starting with none found");
  return Load::None;
}

void StarsParam::apply(Lists lists) {
  allStars = std::move(lists.flags);
  starsFoundPerScreen = std::move(lists.counts);
  totalStarsFound = lists.found;
  totalStarsToFind = lists.toFind;
}

void StarsParam::init(int screenCount) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, screenCount));
  stopRetrying();
  storedSlots = 0;
  unsavedData = false;
  resetUnread = false;
  copyFailureTold = false;
  Lists stored;
  const Load loaded = load(stored);
  recordRead = loaded != Load::Unavailable;
  if (loaded == Load::Loaded) {
    apply(std::move(stored));
    if (allStars.size() >= count) {
      isInited = true;
      return;
    }
    // A record written for fewer pages: the pages it holds keep their flags, the later ones
    // get their slots from the configuration, so that a find there is kept too.
    storedSlots = allStars.size();
    // With 20 stored pages and a count of 23, slots 20 to 22 are left for addStarsVector(), and
    // totalStarsToFind grows from the stored total.
    allStars.resize(count);
    starsFoundPerScreen.resize(count, 0);
    isInited = false;
    return;
  }
  if (!recordRead) {
    rt::debugLog(
        "StarsParam: the stored stars cannot be read now; finds are kept and merged with them "
        "once they can");
    retryLater();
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
  if (index >= allStars.size()) {
    allStars.resize(index + 1);
    starsFoundPerScreen.resize(index + 1, 0);
  }
  const int stars = std::max(0, count);
  allStars[index].assign(static_cast<std::size_t>(stars), 0);
  totalStarsToFind += stars;
}

void StarsParam::starsVectorsAdded() { isInited = true; }

bool StarsParam::slotValid(int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < allStars.size();
}

// True means a new find, even when saving it failed, since the retry hook then keeps trying.
bool StarsParam::starFound(int id) {
  if (!slotValid(currentID)) return false;
  std::vector<int>& flags = allStars[static_cast<std::size_t>(currentID)];
  if (id < 0 || static_cast<std::size_t>(id) >= flags.size()) return false;
  int& flag = flags[static_cast<std::size_t>(id)];
  if (flag == 1) return false;
  flag = 1;
  ++starsFoundPerScreen[static_cast<std::size_t>(currentID)];
  ++totalStarsFound;
  save();
  return true;
}

void StarsParam::reset() {
  if (!recordRead) resetUnread = true;
  for (std::vector<int>& flags : allStars) std::fill(flags.begin(), flags.end(), 0);
  std::fill(starsFoundPerScreen.begin(), starsFoundPerScreen.end(), 0);
  totalStarsFound = 0;
  save();
}

void StarsParam::save() {
  unsavedData = true;
  if (!flush()) retryLater();
}

bool StarsParam::unsaved() { return unsavedData || !recordRead; }

bool StarsParam::storeBeforeExit() {
  // True also while the record is unread: without a change there is nothing to lose.
  if (!unsavedData) return true;
  if (flush()) return true;
  stopRetrying();
  return false;
}

bool StarsParam::flush() {
  // Reading comes first: writing now would replace stored finds this session has not seen. On None
  // the lists in memory stand as they are.
  if (!recordRead) {
    Lists stored;
    const Load loaded = load(stored);
    if (loaded == Load::Unavailable) return false;
    if (loaded == Load::Loaded) merge(stored);
    recordRead = true;
    rt::debugLog("StarsParam: the stored stars were read" +
                 std::string(unsavedData ? "; the finds made meanwhile are added to them" : ""));
  }
  if (unsavedData) {
    if (!StarsParamStore::write(encode())) return false;
    unsavedData = false;
  }
  stopRetrying();
  return true;
}

// A star counts as found if either side has it: stored "010" and "100" in memory give "110". After
// a reset the stored side is cleared first, so only finds made since then remain.
void StarsParam::merge(const Lists& stored) {
  Lists merged = stored;
  if (resetUnread) {
    for (std::vector<int>& flags : merged.flags) std::fill(flags.begin(), flags.end(), 0);
  }
  // The stored pages keep their lengths; pages the record does not hold come from the lists.
  for (std::size_t i = 0; i < allStars.size(); ++i) {
    if (i < merged.flags.size()) {
      std::vector<int>& flags = merged.flags[i];
      for (std::size_t j = 0; j < flags.size() && j < allStars[i].size(); ++j) {
        if (allStars[i][j] == 1) flags[j] = 1;
      }
    } else {
      merged.flags.push_back(allStars[i]);
      merged.toFind += static_cast<int>(allStars[i].size());
    }
  }
  // Counted afresh, since adding the two sides' counts would count a star found on both twice.
  merged.counts.assign(merged.flags.size(), 0);
  merged.found = 0;
  for (std::size_t i = 0; i < merged.flags.size(); ++i) {
    merged.counts[i] =
        static_cast<int>(std::count(merged.flags[i].begin(), merged.flags[i].end(), 1));
    merged.found += merged.counts[i];
  }
  apply(std::move(merged));
  resetUnread = false;
}

void StarsParam::retryLater() {
  if (retryHook >= 0) return;
  // Twice a second: often enough that a lock held for a moment costs nothing, seldom enough
  // that a store which keeps failing (a full disk) does not fill the log.
  static double nextTryMs = 0;
  nextTryMs = rt::clock().nowMs() + kRetryMs;
  retryHook = rt::addBetweenFramesHook([](double nowMs) {
    // The configuration is read in one go, so its lists are complete whenever this runs.
    if (!isInited || nowMs < nextTryMs) return;
    // Set before flush(), so a failure waits another half second; on success flush() removes this
    // hook itself.
    nextTryMs = nowMs + kRetryMs;
    flush();
  });
}

void StarsParam::stopRetrying() {
  if (retryHook < 0) return;
  rt::removeBetweenFramesHook(retryHook);
  retryHook = -1;
}

// The pointer leads into allStars, so do not keep it across init(), a merge or clear(), which
// replace or empty the lists. Null when currentID has no slot.
const std::vector<int>* StarsParam::stars() {
  if (!slotValid(currentID)) return nullptr;
  return &allStars[static_cast<std::size_t>(currentID)];
}

int StarsParam::starsFound() {
  const std::vector<int>* flags = stars();
  if (flags == nullptr) return 0;
  return static_cast<int>(std::count(flags->begin(), flags->end(), 1));
}

// With no stars to find this is true, as 0 >= 0.
bool StarsParam::allStarsFound() { return totalStarsFound >= totalStarsToFind; }

// Pages {1,0}, {} and {1} become stars "10::1", found "101" and the totals 2 and 3.
StarsParam::Stored StarsParam::encode() {
  Stored out;
  for (std::size_t i = 0; i < allStars.size(); ++i) {
    if (i > 0) out.stars += ':';
    for (int flag : allStars[i]) out.stars += flag == 1 ? '1' : '0';
  }
  for (int count : starsFoundPerScreen) out.found += std::to_string(count);
  out.totalFound = totalStarsFound;
  out.totalToFind = totalStarsToFind;
  return out;
}

bool StarsParam::decode(const Stored& stored, Lists& out) {
  // No pages at all is written as two empty texts.
  std::vector<std::string_view> pieces;
  // A single page without stars is stored as an empty stars text and found "0", so found tells it
  // from no pages at all.
  if (!(stored.stars.empty() && stored.found.empty())) pieces = splitPieces(stored.stars);
  if (stored.found.size() != pieces.size()) return false;

  Lists lists;
  lists.flags.resize(pieces.size());
  lists.counts.assign(pieces.size(), 0);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int ones = 0;
    for (char c : pieces[i]) {
      if (c != '0' && c != '1') return false;
      lists.flags[i].push_back(c - '0');
      ones += c - '0';
    }
    const char count = stored.found[i];
    if (count < '0' || count > '9' || count - '0' != ones) return false;
    lists.counts[i] = ones;
    lists.found += ones;
    lists.toFind += static_cast<int>(lists.flags[i].size());
  }
  // The totals are written from the same lists, so they must agree with them.
  if (stored.totalFound != lists.found || stored.totalToFind != lists.toFind) return false;
  // Reached only when everything agreed, so a failed decode leaves out as it was.
  out = std::move(lists);
  return true;
}

// Returns to the state before init(); changes not yet written are dropped and the store is not
// touched.
void StarsParam::clear() {
  allStars.clear();
  starsFoundPerScreen.clear();
  totalStarsFound = 0;
  totalStarsToFind = 0;
  currentID = 0;
  isInited = false;
  storedSlots = 0;
  stopRetrying();
  recordRead = true;
  unsavedData = false;
  resetUnread = false;
  copyFailureTold = false;
}
