#pragma once

#include <memory>

namespace rt {

// A class's lifetime token, for a class that calls out (a callback, a listener) which may destroy
// it: it takes watch() before the call and returns at once after it if the watch says it ended.
// A copy of the class gets a token of its own.
class Lifetime {
 public:
  class Watch {
   public:
    bool ended() const { return _token.expired(); }

   private:
    friend class Lifetime;
    explicit Watch(const std::shared_ptr<const int>& token) : _token(token) {}
    std::weak_ptr<const int> _token;
  };

  Lifetime() = default;
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  Watch watch() const { return Watch(_token); }

 private:
  std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

}  // namespace rt
