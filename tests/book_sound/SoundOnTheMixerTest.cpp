// Plays a sound of the shipped configuration through the real mixer on SDL's disk audio
// driver, which writes what it plays to a file of 16-bit samples that the test reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "runtime/audio/SdlSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

TEST(SoundOnTheMixer, AConfiguredSoundIsHeardAtItsVolumeAndEnds) {
  test_support::BookGlobals globals;
  const fs::path dir = fs::temp_directory_path() / ("book-sound-mixer-" + std::to_string(getpid()));
  const fs::path output = dir / "out.raw";
  fs::create_directories(dir);
  // "przycisk" of the group "default": the file przycisk.mp3 in the sounds folder, volume 0.5.
  test_support::writeTone(dir / "assets/sound/przycisk.mp3", 300, 16000);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);

  std::string error;
  std::shared_ptr<rt::SdlSoundService> mixer = rt::SdlSoundService::open(&error);
  ASSERT_TRUE(mixer) << error;
  const int rate = mixer->frequency();
  const int channels = mixer->channelCount();
  rt::setSoundService(mixer);
  rt::setClock(std::make_shared<rt::SteadyClock>());
  ExternalLinks::SOUNDS_URL_PREFIX = dir.string() + "/";

  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  ASSERT_TRUE(doc.ok()) << doc.error();
  GameModel::getInstance().init(doc, nullptr);
  {
    SoundController sounds(GameDispatcher::getInstance(), GameModel::getInstance());
    rt::ScopedLogCapture log;
    GameSoundEvent press(GameSoundEvent::PLAY_SOUND, "przycisk");
    GameDispatcher::getInstance().dispatchEvent(press);
    EXPECT_EQ(press.receivedSoundID, 0);
    ASSERT_EQ(sounds.elements().size(), 1u);

    // The completion handling unlists the sound once the mixer reports its end.
    const auto start = std::chrono::steady_clock::now();
    while (!sounds.elements().empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
      rt::runBetweenFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sounds.elements().empty());
    EXPECT_FALSE(log.contains("LOAD ERROR:")) << log.text();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  mixer.reset();
  rt::setSoundService(nullptr);

  std::ifstream in(output, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  long first = -1, last = -1;
  int peak = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int a = std::abs(int(samples[i]));
    if (a > 200) {
      if (first < 0) first = long(i);
      last = long(i);
    }
    peak = std::max(peak, a);
  }
  ASSERT_GE(first, 0) << "nothing was heard";
  const double spanMs = double(last - first) / channels * 1000.0 / rate;
  EXPECT_NEAR(spanMs, 300, 40);
  // Half of the tone's amplitude: the configured volume 0.5.
  EXPECT_GT(peak, 6000);
  EXPECT_LT(peak, 10000);

  fs::remove_all(dir);
}

}  // namespace
