#pragma once

// Clips from timelines written in code, a headless stage, and a stand-in sound system on the hub
// that records every request and answers with a variant chosen by the test.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/GameButtonEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/headless/HeadlessDriver.h"
#include "tests/support/BookGlobals.h"
#include "view/MultiFPSMovieClip.h"
#include "view/buttons/CoreButton.h"

namespace buttons_test {

using Trace = std::vector<std::string>;

// A timeline written in code.
class TimelineBuilder {
 public:
  explicit TimelineBuilder(int frames) : _t(std::make_shared<rt::Timeline>()) {
    _t->totalFrames = frames;
  }
  TimelineBuilder& label(const std::string& name, int frame) {
    _t->labels.push_back({name, frame});
    return *this;
  }
  // Adds to the frame's script (scripts of one frame run in the order added).
  TimelineBuilder& script(int frame, std::function<void(rt::MovieClip&)> fn) {
    rt::FrameScript previous = _t->scripts[frame];
    _t->scripts[frame] = [previous, fn](rt::MovieClip& c) {
      if (previous) previous(c);
      fn(c);
    };
    return *this;
  }
  TimelineBuilder& stopAt(int frame) {
    return script(frame, [](rt::MovieClip& c) { c.stop(); });
  }
  TimelineBuilder& repeatAt(int frame) {
    return script(frame, [](rt::MovieClip& c) { dynamic_cast<MultiFPSMovieClip&>(c).repeat(); });
  }
  // A filled rectangle placed on frames first..last under the name.
  TimelineBuilder& rect(const std::string& name, int first, int last, double x, double y, double w,
                        double h) {
    rt::ChildPlacement p;
    p.name = name;
    p.firstFrame = first;
    p.lastFrame = last;
    p.depth = static_cast<int>(_t->children.size());
    p.factory = [x, y, w, h]() {
      auto s = std::make_shared<rt::Shape>();
      s->graphics().beginFill(0xff8800);
      s->graphics().drawRect(x, y, w, h);
      s->graphics().endFill();
      return s;
    };
    _t->children.push_back(std::move(p));
    return *this;
  }
  std::shared_ptr<const rt::Timeline> build() const { return _t; }

 private:
  std::shared_ptr<rt::Timeline> _t;
};

class ButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 45;
    driver = std::make_unique<rt::HeadlessDriver>();
    hub().addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("play " + s.name + "@" + s.group);
      auto it = answers.find(s.name);
      s.receivedSoundID = it == answers.end() ? 0 : it->second;
    });
    hub().addEventListener(GameSoundEvent::STOP_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("stop " + s.name + "@" + s.group);
    });
  }
  void TearDown() override { driver.reset(); }

  static GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  rt::Stage& stage() { return driver->stage(); }
  void frames(int n) { driver->frames(n); }
  // Empties a container one child at a time (the runtime's removeChildren() trips over an empty
  // child list).
  static void clear(rt::DisplayObjectContainer& c) {
    while (c.numChildren() > 0) c.removeChildAt(c.numChildren() - 1);
  }
  void setLocale(const char* locale) { LanguageModel::getInstance().setLocale(locale); }

  // Records the button events that reach the stage, as "event <id>".
  void traceButtonEvents() {
    stage().addEventListener(GameButtonEvent::BUTTON_CLICKED, [this](rt::Event& e) {
      trace.push_back("event " + static_cast<GameButtonEvent&>(e).id);
    });
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  Trace trace;
  // Sound name -> the variant the stand-in sound system answers (0 when not listed).
  std::map<std::string, int> answers;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace buttons_test
