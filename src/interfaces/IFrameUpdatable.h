#pragma once

// A per-frame listener of FrameTicker.
class IFrameUpdatable {
 public:
  virtual ~IFrameUpdatable() = default;
  virtual void frameUpdate() = 0;
};
