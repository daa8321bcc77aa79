/*
 * Builds small trees of named sprites, changes them, and checks parents, child order and events.
 * Listeners append to a list as they are called, so the exact order of arrival and departure is
 * compared, bubbling included. An object has a stage only while its topmost ancestor is a Stage;
 * in a loose tree stage() is null. Refused calls, changes made from inside listeners and the named
 * slots of an object are covered too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

using rt::Event;
using rt::Sprite;

std::shared_ptr<Sprite> named(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  return s;
}

// Records the tree events of a set of objects as "name:type" (plus ":t=<target>" for bubbling
// ones seen away from their target).
class TreeEvents {
 public:
  // The listeners refer to this recorder and to the object and are not taken off again, so the
  // tree must not be changed once the recorder is gone.
  void watch(rt::DisplayObject& o) {
    for (const char* type :
         {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
      o.addEventListener(type, [this, &o](Event& e) {
        std::string line = o.name() + ":" + e.type();
        auto* target = static_cast<rt::DisplayObject*>(e.target());
        // A listener on an ancestor sees the event with the child as its target, which tells
        // bubbling from a direct event.
        if (target != &o) line += ":t=" + target->name();
        if (e.type() == Event::REMOVED || e.type() == Event::REMOVED_FROM_STAGE) {
          // Departure events come while the object is still in place.
          if (target->parent() == nullptr) line += ":already-gone";
        }
        log.push_back(line);
      });
    }
  }
  std::vector<std::string> log;
};

TEST(DisplayTree, ArrivalAndDepartureEventsReachTheSubtree) {
  auto stage = std::make_shared<rt::Stage>();
  stage->setName("stage");
  auto a = named("a"), b = named("b"), c = named("c");
  b->addChild(c);
  TreeEvents ev;
  for (auto* o :
       {static_cast<rt::DisplayObject*>(stage.get()), static_cast<rt::DisplayObject*>(a.get()),
        static_cast<rt::DisplayObject*>(b.get()), static_cast<rt::DisplayObject*>(c.get())}) {
    ev.watch(*o);
  }
  stage->addChild(a);
  a->addChild(b);
  // "added" goes to the new child and bubbles up to the stage. "addedToStage" goes to each object
  // of the arriving subtree and does not bubble. So c gets only the second: its parent b has not
  // changed.
  EXPECT_EQ(ev.log, (std::vector<std::string>{"a:added", "stage:added:t=a", "a:addedToStage",
                                              "b:added", "a:added:t=b", "stage:added:t=b",
                                              "b:addedToStage", "c:addedToStage"}));
  EXPECT_EQ(c->stage(), stage.get());

  ev.log.clear();
  stage->removeChild(a.get());
  // No line ends in ":already-gone", so the parent link is cut only after the listeners have run.
  EXPECT_EQ(ev.log,
            (std::vector<std::string>{"a:removed", "stage:removed:t=a", "a:removedFromStage",
                                      "b:removedFromStage", "c:removedFromStage"}));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(c->stage(), nullptr);

  // Off the stage only "added"/"removed" happen.
  ev.log.clear();
  a->removeChild(b.get());
  a->addChild(b);
  EXPECT_EQ(ev.log,
            (std::vector<std::string>{"b:removed", "a:removed:t=b", "b:added", "a:added:t=b"}));
}

TEST(DisplayTree, ReAddingToTheOwnParentOnlyReorders) {
  auto stage = std::make_shared<rt::Stage>();
  auto p = named("p");
  stage->addChild(p);
  auto a = named("a"), b = named("b"), c = named("c");
  p->addChild(a);
  p->addChild(b);
  p->addChild(c);
  TreeEvents ev;
  ev.watch(*a);
  // Adding a again moves it to the end: a, b, c becomes b, c, a, which puts a at index 2.
  p->addChild(a);
  EXPECT_EQ(p->getChildIndex(a.get()), 2);
  p->addChildAt(a, 0);
  EXPECT_EQ(p->getChildIndex(a.get()), 0);
  p->addChildAt(a, 99);  // clamped to the last place, not an error for a child already there
  EXPECT_EQ(p->getChildIndex(a.get()), 2);
  EXPECT_TRUE(ev.log.empty());

  // Moving to another parent is a departure and an arrival.
  auto q = named("q");
  stage->addChild(q);
  // No removeChild() is needed first, as the new parent takes the child from the old one.
  q->addChild(a);
  EXPECT_EQ(ev.log, (std::vector<std::string>{"a:removed", "a:removedFromStage", "a:added",
                                              "a:addedToStage"}));
  EXPECT_EQ(p->numChildren(), 2);
  EXPECT_EQ(a->parent(), q.get());
}

TEST(DisplayTree, StageHookSeesEveryAddOnItsTree) {
  auto stage = std::make_shared<rt::Stage>();
  std::vector<std::string> seen;
  // One listener on the stage is enough because "added" bubbles. It hears of page but not of
  // inner, which came along inside it, so code that relies on this has to look through the subtree
  // itself.
  stage->addEventListener(Event::ADDED, [&](Event& e) {
    seen.push_back(static_cast<rt::DisplayObject*>(e.target())->name());
  });
  auto root = named("root");
  auto page = named("page");
  auto inner = named("inner");
  page->addChild(inner);  // off the stage: not seen
  stage->addChild(root);
  root->addChild(page);
  page->addChild(named("later"));
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "page", "later"}));
}

TEST(DisplayTree, ChildOperationsAndErrors) {
  auto p = named("p");
  auto a = named("a"), b = named("b"), c = named("c");
  p->addChild(a);
  p->addChild(b);
  p->addChildAt(c, 0);
  EXPECT_EQ(p->getChildAt(0), c);
  EXPECT_EQ(p->getChildByName("b"), b);
  EXPECT_EQ(p->getChildByName("nobody"), nullptr);
  EXPECT_EQ(p->getChild<Sprite>("a"), a);
  EXPECT_EQ(p->getChild<rt::Shape>("a"), nullptr);
  // The order goes from c, a, b to a, b, c here, then to c, b, a by the first swap and back to a,
  // b, c by the second.
  p->setChildIndex(c.get(), 2);
  EXPECT_EQ(p->getChildIndex(c.get()), 2);
  p->swapChildren(a.get(), c.get());
  EXPECT_EQ(p->getChildAt(0), c);
  p->swapChildrenAt(0, 2);
  EXPECT_EQ(p->getChildAt(0), a);
  // A container counts as containing itself, and the search goes below the direct children.
  EXPECT_TRUE(p->contains(p.get()));
  EXPECT_TRUE(p->contains(b.get()));
  auto d = named("d");
  b->addChild(d);
  EXPECT_TRUE(p->contains(d.get()));
  EXPECT_FALSE(b->contains(a.get()));

  EXPECT_THROW(p->addChild(nullptr), std::invalid_argument);
  EXPECT_THROW(p->addChild(p), std::invalid_argument);
  EXPECT_THROW(d->addChild(p), std::invalid_argument);  // an ancestor
  // With three children, 5 lies past the end and is an error for a newcomer, unlike the clamping
  // for a child already there.
  EXPECT_THROW(p->addChildAt(named("x"), 5), std::out_of_range);
  EXPECT_THROW(p->removeChild(d.get()), std::invalid_argument);  // grandchild, not a child
  EXPECT_THROW(p->removeChildAt(3), std::out_of_range);
  EXPECT_THROW(p->getChildAt(-1), std::out_of_range);

  // Still a at index 0: the refused calls above left the list unchanged.
  EXPECT_EQ(p->removeChildAt(0), a);
  p->removeChildren();
  EXPECT_EQ(p->numChildren(), 0);
  EXPECT_EQ(b->parent(), nullptr);
  p->removeChildren();  // an empty container: nothing to do, and no step outside the list
  EXPECT_EQ(p->numChildren(), 0);
}

TEST(DisplayTree, ListenersMayChangeTheTreeDuringArrivalAndDeparture) {
  auto stage = std::make_shared<rt::Stage>();
  auto a = named("a");
  auto b = named("b");
  a->addChild(b);
  // b takes itself out as soon as it arrives on the stage; a keeps going.
  b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { a->removeChild(b.get()); });
  int aArrived = 0;
  a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++aArrived; });
  stage->addChild(a);
  EXPECT_EQ(aArrived, 1);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(b->stage(), nullptr);

  // A child that moves itself elsewhere while leaving stays where it went.
  auto other = named("other");
  stage->addChild(other);
  auto c = named("c");
  a->addChild(c);
  c->addEventListener(Event::REMOVED, [&](Event&) {
    if (c->parent() == a.get()) other->addChild(c);
  });
  // REMOVED is sent before c is detached, so by the time the removal goes on the listener has
  // already moved c. The parent has to be checked again then, or c would be taken out of its new
  // place.
  a->removeChild(c.get());
  EXPECT_EQ(c->parent(), other.get());
}

TEST(DisplayTree, ParentDestroyedFirstLeavesChildrenDetached) {
  auto child = named("child");
  {
    auto p = named("p");
    // The child is still held by the test when p is destroyed at the closing brace. parent() is a
    // plain pointer, so the dying container has to clear it or it would dangle.
    p->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTree, SlotsHoldValuesAndCallbacks) {
  auto s = named("clip");
  int calls = 0;
  // The std::function type is spelled out because a slot is read back by the type it was stored
  // with, as the int and double checks below show.
  s->setSlot("onSplash", std::function<void()>([&] { ++calls; }));
  s->setSlot("onRemoved", std::function<void(rt::DisplayObject&)>([&](rt::DisplayObject& o) {
               EXPECT_EQ(o.name(), "clip");
               o.clearSlot("onRemoved");  // one-shot: clears itself while running
               // The captured counter is used after the slot has been cleared, so callSlot() has
               // to keep the callback alive until it returns.
               calls += 10;
             }));
  s->setSlot("id", 7);
  EXPECT_TRUE(s->callSlot("onSplash"));
  EXPECT_TRUE(s->callSlot("onRemoved"));
  EXPECT_FALSE(s->callSlot("onRemoved"));
  EXPECT_FALSE(s->callSlot("id"));  // not a callback
  EXPECT_FALSE(s->callSlot("missing"));
  // One call adds 1 and the other 10; the three refused calls add nothing.
  EXPECT_EQ(calls, 11);
  ASSERT_NE(s->slotAs<int>("id"), nullptr);
  EXPECT_EQ(*s->slotAs<int>("id"), 7);
  EXPECT_EQ(s->slotAs<double>("id"), nullptr);
  EXPECT_FALSE(s->hasSlot("onRemoved"));
}

}  // namespace
