/*
 * Drives the two expansion-file services through setup, addFile and startDownload, then compares
 * the event sequence, the files on disk and the log with what is expected. Nothing moves by
 * itself: the desktop service copies one step per pass of rt::runBetweenFrames, and the fixture's
 * manual clock supplies the elapsed time for speed and estimate. Recorder has to be attached
 * before startDownload to catch the first event. The clock and the service instance are global, so
 * they are reset afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/storage/DesktopExpansionFiles.h"
#include "runtime/storage/TestExpansionFiles.h"

namespace fs = std::filesystem;

namespace {

// The tail is a recognisable word that the tests search for in the log, to show that the key is
// not written there.
const std::string kKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAsecretkey";
// Exactly 20 values, the count setup insists on; -106 is the one looked for in the log.
const std::vector<std::int8_t> kSalt = {1,  43, -12, -1, 54,   98,   -100, -12, 43, 2,
                                        -8, -4, 9,   5,  -106, -107, -33,  45,  -1, 84};

std::string readFile(const fs::path& p) {
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a content
  // mismatch.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records every event of the service as one short line.
struct Recorder {
  std::vector<std::string> lines;
  std::vector<rt::ExpansionEvent> progress;

  void listen(rt::ExpansionFiles& service) {
    for (const char* type : {rt::ExpansionEvent::CONNECTED, rt::ExpansionEvent::STATE_CHANGED,
                             rt::ExpansionEvent::PROGRESS, rt::ExpansionEvent::COMPLETE}) {
      // The listener captures this, so the Recorder must stay alive and in place for as long as
      // the service can send events.
      service.addEventListener(type, [this](rt::Event& e) {
        auto& ev = *e.as<rt::ExpansionEvent>();
        if (ev.type() == rt::ExpansionEvent::STATE_CHANGED) {
          lines.push_back("state " + ev.stateName());
        } else if (ev.type() == rt::ExpansionEvent::PROGRESS) {
          lines.push_back("progress " + std::to_string(ev.bytesDone) + "/" +
                          std::to_string(ev.bytesTotal));
          // Kept as a copy so that speed and remaining time can be checked after the dispatch has
          // ended.
          progress.push_back(ev);
        } else {
          lines.push_back(ev.type());
        }
      });
    }
  }
};

class DesktopExpansionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place and therefore needs a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "rt-expansion-XXXXXX").string();
    _root = mkdtemp(pattern.data());
    fs::create_directories(_root / "source");
    _content.resize(10000);
    // The bytes repeat every 256 positions, which does not divide the 3000-byte step. The steps
    // begin at phases 0, 184, 112 and 40 of the pattern, so a chunk copied twice or to the wrong
    // place changes the content.
    for (size_t i = 0; i < _content.size(); ++i) _content[i] = static_cast<char>(i * 7);
    std::ofstream(_root / "source" / "sounds.zip", std::ios::binary) << _content;
    _clock = std::make_shared<rt::ManualClock>();
    rt::setClock(_clock);
  }
  void TearDown() override {
    rt::setClock(std::make_shared<rt::ManualClock>());
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  std::shared_ptr<rt::DesktopExpansionFiles> makeService() {
    rt::DesktopExpansionFiles::Settings settings;
    settings.sourceFolder = (_root / "source").string();
    settings.sourceName = "sounds.zip";
    settings.expansionFolder = (_root / "obb").string();
    settings.stepBytes = 3000;
    return std::make_shared<rt::DesktopExpansionFiles>(settings);
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the work runs, so each step sees 100 ms gone by since the last one.
      _clock->advance(100);
      rt::runBetweenFrames();
    }
  }

  fs::path _root;
  std::string _content;
  std::shared_ptr<rt::ManualClock> _clock;
};

TEST_F(DesktopExpansionFilesTest, DownloadCopiesInStepsWithRealProgress) {
  rt::ScopedLogCapture log;
  auto service = makeService();
  ASSERT_TRUE(service->setup(kKey, kSalt));
  service->addFile({"main", 1000001, 10000});
  EXPECT_FALSE(service->delivered());
  EXPECT_EQ(service->expansionFolder(), (_root / "obb").string() + "/");
  const std::string name = service->fileName(service->files()[0]);
  EXPECT_EQ(name, "main.1000001.com.kestrum.zorpandnibbet.obb");

  Recorder recorder;
  recorder.listen(*service);
  ASSERT_TRUE(service->startDownload());
  EXPECT_FALSE(service->startDownload());  // one at a time
  runFrames(10);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                "connected", "state connecting", "state downloading",
                                "progress 3000/10000", "progress 6000/10000", "progress 9000/10000",
                                "progress 10000/10000", "state completed", "complete"}));
  // 100 ms per step: the estimate shrinks with the bytes left.
  ASSERT_EQ(recorder.progress.size(), 4u);
  // The first step copies 3000 bytes in 100 ms, or 30000 bytes a second, so the 7000 left need
  // about 233 ms.
  EXPECT_NEAR(recorder.progress[0].timeRemainingMs, 7000.0 * 100 / 3000, 1e-6);
  EXPECT_GT(recorder.progress[1].timeRemainingMs, recorder.progress[2].timeRemainingMs);
  EXPECT_EQ(recorder.progress[3].timeRemainingMs, 0);
  EXPECT_NEAR(recorder.progress[0].speedBytesPerSecond, 30000, 1e-6);

  EXPECT_TRUE(service->delivered());
  EXPECT_FALSE(service->downloading());
  EXPECT_EQ(readFile(service->expansionFolder() + name), _content);
  EXPECT_FALSE(fs::exists(service->expansionFolder() + name + ".part"));
  EXPECT_EQ(log.text().find("secretkey"), std::string::npos);
  EXPECT_EQ(log.text().find("-106"), std::string::npos);

  // A second run finds the file and copies nothing.
  auto again = makeService();
  // No setup call is needed here: delivered answers from the file already on disk.
  again->addFile({"main", 1000001, 10000});
  EXPECT_TRUE(again->delivered());
}

TEST_F(DesktopExpansionFilesTest, FailuresReportAFailedStateAndDeliverNothing) {
  struct Case {
    const char* name;
    rt::ExpansionFile file;
    const char* reason;
  };
  fs::remove(_root / "source" / "sounds.zip");
  // With no sourceName in the settings, the source is looked up under the expansion file's own
  // name. This one holds 5 bytes where 999 are declared, and number 8 has no file at all.
  std::ofstream(_root / "source" / "main.7.com.kestrum.zorpandnibbet.obb") << "short";
  const std::vector<Case> cases = {
      {"size differs", {"main", 7, 999}, "has 5 bytes, not 999"},
      {"no source", {"main", 8, 0}, "no source file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::DesktopExpansionFiles::Settings settings;
    settings.sourceFolder = (_root / "source").string();
    settings.expansionFolder = (_root / "obb").string();
    auto service = std::make_shared<rt::DesktopExpansionFiles>(settings);
    ASSERT_TRUE(service->setup(kKey, kSalt));
    service->addFile(c.file);
    Recorder recorder;
    recorder.listen(*service);
    rt::ScopedLogCapture log;
    ASSERT_TRUE(service->startDownload());
    runFrames(5);
    // Both faults are found before any byte is copied, so neither the downloading state nor
    // progress appears.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"connected", "state connecting", "state failed"}));
    EXPECT_TRUE(log.contains(c.reason)) << log.text();
    EXPECT_FALSE(service->delivered());
    EXPECT_FALSE(service->downloading());
  }
}

TEST_F(DesktopExpansionFilesTest, SetupNeedsKeyAndTwentySaltValuesAndNeverLogsThem) {
  auto service = makeService();
  rt::ScopedLogCapture log;
  EXPECT_FALSE(service->startDownload());  // not set up
  EXPECT_FALSE(service->setup(kKey, {1, 2, 3}));
  EXPECT_FALSE(service->setup("", kSalt));
  // A refused setup leaves the service as if it had never been set up.
  EXPECT_FALSE(service->startDownload());
  EXPECT_TRUE(log.contains("20 values"));
  EXPECT_EQ(log.text().find("secretkey"), std::string::npos);
}

TEST(TestExpansionFiles, ScriptedDownloadDeliversTheGivenArchive) {
  const fs::path folder = fs::temp_directory_path() / ("rt-test-exp-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "archive.zip") << "zip bytes";
  auto service = std::make_shared<rt::TestExpansionFiles>();
  service->setExpansionFolder((folder / "obb").string());
  service->setArchiveToDeliver((folder / "archive.zip").string());
  EXPECT_FALSE(service->startDownload());
  ASSERT_TRUE(service->setup(kKey, kSalt));
  service->addFile({"main", 1000001, 169361991});
  Recorder recorder;
  recorder.listen(*service);
  ASSERT_TRUE(service->startDownload());
  // A single pass runs the whole script without the clock being moved, and the 9-byte archive
  // counts as delivered although a far larger size was declared.
  rt::runBetweenFrames();
  EXPECT_EQ(recorder.lines.front(), "connected");
  EXPECT_EQ(recorder.lines.back(), "complete");
  EXPECT_TRUE(service->delivered());
  EXPECT_EQ(readFile(service->expansionFolder() + service->fileName(service->files()[0])),
            "zip bytes");

  rt::ExpansionFiles::setInstance(service);
  EXPECT_EQ(rt::ExpansionFiles::instance(), service.get());
  rt::ExpansionFiles::setInstance(nullptr);
  EXPECT_EQ(rt::ExpansionFiles::instance(), nullptr);
  fs::remove_all(folder);
}

}  // namespace
