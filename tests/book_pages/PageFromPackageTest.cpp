// A page as the scenes package provides it: a symbol on the base ScreenCore placing a
// placeholder on the base ExternalClip (with its marker drawing) and a language clip, made
// through the class space and built by the page controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageFixture.h"
#include "events/GameEvent.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageDefinition.h"
#include "tests/support/TestDisplay.h"
#include "view/MultilanguageClip.h"
#include "view/PageClasses.h"

namespace pages {
namespace {

// A right triangle with legs of 50, closed back to its start. It is the placeholder's own child
// until the loaded asset takes its place.
rt::ChildDefinition marker() {
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Shape;
  rt::ShapePart part;
  part.fill = 0xFF00CC00;
  part.commands = {{rt::PathCommand::Kind::MoveTo, {0, 0}},
                   {rt::PathCommand::Kind::LineTo, {50, 0}},
                   {rt::PathCommand::Kind::LineTo, {50, 50}},
                   {rt::PathCommand::Kind::Close, {}}};
  c.shape.parts = {part};
  c.keys = {rt::KeyDefinition{}};
  return c;
}

// Each symbol names the base class it is made on. PackagePage comes last and places the other two
// by symbol name, under the instance names the test looks up.
std::shared_ptr<const rt::PackageDefinition> package() {
  auto p = std::make_shared<rt::PackageDefinition>();
  rt::SymbolDefinition holder{"ChmuryHolder", "ExternalClip", {}};
  holder.timeline.children = {marker()};
  p->symbols.push_back(holder);

  rt::SymbolDefinition title{"Tytul", "MultilanguageClip", {}};
  title.timeline.frameCount = 5;
  // One labelled frame per language, so the current frame tells which language is shown: "ru" is 4
  // and "ch" is 5.
  title.timeline.labels = {{"pl", 1}, {"en", 2}, {"es", 3}, {"ru", 4}, {"ch", 5}};
  p->symbols.push_back(title);

  rt::SymbolDefinition page{"PackagePage", "ScreenCore", {}};
  page.timeline.children = {test_support::placeSymbol("ex_chmury", "ChmuryHolder", 0),
                            test_support::placeSymbol("tytul", "Tytul", 1)};
  p->symbols.push_back(page);
  return p;
}

TEST_F(PageTest, PackagedPageShowsItsExtraAssetAndItsLanguage) {
  rt::ClassSpace space;
  registerPageClasses(space);
  space.addPackage(package());
  // Replaces the fixture's factory and refers to the local `space`, which is gone before TearDown
  // runs. That is why the test disposes the page itself at its end.
  ScreenController::classFactory = [&space](const std::string& name) { return space.create(name); };
  // PackagePage takes position 1, so it is built with the record whose load list names "chmury".
  GameModel::getInstance().setScreensList({"Page00", "PackagePage", "Page02"});
  LanguageModel::getInstance().setLocale("ru");

  build(1);
  ASSERT_TRUE(ready);
  auto placeholder = controller->screenContainer()->getChild<ExternalClip>("ex_chmury");
  ASSERT_TRUE(placeholder);
  ASSERT_TRUE(placeholder->child());
  EXPECT_EQ(placeholder->numChildren(), 1) << "the marker drawing is gone";
  EXPECT_EQ(placeholder->child(), controller->getExternalContent("chmury"));

  auto title = controller->screenContainer()->getChild<MultilanguageClip>("tytul");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->currentFrame(), 4);
  // The locale is changed before the event goes out, so that the clip finds the new value when it
  // reacts.
  LanguageModel::getInstance().setLocale("ch");
  GameDispatcher::getInstance().dispatchEvent(rt::Event(GameEvent::LANGUAGE_CHANGED));
  EXPECT_EQ(title->currentFrame(), 5);
  controller->dispose();
}

}  // namespace
}  // namespace pages
