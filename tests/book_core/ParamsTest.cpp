/*
 * Checks the small global parameter holders: story values kept by name, interaction event names,
 * asset folders and the shared asset context. All of this is static state that outlives a test, so
 * the tests that change the folder prefix or the context put them back themselves.
 */
#include <gtest/gtest.h>

#include "params/ExternalLinks.h"
#include "params/FPSParams.h"
#include "params/GameParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/ScreenState.h"
#include "tests/support/BookGlobals.h"

namespace {

TEST(GameStates, StoryValues) {
  test_support::BookGlobals globals;
  EXPECT_FALSE(GameStates::getGlobalState(GameStates::GLOBAL_STATE_KLUCZ).has_value());
  // The integer reader gives 0 for a name that was never set, so only getGlobalState can tell that
  // from a stored 0. Text reads as 0 too, and 2.0 reads as 2.
  EXPECT_EQ(GameStates::getGlobalStateInt("klucz"), 0);
  GameStates::setGlobalState("klucz", 1);
  GameStates::setGlobalState("other", 2.0);
  GameStates::setGlobalState("klucz", 2);
  EXPECT_EQ(GameStates::getGlobalStateInt("klucz"), 2);
  EXPECT_EQ(GameStates::getGlobalStateInt("other"), 2);
  GameStates::setGlobalState("text", std::string("x"));
  EXPECT_EQ(GameStates::getGlobalStateInt("text"), 0);
  GameStates::reset();
  EXPECT_EQ(GameStates::getGlobalStateInt("klucz"), 0);
}

// The names are variables rewritten by the switch, so a copy taken before it would still hold the
// old name. The test ends with the mouse names in force.
TEST(InteractiveParams, TouchSwitchesAllFiveNames) {
  InteractiveParams::setTouchEnabled(true);
  EXPECT_EQ(InteractiveParams::TAP, "touchTap");
  EXPECT_EQ(InteractiveParams::DOWN, "touchBegin");
  EXPECT_EQ(InteractiveParams::UP, "touchEnd");
  EXPECT_EQ(InteractiveParams::ROLL_OUT, "touchRollOut");
  EXPECT_EQ(InteractiveParams::MOVE, "touchMove");
  InteractiveParams::setTouchEnabled(false);
  EXPECT_EQ(InteractiveParams::TAP, "click");
  EXPECT_EQ(InteractiveParams::DOWN, "mouseDown");
  EXPECT_EQ(InteractiveParams::UP, "mouseUp");
  EXPECT_EQ(InteractiveParams::ROLL_OUT, "rollOut");
  EXPECT_EQ(InteractiveParams::MOVE, "mouseMove");
}

TEST(Params, DefaultsAndFolders) {
  EXPECT_EQ(FPSParams::min, -1);
  EXPECT_EQ(FPSParams::max, -1);
  EXPECT_EQ(ExternalLinks::SOUNDS_URL(), "assets/sound/");
  EXPECT_EQ(ExternalLinks::EXTERNAL_URL(), "assets/external/");
  ExternalLinks::SOUNDS_URL_PREFIX = "/data/";
  // The prefix is applied when the folder is asked for: "/data/" and "assets/sound/" are joined on
  // each call.
  EXPECT_EQ(ExternalLinks::SOUNDS_URL(), "/data/assets/sound/");
  ExternalLinks::SOUNDS_URL_PREFIX.clear();
  // Both states hold the same text, so a comparison cannot tell READY from INIT.
  EXPECT_STREQ(ScreenState::READY, ScreenState::INIT);
  EXPECT_STREQ(ScreenState::NULL_STATE, "ScreenState.NULL");
}

}  // namespace

namespace {

TEST(GameParams, ContextBecomesTheQueuesDefault) {
  EXPECT_EQ(GameParams::model, nullptr);
  GameParams::initContext();
  ASSERT_NE(GameParams::context, nullptr);
  EXPECT_EQ(rt::AssetContext::defaultContext(), GameParams::context);
  // Drops the default as well as the reference in GameParams, so that later tests start with
  // neither.
  rt::AssetContext::setDefaultContext(nullptr);
  GameParams::context.reset();
}

}  // namespace
