/*
 * Drives an asset queue through a headless stage: a test appends items, start() begins the loads,
 * and driver.frame() runs the between-frames pass in which the callbacks fire. Callbacks write to
 * a shared event list, so tests can compare the exact order of deliveries, failures and queue
 * completion. Pictures are real files in a scratch application folder, while animations come from
 * a reader that a test puts into an asset context. Other tests cover which addresses are accepted,
 * what unload, clear and dispose leave behind, and how an address decides the kind of item.
 */
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/assets/AssetQueue.h"
#include "runtime/base/FileUrl.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/ApplicationFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Kind = rt::AssetItem::Kind;
using Status = rt::AssetItem::Status;

class AssetQueueTest : public ::testing::Test {
 protected:
  // The folder must be set before a test appends, since relative addresses are looked up in it.
  // The two good pictures differ in size and colour, so a mix-up shows. broken.png exists but
  // cannot be decoded, which keeps that failure apart from a missing file.
  void SetUp() override {
    // One level down, so that a file "outside" the application folder is still the test's own.
    app = test_support::testScratch("assets") / "app";
    fs::create_directories(app / "assets");
    rt::ApplicationFolder::setNativePath(app.string());
    test_support::writePng(app / "assets/red.png", 4, 3, 1, 0, 0);
    test_support::writePng(app / "assets/blue.png", 2, 5, 0, 0, 1);
    std::ofstream(app / "assets/broken.png") << "not a picture";
    std::ofstream(app / "assets/anim.swf") << "package";
  }
  // Both settings are static and outlive the fixture. The unload test installs a context whose
  // reader refers to that test's locals, so it must not stay the default afterwards.
  void TearDown() override {
    rt::ApplicationFolder::setNativePath("");
    rt::AssetContext::setDefaultContext(nullptr);
  }

  fs::path app;
  rt::HeadlessDriver driver;
  std::vector<std::string> events;
};

TEST_F(AssetQueueTest, DeliversBetweenFramesAndAFailureDoesNotStopTheRest) {
  rt::AssetQueue queue;
  queue.append("assets/red.png", "red");
  queue.append("assets/missing.png", "missing");
  queue.append("assets/broken.png", "broken");
  auto blue = queue.append("assets/blue.png", "blue");
  // An item's own callback runs before the queue's onItemComplete, hence "own:blue" ahead of
  // "done:blue" below.
  blue->onComplete = [&](rt::AssetItem& i) { events.push_back("own:" + i.name); };
  queue.onItemComplete = [&](rt::AssetItem& i) { events.push_back("done:" + i.name); };
  queue.onItemError = [&](rt::AssetItem& i) {
    events.push_back("error:" + i.name + ":" + i.errorType);
  };
  queue.onComplete = [&](rt::AssetQueue& q) {
    events.push_back("complete");
    EXPECT_TRUE(q.isComplete());
  };
  // The size is already known after append(), before any load has started.
  EXPECT_EQ(blue->bytesTotal, static_cast<std::int64_t>(fs::file_size(app / "assets/blue.png")));

  queue.start();
  EXPECT_TRUE(events.empty()) << "nothing is delivered inside start()";
  EXPECT_EQ(queue.getContent("red"), nullptr);

  // One frame is enough for all four items with the default number of connections. Events follow
  // queue order, a missing file reports ioError and an undecodable one error, and "complete" comes
  // last although two items failed.
  driver.frame();
  EXPECT_EQ(events,
            (std::vector<std::string>{"done:red", "error:missing:ioError", "error:broken:error",
                                      "own:blue", "done:blue", "complete"}));
  auto red = std::dynamic_pointer_cast<rt::Bitmap>(queue.getContent("red"));
  ASSERT_TRUE(red);
  EXPECT_EQ(red->bitmapData(), queue.getBitmapData("red"));
  EXPECT_EQ(red->bitmapData()->width(), 4);
  // Pixels read as alpha, red, green, blue, so this is opaque red.
  EXPECT_EQ(red->bitmapData()->getPixel32(1, 1), 0xFFFF0000u);
  // blue.png is 2 wide and 5 high, so (0, 4) is its bottom left pixel.
  EXPECT_EQ(queue.getBitmapData("blue")->getPixel32(0, 4), 0xFF0000FFu);
  EXPECT_EQ(queue.getContent("missing"), nullptr);
  EXPECT_EQ(queue.getItem("missing")->status, Status::Failed);
  EXPECT_NE(queue.getItem("broken")->errorText.find("broken.png"), std::string::npos);
  // Failed items count as finished: two loaded and two failed still give 1.0.
  EXPECT_DOUBLE_EQ(queue.progress(), 1.0);

  driver.frames(3);
  EXPECT_EQ(events.size(), 6u) << "completion is not repeated";
}

TEST_F(AssetQueueTest, ItemsAppendedAfterTheStartCompleteTheQueueAgain) {
  rt::AssetQueue queue;
  queue.onItemComplete = [&](rt::AssetItem& i) { events.push_back(i.name); };
  queue.onComplete = [&](rt::AssetQueue&) { events.push_back("complete"); };
  queue.start();
  driver.frame();
  EXPECT_EQ(events, (std::vector<std::string>{"complete"})) << "an empty queue completes too";

  queue.append("assets/red.png", "red");
  driver.frame();
  // Appending to a queue that has completed delivers nothing by itself; blue arrives with the next
  // frame, without a second start().
  queue.append("assets/blue.png", "blue");
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "red", "complete"}));
  driver.frame();
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "red", "complete", "blue", "complete"}));
}

TEST_F(AssetQueueTest, LoadsCompleteAtFixedFrameBoundaries) {
  // One connection: one item per between-frames pass, in queue order, whatever the file sizes.
  test_support::writePng(app / "assets/large.png", 1500, 1500, 0, 1, 0);
  // The second run starts at a later frame count, so the expected frames are relative to the count
  // read just before start().
  for (int run = 0; run < 2; ++run) {
    rt::AssetQueue queue;
    queue.maxConnections = 1;
    std::vector<std::pair<uint64_t, std::string>> seen;
    queue.onItemComplete = [&](rt::AssetItem& i) {
      seen.emplace_back(driver.stage().frameCount(), i.name);
    };
    queue.append("assets/large.png", "large");
    queue.append("assets/red.png", "red");
    queue.append("assets/blue.png", "blue");
    const uint64_t at = driver.stage().frameCount();
    queue.start();
    // Three items need three passes; the fourth frame would expose an extra delivery. "large" is
    // seen at the count read before start(), as the first pass runs before the counter moves.
    driver.frames(4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(at, std::string("large")));
    EXPECT_EQ(seen[1], std::make_pair(at + 1, std::string("red")));
    EXPECT_EQ(seen[2], std::make_pair(at + 2, std::string("blue")));
  }
}

TEST_F(AssetQueueTest, AddressesOutsideTheApplicationFolderAreRefused) {
  // The file really exists, so the refusal cannot come from a failed read.
  test_support::writePng(app.parent_path() / "outside.png", 1, 1, 0, 0, 0);
  rt::AssetQueue queue;
  // Five refused and two accepted addresses make seven items, which fit in one pass with eight
  // connections.
  queue.maxConnections = 8;
  const std::vector<std::string> refused = {"../outside.png", "assets/../../outside.png",
                                            "/etc/hostname", "http://example.org/a.png", ""};
  for (size_t i = 0; i < refused.size(); ++i) queue.append(refused[i], "r" + std::to_string(i));
  // A full file address is the caller's own choice and loads.
  queue.append(rt::fileUrlFromPath((app / "assets/red.png").string()), "byUrl");
  // Reduces to assets/red.png. SetUp makes no "sub" folder, so the address has to be normalised as
  // text and not by walking the folders.
  queue.append("assets/./sub/../red.png", "normalised");
  queue.start();
  driver.frame();
  for (size_t i = 0; i < refused.size(); ++i) {
    auto item = queue.getItem("r" + std::to_string(i));
    EXPECT_EQ(item->status, Status::Failed) << refused[i];
    EXPECT_EQ(item->errorType, rt::AssetItem::SECURITY_ERROR) << refused[i];
  }
  EXPECT_TRUE(queue.getContent("byUrl"));
  EXPECT_TRUE(queue.getContent("normalised"));
}

TEST_F(AssetQueueTest, PackagedAnimationsGoThroughTheContextsReader) {
  {
    rt::AssetQueue queue;  // the default context has no reader yet
    queue.append("assets/anim.swf", "anim");
    queue.start();
    driver.frame();
    // The file exists, so this failure comes from the lack of a reader and is reported as a plain
    // error.
    EXPECT_EQ(queue.getItem("anim")->status, Status::Failed);
    EXPECT_EQ(queue.getItem("anim")->errorType, rt::AssetItem::ERROR);
  }
  const auto mainThread = std::this_thread::get_id();
  std::thread::id readOn, madeOn;
  std::string readPath;
  auto context = std::make_shared<rt::AssetContext>();
  // Loading has two halves. The reader runs on a worker and returns a maker, which the queue calls
  // later on the main thread to build display objects. An exception thrown by the reader fails
  // that item, and its message becomes errorText.
  context->readAnimation = [&](const std::string& path) -> rt::AssetContext::AnimationMaker {
    readOn = std::this_thread::get_id();
    readPath = path;
    if (path.ends_with("bad.swf")) throw std::runtime_error("bad package");
    return [&]() -> std::shared_ptr<rt::DisplayObject> {
      madeOn = std::this_thread::get_id();
      return std::make_shared<rt::MovieClip>();
    };
  };
  std::ofstream(app / "assets/bad.swf") << "x";
  // This queue gets its context through the constructor, so the default one without a reader plays
  // no part.
  rt::AssetQueue queue("intro", context);
  queue.append("assets/anim.swf", "anim");
  queue.append("assets/bad.swf", "bad");
  queue.start();
  driver.frame();
  EXPECT_TRUE(queue.getMovieClip("anim"));
  EXPECT_EQ(queue.getItem("anim")->kind, Kind::Animation);
  EXPECT_NE(readOn, mainThread) << "the file is read on a worker";
  EXPECT_EQ(madeOn, mainThread) << "the content is made on the main thread";
  EXPECT_EQ(queue.getItem("bad")->errorText, "bad package");
}

TEST_F(AssetQueueTest, UnloadTakesContentOffTheTreeStopsItAndFreesPixels) {
  auto context = std::make_shared<rt::AssetContext>();
  // Kept outside the maker so that the nested clip can still be examined after the unload.
  std::shared_ptr<rt::MovieClip> inner;
  context->readAnimation = [&](const std::string&) -> rt::AssetContext::AnimationMaker {
    return [&]() -> std::shared_ptr<rt::DisplayObject> {
      auto root = std::make_shared<rt::MovieClip>();
      inner = std::make_shared<rt::MovieClip>();
      root->addChild(inner);
      return root;
    };
  };
  rt::AssetContext::setDefaultContext(context);
  rt::AssetQueue queue;
  queue.append("assets/red.png", "red");
  queue.append("assets/anim.swf", "anim");
  queue.start();
  driver.frame();
  auto bitmap = queue.getBitmapData("red");
  auto anim = queue.getMovieClip("anim");
  ASSERT_TRUE(bitmap && anim);
  // Both contents go on the stage so that unload has something to remove.
  driver.stage().addChild(queue.getContent("red"));
  driver.stage().addChild(anim);

  queue.unload("red");
  queue.unload("anim");
  // The test still holds a pointer to the bitmap data, so the pixels are released by an explicit
  // dispose and not by the last owner going away.
  EXPECT_TRUE(bitmap->disposed());
  EXPECT_EQ(driver.stage().numChildren(), 0);
  EXPECT_FALSE(anim->isPlaying());
  // Stopping reaches nested clips, not just the root that the queue handed out.
  EXPECT_FALSE(inner->isPlaying());
  EXPECT_EQ(queue.getContent("anim"), nullptr);
  EXPECT_NE(queue.getItem("anim"), nullptr) << "the item stays listed";
}

TEST_F(AssetQueueTest, ClearDisposeAndDestructionFromCallbacksAreSafe) {
  {  // cleared before delivery: nothing is delivered
    rt::AssetQueue queue;
    queue.onItemComplete = [&](rt::AssetItem& i) { events.push_back(i.name); };
    queue.append("assets/red.png", "red");
    queue.start();
    // The load has begun but no frame has run, so clear() must drop a pending delivery as well as
    // the item list.
    queue.clear();
    driver.frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(queue.items().empty());
  }
  {  // disposed by the first completion: the rest is dropped
    rt::AssetQueue queue;
    queue.onItemComplete = [&](rt::AssetItem& i) {
      events.push_back(i.name);
      // Both pictures can arrive in the same pass, so dispose() runs in the middle of a delivery
      // and "blue" must not follow.
      queue.dispose();
    };
    queue.append("assets/red.png", "red");
    queue.append("assets/blue.png", "blue");
    queue.start();
    driver.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"red"}));
  }
  {  // destroyed by its own callback
    events.clear();
    auto queue = std::make_unique<rt::AssetQueue>();
    queue->onItemComplete = [&](rt::AssetItem& i) {
      events.push_back(i.name);
      // This destroys the queue while it is still calling this function. The name is recorded
      // first because the item may be gone afterwards, and the queue must not touch its own
      // members once the callback returns.
      queue.reset();
    };
    queue->append("assets/red.png", "red");
    queue->append("assets/blue.png", "blue");
    queue->start();
    driver.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"red"}));
    EXPECT_FALSE(queue);
  }
  {  // a name appended again replaces the old item
    events.clear();
    rt::AssetQueue queue;
    // Records the url, since both items are called "pic" and the name could not tell them apart.
    queue.onItemComplete = [&](rt::AssetItem& i) { events.push_back(i.url); };
    queue.append("assets/red.png", "pic");
    queue.append("assets/blue.png", "pic");
    queue.start();
    driver.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"assets/blue.png"}));
    // Width 2 is blue.png; red.png would give 4.
    EXPECT_EQ(queue.getBitmapData("pic")->width(), 2);
  }
}

// The extension is matched without regard to case and before any query, so "c1.SWF" and
// "a.swf?v=2" are animations. A ".swf"-like folder name does not count, and an address without an
// extension falls back to Image.
TEST(AssetQueueKind, FollowsTheExtension) {
  const std::vector<std::pair<std::string, Kind>> cases = {
      {"assets/intro.swf", Kind::Animation}, {"assets/cutscenes/c1.SWF", Kind::Animation},
      {"a.swf?v=2", Kind::Animation},        {"assets/index_1152.jpg", Kind::Image},
      {"assets/x.png", Kind::Image},         {"assets/swf.dir/file", Kind::Image},
      {"noextension", Kind::Image}};
  for (const auto& [url, kind] : cases) EXPECT_EQ(rt::AssetQueue::kindOf(url), kind) << url;
}

}  // namespace
