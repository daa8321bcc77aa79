#pragma once

// The ids of the overlay screens carried by "showScreen".
class ExternalScreen {
 public:
  static constexpr int CREDITS = 1;
  static constexpr int SHOWCASE = 2;
};
