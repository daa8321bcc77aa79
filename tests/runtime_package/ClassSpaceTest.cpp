/*
 * Exercises ClassSpace from package to living display objects. Definitions come from scene text or
 * are built by hand, in most tests pass through the package bytes, are added to a space and are
 * then created by name. What scripts, hooks and constructors do is appended to the shared trace,
 * which tests compare and clear between stages. Application classes and hooks have to be
 * registered before a package that extends those classes is added, since an unknown base refuses
 * the package. HeadlessDriver advances the frames for clips on its stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestPackages.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"

namespace {

// Global because hooks, factories and constructors write to it without access to the fixture. The
// fixture clears it before each test.
std::vector<std::string> trace;

// Stands in for the application's button bases: its own stop() must be the one a script runs.
class TestButton : public rt::MovieClip {
 public:
  // A null timeline is replaced by an empty one, so the class can also be created by its own name,
  // without a symbol. It then has one frame.
  TestButton(std::string kind, std::shared_ptr<const rt::Timeline> tl)
      : rt::MovieClip(tl ? tl : std::make_shared<rt::Timeline>()), _kind(std::move(kind)) {}
  void stop() override {
    // Written before the base call, so the entry names the frame on which the script asked for the
    // stop.
    trace.push_back(_kind + ".stop@" + std::to_string(currentFrame()));
    rt::MovieClip::stop();
  }

 private:
  std::string _kind;
};

// The kind is copied into the factory and ends up in the trace, which shows which registered class
// a clip was built on. The timeline is that of the symbol being built.
rt::ClassFactory button(const std::string& kind) {
  return [kind](std::shared_ptr<const rt::Timeline> tl) -> std::shared_ptr<rt::DisplayObject> {
    return std::make_shared<TestButton>(kind, std::move(tl));
  };
}

void registerApplication(rt::ClassSpace& space) {
  for (const char* k : {"MultiFrameButton", "PlayStopButton", "TwoFrameButton", "ClickAndHold",
                        "MultilanguageClip", "S00", "Star"}) {
    space.registerClass(k, button(k));
  }
  auto& h = space.hooks();
  // Gives "s_multi@5", or "@5" for a clip without an instance name. The hooks below take copies of
  // this lambda, since they outlive this function.
  auto where = [](rt::MovieClip& c) { return c.name() + "@" + std::to_string(c.currentFrame()); };
  h.sound = [where](rt::MovieClip& c, const std::string& n, const std::string& g) {
    trace.push_back("sound " + g + "/" + n + " " + where(c));
  };
  h.halt = [where](rt::MovieClip& c, const std::string& n, const std::string& g) {
    trace.push_back("halt " + g + "/" + n + " " + where(c));
  };
  h.repeat = [where](rt::MovieClip& c) {
    trace.push_back("repeat " + where(c));
    // The jump is up to the hook. Frame 1 of the clip then runs its own script, which is why
    // "repeat s_once@6" is followed by "PlayStopButton.stop@1".
    c.gotoAndStop(1);
  };
  h.reset = [where](rt::MovieClip& c) { trace.push_back("reset " + where(c)); };
  h.sounds = [where](rt::MovieClip& c, const std::vector<std::string>& l, const std::string& g) {
    std::string s = "sounds " + g + ":";
    // The list arrives already expanded: sounds=x*2,y comes in as x, x, y and prints as "sounds
    // m00: x x y".
    for (const auto& n : l) s += " " + n;
    trace.push_back(s + " " + where(c));
  };
  h.steps = [where](rt::MovieClip& c, int n) {
    trace.push_back("steps " + std::to_string(n) + " " + where(c));
  };
}

// The package as the build makes it: compiled from sources, written, read back.
std::shared_ptr<const rt::PackageDefinition> buildPackage(const std::string& source) {
  auto pkg = assets::compileScenes({assets::parseSceneSource(source, "test.scene")});
  return std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadBytes(assets::packageBytes(pkg)));
}

// Numbers before a colon are frames. The entry rest=1,5 stops s_multi on those two frames,
// 6:stop:m00_b arrives at the halt hook on frame 6, and m01/m01_c names its own group instead of
// the page's m00. A clip without a rest, such as s_drawn, goes on looping.
const char* kPage = R"(
page GameScreen_00_i2 base=S00 group=m00 stars=2
multi   s_multi rest=1,5 frames=8 cues=2:m00_a,6:stop:m00_b do=1:reset,1:steps:2 sounds=x*2,y
oneshot s_once end=6 cues=3:m01/m01_c
toggle  s_switch sounds=m00_on,m00_off
clip    s_drawn frames=4 cues=1:m00_tick do=3:hide:body,4:show:body,4:pointerOff:all
lang    s_text pl="Dzień" en="Day" ru="День"
)";

class ClassSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
  rt::HeadlessDriver driver;
};

TEST_F(ClassSpaceTest, PackageScriptsRunThroughTheClipsOwnOperations) {
  rt::ClassSpace space;
  registerApplication(space);
  space.addPackage(buildPackage(kPage));

  auto page = space.createAs<rt::MovieClip>("GameScreen_00_i2");
  ASSERT_TRUE(page);
  EXPECT_TRUE(dynamic_cast<TestButton*>(page.get())) << "the artwork is built on its page class";
  driver.stage().addChild(page);
  driver.frame();
  // The three plan layers have no line in the source: they come with the page. The last two names
  // are the stars asked for by stars=2.
  for (const char* n :
       {"plan_tlo", "plan_srodek", "plan_przod", "s_multi", "s_once", "s_switch", "s0", "s1"}) {
    EXPECT_TRUE(page->getChildByName(n)) << n;
  }
  auto multi = page->getChild<rt::MovieClip>("s_multi");
  auto once = page->getChild<rt::MovieClip>("s_once");
  ASSERT_TRUE(multi && once);
  auto area = multi->getChild<rt::DisplayObjectContainer>("area");
  ASSERT_TRUE(area) << "the hit area is a container named area";
  EXPECT_GT(area->width(), 0);

  std::vector<std::string> first(trace.begin(), trace.end());
  // Frame 1 of every clip: the operations in the order written, the stop last.
  for (const char* line :
       {"sounds m00: x x y s_multi@1", "reset s_multi@1", "steps 2 s_multi@1",
        "MultiFrameButton.stop@1", "PlayStopButton.stop@1", "sounds m00: m00_on m00_off s_switch@1",
        "TwoFrameButton.stop@1", "sound m00/m00_tick s_drawn@1"}) {
    // A lookup and not a comparison of the whole trace, so the order between different clips does
    // not matter here.
    EXPECT_NE(std::find(first.begin(), first.end(), line), first.end()) << line;
  }
  trace.clear();

  multi->play();  // a press at rest
  once->play();
  // Both clips start on frame 1. After 1 frame s_multi sounds on 2, after 2 s_once sounds on 3,
  // after 4 s_multi stops on 5, and after 5 s_once reaches 6, repeats and stops on 1. The
  // remaining frames show that both stay at rest.
  driver.frames(8);
  std::vector<std::string> expected = {"sound m00/m00_a s_multi@2", "sound m01/m01_c s_once@3",
                                       "MultiFrameButton.stop@5", "repeat s_once@6",
                                       "PlayStopButton.stop@1"};
  std::vector<std::string> props;
  for (const auto& t : trace) {
    // The looping s_drawn sounds its frame 1 cue in every round, which would mix into the two
    // clips under test.
    if (t.find("s_drawn") == std::string::npos) props.push_back(t);
  }
  EXPECT_EQ(props, expected);
  trace.clear();
  multi->play();  // from the last rest frame through the end back to frame 1
  // Four frames lead through 6, 7 and 8 to 1; the fifth shows that the clip rests there.
  driver.frames(5);
  // One line is compared, because the halt on frame 6 comes first and the operations of frame 1
  // follow later.
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 1),
            std::vector<std::string>{"halt m00/m00_b s_multi@6"});
  EXPECT_EQ(multi->currentFrame(), 1);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "MultiFrameButton.stop@1"), trace.end());
}

TEST_F(ClassSpaceTest, ShowHidePointerOffAndTextsPerLocale) {
  rt::ClassSpace space;
  registerApplication(space);
  space.hooks().locale = [] { return std::string("ru"); };
  space.addPackage(buildPackage(kPage));
  auto drawn = space.createAs<rt::MovieClip>("s_drawn");
  driver.stage().addChild(drawn);
  // The first frame shows frame 1, so three of them end on frame 3, where body is hidden. Hiding a
  // child leaves the clip's own mouse input on.
  driver.frames(3);
  ASSERT_EQ(drawn->currentFrame(), 3);
  EXPECT_FALSE(drawn->getChildByName("body")->visible());
  EXPECT_TRUE(drawn->mouseEnabled());
  // Frame 4 runs two operations: body is shown again, and pointerOff:all turns off both the clip's
  // input and its children's.
  driver.frame();
  EXPECT_TRUE(drawn->getChildByName("body")->visible());
  EXPECT_FALSE(drawn->mouseEnabled());
  EXPECT_FALSE(drawn->mouseChildren());

  auto text = space.createAs<rt::MovieClip>("s_text");
  ASSERT_TRUE(text);
  // The frame does not follow the order of the texts in the source, where ru is the third. Scripts
  // should go by label.
  EXPECT_EQ(text->frameOfLabel("ru"), 4);
  driver.stage().addChild(text);
  text->gotoAndStop("ru");
  EXPECT_EQ(text->getChild<rt::TextField>("text")->text(), "День");
  text->gotoAndStop("es");  // no Spanish text: the English one
  EXPECT_EQ(text->getChild<rt::TextField>("text")->text(), "Day");
}

TEST_F(ClassSpaceTest, JumpsByFrameAndLabelAndAnimationRoots) {
  const char* src = R"(
symbol jumper base=MovieClip frames=6 look=none labels=end:6 cues=3:g/three,6:g/six,5:g/five
       do=2:goto:end:stop,5:goto:3:play
)";
  rt::ClassSpace space;
  registerApplication(space);
  auto pkg = buildPackage(src);
  // A copy, because the built package is const. The original keeps no root and serves for the
  // refusal at the end of the test.
  auto withRoot = std::make_shared<rt::PackageDefinition>(*pkg);
  withRoot->root = "jumper";
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(space.addAnimation(withRoot));
  ASSERT_TRUE(clip);
  driver.stage().addChild(clip);
  driver.frames(2);  // frame 1 shown, then frame 2 jumps to the label and stops there
  EXPECT_EQ(clip->currentFrame(), 6);
  EXPECT_FALSE(clip->isPlaying());
  // The clip has no instance name, hence the blank before @6. Frames 3 and 5 were jumped over, so
  // their cues stay silent.
  EXPECT_EQ(trace, std::vector<std::string>{"sound g/six @6"});
  trace.clear();
  // The scripts run inside this call, with no driver frame in between: 5 sounds and jumps, then 3
  // sounds before the call returns.
  clip->gotoAndPlay(5);  // its script sounds, then jumps back to 3 and plays on
  EXPECT_EQ(trace, (std::vector<std::string>{"sound g/five @5", "sound g/three @3"}));
  EXPECT_TRUE(clip->isPlaying());

  EXPECT_THROW(space.addAnimation(pkg), rt::PackageError) << "no root";
}

// A call operation runs whatever is stored in the named slot of the clip. The onComplete and
// onRemoved slots are emptied once they have run, onSplash is kept, and a slot that was not set is
// passed over.
TEST_F(ClassSpaceTest, CallbackSlotsAndOneShotClearing) {
  const char* src = R"(
symbol cb base=MovieClip frames=4 look=none do=1:call:onSplash,2:call:onComplete,3:call:onRemoved,4:call:onBack
)";
  rt::ClassSpace space;
  space.addPackage(buildPackage(src));
  auto clip = space.createAs<rt::MovieClip>("cb");
  int splash = 0, complete = 0;
  rt::DisplayObject* removedWith = nullptr;
  clip->setSlot("onSplash", std::function<void()>([&] { ++splash; }));
  clip->setSlot("onComplete", std::function<void()>([&] { ++complete; }));
  clip->setSlot("onRemoved", std::function<void(rt::DisplayObject&)>(
                                 [&](rt::DisplayObject& d) { removedWith = &d; }));
  driver.stage().addChild(clip);
  driver.frames(9);  // two rounds of the four frames; onBack is never set
  // Frame 1 is shown on driver frames 1, 5 and 9. Frame 2 comes up twice, yet onComplete ran once
  // because its slot was already empty the second time.
  EXPECT_EQ(splash, 3);
  EXPECT_EQ(complete, 1);
  // The onRemoved callback receives the clip whose script made the call.
  EXPECT_EQ(removedWith, clip.get());
  EXPECT_FALSE(clip->hasSlot("onComplete"));
  EXPECT_FALSE(clip->hasSlot("onRemoved"));
  EXPECT_TRUE(clip->hasSlot("onSplash"));
}

// A name belongs to whoever defined it first: an application class shadows a package symbol, and
// an earlier package shadows a later one. Shadowed symbols are left out silently, while the rest
// of the package is still added.
TEST_F(ClassSpaceTest, ApplicationClassesWinOverSymbolsOfTheSameName) {
  rt::PackageDefinition pkg;
  rt::SymbolDefinition own;
  own.name = "MultiFrameButton";  // the package's copy of an application base
  own.base = "MovieClip";
  own.timeline.frameCount = 3;
  rt::SymbolDefinition prop;
  prop.name = "s07_radio";
  prop.base = "MultiFrameButton";
  prop.timeline.frameCount = 7;
  rt::SymbolDefinition later;
  later.name = "Later";
  later.base = "MovieClip";
  later.timeline.frameCount = 2;
  pkg.symbols = {own, prop, later};
  auto shared = std::make_shared<rt::PackageDefinition>(pkg);

  rt::ClassSpace space;
  space.registerClass("MultiFrameButton", button("MultiFrameButton"));
  // The result lists the names actually added, in package order. The package's own
  // MultiFrameButton is missing from it.
  std::vector<std::string> added = space.addPackage(shared);
  EXPECT_EQ(added, (std::vector<std::string>{"s07_radio", "Later"}));
  EXPECT_TRUE(space.isRegistered("MultiFrameButton"));
  EXPECT_EQ(space.symbol("MultiFrameButton"), nullptr);
  auto base = space.createAs<TestButton>("MultiFrameButton");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->totalFrames(), 1) << "the application's class, not the package's copy";
  auto radio = space.createAs<TestButton>("s07_radio");
  ASSERT_TRUE(radio) << "a symbol is built on the application's class";
  EXPECT_EQ(radio->totalFrames(), 7);

  // A second package cannot replace what is defined; its new names are added.
  rt::PackageDefinition second;
  // Same name with 9 frames instead of 2, so the frame count below tells which definition is in
  // use.
  rt::SymbolDefinition again = later;
  again.timeline.frameCount = 9;
  rt::SymbolDefinition extra;
  extra.name = "Extra";
  // Its base is a symbol and not a registered class. The chain is followed to MovieClip, and Extra
  // keeps its own single frame rather than taking the 2 frames of Later.
  extra.base = "Later";
  second.symbols = {again, extra};
  EXPECT_EQ(space.addPackage(std::make_shared<rt::PackageDefinition>(second)),
            std::vector<std::string>{"Extra"});
  EXPECT_EQ(space.createAs<rt::MovieClip>("Later")->totalFrames(), 2);
  auto e = space.createAs<rt::MovieClip>("Extra");
  ASSERT_TRUE(e) << "a symbol extending a symbol is built on the registered class at the end";
  EXPECT_EQ(e->totalFrames(), 1);
  // An unknown name gives null, not an exception.
  EXPECT_EQ(space.create("Nothing"), nullptr);
}

TEST_F(ClassSpaceTest, UnknownClassesRejectThePackageWhole) {
  rt::ClassSpace space;
  registerApplication(space);
  struct Case {
    const char* source;
    const char* error;
  };
  // In both sources "a" exists beside or around the bad reference, so finding it afterwards would
  // mean that the package was added in part. The same space serves both cases.
  const Case cases[] = {
      {"symbol a base=MovieClip\nsymbol b base=S99",
       "symbol \"b\" extends the unknown class \"S99\""},
      {"symbol a base=MovieClip\nchild x class=Ghost in=a",
       "symbol \"a\" places the unknown class \"Ghost\""},
  };
  for (const auto& c : cases) {
    try {
      space.addPackage(buildPackage(c.source));
      // Reached if the package was accepted, which is the failure here.
      ADD_FAILURE() << c.source;
    } catch (const rt::PackageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_FALSE(space.hasClass("a")) << "nothing of a refused package is added";
  }
}

TEST_F(ClassSpaceTest, SpritesShowFrameOneAndBitmapsDecodeOnce) {
  rt::PackageDefinition pkg;
  rt::BitmapDefinition dot;
  dot.name = "dot";
  dot.file = "dot.png";
  dot.width = dot.height = 1;
  dot.bytes = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
               0x00, 0x3A, 0x7E, 0x9B, 0x55, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
               0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x48, 0xAF, 0xA4, 0x71, 0x00,
               0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  pkg.bitmaps.push_back(dot);
  rt::SymbolDefinition s;
  s.name = "pic";
  s.base = "Sprite";
  s.timeline.frameCount = 2;
  // One definition is pushed twice. The second push changes name, frames, keys and depth, while
  // kind and bitmap carry over from the first.
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Bitmap;
  c.bitmap = "dot";
  c.name = "image";
  c.keys = {rt::KeyDefinition{.frame = 1, .x = 10, .y = 20}};
  s.timeline.children.push_back(c);
  c.name = "later";
  // Present on frame 2 alone. A Sprite shows frame 1, so this child must be missing from the built
  // object.
  c.firstFrame = c.lastFrame = 2;
  c.keys = {rt::KeyDefinition{.frame = 2}};
  c.depth = 1;
  s.timeline.children.push_back(c);
  pkg.symbols.push_back(s);
  rt::ClassSpace space;
  space.addPackage(std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadBytes(assets::packageBytes(pkg))));
  // Two instances of one symbol: their images must point to the same BitmapData, not to equal
  // copies.
  auto a = space.createAs<rt::DisplayObjectContainer>("pic");
  auto b = space.createAs<rt::DisplayObjectContainer>("pic");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->numChildren(), 1);
  auto img = a->getChild<rt::Bitmap>("image");
  ASSERT_TRUE(img && img->bitmapData());
  EXPECT_EQ(img->bitmapData()->width(), 1);
  EXPECT_EQ(img->x(), 10);
  EXPECT_EQ(img->bitmapData(), b->getChild<rt::Bitmap>("image")->bitmapData());
}

// Records the name it has while its constructor runs, and builds a helper object of its own
// there, which must not take the name.
class NameInConstructor : public rt::MovieClip {
 public:
  // The base constructor places the timeline's children before this body runs, so a nested child
  // writes its line ahead of its parent.
  explicit NameInConstructor(std::shared_ptr<const rt::Timeline> tl) : rt::MovieClip(tl) {
    trace.push_back("built " + name());
    helper = std::make_shared<rt::Sprite>();
  }
  std::shared_ptr<rt::Sprite> helper;
};

TEST_F(ClassSpaceTest, PlacedInstancesKnowTheirNamesInTheirConstructors) {
  rt::ClassSpace space;
  space.registerClass("Named", rt::factoryOf<NameInConstructor>());
  rt::PackageDefinition pkg;
  using test_support::placeSymbol;
  rt::SymbolDefinition inner{"inner_sym", "Named", {}};
  // The instance "deep" is built in the middle of building "outer", so the pending name "outer"
  // has to survive until the outer constructor body runs.
  inner.timeline.children = {placeSymbol("deep", "Named", 0)};
  rt::SymbolDefinition clip{"clip_holder", "MovieClip", {}};
  clip.timeline.children = {placeSymbol("outer", "inner_sym", 0), placeSymbol("", "Named", 1)};
  rt::SymbolDefinition sprite{"sprite_holder", "Sprite", {}};
  sprite.timeline.children = {placeSymbol("plain", "Named", 0)};
  pkg.symbols = {inner, clip, sprite};
  space.addPackage(std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadBytes(assets::packageBytes(pkg))));

  auto holder = space.createAs<rt::MovieClip>("clip_holder");
  ASSERT_TRUE(holder);
  // The outer instance keeps its name while the child it places is built and named first; an
  // unnamed placement stays unnamed.
  EXPECT_EQ(trace, (std::vector<std::string>{"built deep", "built outer", "built "}));
  auto outer = holder->getChild<NameInConstructor>("outer");
  ASSERT_TRUE(outer);
  // The helper was created while the name "outer" was pending and must not pick it up.
  EXPECT_EQ(outer->helper->name(), "");
  trace.clear();
  ASSERT_TRUE(space.create("sprite_holder"));
  EXPECT_EQ(trace, std::vector<std::string>{"built plain"});
  trace.clear();
  ASSERT_TRUE(space.create("Named"));
  EXPECT_EQ(trace, std::vector<std::string>{"built "}) << "made by name: no instance name";
}

// The package as the loader gives it: written and read back.
std::shared_ptr<const rt::PackageDefinition> readBack(const rt::PackageDefinition& pkg) {
  return std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadBytes(assets::packageBytes(pkg)));
}

// Returns the refusal text, or an empty string when the package was added. Other exceptions pass
// through and fail the test.
std::string addError(rt::ClassSpace& space, const rt::PackageDefinition& pkg) {
  try {
    space.addPackage(readBack(pkg));
  } catch (const rt::PackageError& e) {
    return e.what();
  }
  return "";
}

TEST_F(ClassSpaceTest, DeepAndWideSymbolsAreRefusedWhenThePackageIsAdded) {
  using test_support::nestedChain;
  using test_support::symbolChild;
  using test_support::wideSymbol;
  // Symbols that each place many copies of the next multiply: 40 x 40 x 40 objects.
  rt::PackageDefinition multiplying;
  // Counting each symbol itself, m2 holds 41 objects, m1 holds 1 + 40 * 41 = 1641 and m0 holds 1 +
  // 40 * 1641 = 65641. The limit of 50000 is first passed at m0.
  for (const char* name : {"m0", "m1", "m2"}) {
    rt::SymbolDefinition s = test_support::symbolOf(name);
    for (int i = 0; i < 40; ++i) {
      // The digit in the name picks the child: m0 places m1, m1 places m2, and m2 places plain
      // shapes.
      s.timeline.children.push_back(name[1] == '2' ? test_support::shapeChild(i)
                                                   : symbolChild(name[1] == '0' ? "m1" : "m2", i));
    }
    multiplying.symbols.push_back(s);
  }
  // 500 rows of 100 shapes: 50,501 objects.
  auto rows = [](int count) {
    rt::PackageDefinition pkg;
    pkg.symbols.push_back(wideSymbol("row", 100));
    rt::SymbolDefinition wide = test_support::symbolOf("wide");
    for (int i = 0; i < count; ++i) wide.timeline.children.push_back(symbolChild("row", i));
    pkg.symbols.push_back(wide);
    return pkg;
  };
  struct Case {
    const char* what;
    rt::PackageDefinition package;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"nesting", nestedChain("d", 64),
       "scenes package: symbol \"d0\" nests display objects more than 64 levels deep"},
      {"width", rows(500),
       "scenes package: symbol \"wide\" places more than 50000 display objects"},
      {"multiplication", multiplying,
       "scenes package: symbol \"m0\" places more than 50000 display objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::ClassSpace space;
    EXPECT_EQ(addError(space, c.package), c.error);
    // In the width case the first symbol is "row", which is small enough by itself but is still
    // refused along with the package.
    EXPECT_FALSE(space.hasClass(c.package.symbols.front().name));
  }

  // Just within the limits: built whole.
  rt::ClassSpace space;
  // A chain of 63 symbols ends in a shape, which makes 64 levels. One more symbol, as in the
  // refused case, would give 65.
  ASSERT_EQ(addError(space, nestedChain("d", 63)), "");
  EXPECT_EQ(space.sizeOf("d0").nesting, 64);
  auto level = space.createAs<rt::DisplayObjectContainer>("d0");
  // Starts at 1 for d0 itself and adds one per child. The cast to a container fails on the shape
  // at the bottom, which ends the loop.
  int depth = 1;
  while (level && level->numChildren() == 1) {
    ++depth;
    auto child = level->getChildAt(0);
    level = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child);
    if (!level) {
      EXPECT_TRUE(std::dynamic_pointer_cast<rt::Shape>(child));
    }
  }
  EXPECT_EQ(depth, 64);
  // A row counts 101 objects, so 495 rows give 1 + 495 * 101 = 49996. One more row would come to
  // 50097 and be refused.
  ASSERT_EQ(addError(space, rows(495)), "");
  EXPECT_EQ(space.sizeOf("wide").objects, 49996u);
  EXPECT_EQ(space.createAs<rt::DisplayObjectContainer>("wide")->numChildren(), 495);
}

TEST_F(ClassSpaceTest, NestingCountsTheSymbolsOfEarlierPackages) {
  rt::ClassSpace space;
  // Forty symbols and the closing shape make 41 levels, which the later chains build on.
  ASSERT_EQ(addError(space, test_support::nestedChain("a", 40)), "");
  EXPECT_EQ(space.sizeOf("a0").nesting, 41);
  // A later package whose chain ends in the first one's reaches 71 levels.
  EXPECT_EQ(addError(space, test_support::nestedChain("b", 30, "a0")),
            "scenes package: symbol \"b6\" nests display objects more than 64 levels deep");
  // The symbol next to a0 would fit by itself, yet it goes with its package. The earlier package
  // stays untouched.
  EXPECT_FALSE(space.hasClass("b29"));
  EXPECT_TRUE(space.hasClass("a0"));
  // 23 + 41 = 64, exactly the limit.
  ASSERT_EQ(addError(space, test_support::nestedChain("c", 23, "a0")), "");
  EXPECT_EQ(space.sizeOf("c0").nesting, 64);
}

// Frame 1 reaches a Sprite through placeFrameOne and a MovieClip through its constructor. Both
// ways must give the same order, names and keyframe values.
TEST_F(ClassSpaceTest, ASpriteAndAClipPlaceTheSameFrameOneAlike) {
  rt::Timeline tl;
  tl.children.push_back(test_support::place(
      "hidden", 5, 6, [] { return std::make_shared<rt::Shape>(); }, 2));
  // Set before the second child is pushed, while back() still means "hidden".
  tl.children.back().keyframes[0].visible = false;
  tl.children.back().keyframes[0].alpha = 0.5;
  tl.children.push_back(test_support::place(
      "shown", 7, 8, [] { return std::make_shared<rt::Shape>(); }, 1));
  rt::Sprite sprite;
  rt::placeFrameOne(sprite, tl);
  rt::MovieClip clip(std::make_shared<rt::Timeline>(tl));
  for (const rt::DisplayObjectContainer* target :
       {static_cast<rt::DisplayObjectContainer*>(&sprite),
        static_cast<rt::DisplayObjectContainer*>(&clip)}) {
    ASSERT_EQ(target->numChildren(), 2);
    // Order follows depth and not the order of definition: "shown" was added second but has depth
    // 1 against 2.
    EXPECT_EQ(target->getChildAt(0)->name(), "shown");
    const auto hidden = target->getChildAt(1);
    EXPECT_EQ(hidden->name(), "hidden");
    EXPECT_FALSE(hidden->visible());
    EXPECT_EQ(hidden->alpha(), 0.5);
    EXPECT_EQ(hidden->x(), 5);
    EXPECT_TRUE(target->getChildAt(0)->visible());
  }
}

}  // namespace
