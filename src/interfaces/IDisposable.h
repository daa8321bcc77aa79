/*
 * Lets an owner release an object's resources through dispose(), separately from its destruction.
 */
#pragma once

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void dispose() = 0;
};
