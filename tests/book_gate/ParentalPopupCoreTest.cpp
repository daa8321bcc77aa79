// The gate on its own: the task and its answers, and what each press does.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GateFixture.h"

namespace gate_test {
namespace {

class ParentalPopupCoreTest : public GateFixture {
 protected:
  std::shared_ptr<CountingGate> shownGate() {
    auto g = std::make_shared<CountingGate>(gateTimeline());
    g->init([this] { trace.push_back("good"); }, [this] { trace.push_back("fail"); },
            [this] { trace.push_back("close"); });
    driver->stage().addChild(g);
    driver->frame();
    return g;
  }
  static std::string text(const ParentalPopupCore& g, const std::string& name) {
    return g.getChild<rt::TextField>(name)->text();
  }
  static std::vector<int> answers(const ParentalPopupCore& g) {
    std::vector<int> out;
    for (int i = 1; i <= 6; ++i)
      out.push_back(std::stoi(text(g, "a" + std::to_string(i) + "_txt")));
    return out;
  }
  std::vector<std::string> trace;
};

TEST_F(ParentalPopupCoreTest, TaskAndAnswersComeFromTheRandomNumbersAndTheShuffledList) {
  // a = int(1 + 3.5) = 4, b = int(1 + 6.2) = 7, slot = int(2 + 0.99 * 5) = 6; then every draw is
  // 0, so the shuffle keeps 1 .. 20 in order and the sum 11 is taken out of it.
  scriptRandom({0.35, 0.62, 0.99});
  auto g = shownGate();
  EXPECT_EQ(text(*g, "task_txt"), "4 + 7 = ? ");
  EXPECT_EQ(g->sum(), 11);
  EXPECT_EQ(g->answerSlot(), 6);
  EXPECT_EQ(answers(*g), (std::vector<int>{1, 2, 3, 4, 5, 11}));

  scriptRandom({0.0, 0.95, 0.3});
  g->init({}, {}, {});
  EXPECT_EQ(text(*g, "task_txt"), "1 + 10 = ? ");
  EXPECT_EQ(g->answerSlot(), 3);
  // A sum of 10 or less draws its wrong answers from 1 .. 10: here 10 itself is taken out.
  scriptRandom({0.45, 0.45, 0.0});
  g->init({}, {}, {});
  EXPECT_EQ(g->sum(), 10);
  EXPECT_EQ(g->answerSlot(), 2);
  EXPECT_EQ(answers(*g), (std::vector<int>{1, 10, 3, 4, 5, 6}));
}

TEST_F(ParentalPopupCoreTest, EveryTaskHasOneRightAnswerOffTheFirstButton) {
  rt::seedRandom(7);
  std::set<int> sums;
  std::set<int> slots;
  auto g = std::make_shared<CountingGate>(gateTimeline());
  for (int round = 0; round < 2000; ++round) {
    g->init({}, {}, {});
    const int sum = g->sum();
    sums.insert(sum);
    slots.insert(g->answerSlot());
    const std::vector<int> shown = answers(*g);
    ASSERT_EQ(shown[g->answerSlot() - 1], sum);
    const int top = sum > 10 ? 20 : 10;
    std::set<int> distinct(shown.begin(), shown.end());
    ASSERT_EQ(distinct.size(), 6u) << "round " << round;
    for (int v : shown) {
      ASSERT_GE(v, 1);
      ASSERT_LE(v, top) << "sum " << sum;
    }
  }
  EXPECT_EQ(sums.size(), 19u);  // 2 .. 20
  EXPECT_EQ(*sums.begin(), 2);
  EXPECT_EQ(*sums.rbegin(), 20);
  EXPECT_EQ(slots, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(ParentalPopupCoreTest, AnAnswerRunsItsFunctionOnceAndTheButtonsTakeNoMorePresses) {
  struct Case {
    bool right;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{true, {"good"}}, Case{false, {"fail"}}}) {
    trace.clear();
    auto g = shownGate();
    tapChild(*g, c.right ? rightButton(*g) : wrongButton(*g));
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(g->disposals, 0);  // it let go of its buttons itself; the owner disposes it
    tapChild(*g, rightButton(*g));
    tapChild(*g, "close_btn");
    EXPECT_EQ(trace, c.expected);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_TRUE(g->getChild<CoreTapButton>("a" + std::to_string(i) + "_btn")->destroyed());
    }
    EXPECT_FALSE(g->getChild<CoreTapButton>("close_btn")->destroyed());
    driver->stage().removeChild(g);
  }
}

TEST_F(ParentalPopupCoreTest, AfterCloseNoAnswerCounts) {
  auto g = shownGate();
  tapChild(*g, "close_btn");
  tapChild(*g, "close_btn");
  tapChild(*g, rightButton(*g));
  tapChild(*g, wrongButton(*g));
  EXPECT_EQ(trace, (std::vector<std::string>{"close"}));
  EXPECT_EQ(g->disposals, 0);  // the caller removes and disposes it
}

TEST_F(ParentalPopupCoreTest, TextsTakeNoPointerAndButtonsCarryTheirNumbers) {
  auto g = shownGate();
  EXPECT_FALSE(g->getChild<rt::TextField>("task_txt")->mouseEnabled());
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_FALSE(g->getChild<rt::TextField>("a" + n + "_txt")->mouseEnabled());
    EXPECT_EQ(g->getChild<CoreTapButton>("a" + n + "_btn")->id, i);
  }
  // A press on an answer's text is a press on its button.
  const std::string slot = std::to_string(g->answerSlot());
  tapChild(*g, "a" + slot + "_txt");
  EXPECT_EQ(trace, (std::vector<std::string>{"good"}));
}

TEST_F(ParentalPopupCoreTest, DisposeForgetsTheFunctionsEvenWithoutAPress) {
  auto g = shownGate();
  g->dispose();
  g->dispose();
  tapChild(*g, "close_btn");
  tapChild(*g, rightButton(*g));
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace gate_test
