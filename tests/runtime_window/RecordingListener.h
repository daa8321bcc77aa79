/*
 * Turns what a window reports into plain text, so that a test can compare a whole run of events
 * with one string. Buttons, touches, keys and life-cycle calls append newline-ended lines to a
 * shared log in the order they arrive, with small private helpers doing the formatting. Pointer
 * movement stays out of that log: it raises a count and overwrites the last position, so the
 * expected text does not depend on how many moves arrive.
 */
#pragma once

#include <cstdio>
#include <string>

#include "runtime/window/WindowListener.h"

// Writes every report of a window as a line, coordinates rounded to whole design units.
class RecordingListener : public rt::WindowListener {
 public:
  std::string text;

  void mouseDown(double x, double y) override { line("mouseDown", x, y); }
  void mouseUp(double x, double y) override { line("mouseUp", x, y); }
  void mouseMove(double x, double y) override { moves++, lastMove = at(x, y); }
  void mouseLeave() override { text += "mouseLeave\n"; }
  void touchBegin(int id, double x, double y, bool primary) override {
    touch("touchBegin", id, x, y, primary);
  }
  void touchMove(int id, double x, double y, bool primary) override {
    touch("touchMove", id, x, y, primary);
  }
  void touchEnd(int id, double x, double y, bool primary) override {
    touch("touchEnd", id, x, y, primary);
  }
  void keyDown(uint32_t code, uint32_t ch) override { key("keyDown", code, ch); }
  void keyUp(uint32_t code, uint32_t ch) override { key("keyUp", code, ch); }
  void deactivated() override { text += "deactivate\n"; }
  void activated() override { text += "activate\n"; }
  void suspended() override { text += "suspend\n"; }
  void resized(int w, int h) override {
    text += "resize " + std::to_string(w) + "x" + std::to_string(h) + "\n";
  }
  void quitRequested() override { text += "quit\n"; }

  int moves = 0;
  // Empty until the first move. Clearing text resets neither this nor moves.
  std::string lastMove;

  static std::string at(double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f,%.0f", x, y);
    return buf;
  }

 private:
  void line(const char* what, double x, double y) {
    text += std::string(what) + " " + at(x, y) + "\n";
  }
  // The suffix is written for the primary touch only, so an expected line without it, such as
  // "touchBegin 2 288,768", also checks that the touch was not primary.
  void touch(const char* what, int id, double x, double y, bool primary) {
    text += std::string(what) + " " + std::to_string(id) + " " + at(x, y) +
            (primary ? " primary" : "") + "\n";
  }
  void key(const char* what, uint32_t code, uint32_t ch) {
    text += std::string(what) + " " + std::to_string(code) + " " + std::to_string(ch) + "\n";
  }
};
