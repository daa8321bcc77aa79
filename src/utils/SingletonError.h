#pragma once

#include <stdexcept>
#include <string>

// Thrown when a second instance of one of the book's singletons is constructed.
class SingletonError : public std::logic_error {
 public:
  explicit SingletonError(const std::string& className);
};
