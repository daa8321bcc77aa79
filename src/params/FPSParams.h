#pragma once

// The frame-rate bounds: min while a page is built, max while a page or cut-scene runs.
// Both -1 until the configuration is parsed.
class FPSParams {
 public:
  static inline int min = -1;
  static inline int max = -1;
};
