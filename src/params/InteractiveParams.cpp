/*
 * Switches the five event names together, so that press, move and release belong to the same input
 * mode.
 */
#include "params/InteractiveParams.h"

void InteractiveParams::setTouchEnabled(bool value) {
  _touchEnabled = value;
  TAP = value ? "touchTap" : "click";
  DOWN = value ? "touchBegin" : "mouseDown";
  UP = value ? "touchEnd" : "mouseUp";
  ROLL_OUT = value ? "touchRollOut" : "rollOut";
  MOVE = value ? "touchMove" : "mouseMove";
}
