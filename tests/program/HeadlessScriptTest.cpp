/*
 * Checks how the text of a headless script turns into commands filed under frame numbers. Text
 * goes in through parse, or from disk through load; either result tests false on refusal, with the
 * reason left in the error string. An accepted script is then queried frame by frame with dueAt,
 * while file gives the name that belongs to a screenshot or dump command. The lookup of key names
 * is tested by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessScript.h"
#include "runtime/events/KeyboardEvent.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Kind = HeadlessScript::Kind;

TEST(HeadlessScript, CommandsRunInFileOrderPerFrameAndATapReleasesOneFrameLater) {
  std::string error;
  // The frame 2 line stands after those for frame 6, so lines need not be sorted by frame. The
  // line ending in \r\n checks that the carriage return does not spoil the number 200.5.
  const auto script = HeadlessScript::parse(
      "# a comment\n"
      "\n"
      "at 5 tap 100 200.5\r\n"
      "at 5 key left\n"
      "at 6 press 1 2\n"
      "at 2 move 3 4\n"
      "at 6 screenshot out.png\n"
      "at 7 dump  /a checkout/with  spaces/tree 1.json \n"
      "at 9 quit\n",
      &error);
  ASSERT_TRUE(script) << error;
  const auto five = script->dueAt(5);
  ASSERT_EQ(five.size(), 2u);
  EXPECT_EQ(five[0].kind, Kind::Press);
  EXPECT_DOUBLE_EQ(five[0].y, 200.5);
  EXPECT_EQ(five[1].kind, Kind::Key);
  EXPECT_EQ(five[1].keyCode, rt::KeyboardEvent::LEFT);
  const auto six = script->dueAt(6);
  // Only two lines name frame 6; the third command comes from the tap at frame 5. Its release
  // precedes the press because the tap's line stands earlier in the script.
  ASSERT_EQ(six.size(), 3u);
  EXPECT_EQ(six[0].kind, Kind::Release);  // the tap's release
  EXPECT_DOUBLE_EQ(six[0].x, 100);
  EXPECT_EQ(six[1].kind, Kind::Press);
  EXPECT_EQ(six[2].kind, Kind::Screenshot);
  EXPECT_EQ(script->file(six[2]), "out.png");
  // A file name is the rest of its line, its spaces kept but for those around it.
  ASSERT_EQ(script->dueAt(7).size(), 1u);
  EXPECT_EQ(script->dueAt(7)[0].kind, Kind::Dump);
  EXPECT_EQ(script->file(script->dueAt(7)[0]), "/a checkout/with  spaces/tree 1.json");
  ASSERT_EQ(script->dueAt(2).size(), 1u);
  EXPECT_EQ(script->dueAt(2)[0].kind, Kind::Move);
  EXPECT_TRUE(script->dueAt(3).empty());
  EXPECT_TRUE(script->dueAt(10).empty());
  EXPECT_EQ(script->lastFrame(), 9);
}

// The file reader takes the mark off, so a script saved by an editor that writes one loads.
TEST(HeadlessScript, AByteOrderMarkBeforeTheFirstLineIsAllowed) {
  const std::filesystem::path dir = test_support::testScratch("headless-script");
  auto load = [&](const std::string& text, std::string* error) {
    const auto file = dir / "bom.script";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // opens the file. Each call truncates what the last one wrote.
    std::ofstream(file, std::ios::binary) << text;
    return HeadlessScript::load(file.string(), error);
  };
  std::string error;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the "a" of "at" is one.
  const auto script = load(
      "\xEF\xBB\xBF"
      "at 1 tap 1 2\nat 4 quit\n",
      &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->dueAt(1).size(), 1u);
  EXPECT_EQ(script->dueAt(1)[0].kind, Kind::Press);
  EXPECT_EQ(script->lastFrame(), 4);
  // Only at the very start: elsewhere it is no part of a command.
  EXPECT_FALSE(
      load("at 1 quit\n\xEF\xBB\xBF"
           "at 2 quit\n",
           &error));
  EXPECT_EQ(error, "line 2: expected \"at FRAME COMMAND ...\"");
}

TEST(HeadlessScript, MalformedLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"tap 1 2", "line 2: expected \"at FRAME COMMAND ...\""},
      {"at -1 quit", "line 2: \"-1\" is not a frame number from 0 to 1000000"},
      {"at 1000001 quit", "line 2: \"1000001\" is not a frame number from 0 to 1000000"},
      // Past the largest number: no frame after it would ever be reached.
      {"at 9223372036854775807 tap 1 1",
       "line 2: \"9223372036854775807\" is not a frame number from 0 to 1000000"},
      {"at 3 tap 1", "line 2: tap takes X Y in screen pixels"},
      {"at 3 press 1 y", "line 2: press takes X Y in screen pixels"},
      {"at 3 key HYPER", "line 2: unknown key \"HYPER\""},
      {"at 3 dump", "line 2: dump takes one file name"},
      {"at 3 quit now", "line 2: quit takes nothing"},
      {"at 3 jump 1 2", "line 2: unknown command \"jump\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(HeadlessScript::parse(std::string("at 1 quit\n") + c.line + "\n", &error))
        << c.line;
    EXPECT_EQ(error, c.says);
  }
}

TEST(HeadlessScript, KeyNames) {
  std::uint32_t ch = 0;
  EXPECT_EQ(HeadlessScript::keyCodeOf("RIGHT", &ch), rt::KeyboardEvent::RIGHT);
  EXPECT_EQ(HeadlessScript::keyCodeOf("space", &ch), rt::KeyboardEvent::SPACE);
  EXPECT_EQ(ch, static_cast<std::uint32_t>(' '));
  // A letter's key code is that of its capital, 65 for "a", while ch keeps the character as given,
  // 97.
  EXPECT_EQ(HeadlessScript::keyCodeOf("a", &ch), static_cast<std::uint32_t>('A'));
  EXPECT_EQ(ch, static_cast<std::uint32_t>('a'));
  // Zero is the answer for a name that matches no key.
  EXPECT_EQ(HeadlessScript::keyCodeOf("", &ch), 0u);
}

}  // namespace
