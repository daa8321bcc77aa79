#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The found stars of the whole book: a 0/1 flag per star per page slot, the count per page and
// in total. Every change is written to the local store at once, so finds survive restarts.
// Slot i is the i-th page record of the configuration; a page holds at most 9 stars.
//
// A stored record is never overwritten unread. When the store cannot be read at start-up (held
// by another process) or cannot take a write, the finds stay in memory and the store is tried
// again between frames; once the record can be read, the finds made meanwhile are merged into it
// and the whole is written. A record that is read but cannot be ours as it stands is moved aside
// (a copy kept, an "ERROR: " line naming it) before anything is written.
class StarsParam {
 public:
  StarsParam() = delete;

  // The four values of the store, as it holds them.
  struct Stored {
    std::string stars;  // per slot its flags as "0"/"1" digits, slots joined by ":"
    int totalFound = 0;
    int totalToFind = 0;
    std::string found;  // per slot its found count as one digit, joined without separators
  };

  // The store keys.
  static constexpr const char* KEY_STARS = "stars";
  static constexpr const char* KEY_TOTAL_FOUND = "totalFound";
  static constexpr const char* KEY_TOTAL_TO_FIND = "totalToFind";
  static constexpr const char* KEY_FOUND = "found";
  // Appended to the application's storage name to name the store.
  static constexpr const char* STORE_SUFFIX = "/stars";
  static constexpr const char* STORE_PATH = "/";

  static std::vector<std::vector<int>> allStars;
  static std::vector<int> starsFoundPerScreen;
  static int totalStarsFound;
  static int totalStarsToFind;
  static int currentID;
  static bool isInited;

  // Loads the stored state, or, without one (or with one that cannot be read now, or one moved
  // aside), prepares `screenCount` empty slots for addStarsVector. A stored state for fewer pages
  // is loaded and extended: addStarsVector fills the slots of the pages it does not hold.
  static void init(int screenCount);
  static void addStarsVector(int slot, int count, bool fixed = true);
  static void starsVectorsAdded();

  // Records star `id` of the current page; true when it was not found before.
  static bool starFound(int id);
  static void reset();
  // Writes the lists (merged first with the stored record when it has not been read yet); what
  // cannot be written now is tried again between frames.
  static void save();
  // Whether finds or a reset wait for the store.
  static bool unsaved();
  // The last try before the program ends: false when finds or a reset are still not stored
  // (and are lost with the program); a record that was never read but met no find loses nothing.
  static bool storeBeforeExit();

  // The current page's flags, or null when currentID is outside the slots.
  static const std::vector<int>* stars();
  static int starsFound();
  static bool allStarsFound();

  // The store's forms of the current lists.
  static Stored encode();
  // The lists of a stored record.
  struct Lists {
    std::vector<std::vector<int>> flags;
    std::vector<int> counts;
    int found = 0;
    int toFind = 0;
  };
  // Reads stored values back as lists; false when they cannot be read back as written (a
  // character other than a digit, a count that differs from its piece, a count for a slot that
  // does not exist, a total that differs from the lists).
  static bool decode(const Stored& stored, Lists& out);

  // Forgets everything in memory (as at a fresh start); the store is left alone.
  static void clear();

 private:
  enum class Load { Unavailable, None, Loaded };
  // The stored record as lists; a rejected one is moved aside and counts as none.
  static Load load(Lists& out);
  static void apply(Lists lists);
  // The record read at last: the finds made meanwhile are added to its lists.
  static void merge(const Lists& stored);
  // Reads the record when not yet done, then writes what is unsaved; false when the store must
  // be tried again.
  static bool flush();
  static void retryLater();
  static void stopRetrying();

  static bool slotValid(int slot);
  // The slots that came from the store while the later ones are being added.
  static std::size_t storedSlots;
  static bool recordRead;   // the stored record was read (or there was none): writes may go
  static bool unsavedData;  // finds or a reset not in the store yet
  static bool resetUnread;  // a reset came before the record could be read
  static int retryHook;
  static bool copyFailureTold;
};
