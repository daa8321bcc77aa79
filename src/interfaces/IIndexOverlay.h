#pragma once

// What the state machine asks of the page index overlay. The overlay reports on the hub
// ("indexVisible", "newIndexSelected", "showIndex", "indexHidden").
class IIndexOverlay {
 public:
  virtual ~IIndexOverlay() = default;
  // Into the view's root just below the navigation bar, and out again.
  virtual void attach() = 0;
  virtual void detach() = 0;
  // With the model and the hub; before every show().
  virtual void init() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void dispose() = 0;
  // The page the reader chose.
  virtual int newIndexID() const = 0;
};
