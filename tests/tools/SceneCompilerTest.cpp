/*
 * Feeds short scene texts to the scene compiler and checks the package definition that comes out.
 * One helper compiles a text, another turns a frame's script into readable words, so that whole
 * scripts can be compared in order. The tests cover how props become frame scripts, how planes,
 * clips and text fields are placed and stacked, and which message a bad source gives. Two of them
 * also write the package to bytes and load it again, which holds the writer and the loader to the
 * same format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/package/PackageLoader.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"

namespace {

// The file name given here is the one the error cases expect in front of a line number. A
// SceneError from parsing or compiling passes through to the caller.
rt::PackageDefinition compile(const std::string& text, const assets::SceneOptions& options = {}) {
  return assets::compileScenes({assets::parseSceneSource(text, "page.scene")}, options);
}

// A frame without a script gives an empty list, so a comparison with expected words fails instead
// of dereferencing the end iterator.
std::vector<std::string> opsOf(const rt::SymbolDefinition& symbol, int frame) {
  std::vector<std::string> out;
  auto it = symbol.timeline.scripts.find(frame);
  if (it == symbol.timeline.scripts.end()) return out;
  for (const auto& op : it->second) {
    using K = rt::ScriptOp::Kind;
    switch (op.kind) {
      case K::Stop:
        out.push_back("stop");
        break;
      case K::Repeat:
        out.push_back("repeat");
        break;
      case K::Sound:
        out.push_back("sound " + op.group + "/" + op.name);
        break;
      case K::Halt:
        out.push_back("halt " + op.group + "/" + op.name);
        break;
      // The list is joined in order with repeats kept, since a prop's sounds are matched to its
      // steps by position.
      case K::Sounds: {
        std::string s = "sounds " + op.group;
        for (const auto& n : op.list) s += " " + n;
        out.push_back(s);
        break;
      }
      case K::Goto:
        // A label wins over the frame number: with no label, frame 5 and play set, this reads
        // "goto 5 play".
        out.push_back("goto " + (op.label.empty() ? std::to_string(op.frame) : op.label) +
                      (op.play ? " play" : " stop"));
        break;
      case K::Steps:
        out.push_back("steps " + std::to_string(op.number));
        break;
      case K::Reset:
        out.push_back("reset");
        break;
      case K::Call:
        out.push_back("call " + op.name);
        break;
      case K::PointerOff:
        out.push_back(op.children ? "pointerOff all" : "pointerOff");
        break;
      // Kinds not spelled out above still leave a word, so an unexpected operation makes a
      // comparison fail rather than go unnoticed.
      default:
        out.push_back("other");
        break;
    }
  }
  return out;
}

using Ops = std::vector<std::string>;

TEST(SceneCompiler, PropTablesBecomeFrameScripts) {
  rt::PackageDefinition pkg = compile(R"(
page GameScreen_04_i2 group=m01   # scene 04
multi s04_lampeczki_na_dachu rest=1..7 sounds=m01_zarowka_zapala_sie*6,m01_zarowka_gasnie
multi s04_rury rest=1,23
      cues=2:m01_zamykam_zawor,7:m01_woda_sie_przelewa,24:m01_zamykam_zawor,36:stop:m01_woda_sie_przelewa
multi s04_kot_w_pudelku rest=1,30 cues=2:m01_kot,49:m00/m00_but_spada
toggle s04_kla sounds=m01_zamyka_klatka,m01_otwiera_klatke
oneshot s04_owca end=33 cues=9:m01_owca_je
clip l_m_242 frames=20 cues=1:m01_zarowka_zapala_sie,13:m01_zarowka_gasnie
clip ruch1_145 frames=1 look=none do=1:stop,1:pointerOff:all
ex ex_mgla class=s1_ex in=ruch1_145
lang s04_napis pl="Dom" en="House"
)");
  // The references taken from here on point into pkg, so it must stay alive and unchanged until
  // the end of the test.
  auto& lamps = *pkg.findSymbol("s04_lampeczki_na_dachu");
  EXPECT_EQ(lamps.base, "MultiFrameButton");
  // The *6 in the source is written out as six entries, and the closing sound makes seven, one for
  // each rest frame 1..7. The list is set before the stop on the same frame.
  EXPECT_EQ(opsOf(lamps, 1),
            (Ops{"sounds m01 m01_zarowka_zapala_sie m01_zarowka_zapala_sie "
                 "m01_zarowka_zapala_sie m01_zarowka_zapala_sie m01_zarowka_zapala_sie "
                 "m01_zarowka_zapala_sie m01_zarowka_gasnie",
                 "stop"}));
  for (int f = 2; f <= 7; ++f) EXPECT_EQ(opsOf(lamps, f), Ops{"stop"}) << f;
  EXPECT_GT(lamps.timeline.frameCount, 7) << "the last rest frame plays on back to frame 1";

  auto& pipes = *pkg.findSymbol("s04_rury");
  // A bare cue name takes the page's group, here m01. The cat's cue at 49 writes m00/ in front and
  // so keeps a group of its own.
  EXPECT_EQ(opsOf(pipes, 7), Ops{"sound m01/m01_woda_sie_przelewa"});
  EXPECT_EQ(opsOf(pipes, 23), Ops{"stop"});
  // The word stop between frame and name turns the cue into a halt of that sound, not a stop of
  // the timeline.
  EXPECT_EQ(opsOf(pipes, 36), Ops{"halt m01/m01_woda_sie_przelewa"});
  // No length is given in the source, so the timeline has to grow past the last cue at 36.
  EXPECT_GE(pipes.timeline.frameCount, 37);
  EXPECT_EQ(opsOf(*pkg.findSymbol("s04_kot_w_pudelku"), 49), Ops{"sound m00/m00_but_spada"});

  auto& cage = *pkg.findSymbol("s04_kla");
  EXPECT_EQ(cage.base, "TwoFrameButton");
  // A toggle needs no frame count: its two states are its two frames, and its two sounds are
  // listed in the order written.
  EXPECT_EQ(cage.timeline.frameCount, 2);
  EXPECT_EQ(opsOf(cage, 1), (Ops{"sounds m01 m01_zamyka_klatka m01_otwiera_klatke", "stop"}));

  auto& sheep = *pkg.findSymbol("s04_owca");
  EXPECT_EQ(sheep.base, "PlayStopButton");
  // The value of end= is the length of the timeline: the prop waits on frame 1 and carries the
  // repeat operation on frame 33.
  EXPECT_EQ(sheep.timeline.frameCount, 33);
  EXPECT_EQ(opsOf(sheep, 1), Ops{"stop"});
  EXPECT_EQ(opsOf(sheep, 33), Ops{"repeat"});

  auto& lamp = *pkg.findSymbol("l_m_242");
  EXPECT_EQ(lamp.base, "MovieClip");
  // Unlike the pressable props, a clip gets no stop of its own on frame 1; it has one only where
  // do= asks for it, as in ruch1_145 below.
  EXPECT_EQ(opsOf(lamp, 1), Ops{"sound m01/m01_zarowka_zapala_sie"});
  EXPECT_EQ(opsOf(*pkg.findSymbol("ruch1_145"), 1), (Ops{"stop", "pointerOff all"}));

  // Every pressable prop has a hit area that is a container named "area", on every frame.
  for (const char* name : {"s04_rury", "s04_kla", "s04_owca"}) {
    const auto& tl = pkg.findSymbol(name)->timeline;
    auto area = std::find_if(tl.children.begin(), tl.children.end(),
                             [](auto& c) { return c.name == "area"; });
    // The iterator is dereferenced below, so a prop without a hit area must end the test here.
    ASSERT_NE(area, tl.children.end()) << name;
    EXPECT_EQ(area->lastFrame, tl.frameCount);
    EXPECT_EQ(pkg.findSymbol(area->className)->base, "Sprite");
  }
  // A multi-step prop moves between its rest frames.
  const auto& body = *std::find_if(pipes.timeline.children.begin(), pipes.timeline.children.end(),
                                   [](auto& c) { return c.name == "body"; });
  // Two rest frames would need only two keys; four or more show that there are poses on the way,
  // and the tween flag that the first key leads smoothly into the next.
  EXPECT_GE(body.keys.size(), 4u);
  EXPECT_TRUE(body.keys.front().tween);

  // The page: planes, then the clips placed by name, then the star spots.
  auto& page = *pkg.findSymbol("GameScreen_04_i2");
  std::vector<std::string> names;
  for (const auto& c : page.timeline.children) names.push_back(c.name);
  // The source names no planes or stars, so the page gets three default planes in front of the
  // list and four star spots behind it. ex_mgla is not here because in= puts it inside ruch1_145.
  EXPECT_EQ(names, (std::vector<std::string>{"plan_tlo", "plan_srodek", "plan_przod",
                                             "s04_lampeczki_na_dachu", "s04_rury",
                                             "s04_kot_w_pudelku", "s04_kla", "s04_owca", "l_m_242",
                                             "ruch1_145", "s04_napis", "s0", "s1", "s2", "s3"}));
  auto& fog = *pkg.findSymbol("ruch1_145");
  EXPECT_TRUE(std::any_of(fog.timeline.children.begin(), fog.timeline.children.end(),
                          [](auto& c) { return c.name == "ex_mgla" && c.className == "s1_ex"; }));
  auto& text = *pkg.findSymbol("s04_napis");
  EXPECT_EQ(text.base, "MultilanguageClip");
  // One label per language, although the source gives only pl and en.
  ASSERT_EQ(text.timeline.labels.size(), 5u);
  EXPECT_EQ(text.timeline.labels[4].name, "ch");
  // The language is chosen by the frame, so the field on the ch frame keeps its words under the
  // key pl, and those words are the English ones.
  EXPECT_EQ(text.timeline.children[4].text.byLocale.at("pl"), "House")
      << "Chinese falls back to English";

  // What the compiler writes, the loader reads.
  rt::PackageDefinition back = rt::PackageLoader::loadBytes(assets::packageBytes(pkg));
  // The parts are compared before the whole so that a failure names the symbol and the child. The
  // size assertions keep the shared indices valid in both packages.
  ASSERT_EQ(back.symbols.size(), pkg.symbols.size());
  for (size_t i = 0; i < pkg.symbols.size(); ++i) {
    const auto& a = back.symbols[i].timeline;
    const auto& b = pkg.symbols[i].timeline;
    EXPECT_EQ(a.labels, b.labels) << pkg.symbols[i].name;
    EXPECT_EQ(a.scripts, b.scripts) << pkg.symbols[i].name;
    ASSERT_EQ(a.children.size(), b.children.size()) << pkg.symbols[i].name;
    for (size_t k = 0; k < a.children.size(); ++k) {
      EXPECT_EQ(a.children[k].keys, b.children[k].keys) << pkg.symbols[i].name << " " << k;
      EXPECT_EQ(a.children[k].shape, b.children[k].shape) << pkg.symbols[i].name << " " << k;
      EXPECT_EQ(a.children[k].text, b.children[k].text) << pkg.symbols[i].name << " " << k;
      // The whole child comes last and catches a difference in fields such as name, depth or frame
      // range that the three checks above do not look at.
      EXPECT_EQ(a.children[k], b.children[k]) << pkg.symbols[i].name << " " << k;
    }
  }
  EXPECT_EQ(back, pkg);
}

TEST(SceneCompiler, PlanesFollowTheConfigurationUnlessThePageNamesThem) {
  assets::SceneOptions options;
  // Page 07 writes no planes of its own and takes these two in this order; page 08 has no entry
  // and uses its plane lines.
  options.planes["GameScreen_07_i2"] = {"plan_gwiazdy_kosmos", "plan_statek"};
  auto pkg = compile(
      "page GameScreen_07_i2 group=m07 base=S07 stars=0\npage GameScreen_08_i2 group=m08\n"
      "plane plan_a\nplane plan_b color=#123456\nstar s0 at=10,10",
      options);
  auto names = [&](const char* sym) {
    std::vector<std::string> out;
    for (const auto& c : pkg.findSymbol(sym)->timeline.children) out.push_back(c.name);
    return out;
  };
  // With stars=0 the page ends after its planes. On page 08 the single star line replaces the
  // default spots, so only s0 follows.
  EXPECT_EQ(names("GameScreen_07_i2"),
            (std::vector<std::string>{"plan_gwiazdy_kosmos", "plan_statek"}));
  EXPECT_EQ(pkg.findSymbol("GameScreen_07_i2")->base, "S07");
  EXPECT_EQ(names("GameScreen_08_i2"), (std::vector<std::string>{"plan_a", "plan_b", "s0"}));
}

TEST(SceneCompiler, ClipsGoIntoTheirOwnPagesPlanes) {
  // Both pages call their plane plan_tlo. The plane's symbol is named page__plane, so in=plan_tlo
  // has to be resolved within the page being read and not by the bare name.
  auto pkg = compile(
      "page GameScreen_10_i2 group=m10 stars=0\nplane plan_tlo\noneshot s10_a end=5 in=plan_tlo\n"
      "page GameScreen_12_i2 group=m12 stars=0\nplane plan_tlo\noneshot s12_a end=5 in=plan_tlo");
  auto names = [&](const char* sym) {
    std::vector<std::string> out;
    for (const auto& c : pkg.findSymbol(sym)->timeline.children) out.push_back(c.name);
    return out;
  };
  // The nameless first child is the plane's own, and the clip is stacked after it.
  EXPECT_EQ(names("GameScreen_10_i2__plan_tlo"), (std::vector<std::string>{"", "s10_a"}));
  EXPECT_EQ(names("GameScreen_12_i2__plan_tlo"), (std::vector<std::string>{"", "s12_a"}));
}

TEST(SceneCompiler, TextFieldsAndChildrenKeepTheirFramesAndOrder) {
  rt::PackageDefinition pkg = compile(R"(
symbol Bubble base=Sprite look=cloud size=300,80
symbol Knob base=TwoFrameButton frames=2 look=box area=yes   # two frames: no tween to a third
symbol Panel base=MovieClip frames=3 look=none labels=s00:2,s00_en:3
child bg class=Bubble in=Panel frames=2-3
text tx in=Panel frames=2-2 at=20,10 width=260 pl="Dzień dobry"
text tx in=Panel frames=3-3 at=20,10 width=260 pl="Good morning" align=center bold=yes
child knob class=Knob in=Panel
text title in=Panel pl="Tytuł" en="Title"
)");
  const auto& tl = pkg.findSymbol("Panel")->timeline;
  struct Want {
    const char* name;
    rt::ChildDefinition::Kind kind;
    int first, last;
  };
  // The two tx fields share a name but not a frame, and must stay two children. knob and title
  // give no frames and so span all three frames of Panel.
  const Want want[] = {{"bg", rt::ChildDefinition::Kind::Symbol, 2, 3},
                       {"tx", rt::ChildDefinition::Kind::Text, 2, 2},
                       {"tx", rt::ChildDefinition::Kind::Text, 3, 3},
                       {"knob", rt::ChildDefinition::Kind::Symbol, 1, 3},
                       {"title", rt::ChildDefinition::Kind::Text, 1, 3}};
  // The loop indexes both lists together, so their lengths must agree first.
  ASSERT_EQ(tl.children.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const auto& c = tl.children[i];
    EXPECT_EQ(c.name, want[i].name) << i;
    EXPECT_EQ(c.kind, want[i].kind) << i;
    EXPECT_EQ(c.firstFrame, want[i].first) << i;
    EXPECT_EQ(c.lastFrame, want[i].last) << i;
    EXPECT_EQ(c.depth, static_cast<int>(i)) << "children are stacked in the order written";
  }
  EXPECT_EQ(tl.children[1].text.byLocale.at("pl"), "Dzień dobry");
  EXPECT_EQ(tl.children[1].keys.at(0).x, 20);
  // The first key sits on the child's own first frame, 2 here, and not on frame 1 of the panel.
  EXPECT_EQ(tl.children[1].keys.at(0).frame, 2);
  EXPECT_EQ(tl.children[1].text.width, 260);
  EXPECT_EQ(tl.children[2].text.align, rt::TextDefinition::Align::Center);
  EXPECT_TRUE(tl.children[2].text.bold);
  EXPECT_EQ(tl.children[4].text.byLocale.at("en"), "Title");

  // The accented letters of the Polish text make this trip through the bytes too, along with the
  // frame ranges, alignment and weight.
  rt::PackageDefinition back = rt::PackageLoader::loadBytes(assets::packageBytes(pkg));
  EXPECT_EQ(back.findSymbol("Panel")->timeline.children, tl.children);
}

TEST(SceneCompiler, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Each source breaks one rule, and the text beside it is the part of the message that must
  // appear. Where the line matters it is included: the second "clip a" is the third line of its
  // source, hence page.scene:3. With frames=8 written out, a cue at 9 is refused, whereas without
  // it the timeline grows to fit.
  const Case cases[] = {
      {"page P group=g\nexplode s1", "page.scene:2: unknown statement explode"},
      {"page P group=g\nmulti a rest=1,5 cues=9", "page.scene:2: a cue is FRAME:sound"},
      {"page P group=g\nmulti a rest=1,5 frames=8 cues=9:x",
       "frame 9 lies outside the 8 frames of a"},
      {"page P group=g\nmulti a rest=2,5", "rest frames start with 1"},
      {"page P group=g\nmulti a rest=1,5,3", "rest frames must increase"},
      {"page P group=g\noneshot a", "oneshot needs end="},
      {"page P group=g\ntoggle a sounds=x", "toggle needs sounds=into1,into2"},
      {"page P group=g\nclip a\nclip a", "page.scene:3: a second symbol named a"},
      {"page P group=g\nclip a in=plan_nowhere", "no symbol or plane named plan_nowhere"},
      {"page P group=g\nclip a do=1:jump", "unknown operation jump"},
      {"page P group=g\nclip a look=teapot", "unknown look teapot"},
      {"clip a", "placed outside a page"},
      {"page P group=g\nclip a pl=\"open", "a quoted text is not closed"},
      {"  continued", "a continued line without a statement"},
      {"page P group=g\nclip a at=1", "at must be two numbers"},
      {"symbol S base=Sprite\ntext t pl=\"x\"", "text needs in=SYMBOL"},
      {"symbol S base=Sprite\ntext t in=S en=\"x\"", "text needs pl="},
      {"symbol S base=Sprite\ntext t in=S pl=\"x\" align=up", "align is left, center or right"},
      {"symbol S base=Sprite frames=2\ntext t in=S pl=\"x\" frames=1-3",
       "frames lie outside the 2 frames of S"},
  };
  for (const auto& c : cases) {
    try {
      compile(c.source);
      // Reached only when the compiler accepts the source, which would otherwise pass silently.
      ADD_FAILURE() << c.source;
    } catch (const assets::SceneError& e) {
      // The expected text is searched for within the message, so a case may leave out the file and
      // line.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.source << " -> " << e.what();
    }
  }
}

}  // namespace
