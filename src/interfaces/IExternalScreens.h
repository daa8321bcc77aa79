#pragma once

// What the state machine asks of the external-screen controller (credits, showcase). It reports
// "exVisible" and "exHidden" on the hub.
class IExternalScreens {
 public:
  virtual ~IExternalScreens() = default;
  // Its container into the view's root just above the stars-bar container.
  virtual void attach() = 0;
  // False when there is nothing to show (the controller has said why); no event follows.
  virtual bool show(int screenID) = 0;
  virtual void hide() = 0;
  virtual void freeze() = 0;
  virtual void restore() = 0;
  virtual void dispose() = 0;
};
