/*
 * Unpacks archives, good and bad, into a private temporary folder and checks the files, the error
 * text and what is left on disk. SetUp() has a Python script write the archives there, and
 * TearDown() removes the folder. Tests go either through extract(), which starts an extractor and
 * calls runBetweenFrames() until it is no longer busy, or through extractNow(), which returns the
 * error text directly. In both an empty string means success. Failed runs are also checked for
 * leftovers, since an extraction must take effect as a whole or not at all.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/events/PlatformEvent.h"
#include "runtime/formats/ZipExtractor.h"

namespace fs = std::filesystem;

namespace {

// A missing file reads as "", so comparing with the expected content also proves that the file
// exists.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ZipExtractorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the X's in place, so it needs a writable buffer and not a temporary or a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "rt-zip-XXXXXX").string();
    _root = mkdtemp(pattern.data());
    // One script makes every archive of the tests with python's zipfile.
    const std::string script = R"PY(
import os, sys, zipfile
root = sys.argv[1]
def info(name, mode):
    i = zipfile.ZipInfo(name)
    i.external_attr = mode << 16
    i.create_system = 3
    return i
with zipfile.ZipFile(os.path.join(root, 'good.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('./', '')
    z.writestr('assets/', '')
    z.writestr('assets/sound/m00/ptak.mp3', b'\x00\x01' * 5000)
    z.writestr('assets/sound/intro.mp3', 'intro')
    z.writestr('assets/sound/gwiazdka ż.mp3', 'star')
    z.writestr('assets/sound/./dot/x.mp3', 'dot')
with zipfile.ZipFile(os.path.join(root, 'dotdot.zip'), 'w') as z:
    z.writestr('assets/ok.mp3', 'fine')
    z.writestr('../escaped.txt', 'out')
with zipfile.ZipFile(os.path.join(root, 'inner-dotdot.zip'), 'w') as z:
    z.writestr('assets/ok.mp3', 'fine')
    z.writestr('assets/../../escaped.txt', 'out')
with zipfile.ZipFile(os.path.join(root, 'absolute.zip'), 'w') as z:
    z.writestr('assets/ok.mp3', 'fine')
    z.writestr(info('/tmp/escaped.txt', 0o100644), 'out')
with zipfile.ZipFile(os.path.join(root, 'link.zip'), 'w') as z:
    z.writestr('assets/ok.mp3', 'fine')
    z.writestr(info('assets/link', 0o120777), '/etc')
data = open(os.path.join(root, 'good.zip'), 'rb').read()
open(os.path.join(root, 'truncated.zip'), 'wb').write(data[:len(data) // 2])
with zipfile.ZipFile(os.path.join(root, 'stored.zip'), 'w', zipfile.ZIP_STORED) as z:
    z.writestr('assets/a.txt', 'A' * 1000)
data = bytearray(open(os.path.join(root, 'stored.zip'), 'rb').read())
data[data.index(b'AAAA') + 10] = ord('B')
open(os.path.join(root, 'badcrc.zip'), 'wb').write(bytes(data))
with zipfile.ZipFile(os.path.join(root, 'bomb.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('assets/sound/ok.mp3', 'fine')
    z.writestr('assets/sound/big.mp3', bytes(4 << 20))
with zipfile.ZipFile(os.path.join(root, 'update.zip'), 'w') as z:
    z.writestr('sound/a.mp3', 'new a')
    z.writestr('sound/new.mp3', 'new')
)PY";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // python3 reads it.
    std::ofstream(_root / "make.py") << script;
    // A failed assertion here keeps the test body from running without its archives.
    ASSERT_EQ(
        std::system(
            ("python3 '" + (_root / "make.py").string() + "' '" + _root.string() + "'").c_str()),
        0);
  }
  void TearDown() override {
    // With an error code remove_all() does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  // Runs one extraction through the events; returns "" or the error text.
  std::string extract(const std::string& archive, const fs::path& target) {
    rt::ZipExtractor extractor;
    // This value stays if neither listener runs, so a lost event cannot pass for the "" of
    // success.
    std::string outcome = "no event";
    int events = 0;
    extractor.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) {
      outcome = "";
      ++events;
    });
    extractor.addEventListener(rt::PlatformEvent::ERROR, [&](rt::Event& e) {
      outcome = e.as<rt::PlatformEvent>()->text();
      ++events;
    });
    EXPECT_TRUE(extractor.extract((_root / archive).string(), target.string()));
    // The second call follows with no runBetweenFrames() in between. It has to be turned away and
    // not queued, since one event in all is expected below.
    EXPECT_FALSE(extractor.extract((_root / archive).string(), target.string()));  // busy
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // runBetweenFrames() has to be called for the extraction to finish and its event to arrive.
    // The deadline turns a hang into a failed check after 20 seconds.
    while (extractor.busy() && std::chrono::steady_clock::now() < deadline) {
      rt::runBetweenFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(extractor.busy());
    // One more round gives a surplus event the chance to arrive and be counted.
    rt::runBetweenFrames();
    EXPECT_EQ(events, 1);
    // Copied now because the extractor is destroyed on return.
    _badArchive = extractor.badArchive();
    return outcome;
  }

  // Nothing but the archives and the script: no target, no temporary folder left behind.
  void expectOnlyArchives(const fs::path& folder) {
    // Only the top level is listed. A target named assets has no extension, so it would be
    // reported here, as would an escaped .txt file.
    for (const auto& e : fs::directory_iterator(folder)) {
      const auto ext = e.path().extension();
      EXPECT_TRUE(ext == ".zip" || ext == ".py") << e.path();
    }
  }

  fs::path _root;
  bool _badArchive = false;  // of the last extract()
};

TEST_F(ZipExtractorTest, GoodArchiveUnpacksIntoANewTarget) {
  const fs::path target = _root / "storage" / "assets";
  // The folder storage does not exist yet, so the extractor has to create the target's parent as
  // well.
  ASSERT_EQ(extract("good.zip", target), "");
  EXPECT_EQ(readFile(target / "assets/sound/m00/ptak.mp3").size(), 10000u);
  EXPECT_EQ(readFile(target / "assets/sound/intro.mp3"), "intro");
  EXPECT_EQ(readFile(target / "assets/sound/gwiazdka ż.mp3"), "star");
  // The entry is named assets/sound/./dot/x.mp3; the single dot is dropped and not refused, unlike
  // the double dots in the next test.
  EXPECT_EQ(readFile(target / "assets/sound/dot/x.mp3"), "dot");
  for (const auto& e : fs::directory_iterator(_root / "storage")) {
    EXPECT_EQ(e.path().filename(), "assets");  // no temporary sibling left
  }
}

TEST_F(ZipExtractorTest, HostileOrBrokenArchivesFailAndLeaveNoTarget) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"dotdot.zip", "outside the target"},
      {"inner-dotdot.zip", "outside the target"},
      {"absolute.zip", "outside the target"},
      {"link.zip", "not a plain file"},
      {"truncated.zip", "cannot open"},
      {"badcrc.zip", "damaged entry"},
      {"missing.zip", "cannot open"},
      {"bomb.zip", "entry assets/sound/big.mp3 unpacks to more than 100 times its packed size"},
  };
  // The cases share one folder, so each has to leave it as it was or the later ones fail too.
  for (const auto& [archive, reason] : cases) {
    SCOPED_TRACE(archive);
    rt::ScopedLogCapture log;
    const std::string outcome = extract(archive, _root / "assets");
    EXPECT_NE(outcome.find(reason), std::string::npos) << outcome;
    EXPECT_TRUE(_badArchive) << "the fault lies in the archive";
    EXPECT_TRUE(log.contains("UNZIP: ")) << log.text();
    expectOnlyArchives(_root);
    // The names with double dots would land in _root, where expectOnlyArchives() looks. These two
    // checks cover the folder above it and the absolute path.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(_root.parent_path() / "escaped.txt"));
  }
}

TEST_F(ZipExtractorTest, ATargetThatCannotBeWrittenIsNotTheArchivesFault) {
  // A plain file stands where a parent folder is needed, so the target cannot be created although
  // the archive is good.
  std::ofstream(_root / "in-the-way") << "a file";
  const std::string outcome = extract("good.zip", _root / "in-the-way" / "assets");
  EXPECT_NE(outcome, "");
  EXPECT_FALSE(_badArchive) << outcome;
  // Starting from true proves that extractNow() sets the flag to false itself; the damaged archive
  // then has to set it back to true.
  bool bad = true;
  EXPECT_NE(rt::ZipExtractor::extractNow((_root / "good.zip").string(),
                                         (_root / "in-the-way" / "assets").string(), {}, &bad),
            "");
  EXPECT_FALSE(bad);
  EXPECT_NE(rt::ZipExtractor::extractNow((_root / "badcrc.zip").string(),
                                         (_root / "assets").string(), {}, &bad),
            "");
  EXPECT_TRUE(bad);
}

TEST_F(ZipExtractorTest, ExistingTargetIsOverwrittenAndKeepsOtherFiles) {
  const fs::path target = _root / "assets";
  fs::create_directories(target / "sound");
  std::ofstream(target / "sound" / "a.mp3") << "old a";
  std::ofstream(target / "sound" / "keep.mp3") << "keep";
  // The entries of update.zip start at sound/, so they merge with the folder that is already in
  // the target.
  ASSERT_EQ(rt::ZipExtractor::extractNow((_root / "update.zip").string(), target.string()), "");
  EXPECT_EQ(readFile(target / "sound" / "a.mp3"), "new a");
  EXPECT_EQ(readFile(target / "sound" / "new.mp3"), "new");
  EXPECT_EQ(readFile(target / "sound" / "keep.mp3"), "keep");

  // A failure leaves the existing target exactly as it was.
  EXPECT_NE(rt::ZipExtractor::extractNow((_root / "dotdot.zip").string(), target.string()), "");
  // The first entry of dotdot.zip is assets/ok.mp3, which would appear here if entries were
  // written before all of them had been accepted.
  EXPECT_FALSE(fs::exists(target / "assets"));
  EXPECT_EQ(readFile(target / "sound" / "a.mp3"), "new a");
}

TEST_F(ZipExtractorTest, EmptyTargetMadeBeforehandIsReplacedWhole) {
  const fs::path target = _root / "assets";
  fs::create_directories(target);
  ASSERT_EQ(rt::ZipExtractor::extractNow((_root / "update.zip").string(), target.string()), "");
  EXPECT_EQ(readFile(target / "sound" / "new.mp3"), "new");
}

TEST_F(ZipExtractorTest, AnArchiveLargerThanTheLimitUnpacksNothing) {
  rt::ZipExtractor::Limits limits;
  // The sum is 10000 + 5 + 4 + 3 for the four files. One byte less must fail, while the exact sum
  // passes further down, so the limit is inclusive.
  limits.totalBytes = 10011;  // good.zip holds 10012 bytes
  const fs::path target = _root / "assets";
  EXPECT_EQ(rt::ZipExtractor::extractNow((_root / "good.zip").string(), target.string(), limits),
            "the archive unpacks to more than 10011 bytes");
  expectOnlyArchives(_root);
  limits.totalBytes = 10012;
  EXPECT_EQ(rt::ZipExtractor::extractNow((_root / "good.zip").string(), target.string(), limits),
            "");
}

TEST_F(ZipExtractorTest, TemporaryFoldersOfAKilledRunAreRemoved) {
  // What a run killed while unpacking leaves beside the target.
  for (const char* name : {".assets.unzip-Ab12Cd", ".assets.unzip-Zz99Yy"}) {
    fs::create_directories(_root / "storage" / name / "assets/sound");
    std::ofstream(_root / "storage" / name / "assets/sound/half.mp3") << "half";
  }
  // This name belongs to a target called other, so unpacking into assets must leave it alone.
  std::ofstream(_root / "storage" / ".other.unzip-Ab12Cd") << "not ours";
  ASSERT_EQ(extract("good.zip", _root / "storage" / "assets"), "");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(_root / "storage"))
    left.push_back(e.path().filename().string());
  // The order of a directory listing is unspecified, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.unzip-Ab12Cd", "assets"}));
}

TEST_F(ZipExtractorTest, DestroyedWhileRunningStopsWithoutEvent) {
  // Declared outside the inner block, so that a listener called after the extractor is gone would
  // still have a valid counter to raise.
  int events = 0;
  {
    rt::ZipExtractor extractor;
    extractor.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++events; });
    ASSERT_TRUE(extractor.extract((_root / "good.zip").string(), (_root / "assets").string()));
  }
  rt::runBetweenFrames();
  EXPECT_EQ(events, 0);
}

}  // namespace
