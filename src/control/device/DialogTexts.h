#pragma once

#include <string>
#include <string_view>
#include <vector>

// The texts of the two native dialogs by locale code ("pl", "es", "ch", "ru"; any other code
// gives English). A message of two lines is joined with a line break.
class DialogTexts {
 public:
  // Dialog 0: the rate question. The buttons are shown in the order never, now, later.
  struct Rate {
    std::string title;
    std::string message;
    std::string never;
    std::string now;
    std::string later;
    std::vector<std::string> buttons() const { return {never, now, later}; }
  };
  // Dialog 1: the confirmation before the found stars are cleared, buttons yes, no.
  struct ResetStars {
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
    std::vector<std::string> buttons() const { return {yes, no}; }
  };

  static constexpr int RATE_DIALOG = 0;
  static constexpr int RESET_STARS_DIALOG = 1;

  static Rate rate(std::string_view locale);
  static ResetStars resetStars(std::string_view locale);
};
