#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The found stars of the whole book: a 0/1 flag per star per page slot, the count per page and
// in total. Every change is written to the local store at once, so finds survive restarts.
// Slot i is the i-th page record of the configuration; a page holds at most 9 stars.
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

  // Loads the stored state, or, without one (or with one that cannot be read back), prepares
  // `screenCount` empty slots for addStarsVector. A stored state for fewer pages is loaded and
  // extended: addStarsVector fills the slots of the pages it does not hold.
  static void init(int screenCount);
  static void addStarsVector(int slot, int count, bool fixed = true);
  static void starsVectorsAdded();

  // Records star `id` of the current page; true when it was not found before.
  static bool starFound(int id);
  static void reset();
  static void save();

  // The current page's flags, or null when currentID is outside the slots.
  static const std::vector<int>* stars();
  static int starsFound();
  static bool allStarsFound();

  // The store's forms of the current lists.
  static Stored encode();
  // Puts stored values back into the lists; false, with the lists untouched, when they cannot
  // be read back as written (a character other than a digit, a count that differs from its
  // piece, a count for a slot that does not exist).
  static bool decode(const Stored& stored);

  // Forgets everything in memory (as at a fresh start); the store is left alone.
  static void clear();

 private:
  static bool slotValid(int slot);
  // The slots that came from the store while the later ones are being added.
  static std::size_t storedSlots;
};
