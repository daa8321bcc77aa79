#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the pipe cannot be opened or the program does not exit normally, for instance
  // when a signal ends it. No test expects -1, so such a run always fails its check.
  int code = -1;
  std::string out;  // standard output and standard error together
};

// Makes one shell word of any text by putting it in single quotes. A single quote inside has to
// close the quoted part, add an escaped quote and open it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// SDL's dummy drivers need neither a sound device nor a display, so the tests run on a machine
// that has none.
constexpr const char* kDummyDrivers = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy";
// The environment of a user's shell with no desktop session: no SDL drivers named, no
// runtime folder, no Wayland display.
constexpr const char* kBareShell =
    "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY";

// Runs the built program with the options; standard error joins standard output.
Outcome runProgram(const std::vector<std::string>& args, const char* environment = kDummyDrivers) {
  // The environment text goes in front unquoted, because the shell must read it as assignments, as
  // an env command or, in the tour test, as a cd followed by assignments. The program path and
  // each argument are quoted, so spaces in a folder name do not split them.
  std::string command =
      std::string(environment) + " " + quoted(std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet");
  for (const auto& a : args) command += " " + quoted(a);
  command += " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // The output is read to its end before pclose. Closing the pipe earlier could end a program that
  // is still writing, and its exit code would be lost.
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself, so the code has to be taken out of it,
  // and only after a normal exit.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The built program running in the background, its standard error and output read line by line.
class RunningProgram {
 public:
  explicit RunningProgram(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string program = std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet";
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy",
                                    "HOME=" + std::string(BOOK_BINARY_DIR) + "/test-scratch"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    _out = fdopen(fds[0], "r");
  }
  ~RunningProgram() {
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    if (_out) fclose(_out);
  }
  // Reads until a line holds the text; false when the program ended first.
  bool waitFor(const std::string& text) {
    std::array<char, 4096> line;
    while (_out && fgets(line.data(), line.size(), _out)) {
      _log += line.data();
      if (std::string(line.data()).find(text) != std::string::npos) return true;
    }
    return false;
  }
  const std::string& log() const { return _log; }

 private:
  pid_t _pid = -1;
  FILE* _out = nullptr;
  std::string _log;
};

// Every file below the folder with its size and time of change.
std::string folderState(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string entry = e.path().string();
    if (e.is_regular_file()) {
      entry += " " + std::to_string(e.file_size()) + " " +
               std::to_string(e.last_write_time().time_since_epoch().count());
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (const auto& e : entries) out += e + "\n";
  return out;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = test_support::testScratch("program");
    settings = (fs::path(BOOK_SOURCE_DIR) / "content" / "settings.example").string();
  }

  // An application folder with a damaged scenes package and an expansion archive beside it.
  fs::path fakeApp(bool goodArchive) {
    fs::create_directories(base / "app/assets");
    // The file exists, so the check for a missing scenes package passes and the failure comes
    // later, when the contents are read.
    std::ofstream(base / "app/assets/all") << "not a package";
    fs::create_directories(base / "expansion");
    if (goodArchive) {
      test_support::writeZip(base / "expansion/main.zip", "assets/sound/x.mp3", "stand-in sound");
    } else {
      // The archive is found but cannot be opened as a zip, which leads to the unpacking error and
      // not to a missing file.
      std::ofstream(base / "expansion/main.zip") << "not a zip archive";
    }
    return base / "app";
  }

  std::string storage() const { return (base / "storage").string(); }

  fs::path base;
  std::string settings;
};

TEST_F(ProgramTest, HelpAndBadOptions) {
  const Outcome help = runProgram({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option :
       {"--app-dir", "--storage", "--language", "--manufacturer", "--os", "--screen", "--settings",
        "--headless", "--frames", "--script", "--trace", "--seed"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a count"},
      {{"--screen", "800"}, "--screen takes WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed takes a number"},
      // An empty name is refused, never taken for the default (the user's real folder).
      {{"--headless", "--frames", "1", "--storage", ""}, "--storage needs a folder"},
      {{"--headless", "--frames", "1", "--app-dir", ""}, "--app-dir needs a folder"},
      {{"--headless", "--frames", "1", "--settings", ""}, "--settings needs a file"},
      {{"--headless", "--frames", "1", "--script", ""}, "--script needs a file"},
      {{"--headless", "--frames", "1", "--app-dir", "/nonexistent/app"},
       "no scenes package at /nonexistent/app/assets/all"},
      // Settings that are given and broken are refused, never replaced by the example.
      {{"--headless", "--frames", "1", "--settings", "/nonexistent/settings"},
       "settings /nonexistent/settings: "},
  };
  for (const auto& c : cases) {
    const Outcome run = runProgram(c.args);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

TEST_F(ProgramTest, AMalformedScriptNamesItsLine) {
  const fs::path app = fakeApp(true);
  const fs::path script = base / "bad.script";
  std::ofstream(script) << "# comment\nat 3 tap 10 10\nat x press 1 2\n";
  const Outcome run =
      runProgram({"--headless", "--app-dir", app.string(), "--script", script.string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.out.find("line 3: \"x\" is not a frame number"), std::string::npos) << run.out;
}

TEST_F(ProgramTest, ScriptsAndSettingsThatCannotBeUsedAreRefusedClearly) {
  const fs::path app = fakeApp(true);
  const fs::path folder = base / "a-folder";
  fs::create_directories(folder);
  const fs::path big = base / "big.settings";
  // 1048576 + 1 bytes, one more than the limit named in the expected message.
  std::ofstream(big) << std::string((1 << 20) + 1, '#');
  const fs::path bad = base / "bad.settings";
  std::ofstream(bad) << "APP_ID = book.id\nBOGUS = 1\n";
  struct Case {
    std::string option, file, says;
  };
  // A folder and a device can both be opened by path, so they need checks of their own. /dev/zero
  // never ends: a reader that went on to the end of the file would not return.
  const std::vector<Case> cases = {
      {"--script", folder.string(), "script " + folder.string() + ": a folder, not a file"},
      {"--script", "/dev/zero", "script /dev/zero: not a regular file"},
      {"--script", (base / "none").string(),
       "script " + (base / "none").string() + ": no such file"},
      {"--settings", folder.string(), "settings " + folder.string() + ": a folder, not a file"},
      {"--settings", "/dev/zero", "settings /dev/zero: not a regular file"},
      {"--settings", big.string(), "settings " + big.string() + ": larger than 1048576 bytes"},
      {"--settings", bad.string(), "settings " + bad.string() + ": line 2: unknown key BOGUS\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + c.file);
    const Outcome run =
        runProgram({"--headless", "--frames", "1", "--app-dir", app.string(), c.option, c.file});
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

// A script near the size limit is read in memory of a few times its size; where memory runs out
// all the same, the program says so and ends, instead of aborting.
TEST_F(ProgramTest, AScriptNearTheSizeLimitRunsInBoundedMemoryAndRunningOutIsAnError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  const fs::path app = fakeApp(true);
  const fs::path script = base / "taps.script";
  {
    const std::string line = "at 5 tap 1 1\n";
    std::string text;
    text.reserve(60u << 20);
    while (text.size() + line.size() <= (60u << 20)) text += line;
    std::ofstream(script, std::ios::binary) << text;
  }
  struct Case {
    int addressSpaceKiB;
    int code;
    const char* says;
  };
  for (const Case& c : {Case{1 << 20, 0, ""}, Case{256 << 10, 1, "ERROR: out of memory\n"}}) {
    SCOPED_TRACE(c.addressSpaceKiB);
    const std::string limited =
        std::string("ulimit -v ") + std::to_string(c.addressSpaceKiB) + " && " + kDummyDrivers;
    const Outcome run = runProgram({"--headless", "--frames", "3", "--app-dir", app.string(),
                                    "--storage", storage(), "--script", script.string()},
                                   limited.c_str());
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
#endif
}

// A full disk (/dev/full takes nothing) is reported, and the run fails.
TEST_F(ProgramTest, AScreenshotOrDumpThatCannotBeWrittenFailsTheRun) {
  const fs::path app = fakeApp(true);
  for (const char* command : {"dump", "screenshot"}) {
    SCOPED_TRACE(command);
    const fs::path script = base / "full.script";
    std::ofstream(script) << "at 2 " << command << " /dev/full\nat 3 quit\n";
    const Outcome run = runProgram({"--headless", "--app-dir", app.string(), "--storage", storage(),
                                    "--script", script.string()});
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find(std::string(command) == "dump"
                               ? "cannot write /dev/full: No space left on device\n"
                               : "cannot write the screenshot /dev/full\n"),
              std::string::npos)
        << run.out;
  }
}

TEST_F(ProgramTest, AScriptSavedWithAByteOrderMarkRuns) {
  const fs::path app = fakeApp(true);
  const fs::path script = base / "marked.script";
  std::ofstream(script) << "\xEF\xBB\xBF"
                           "at 3 tap 10 10\nat 5 quit\n";
  const Outcome run = runProgram({"--headless", "--trace", "--app-dir", app.string(), "--storage",
                                  storage(), "--script", script.string()});
  // No --frames is given, so it is the script's quit at frame 5 that ends the run. Code 0 shows
  // that the mark did not get the first line refused.
  EXPECT_EQ(run.code, 0) << run.out;
}

TEST_F(ProgramTest, FreshStorageUnpacksOnceThenACorruptPackageStopsWithItsErrorLine) {
  const fs::path app = fakeApp(true);
  const std::vector<std::string> args = {"--headless", "--frames",   "200",       "--trace",
                                         "--app-dir",  app.string(), "--storage", storage(),
                                         "--settings", settings};
  // The book never started: the run says so and fails.
  const Outcome first = runProgram(args);
  EXPECT_EQ(first.code, 1) << first.out;
  EXPECT_NE(first.out.find("zorp-and-nibbet: the book did not start\n"), std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("0 state 0"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("UNZIP COMPLETE"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\nERROR: "), std::string::npos) << first.out;
  EXPECT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/x.mp3"));

  const Outcome second = runProgram(args);
  EXPECT_EQ(second.code, 1) << second.out;
  EXPECT_EQ(second.out.find("UNZIP"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("exp "), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("\nERROR: "), std::string::npos) << second.out;
}

// A second book started on the folder of one that runs says so and leaves everything alone;
// once the first has ended (killed here), the folder is free again.
TEST_F(ProgramTest, ASecondBookOnTheSameStorageFolderIsRefusedAndTouchesNothing) {
  const fs::path app = fakeApp(true);
  const std::vector<std::string> args = {"--headless", "--app-dir",  app.string(), "--storage",
                                         storage(),    "--settings", settings};
  std::vector<std::string> first = args;
  first.insert(first.end(), {"--frames", "100000000"});
  auto running = std::make_unique<RunningProgram>(first);
  // The first has unpacked its sounds and stopped at its damaged package: it is idle now.
  ASSERT_TRUE(running->waitFor("ERROR: ")) << running->log();
  ASSERT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/x.mp3")) << running->log();
  const std::string before = folderState(base / "storage");

  std::vector<std::string> second = args;
  second.insert(second.end(), {"--frames", "200"});
  const Outcome refused = runProgram(second);
  EXPECT_NE(refused.code, 0) << refused.out;
  EXPECT_NE(refused.out.find("ERROR: the storage folder " + storage() +
                             " is in use by another running book"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.out.find("EXTERNAL_URL"), std::string::npos) << refused.out;
  EXPECT_EQ(folderState(base / "storage"), before);

  running.reset();
  const Outcome after = runProgram(second);
  EXPECT_EQ(after.code, 1) << "past the folder, it stops at the stand-in package: " << after.out;
  EXPECT_EQ(after.out.find("in use by another"), std::string::npos) << after.out;
  EXPECT_NE(after.out.find("EXTERNAL_URL"), std::string::npos) << after.out;
}

// A delivered copy that is damaged but of the right size is removed after its unpacking fails,
// so that the next start, with the good archive back, fetches and unpacks it anew.
TEST_F(ProgramTest, ADamagedArchiveIsRemovedAndTheNextStartUnpacksTheGoodOne) {
  const fs::path app = fakeApp(true);
  const fs::path source = base / "expansion/main.zip";
  std::string good;
  {
    std::ifstream in(source, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string damaged = good;
  damaged[30 + std::string("assets/sound/x.mp3").size() + 2] ^= 0x55;  // in the entry's data
  std::ofstream(source, std::ios::binary | std::ios::trunc) << damaged;
  const std::vector<std::string> args = {"--headless", "--frames",   "200",
                                         "--app-dir",  app.string(), "--storage",
                                         storage(),    "--settings", settings};
  // Both runs end at the stand-in package (status 1), after the sounds' step.
  const Outcome run = runProgram(args);
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("UNZIP ERROR"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nERROR: the expansion file "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("is damaged (damaged entry assets/sound/x.mp3"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("the book goes on without sounds"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(base / "storage/assets"));
  EXPECT_TRUE(fs::is_empty(base / "storage/expansion")) << "the damaged copy stays";

  std::ofstream(source, std::ios::binary | std::ios::trunc) << good;
  const Outcome next = runProgram(args);
  EXPECT_EQ(next.code, 1) << next.out;
  EXPECT_NE(next.out.find("UNZIP COMPLETE"), std::string::npos) << next.out;
  EXPECT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/x.mp3"));
}

TEST_F(ProgramTest, AScriptWritesItsScreenshotAndTreeDumpAndRunsTheSameTwice) {
  const fs::path app = fakeApp(true);
  const fs::path script = base / "run.script";
  const fs::path png = base / "shot.png";
  const fs::path json = base / "tree.json";
  // The screenshot and the dump share frame 20, so both describe the same moment. The quit at
  // frame 30 ends the run, since no --frames is given.
  std::ofstream(script) << "at 10 move 100 100\nat 20 screenshot " << png.string()
                        << "\nat 20 dump " << json.string() << "\nat 30 quit\n";
  const std::vector<std::string> args = {"--headless", "--trace",      "--screen",  "1280x720",
                                         "--app-dir",  app.string(),   "--storage", storage(),
                                         "--script",   script.string()};
  const Outcome first = runProgram(args);
  // Stops the test here on failure, because everything below reads files that only a finished run
  // has written.
  ASSERT_EQ(first.code, 0) << first.out;

  std::ifstream shot(png, std::ios::binary);
  // Starts as eight zero bytes, so a missing or short file fails the comparison with the
  // eight-byte PNG signature.
  std::string signature(8, '\0');
  shot.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

  std::ifstream in(json);
  const auto tree = nlohmann::json::parse(in);
  EXPECT_EQ(tree["class"], "Stage");
  EXPECT_EQ(tree["bounds"].size(), 4u);
  ASSERT_FALSE(tree["children"].empty());
  const auto& view = tree["children"][0];
  EXPECT_EQ(view["name"], "CoreView");
  EXPECT_EQ(view["class"], "ZorpAndNibbetMobileAndroid");
  for (const char* key : {"visible", "mouseEnabled", "mouseChildren", "children"}) {
    EXPECT_TRUE(view.contains(key)) << key;
  }
  // The preloader stands where the start-up put it, in screen pixels (720 / 768 per unit).
  bool foundPreloader = false;
  for (const auto& child : view["children"]) {
    if (child["name"] == "Preloader") {
      foundPreloader = true;
      EXPECT_TRUE(child.contains("frame"));
      // A height of 720 shows 768 units, a scale of 0.9375. The width of 1280 is then 1365.33
      // units, and half of that is 682.67. The left edge is expected at (682.67 - 163) * 0.9375,
      // about 487.2 pixels, give or take one.
      EXPECT_NEAR(child["bounds"][0].get<double>(), (682.67 - 163) * 720 / 768, 1.0);
    }
  }
  EXPECT_TRUE(foundPreloader) << view.dump(1);

  // The same options, script and storage folder give the same run.
  fs::remove_all(base / "storage");
  // Storage is emptied first because a run on filled storage does not print its unpacking lines,
  // and the two outputs could not be equal.
  const Outcome second = runProgram(args);
  EXPECT_EQ(second.out, first.out);
}

// The whole start-up on the assets the build made, started bare as a user would: the example
// settings that ship with the build let it unpack its sounds.
TEST_F(ProgramTest, TheBareBuiltBookUnpacksItsSoundsAndReachesTheTitlePage) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  // Neither --app-dir nor --settings is given, so the program has to find both by itself. The path
  // in app serves only the check above and the expected message below.
  const Outcome run =
      runProgram({"--headless", "--frames", "900", "--trace", "--storage", storage()}, kBareShell);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out.find("ERROR: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("no --settings given: using the example settings " +
                         (app / "settings.example").string()),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("exp Setup failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("XDG_RUNTIME_DIR"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("UNZIP COMPLETE"), std::string::npos) << run.out;
  // The space before and the newline after make the match exact, so that a state such as 20 or 12
  // is not taken for state 2.
  EXPECT_NE(run.out.find(" state 2\n"), std::string::npos) << run.out;
  // This also fails when state 1 never appears: find then returns npos, the largest value of its
  // type, which is not less than any position.
  EXPECT_LT(run.out.find(" state 1\n"), run.out.find(" state 2\n")) << run.out;
}

// The frame of the first trace line `what` (" event TYPE", " page N") from the frame `from`
// on; -1 when there is none.
long tracedFrame(const std::string& trace, const std::string& what, long from = 0) {
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos || space == 0 || line.substr(space) != what) continue;
    const std::string number = line.substr(0, space);
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    const long frame = std::stol(number);
    if (frame >= from) return frame;
  }
  return -1;
}

// The frame of the script's line that writes `file`; -1 when there is none.
long scriptedFrame(const std::string& scriptPath, const std::string& file) {
  std::ifstream in(scriptPath);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string at, command, argument;
    long frame = -1;
    if (words >> at >> frame >> command >> argument && at == "at" && argument.ends_with(file)) {
      return frame;
    }
  }
  return -1;
}

// The README's headless example: the shipped tour reaches the index and writes its five
// screenshots into build/ of the folder it runs in; the shots of page 1 and the index are taken
// once they have settled: after the turn's picture has gone and after the index has slid in.
TEST_F(ProgramTest, TheShippedTourReachesTheIndexAndWritesItsScreenshots) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  fs::create_directories(base / "build");
  const std::string tour = (fs::path(BOOK_SOURCE_DIR) / "examples" / "tour.script").string();
  const std::string inBase = "cd " + quoted(base.string()) + " && " + kDummyDrivers;
  const Outcome run = runProgram(
      {"--headless", "--frames", "600", "--script", tour, "--trace", "--storage", storage()},
      inBase.c_str());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find(" page 1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" state 7\n"), std::string::npos) << run.out;
  for (const char* shot : {"tour-1-title-page.png", "tour-2-turn.png", "tour-3-cutscene.png",
                           "tour-4-page-1.png", "tour-5-index.png"}) {
    EXPECT_TRUE(fs::is_regular_file(base / "build" / shot)) << shot;
  }
  const long pageOpened = tracedFrame(run.out, " page 1");
  const long turnEnded = tracedFrame(run.out, " event unblockNavigation", pageOpened);
  const long pageShot = scriptedFrame(tour, "tour-4-page-1.png");
  ASSERT_GE(pageOpened, 0) << run.out;
  ASSERT_GE(turnEnded, 0) << run.out;
  EXPECT_GT(pageShot, turnEnded) << "page 1 is shot while the picture still slides away";
  const long indexShown = tracedFrame(run.out, " event indexVisible");
  ASSERT_GE(indexShown, 0) << run.out;
  EXPECT_GT(scriptedFrame(tour, "tour-5-index.png"), indexShown)
      << "the index is shot while it still slides in";
}

// A find that the local store cannot take (here the store's file is a folder) is kept in memory
// and tried again; should it still fail when the book ends, an error line says the find is
// lost. Once the store works, the same find is stored and nothing is said.
TEST_F(ProgramTest, AFindTheStoreCannotTakeByTheEndIsReportedLost) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  // The start button, the next arrow, then the first star of page 1.
  const fs::path script = base / "find.script";
  std::ofstream(script) << "at 290 tap 512 690\nat 410 tap 974 718\nat 560 tap 48 442\n"
                           "at 600 quit\n";
  const std::vector<std::string> args = {"--headless", "--trace",       "--storage",  storage(),
                                         "--script",   script.string(), "--settings", settings};
  fs::create_directories(base / "storage/localstore.db");
  const Outcome failed = runProgram(args);
  EXPECT_EQ(failed.code, 0) << failed.out;
  ASSERT_NE(failed.out.find("560 event starSelected\n"), std::string::npos) << failed.out;
  const std::string lost =
      "ERROR: the stars found while the local store failed could not be "
      "stored; they are lost as the book ends\n";
  EXPECT_NE(failed.out.find(lost), std::string::npos) << failed.out;

  fs::remove(base / "storage/localstore.db");
  const Outcome stored = runProgram(args);
  ASSERT_NE(stored.out.find("560 event starSelected\n"), std::string::npos) << stored.out;
  EXPECT_EQ(stored.out.find("ERROR: "), std::string::npos) << stored.out;
  EXPECT_TRUE(fs::is_regular_file(base / "storage/localstore.db"));
}

}  // namespace
