/*
 * Loads scene packages built in memory and checks both what the loader reads and the exact
 * complaint it raises. validTable() gives a correct symbol table, container() wraps it with a tiny
 * image into a package, and errorOf() turns a PackageError into its text. Most tests change one
 * thing in that table or in the container's bytes and look for the matching words. Faults in the
 * table go to parseSymbolTable(), which needs only the text; faults in the container go to
 * loadBytes(). Further tests cover size limits, long chains of symbols and the example in the
 * documentation.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/package/PackageLoader.h"
#include "tools/lib/package/PackageWriter.h"

namespace {

using nlohmann::json;

// A small package that uses every part of the format.
json validTable() {
  // The tests reach into this table by position, such as symbols[0], children[3] or scripts[5], so
  // new entries belong at the end of their lists. The symbol Hit is placed but not defined, and
  // the table still loads: a placed symbol may be unknown to the package, while an unknown bitmap
  // is an error.
  return json::parse(R"({
    "format": "scenes-package", "version": 1, "root": "scene",
    "bitmaps": [{"name": "dot", "file": "bitmaps/dot.png", "width": 1, "height": 1}],
    "symbols": [
      {"name": "prop", "base": "MultiFrameButton", "frames": 20,
       "labels": [{"name": "fps30", "frame": 1}, {"name": "end", "frame": 20}],
       "children": [
         {"name": "body", "depth": 1, "frames": [1, 20],
          "shape": {"parts": [{"path": "M0 0 L10 0 Q10 10 0 10 C-5 5 -5 5 0 0 Z", "fill": "#FF8800",
                               "stroke": "#80000000", "width": 2}]},
          "keys": [{"frame": 1, "x": 5, "tween": true, "ease": -0.5}, {"frame": 10, "x": 50, "rot": 30}]},
         {"name": "area", "depth": 2, "frames": [1, 20], "symbol": "Hit"},
         {"depth": 3, "frames": [5, 6], "bitmap": "dot"},
         {"name": "caption", "depth": 4, "frames": [1, 1],
          "text": {"lang": {"pl": "Dzień dobry", "en": "Hello"}, "size": 30, "align": "center"}}
       ],
       "scripts": [
         {"frame": 1, "ops": [{"op": "stop"}, {"op": "sounds", "group": "m01", "list": ["a", "b"]},
                              {"op": "steps", "count": 2}, {"op": "reset"}]},
         {"frame": 2, "ops": [{"op": "sound", "name": "m01_kot", "group": "m01"},
                              {"op": "halt", "name": "m01_woda"}]},
         {"frame": 10, "ops": [{"op": "goto", "label": "end", "then": "stop"}]},
         {"frame": 11, "ops": [{"op": "goto", "frame": 3, "then": "play"}, {"op": "play"}]},
         {"frame": 12, "ops": [{"op": "call", "slot": "onComplete"}, {"op": "pointerOff", "children": true},
                               {"op": "hide", "child": "caption"}, {"op": "show", "child": "caption"}]},
         {"frame": 20, "ops": [{"op": "repeat"}]}
       ]},
      {"name": "scene", "base": "MovieClip", "children": [
         {"name": "p1", "depth": 0, "frames": [1, 1], "symbol": "prop"}]}
    ]})");
}

// The smallest PNG: 1x1, one grey pixel.
std::vector<std::uint8_t> tinyPng() {
  // The size has to agree with the 1 x 1 that validTable() states for this bitmap, because
  // loadBytes() compares the two.
  return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
          0x00, 0x3A, 0x7E, 0x9B, 0x55, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
          0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x48, 0xAF, 0xA4, 0x71, 0x00,
          0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The table has to stay the first entry: the tests that damage a container compute their offsets
// from its beginning.
std::vector<std::uint8_t> container(const json& table, std::vector<std::uint8_t> png = tinyPng()) {
  return assets::containerBytes(
      {{"symbols.json", bytesOf(table.dump())}, {"bitmaps/dot.png", png}});
}

// Returns "" when nothing is thrown. Other exception types pass through and fail the test, so the
// loader has to report bad input as a PackageError.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::PackageError& e) {
    return e.what();
  }
  return "";
}

TEST(PackageLoader, ReadsEveryPartOfTheFormat) {
  rt::PackageDefinition pkg = rt::PackageLoader::loadBytes(container(validTable()));
  ASSERT_EQ(pkg.symbols.size(), 2u);
  EXPECT_EQ(pkg.root, "scene");
  const rt::SymbolDefinition& prop = *pkg.findSymbol("prop");
  EXPECT_EQ(prop.base, "MultiFrameButton");
  EXPECT_EQ(prop.timeline.frameCount, 20);
  ASSERT_EQ(prop.timeline.children.size(), 4u);
  const auto& body = prop.timeline.children[0];
  ASSERT_EQ(body.keys.size(), 2u);
  EXPECT_EQ(body.keys[0].x, 5);
  EXPECT_TRUE(body.keys[0].tween);
  EXPECT_EQ(body.keys[1].x, 50);  // set
  EXPECT_EQ(body.keys[1].rotation, 30);
  EXPECT_EQ(body.keys[1].scaleX, 1);  // held from the previous key
  ASSERT_EQ(body.shape.parts.size(), 1u);
  // The path "M0 0 L10 0 Q10 10 0 10 C-5 5 -5 5 0 0 Z" gives one command for each letter: M, L, Q,
  // C and Z.
  EXPECT_EQ(body.shape.parts[0].commands.size(), 5u);
  // A colour of six digits is made opaque, so #FF8800 becomes 0xFFFF8800. With eight digits the
  // first two are the alpha, as in the stroke below.
  EXPECT_EQ(*body.shape.parts[0].fill, 0xFFFF8800u);
  EXPECT_EQ(*body.shape.parts[0].stroke, 0x80000000u);
  EXPECT_EQ(prop.timeline.children[3].text.byLocale.at("en"), "Hello");
  EXPECT_EQ(prop.timeline.children[1].keys.size(), 1u);  // no keys: one at the first frame
  const auto& f1 = prop.timeline.scripts.at(1);
  ASSERT_EQ(f1.size(), 4u);  // in the order written
  EXPECT_EQ(f1[0].kind, rt::ScriptOp::Kind::Stop);
  EXPECT_EQ(f1[1].list, (std::vector<std::string>{"a", "b"}));
  // The halt operation names no group in the table, so the loader fills in "default".
  EXPECT_EQ(prop.timeline.scripts.at(2)[1].group, "default");
  EXPECT_EQ(prop.timeline.scripts.at(11)[0].frame, 3);
  EXPECT_TRUE(prop.timeline.scripts.at(11)[0].play);
  // The image is kept as the encoded bytes from the container and not as decoded pixels.
  EXPECT_EQ(pkg.bitmaps.at(0).bytes, tinyPng());
}

TEST(PackageLoader, WriterOutputReadsBackEqual) {
  rt::PackageDefinition pkg = rt::PackageLoader::loadBytes(container(validTable()));
  // The writer starts from the loaded definition and not from the JSON, so the comparison below
  // fails if a field is lost in either direction.
  std::vector<std::uint8_t> again = assets::packageBytes(pkg);
  EXPECT_EQ(rt::PackageLoader::loadBytes(again), pkg);
  EXPECT_EQ(assets::packageBytes(pkg), again);  // reproducible bytes
}

// One way to spoil the valid table. The change edits a fresh copy, and error is a part of the
// expected message, not the whole of it.
struct TableCase {
  const char* what;
  std::function<void(json&)> change;
  const char* error;
};

// Returns a reference into t, so an assignment through it changes the table itself. It relies on
// prop being the first symbol.
json& prop(json& t) { return t["symbols"][0]; }

TEST(PackageLoader, RejectsBrokenSymbolTables) {
  // Each change should leave exactly one fault, or another check may speak first. Messages count
  // from 1 where the code counts from 0: children[0] is "child 1" and keys[1] is "key 2". In the
  // case of the shared depth, child 1 spans frames 1-20 and child 3 frames 5-6, so frame 5 is the
  // first that both occupy.
  const std::vector<TableCase> cases = {
      {"wrong format", [](json& t) { t["format"] = "zip"; }, "format must be"},
      {"newer version", [](json& t) { t["version"] = 2; }, "version 2 is not supported"},
      {"unknown top field", [](json& t) { t["extra"] = 1; }, "unknown field \"extra\""},
      {"no symbols", [](json& t) { t.erase("symbols"); }, "missing field \"symbols\""},
      {"symbols not a list", [](json& t) { t["symbols"] = 3; }, "symbols must be a list"},
      {"duplicate symbol", [](json& t) { t["symbols"].push_back(t["symbols"][1]); },
       "a second symbol named \"scene\""},
      {"empty name", [](json& t) { prop(t)["name"] = ""; }, "name is empty"},
      {"control character in name", [](json& t) { prop(t)["name"] = "a\nb"; }, "control character"},
      {"no base", [](json& t) { prop(t).erase("base"); },
       "symbol \"prop\": missing field \"base\""},
      {"zero frames", [](json& t) { prop(t)["frames"] = 0; },
       "frames must be a whole number from 1"},
      {"fractional frames", [](json& t) { prop(t)["frames"] = 2.5; },
       "frames must be a whole number"},
      {"huge frames", [](json& t) { prop(t)["frames"] = 1e300; }, "frames must be a whole number"},
      {"label past the end", [](json& t) { prop(t)["labels"][1]["frame"] = 21; },
       "label 2: frame must be"},
      {"labels out of order",
       [](json& t) {
         // Label 1 moves to frame 30, behind label 2 at frame 20. The symbol is stretched to 40
         // frames so that 30 is within range and only the order is wrong.
         prop(t)["labels"][0]["frame"] = 30;
         prop(t)["frames"] = 40;
       },
       "timeline order"},
      {"child span past the end",
       [](json& t) {
         prop(t)["children"][0]["frames"] = {1, 21};
       },
       "child 1: last frame must be"},
      {"child span reversed",
       [](json& t) {
         // Both numbers lie within the 20 frames, so the range check passes and the reversed order
         // is what gets reported.
         prop(t)["children"][0]["frames"] = {5, 4};
       },
       "last frame comes before the first"},
      {"child with two contents", [](json& t) { prop(t)["children"][1]["bitmap"] = "dot"; },
       "exactly one of symbol, shape, text and bitmap"},
      {"child without depth", [](json& t) { prop(t)["children"][1].erase("depth"); },
       "missing field \"depth\""},
      {"two children on one depth", [](json& t) { prop(t)["children"][2]["depth"] = 1; },
       "two children share depth 1 at frame 5"},
      {"key outside the span", [](json& t) { prop(t)["children"][0]["keys"][1]["frame"] = 25; },
       "key 2: frame 25 lies outside the child's frames 1-20"},
      {"first key late", [](json& t) { prop(t)["children"][0]["keys"][0]["frame"] = 2; },
       "first key must be at the child's first frame 1"},
      {"keys not increasing", [](json& t) { prop(t)["children"][0]["keys"][1]["frame"] = 1; },
       "key frames must increase"},
      {"last key tweens", [](json& t) { prop(t)["children"][0]["keys"][1]["tween"] = true; },
       "the last key cannot tween"},
      {"alpha above one", [](json& t) { prop(t)["children"][0]["keys"][1]["alpha"] = 2; },
       "alpha must lie between 0 and 1"},
      {"bad colour", [](json& t) { prop(t)["children"][0]["shape"]["parts"][0]["fill"] = "#12"; },
       "fill must be #RRGGBB"},
      {"unknown path command",
       [](json& t) { prop(t)["children"][0]["shape"]["parts"][0]["path"] = "M0 0 X1"; },
       "unknown command 'X'"},
      {"path missing a number",
       [](json& t) { prop(t)["children"][0]["shape"]["parts"][0]["path"] = "M0 0 L1"; },
       "a number was expected"},
      {"path drawing before M",
       [](json& t) { prop(t)["children"][0]["shape"]["parts"][0]["path"] = "L1 1"; },
       "drawing before the first M"},
      {"part neither filled nor stroked",
       [](json& t) {
         // Either of the two would be enough to draw the part, so both have to go.
         auto& p = prop(t)["children"][0]["shape"]["parts"][0];
         p.erase("fill");
         p.erase("stroke");
       },
       "needs a fill or a stroke"},
      {"text without Polish", [](json& t) { prop(t)["children"][3]["text"]["lang"].erase("pl"); },
       "needs its Polish version"},
      {"text in an unknown locale",
       [](json& t) { prop(t)["children"][3]["text"]["lang"]["de"] = "x"; },
       "unknown locale \"de\""},
      {"unknown bitmap", [](json& t) { prop(t)["children"][2]["bitmap"] = "nope"; },
       "no bitmap is named \"nope\""},
      {"script past the end", [](json& t) { prop(t)["scripts"][5]["frame"] = 21; },
       "frame 21 lies outside the timeline's 20 frames"},
      {"two scripts on a frame", [](json& t) { prop(t)["scripts"][1]["frame"] = 1; },
       "frame 1 has two scripts"},
      {"empty script", [](json& t) { prop(t)["scripts"][0]["ops"] = json::array(); },
       "needs at least one operation"},
      {"unknown operation",
       [](json& t) {
         // The nested braces make a JSON object with the single field op, which replaces the stop
         // operation.
         prop(t)["scripts"][0]["ops"][0] = {{"op", "explode"}};
       },
       "unknown operation \"explode\""},
      {"unknown operation field", [](json& t) { prop(t)["scripts"][0]["ops"][0]["frame"] = 1; },
       "\"stop\": unknown field \"frame\""},
      {"goto past the end", [](json& t) { prop(t)["scripts"][3]["ops"][0]["frame"] = 21; },
       "frame 21 lies outside the timeline's 20 frames"},
      {"goto an unknown label", [](json& t) { prop(t)["scripts"][2]["ops"][0]["label"] = "fps60"; },
       "no frame is labelled \"fps60\""},
      {"goto frame and label", [](json& t) { prop(t)["scripts"][2]["ops"][0]["frame"] = 2; },
       "exactly one of frame and label"},
      {"goto then what", [](json& t) { prop(t)["scripts"][2]["ops"][0]["then"] = "jump"; },
       "then must be play or stop"},
      {"sound without name", [](json& t) { prop(t)["scripts"][1]["ops"][0].erase("name"); },
       "missing field \"name\""},
      {"sounds list of numbers", [](json& t) { prop(t)["scripts"][0]["ops"][1]["list"] = {1}; },
       "a sound name must be a text"},
      {"zero steps", [](json& t) { prop(t)["scripts"][0]["ops"][2]["count"] = 0; },
       "count must be -1"},
      {"unknown callback slot",
       [](json& t) { prop(t)["scripts"][4]["ops"][0]["slot"] = "onExplode"; },
       "unknown callback slot \"onExplode\""},
      {"hide an unknown child", [](json& t) { prop(t)["scripts"][4]["ops"][2]["child"] = "ghost"; },
       "places no child named \"ghost\""},
      {"symbol contains itself", [](json& t) { prop(t)["children"][1]["symbol"] = "prop"; },
       "cycle of symbols: \"prop\" -> \"prop\""},
      {"two symbols contain each other",
       [](json& t) { prop(t)["children"][1]["symbol"] = "scene"; }, "cycle of symbols"},
      {"symbol extends itself", [](json& t) { prop(t)["base"] = "prop"; }, "cycle of symbols"},
      {"unknown root", [](json& t) { t["root"] = "nothing"; },
       "root symbol \"nothing\" is not in the package"},
      {"bitmap file leaves the container", [](json& t) { t["bitmaps"][0]["file"] = "../dot.png"; },
       "is not a plain entry name"},
      {"duplicate bitmap", [](json& t) { t["bitmaps"].push_back(t["bitmaps"][0]); },
       "a second bitmap named \"dot\""},
      // Decoded later, on first use: refused now, from the sizes the headers must match.
      {"bitmap too large to decode",
       [](json& t) {
         // Only the table is parsed in this test, so the refusal rests on the stated numbers;
         // there is no image to look at.
         t["bitmaps"][0]["width"] = 16384;
         t["bitmaps"][0]["height"] = 16384;
       },
       "bitmap 1: the image is 16384x16384, more than 16777216 pixels"},
      {"bitmaps together too large to decode",
       [](json& t) {
         // Each image has exactly 16777216 pixels, which is still allowed for one, and takes 64
         // MiB at four bytes a pixel. Bitmap 1 is the dot with its 4 bytes, so bitmaps 2 to 4
         // bring the sum to 192 MiB and 4 bytes, and bitmap 5 takes it past 256 MiB.
         for (int i = 0; i < 5; ++i) {
           t["bitmaps"].push_back({{"name", "big" + std::to_string(i)},
                                   {"file", "bitmaps/big.png"},
                                   {"width", 4096},
                                   {"height", 4096}});
         }
       },
       "bitmap 5: the images together would take more than 256 MiB decoded"},
  };
  for (const auto& c : cases) {
    // A new table for every case, so that no change carries over to the next.
    json t = validTable();
    c.change(t);
    std::string text = t.dump();
    std::string err = errorOf([&] { rt::PackageLoader::parseSymbolTable(text); });
    EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": got \"" << err << "\"";
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the prefix.
    EXPECT_EQ(err.rfind("scenes package: ", 0), 0u) << c.what;
  }
}

TEST(PackageLoader, RejectsBrokenContainers) {
  std::vector<std::uint8_t> good = container(validTable());
  std::vector<std::uint8_t> damaged = good;
  // The table is the first entry; its data follows the 30-byte local header and the name.
  damaged[30 + 12 + 5] ^= 0x55;
  // A zip file keeps its directory at the end, so the first half alone is not recognised as a
  // container at all.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> notPng = tinyPng();
  // One wrong letter in the signature is enough for the loader to stop treating the entry as an
  // image.
  notPng[1] = 'X';
  json twoByTwo = validTable();
  // The table alone changes here. The image stays 1 x 1, so the loader has to notice that the two
  // disagree.
  twoByTwo["bitmaps"][0]["width"] = 2;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"empty file", {}, "not a package container"},
      {"not a zip", bytesOf("hello, I am not a zip at all"), "not a package container"},
      {"truncated", truncated, "not a package container"},
      {"damaged entry", damaged, "damaged"},
      {"no symbol table", assets::containerBytes({{"other.json", bytesOf("{}")}}),
       "no entry \"symbols.json\""},
      {"table not JSON", assets::containerBytes({{"symbols.json", bytesOf("{\"format\":")}}),
       "not valid JSON"},
      {"bitmap entry missing",
       assets::containerBytes({{"symbols.json", bytesOf(validTable().dump())}}),
       "bitmap \"dot\": the container has no entry \"bitmaps/dot.png\""},
      {"bitmap not an image", container(validTable(), notPng), "is not a PNG or JPEG image"},
      {"bitmap of another size", container(twoByTwo), "the image is 1x1, the table says 2x1"},
  };
  for (const auto& c : cases) {
    // Unlike the table cases, these go through loadBytes(), which opens the container, reads the
    // table and checks the images against it.
    std::string err = errorOf([&] { rt::PackageLoader::loadBytes(c.bytes); });
    EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
  EXPECT_NE(errorOf([] { rt::PackageLoader::loadFile("/nonexistent/all"); }).find("cannot open"),
            std::string::npos);
}

// A shape's path segments (over all its parts) and a text's characters (not bytes) are held to
// what a frame can draw in time; the largest content within them still loads.
TEST(PackageLoader, AShapeOrTextTooLargeToDrawInAFrameIsRefused) {
  // The opening "M0 0" counts as a segment, so the loop adds one fewer than asked: path(3) is "M0
  // 0 L9 9 L0 9".
  auto path = [](std::size_t segments) {
    std::string p = "M0 0";
    for (std::size_t i = 1; i < segments; ++i) p += i % 2 ? " L9 9" : " L0 9";
    return p;
  };
  auto cyrillic = [](std::size_t characters) {
    std::string t;
    // A character of two bytes tells the two ways of counting apart: 4000 of them are 8000 bytes
    // and still have to load.
    for (std::size_t i = 0; i < characters; ++i) t += "\u0416";  // two bytes each
    return t;
  };
  // The limits come from the loader, but the messages expected below spell out 20000 and 4000, so
  // a new limit means new texts here as well.
  constexpr std::size_t kSegments = rt::PackageLoader::kMaxShapeSegments;
  constexpr std::size_t kCharacters = rt::PackageLoader::kMaxTextCharacters;
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* error;  // empty: loads
  };
  const std::vector<Case> cases = {
      {"a shape of the most segments",
       [&](json& t) {
         auto& parts = t["symbols"][0]["children"][0]["shape"]["parts"];
         // 19999 segments here and the single M of the second part make 20000, the most that is
         // allowed.
         parts[0]["path"] = path(kSegments - 1);
         parts.push_back({{"path", "M0 0"}, {"fill", "#000000"}});
       },
       ""},
      {"one segment more, over two parts",
       [&](json& t) {
         auto& parts = t["symbols"][0]["children"][0]["shape"]["parts"];
         parts[0]["path"] = path(kSegments - 1);
         // The Z is the one segment too many. The sum passes the limit in the second part, which
         // is why the message names part 2 and not part 1.
         parts.push_back({{"path", "M0 0 Z"}, {"fill", "#000000"}});
       },
       "symbol \"prop\", child 1, shape, part 2: the shape has more than 20000 path segments"},
      {"a text of the most characters",
       [&](json& t) {
         // The Polish and English texts are still present, so the limit holds for each language
         // separately and not for their sum.
         t["symbols"][0]["children"][3]["text"]["lang"]["ru"] = cyrillic(kCharacters);
       },
       ""},
      {"one character more",
       [&](json& t) {
         t["symbols"][0]["children"][3]["text"]["lang"]["ru"] = cyrillic(kCharacters + 1);
       },
       "symbol \"prop\", child 4, text: the text \"ru\" has more than 4000 characters"},
  };
  for (const auto& c : cases) {
    json t = validTable();
    c.change(t);
    const std::string err = errorOf([&] { rt::PackageLoader::loadBytes(container(t)); });
    // An empty expectation needs its own branch, because searching for "" succeeds in any message
    // and would hide a failure.
    if (std::string(c.error).empty()) {
      EXPECT_EQ(err, "") << c.what;
    } else {
      EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": got \"" << err << "\"";
    }
  }
}

// The first entry (the table) declared `delta` bytes longer than it is, in its local header and
// in the central directory alike.
std::vector<std::uint8_t> withDeclaredSize(std::vector<std::uint8_t> bytes, int delta) {
  // Changes a 4-byte number in place. Zip files store the lowest byte first, so reading starts
  // from the last byte: 10 27 00 00 in hex gives 0x2710, or 10000.
  auto add = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + i];
    // The sum is taken in 64 signed bits so that a negative delta subtracts as expected before the
    // value goes back to 32 bits.
    v = static_cast<std::uint32_t>(static_cast<std::int64_t>(v) + delta);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  // The uncompressed size lies 22 bytes into a local header, and the first entry's header starts
  // at byte 0.
  add(22);
  // The bytes P, K, 1, 2 open a record of the central directory, where the same size lies at
  // offset 24. The first record belongs to the first entry, so the search stops there. With both
  // copies changed alike the headers agree, and the mismatch shows only once the data is unpacked.
  for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
    if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 1 && bytes[i + 3] == 2) {
      add(i + 24);
      break;
    }
  }
  return bytes;
}

// A damaged entry is named with what is wrong with it, never "No error".
TEST(PackageLoader, ADamagedEntrySaysWhatIsDamaged) {
  const std::vector<std::uint8_t> good = container(validTable());
  std::vector<std::uint8_t> flipped = good;
  // 30 bytes of local header and the 12 letters of "symbols.json" lead to the compressed data, so
  // this changes its sixth byte, at index 47.
  flipped[30 + 12 + 5] ^= 0x55;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // The expected texts stop before the part that varies, such as the wording of the Zlib error or
  // the number of bytes.
  const std::vector<Case> cases = {
      {"a byte changed", flipped, "the entry \"symbols.json\" is damaged (Zlib error: "},
      {"declared longer", withDeclaredSize(good, 7),
       "the entry \"symbols.json\" is damaged (it ends after "},
      {"declared shorter", withDeclaredSize(good, -7),
       "the entry \"symbols.json\" is damaged (it holds more than the "},
  };
  for (const auto& c : cases) {
    const std::string err = errorOf([&] { rt::PackageLoader::loadBytes(c.bytes); });
    EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": got \"" << err << "\"";
    EXPECT_EQ(err.find("No error"), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
}

TEST(PackageLoader, ATableOfTooManyListsAndObjectsIsRefusedBeforeItIsParsed) {
  std::string many = R"({"format": "scenes-package", "version": 1, "symbols": [)";
  // With the last one added below, the list holds 100002 empty lists. None of them is a valid
  // symbol, so getting the message about the count and not one about a symbol shows that counting
  // comes first.
  for (int i = 0; i < 100001; ++i) many += "[],";
  many += "[]]}";
  EXPECT_EQ(errorOf([&] { rt::PackageLoader::parseSymbolTable(many); }),
            "scenes package: the symbol table holds more than 100000 lists and objects");
  // Brackets inside texts are no lists (165,000 of them, in texts of at most 4,000 characters).
  json t = validTable();
  // Each text ends in a backslash, a quote and a brace, which the JSON writes with escapes. A
  // count that took the escaped quote for the end of the text would go on to count brackets that
  // are only characters. With 3003 characters a text stays below its own limit of 4000.
  for (const char* locale : {"pl", "en", "es", "ru", "ch"}) {
    t["symbols"][0]["children"][3]["text"]["lang"][locale] = std::string(3000, '[') + "\\\"{";
  }
  json& children = t["symbols"][0]["children"];
  for (int i = 0; i < 10; ++i) {
    json caption = children[3];
    // Each copy needs a depth of its own, because all of them occupy frame 1 and two children may
    // not share a depth there. Ten copies and the original, with five texts of 3000 brackets each,
    // make the 165,000.
    caption["name"] = "caption" + std::to_string(i);
    caption["depth"] = 10 + i;
    children.push_back(caption);
  }
  const std::string text = t.dump();
  EXPECT_EQ(errorOf([&] { rt::PackageLoader::parseSymbolTable(text); }), "");
}

// Runs fn on a thread with a small stack, where a check that recursed once per symbol would
// overflow.
void onSmallStack(std::function<void()> fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 1 << 20 is 1 MiB.
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  // pthread_create() takes a plain function pointer, so this lambda captures nothing and gets fn
  // through its argument.
  auto run = [](void* p) -> void* {
    (*static_cast<std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &fn), 0);
  // fn is a local of this function and the thread uses it by address, so the function must not
  // return before the thread has ended.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(PackageLoader, LongChainsOfSymbolsAreCheckedWithoutDeepRecursion) {
  json t = {{"format", "scenes-package"}, {"version", 1}, {"symbols", json::array()}};
  // Symbol s0 places s1, s1 places s2 and so on, which gives a chain of 4000 links. The last,
  // s3999, places s4000, which is not defined; that is allowed, so the chain has to load.
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    json s = {{"name", "s" + std::to_string(i)}, {"base", "MovieClip"}};
    s["children"] = {{{"depth", 0}, {"frames", {1, 1}}, {"symbol", "s" + std::to_string(i + 1)}}};
    t["symbols"].push_back(s);
  }
  std::string chain = t.dump();
  // Pointing the last symbol back to the first closes the ring. The chain has already been written
  // to text above, so it is not affected.
  t["symbols"][n - 1]["children"][0]["symbol"] = "s0";
  std::string cycle = t.dump();
  // Both checks run inside the thread, so the loading of the chain and the search for the cycle
  // each have to manage with the small stack.
  onSmallStack([&] {
    EXPECT_EQ(rt::PackageLoader::parseSymbolTable(chain).symbols.size(), size_t(n));
    EXPECT_NE(errorOf([&] { rt::PackageLoader::parseSymbolTable(cycle); }).find("cycle"),
              std::string::npos);
  });
}

}  // namespace

namespace {

// Keeps the documentation honest: a change to the format that breaks its example fails here.
TEST(PackageLoader, TheDocumentedExampleLoads) {
  std::ifstream in(std::string(BOOK_SOURCE_DIR) + "/docs/package-format.md");
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A document that could not be opened reads as empty, so it is also caught by the check for this
  // heading.
  size_t example = doc.find("## Example");
  ASSERT_NE(example, std::string::npos);
  // The search starts from the heading, so earlier code blocks are passed over. The 8 skips the
  // fence itself: three backticks, "json" and the newline.
  size_t start = doc.find("```json\n", example) + 8;
  size_t end = doc.find("```", start);
  // Only the table is parsed, so the images that the example may name do not have to exist.
  rt::PackageDefinition pkg = rt::PackageLoader::parseSymbolTable(doc.substr(start, end - start));
  // The number of symbols is that of the example, so adding one to the documentation means
  // changing it here.
  EXPECT_EQ(pkg.symbols.size(), 2u);
}

}  // namespace
