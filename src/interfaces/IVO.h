#pragma once

// The marker of value records.
class IVO {
 public:
  virtual ~IVO() = default;
};
