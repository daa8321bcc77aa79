#pragma once

#include <string>

// A page record as the page controller and the events see it.
class IScreenVO {
 public:
  virtual ~IScreenVO() = default;
  virtual int id() const = 0;
  virtual const std::string& state() const = 0;
  virtual void setState(const std::string& state) = 0;
  virtual const std::string& prevState() const = 0;
  virtual void setPrevState(const std::string& state) = 0;
};
