/*
 * Lets a caller start, freeze and restore an object without knowing its class.
 */
#pragma once

// Pausable page-like objects.
class IFreezable {
 public:
  virtual ~IFreezable() = default;
  virtual void start() = 0;
  virtual void freeze() = 0;
  virtual void restore() = 0;
};
