/*
 * Pins down the dispatcher's contract for listener order, identity, routing, stopping, changes
 * made in mid-dispatch and lifetimes. Most tests follow one path: register listeners that append
 * to a log or bump a counter, dispatch, then compare the result with an exact value, so that an
 * extra, missing or reordered call fails. Node supplies a parent chain through eventParent(),
 * which the dispatcher follows for capture and bubble. Logs and counters are locals or fixture
 * members captured by reference, so they have to outlive the dispatches that write to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"

namespace {

using rt::Event;
using rt::EventDispatcher;
using rt::EventPhase;

// A dispatcher with a parent, enough to route capture and bubble without the display tree.
class Node : public EventDispatcher {
 public:
  explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), up(parent) {}
  EventDispatcher* eventParent() const override { return up; }
  std::string name;
  // Not owned: a parent must outlive its children. Null makes this node the top of the route.
  Node* up;
};

// The text goes into the compared logs. Phases outside the three routed ones print as "none", so a
// listener called in a wrong phase shows up as a mismatch.
std::string phaseName(EventPhase p) {
  switch (p) {
    case EventPhase::Capturing:
      return "capture";
    case EventPhase::AtTarget:
      return "target";
    case EventPhase::Bubbling:
      return "bubble";
    default:
      return "none";
  }
}

// The prefix tells which method ran, which the type alone could not: onEvent and onOther are
// registered for the same type.
struct Recorder {
  std::vector<std::string> log;
  void onEvent(Event& e) { log.push_back("member:" + e.type()); }
  void onOther(Event& e) { log.push_back("other:" + e.type()); }
  // The parameter type matters here: registering this method asks for mouse events, whatever type
  // string they carry. The coordinate is cut to an int so the entry reads "mouse:42".
  void onMouse(rt::MouseEvent& e) { log.push_back("mouse:" + std::to_string(int(e.stageX))); }
};

// The counter lives outside the object, so a test can still read it once the object is gone. The
// enable_shared_from_this base gives a way from a raw pointer back to the shared owner, for the
// test that registers owner.get().
struct Owned : std::enable_shared_from_this<Owned> {
  int* calls;
  explicit Owned(int* c) : calls(c) {}
  void handle(Event&) { ++*calls; }
};

TEST(EventDispatcher, PriorityHigherFirstTiesInRegistrationOrder) {
  EventDispatcher d;
  std::vector<std::string> log;
  auto add = [&](const std::string& tag, int prio) {
    // The tag is copied into the listener because the string built for the call to add is gone by
    // the time of the dispatch.
    d.addEventListener(
        "x", [&log, tag](Event&) { log.push_back(tag); }, false, prio);
  };
  add("a0", 0);
  add("b5", 5);
  add("c0", 0);
  add("d-1", -1);
  add("e5", 5);
  add("f100", 100);
  // Priorities run 100, 5, 5, 0, 0, -1. Within the equal ones b5 was added before e5 and a0 before
  // c0, and that order must survive the sorting.
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"f100", "b5", "e5", "a0", "c0", "d-1"}));
}

// A registration is identified by type, object, method and capture flag. Priority is not part of
// it, so repeating a registration with another priority adds nothing.
TEST(EventDispatcher, SameListenerRegistersOnceAndRemovesByIdentity) {
  EventDispatcher d;
  Recorder r;
  d.addEventListener("x", &r, &Recorder::onEvent);
  d.addEventListener("x", &r, &Recorder::onEvent, false, 10);  // already there: ignored
  d.addEventListener("x", &r, &Recorder::onOther);             // another method: another listener
  d.addEventListener("x", &r, &Recorder::onEvent, true);       // capture is another registration
  // The dispatcher has no parent, so it is the target itself. The capture registration of onEvent
  // stays silent there, which is why "member:x" appears once.
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(r.log, (std::vector<std::string>{"member:x", "other:x"}));

  r.log.clear();
  d.removeEventListener("x", &r, &Recorder::onEvent);
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(r.log, (std::vector<std::string>{"other:x"}));
  EXPECT_TRUE(d.hasEventListener("x"));
  d.removeEventListener("x", &r, &Recorder::onOther);
  // Capture registrations need the flag on removal too. The removal of onEvent above left this one
  // in place.
  d.removeEventListener("x", &r, &Recorder::onEvent, true);
  EXPECT_FALSE(d.hasEventListener("x"));

  // Explicit keys and returned keys.
  int n = 0;
  // A key is an address plus a name. The address of n serves purely as identity here.
  rt::ListenerKey key{&n, "count"};
  d.addEventListener("y", key, [&n](Event&) { ++n; });
  // Same key, so the first function stays. The total is then 1 + 10 = 11; had this one replaced
  // it, the total would be 110.
  d.addEventListener("y", key, [&n](Event&) { n += 100; });
  // Lambdas cannot be compared with each other, so the returned key is the way to remove this one
  // later.
  auto fresh = d.addEventListener("y", [&n](Event&) { n += 10; });
  d.dispatchEvent(Event("y"));
  EXPECT_EQ(n, 11);
  d.removeEventListener("y", key);
  d.removeEventListener("y", fresh);
  EXPECT_FALSE(d.hasEventListener("y"));
}

// A matching type string is not enough: the plain Event named "mouseDown" passes the onMouse
// listener by, and the real MouseEvent reaches it with stageX 42.
TEST(EventDispatcher, PayloadListenersSkipOtherKinds) {
  EventDispatcher d;
  Recorder r;
  d.addEventListener("mouseDown", &r, &Recorder::onMouse);
  d.dispatchEvent(Event("mouseDown"));
  d.dispatchEvent(rt::MouseEvent("mouseDown", true, false, 42, 7));
  EXPECT_EQ(r.log, (std::vector<std::string>{"mouse:42"}));
}

// Root <- mid <- leaf: the full route with capture, target and bubble.
class RouteTest : public ::testing::Test {
 protected:
  // Declaration order matters: each node takes the address of the one before it, and destruction
  // in reverse order removes children before their parents.
  Node root{"root"};
  Node mid{"mid", &root};
  Node leaf{"leaf", &mid};
  std::vector<std::string> log;

  // Entries read name, tag, phase and target, such as "mid2:bubble:leaf". The listener also checks
  // currentTarget, which must follow the route while target stays the same. The cast to Node holds
  // because these tests dispatch on Node objects.
  void listen(Node& n, bool capture, const std::string& tag = "") {
    n.addEventListener(
        "ev",
        [this, &n, tag](Event& e) {
          log.push_back(n.name + tag + ":" + phaseName(e.eventPhase()) + ":" +
                        static_cast<Node*>(e.target())->name);
          EXPECT_EQ(e.currentTarget(), &n);
        },
        capture);
  }
  void listenAll() {
    // Registration goes from root to leaf with both flags on each node, so the bubble order, leaf
    // to root, cannot come from the order of registration.
    for (Node* n : {&root, &mid, &leaf}) {
      listen(*n, true);
      listen(*n, false);
    }
  }
};

TEST_F(RouteTest, CaptureTargetBubbleOrder) {
  listenAll();
  // Six listeners but five entries: the capture listener on leaf does not run, since leaf is the
  // target and not an ancestor.
  leaf.dispatchEvent(Event("ev", true));
  EXPECT_EQ(log,
            (std::vector<std::string>{"root:capture:leaf", "mid:capture:leaf", "leaf:target:leaf",
                                      "mid:bubble:leaf", "root:bubble:leaf"}));
  log.clear();
  leaf.dispatchEvent(Event("ev", false));  // no bubble phase, capture still runs
  EXPECT_EQ(
      log, (std::vector<std::string>{"root:capture:leaf", "mid:capture:leaf", "leaf:target:leaf"}));
}

TEST_F(RouteTest, StopPropagationFinishesTheCurrentObjectOnly) {
  listen(leaf, false, "1");
  // Registered before "mid2", so the stop is already set when "mid2" gets its turn. It still runs
  // because it sits on the same object, while root gets nothing.
  mid.addEventListener("ev", [](Event& e) { e.stopPropagation(); });
  listen(mid, false, "2");
  listen(root, false);
  leaf.dispatchEvent(Event("ev", true));
  EXPECT_EQ(log, (std::vector<std::string>{"leaf1:target:leaf", "mid2:bubble:leaf"}));
}

TEST_F(RouteTest, StopImmediatePropagationEndsAtOnce) {
  // Priority 1 puts this ahead of the logging listener on the same node, which must then be
  // skipped as well.
  leaf.addEventListener(
      "ev", [](Event& e) { e.stopImmediatePropagation(); }, false, 1);
  listen(leaf, false);
  listen(mid, false);
  // A named event, so its state can be read after the dispatch: the phase goes back to None, while
  // the target and the stop flag remain.
  Event e("ev", true);
  leaf.dispatchEvent(e);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(e.isImmediatePropagationStopped());
  EXPECT_EQ(e.eventPhase(), EventPhase::None);
  EXPECT_EQ(e.target(), &leaf);

  // A stop in the capture phase keeps the event from the target.
  log.clear();
  root.addEventListener(
      "ev2", [](Event& e2) { e2.stopPropagation(); }, true);
  leaf.addEventListener("ev2", [this](Event&) { log.push_back("leaf"); });
  leaf.dispatchEvent(Event("ev2", true));
  EXPECT_TRUE(log.empty());
}

TEST_F(RouteTest, ReusedEventStartsFresh) {
  listen(leaf, false);
  Event e("ev", true);
  // A stop set before the dispatch must not carry into it, nor may anything left by the first
  // dispatch block the second: leaf logs both times.
  e.stopPropagation();
  leaf.dispatchEvent(e);
  leaf.dispatchEvent(e);
  EXPECT_EQ(log.size(), 2u);
}

TEST(EventDispatcher, ChangesDuringDispatchApplyFromTheNextDispatch) {
  EventDispatcher d;
  std::vector<std::string> log;
  // Captured by reference and filled in below, since the listener that removes by this key has to
  // be registered before the key exists.
  rt::ListenerKey second;
  d.addEventListener("x", [&](Event&) {
    log.push_back("first");
    d.removeEventListener("x", second);  // removed before its turn: not called
    d.addEventListener("x", [&](Event&) { log.push_back("added"); });
  });
  second = d.addEventListener("x", [&](Event&) { log.push_back("second"); });
  d.addEventListener("x", [&](Event&) { log.push_back("third"); });
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  // "first" runs again and adds one more "added" listener, which waits for a third dispatch. That
  // is why "added" appears once here.
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventDispatcher, ListenerRemovingItselfAndAllOthers) {
  EventDispatcher d;
  int calls = 0;
  rt::ListenerKey self;
  self = d.addEventListener("x", [&](Event&) {
    ++calls;
    // Drops the running listener's own registration along with the one still waiting. If the
    // waiting one ran, calls would be 101, and the second dispatch must find nobody.
    d.removeAllEventListeners();
  });
  d.addEventListener("x", [&](Event&) { calls += 100; });
  d.dispatchEvent(Event("x"));
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(calls, 1);
}

// One event object is sent out again from inside its own listener. The inner dispatch has its own
// target, phase and stop flag, and the outer values must be back afterwards; otherwise the stop
// set on other would keep the event from root.
TEST(EventDispatcher, NestedDispatchFinishesFirstAndRestoresTheOuterRouting) {
  Node root("root");
  Node leaf("leaf", &root);
  Node other("other");
  std::vector<std::string> log;
  Event e("ev", true);
  leaf.addEventListener("ev", [&](Event& ev) {
    log.push_back("leaf");
    if (ev.target() == &leaf) {
      other.dispatchEvent(ev);  // the same object, dispatched again elsewhere
      EXPECT_EQ(ev.target(), &leaf);
      EXPECT_EQ(ev.eventPhase(), EventPhase::AtTarget);
      log.push_back("leaf-after");
    }
  });
  other.addEventListener("ev", [&](Event& ev) {
    log.push_back("other");
    ev.stopPropagation();  // stops the inner dispatch only
    leaf.dispatchEvent(Event("inner"));
  });
  leaf.addEventListener("inner", [&](Event&) { log.push_back("inner"); });
  root.addEventListener("ev", [&](Event&) { log.push_back("root"); });
  leaf.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf", "other", "inner", "leaf-after", "root"}));
}

TEST(EventDispatcher, WeakOwnerNeitherKeptAliveNorCalledAfterItIsGone) {
  EventDispatcher d;
  int calls = 0;
  auto owner = std::make_shared<Owned>(&calls);
  std::weak_ptr<Owned> watch = owner;
  d.addEventListener("x", owner, &Owned::handle);
  // The pointer in the key is identity alone. Passing owner as the last argument is what ties this
  // registration to the object's lifetime.
  d.addEventListener(
      "y", rt::ListenerKey{owner.get(), "y"}, [&calls](Event&) { calls += 10; }, false, 0, owner);
  d.dispatchEvent(Event("x"));
  d.dispatchEvent(Event("y"));
  EXPECT_EQ(calls, 11);
  owner.reset();
  EXPECT_TRUE(watch.expired());  // the registrations did not keep it
  // Nothing was removed by hand: registrations of a dead owner no longer count as listeners.
  EXPECT_FALSE(d.hasEventListener("x"));
  EXPECT_FALSE(d.hasEventListener("y"));
  d.dispatchEvent(Event("x"));
  d.dispatchEvent(Event("y"));
  EXPECT_EQ(calls, 11);
}

TEST(EventDispatcher, OwnerDroppedByAnEarlierListenerIsSkipped) {
  EventDispatcher d;
  int calls = 0;
  auto owner = std::make_shared<Owned>(&calls);
  d.addEventListener(
      "x", [&owner](Event&) { owner.reset(); }, false, 1);
  // Registered by raw pointer, yet the dispatcher must notice that the owner is gone. The listener
  // above has priority 1 and drops it earlier in the same dispatch.
  d.addEventListener("x", owner.get(), &Owned::handle);
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(calls, 0);
}

TEST(EventDispatcher, TargetKeptAliveWhileItsListenersRun) {
  auto d = std::make_shared<EventDispatcher>();
  std::weak_ptr<EventDispatcher> watch = d;
  bool reached = false;
  d->addEventListener(
      "x", [&d](Event&) { d.reset(); }, false, 1);
  d->addEventListener("x", [&reached, &watch](Event&) { reached = !watch.expired(); });
  // A raw pointer adds no owner, so d holds the sole reference when the first listener resets it.
  // The object must live until the dispatch ends, then go.
  auto* raw = d.get();
  raw->dispatchEvent(Event("x"));
  EXPECT_TRUE(reached);
  EXPECT_TRUE(watch.expired());
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
  EventDispatcher d;
  d.addEventListener("x", [](Event& e) { e.preventDefault(); });
  // The result is false when the default was prevented. The third argument makes the event
  // cancelable; without it preventDefault has no effect.
  EXPECT_TRUE(d.dispatchEvent(Event("x", false, false)));
  EXPECT_FALSE(d.dispatchEvent(Event("x", false, true)));
}

TEST(EventDispatcher, WillTriggerLooksUpTheRoute) {
  Node root("root");
  Node leaf("leaf", &root);
  EXPECT_FALSE(leaf.willTrigger("ev"));
  // A capture listener on an ancestor counts for willTrigger, while hasEventListener looks at the
  // object alone.
  root.addEventListener(
      "ev", [](Event&) {}, true);
  EXPECT_TRUE(leaf.willTrigger("ev"));
  EXPECT_FALSE(leaf.hasEventListener("ev"));
}

TEST(EventDispatcher, RemoveListenersOfAnOwner) {
  EventDispatcher d;
  Recorder r;
  d.addEventListener("a", &r, &Recorder::onEvent);
  d.addEventListener("b", &r, &Recorder::onOther);
  // Clears both registrations of r, though they differ in type and in method.
  d.removeListenersOf(&r);
  EXPECT_FALSE(d.hasEventListener("a"));
  EXPECT_FALSE(d.hasEventListener("b"));
}

}  // namespace
