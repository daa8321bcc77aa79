/*
 * Drives a SoundController with the events that buttons and frame scripts send, or by direct
 * calls, and checks what then plays on a recording sound service. Each test loads the small
 * configuration below into the shared GameModel and sends its events through the shared
 * GameDispatcher. A request only sets a sound up; its file loads in the next between-frames step,
 * so tests usually request, call frame() and then read addresses, volumes or narration calls. Time
 * moves only when frame() advances the manual clock, which makes the middle of a fade exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/sound/SoundController.h"
#include "control/sound/SoundElement.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "interfaces/ILectorHooks.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/SoundVO.h"

namespace {

// Each group shows a different mix of rules, and a sound's own attribute overrides that of its
// group. Without a url, a sound's file is its name with .mp3 after the group's url, so m00_b is
// m00/m00_b.mp3. SetUp asserts the number of groups, so a new group changes that check too.
constexpr const char* kSounds = R"(<data><sounds>
  <group name="default" multi="true">
    <sound name="klik" url="a.mp3, b.mp3"/>
    <sound name="przycisk_cutscenka" multi="false" volume="0.4"/>
  </group>
  <group name="m00" url="m00/">
    <sound name="m00_a"/>
    <sound name="m00_b"/>
    <sound name="m00_lampa" switchable="true"/>
    <sound name="m00_woda" tween="true" tweenTime="1"/>
  </group>
  <group name="m22" url="m22/" multi="true"><sound name="m22_a"/></group>
  <group name="music" url="music/" repeat="true" tween="true" tweenTime="1" volume="0.8">
    <sound name="muz1"/>
    <sound name="muz2"/>
  </group>
  <group name="lector" url="lector/"><sound name="00"/><sound name="01"/></group>
  <group name="kot" group="characters" multi="true">
    <sound name="miau"/>
    <sound name="miau_cicho" volume="0.5"/>
  </group>
  <group name="mis" group="characters"><sound name="mruk"/></group>
  <group name="radio" linkedTo="m00;lector"><sound name="szum"/></group>
</sounds></data>)";

// Appends each call with a semicolon, so one comparison checks which calls came, how often and in
// what order.
class RecordingLector : public ILectorHooks {
 public:
  void playClip() override { calls += "play;"; }
  void stopClip() override { calls += "stop;"; }
  void lectorSoundCompleted() override { calls += "completed;"; }
  std::string calls;
};

class SoundControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the sound service are put in place before the controller exists, so that
    // nothing it does meets the real ones.
    rt::setClock(clock);
    rt::setSoundService(audio);
    ExternalLinks::SOUNDS_URL_PREFIX = "/book/";
    rt::XmlDocument doc = rt::XmlDocument::parse(kSounds);
    ASSERT_TRUE(doc.ok()) << doc.error();
    {
      // Only the sounds matter here; the rest of the configuration is reported missing.
      rt::ScopedLogCapture quiet;
      GameModel::getInstance().init(doc, nullptr);
    }
    ASSERT_EQ(config().soundGroups.size(), 8u);
    controller = std::make_unique<SoundController>(hub(), GameModel::getInstance());
    controller->setLectorHooks(&lector);
  }
  // Members are destroyed in reverse order, so globals would reset the shared objects before the
  // controller went. Dropping it here lets it go while they are still in place.
  void TearDown() override { controller.reset(); }

  static GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  static ConfigVO& config() { return *GameModel::getInstance().config(); }

  // What a button or a frame script sends; gives the answer read back.
  int request(const std::string& name, const std::string& group = "default") {
    // The listener writes its answer into the event during the dispatch, so it can be read
    // straight after. It is the index of the variant (0 for a.mp3, 1 for b.mp3), or -1 when the
    // sound already plays and carries on. A request that plays nothing also reads 0, so tests
    // check the playing list as well.
    GameSoundEvent event(GameSoundEvent::PLAY_SOUND, name, group);
    hub().dispatchEvent(event);
    return event.receivedSoundID;
  }
  void send(const char* type, const std::string& name, const std::string& group) {
    GameSoundEvent event(type, name, group);
    hub().dispatchEvent(event);
  }
  // One between-frames moment, after `ms` have passed.
  void frame(double ms = 0) {
    // The clock moves first, so that loads and fades in this step already see the new time.
    clock->advance(ms);
    rt::runBetweenFrames();
  }
  // The addresses that play now, in order of start.
  std::vector<std::string> playing() const {
    std::vector<std::string> out;
    for (rt::ChannelHandle channel : audio->playing()) out.push_back(audio->addressOf(channel));
    return out;
  }
  // Gives the first channel that plays this address, or 0 when there is none.
  rt::ChannelHandle channelOf(const std::string& address) const {
    for (rt::ChannelHandle channel : audio->playing()) {
      if (audio->addressOf(channel) == address) return channel;
    }
    return 0;
  }
  double volumeOf(const std::string& address) const { return audio->volume(channelOf(address)); }

  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  RecordingLector lector;
  std::unique_ptr<SoundController> controller;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

const std::string kRoot = "/book/assets/sound/";

// Files load between frames. An element still loading is not playing: a second request in the
// same frame plays it again, so it simply starts once when loaded. Once it has started, the
// rules of a playing sound apply.
TEST_F(SoundControllerTest, TwoRequestsInOneFramePlayTheSoundOnceAndLaterOnesFindItPlaying) {
  EXPECT_EQ(request("klik"), 0);
  EXPECT_EQ(request("klik"), 0) << "the same instance, still loading";
  EXPECT_EQ(request("przycisk_cutscenka"), 0);
  EXPECT_EQ(request("przycisk_cutscenka"), 0);
  request("m00_lampa", "m00");
  request("m00_lampa", "m00");  // switchable, but not toggled off before it ever sounds
  frame();
  EXPECT_EQ(playing(), (std::vector<std::string>{kRoot + "a.mp3", kRoot + "przycisk_cutscenka.mp3",
                                                 kRoot + "m00/m00_lampa.mp3"}));
  // Six requests, but one element for each sound.
  EXPECT_EQ(controller->elements().size(), 3u);

  // A frame later each has started: a multi sound overlaps with its next variant, the other
  // carries on, the switchable one is toggled off.
  EXPECT_EQ(request("klik"), 1);
  EXPECT_EQ(request("przycisk_cutscenka"), -1);
  // The lamp has started by now, so this request turns it off, unlike the second one above.
  request("m00_lampa", "m00");
  frame();
  EXPECT_EQ(playing(), (std::vector<std::string>{kRoot + "a.mp3", kRoot + "przycisk_cutscenka.mp3",
                                                 kRoot + "b.mp3"}));
}

TEST_F(SoundControllerTest, APlayingSoundThatIsNeitherMultiNorSwitchableCarriesOn) {
  EXPECT_EQ(request("przycisk_cutscenka"), 0);
  frame();
  // The handle is kept because a restarted sound would have the same address; only an unchanged
  // channel shows that it carried on.
  const rt::ChannelHandle first = channelOf(kRoot + "przycisk_cutscenka.mp3");
  ASSERT_NE(first, 0);
  EXPECT_EQ(request("przycisk_cutscenka"), -1);
  frame();
  EXPECT_EQ(audio->playing(), std::vector<rt::ChannelHandle>{first});
  EXPECT_TRUE(controller->elements().front()->continues);
  // A start clears the mark again.
  audio->finish(first);
  // The controller learns of the end in the between-frames step and then drops the element.
  frame();
  EXPECT_TRUE(controller->elements().empty());
}

TEST_F(SoundControllerTest, ASwitchableSoundIsToggledByRequests) {
  const std::string lamp = kRoot + "m00/m00_lampa.mp3";
  request("m00_lampa", "m00");
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{lamp});
  // The second request stops the sound and removes its element, so the third starts from nothing.
  request("m00_lampa", "m00");
  frame();
  EXPECT_TRUE(playing().empty());
  EXPECT_TRUE(controller->elements().empty());
  request("m00_lampa", "m00");
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{lamp});
}

TEST_F(SoundControllerTest, ANewSoundOfAGroupThatIsNotMultiStopsTheOthersFirst) {
  request("m00_a", "m00");
  frame();
  request("m00_b", "m00");
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "m00/m00_b.mp3"});

  // A group that fades lets the old sound fade out while the new one starts.
  request("muz1", "music");
  frame();
  request("muz2", "music");
  frame();
  EXPECT_EQ(playing(), (std::vector<std::string>{kRoot + "m00/m00_b.mp3", kRoot + "music/muz1.mp3",
                                                 kRoot + "music/muz2.mp3"}));
  frame(500);
  // The music group has volume 0.8 and a one second fade, so after 500 ms the old sound is at
  // half, 0.4. The next 600 ms carry it past the end of the fade, and it is removed.
  EXPECT_NEAR(volumeOf(kRoot + "music/muz1.mp3"), 0.4, 1e-9);
  frame(600);
  EXPECT_EQ(playing(),
            (std::vector<std::string>{kRoot + "m00/m00_b.mp3", kRoot + "music/muz2.mp3"}));
  EXPECT_EQ(controller->elements().size(), 2u);
}

TEST_F(SoundControllerTest, APageFreezeStopsOnlyThePageGroups) {
  request("klik");
  // Fades when stopped by name, but a group stop follows its group, which does not fade.
  request("m00_woda", "m00");
  request("m22_a", "m22");
  request("muz1", "music");
  request("00", "lector");
  frame();
  // One sound from each of five groups, so that the stop below has both page groups and others to
  // tell apart.
  ASSERT_EQ(audio->playing().size(), 5u);
  // Starting the narration has already recorded a call; without this the check for no calls would
  // fail.
  lector.calls.clear();

  const std::vector<std::string>& pages = SoundGroupNames::pageGroups();
  ASSERT_EQ(pages.size(), 23u);
  EXPECT_EQ(pages.front(), "m00");
  // Page numbers have two digits, so index 9 is m09.
  EXPECT_EQ(pages[9], "m09");
  EXPECT_EQ(pages.back(), "m22");
  controller->stopGroup(pages);
  frame();
  EXPECT_EQ(playing(), (std::vector<std::string>{kRoot + "a.mp3", kRoot + "music/muz1.mp3",
                                                 kRoot + "lector/00.mp3"}));
  EXPECT_EQ(lector.calls, "");

  // A group that fades goes after its fade.
  controller->stopGroup({"music", "lector"});
  // The panels hear of the stop within the call, before any frame has run.
  EXPECT_EQ(lector.calls, "stop;");
  frame(500);
  EXPECT_NEAR(volumeOf(kRoot + "music/muz1.mp3"), 0.4, 1e-9);
  frame(600);
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "a.mp3"});
  EXPECT_EQ(controller->toString(),
            "[ SOUND CONTROLLER ]\n\tplaying: { SE: group: default, name: klik }");
}

TEST_F(SoundControllerTest, CharacterVoicesDuckEachOtherButNeverBelowAQuarter) {
  request("miau", "kot");
  request("miau_cicho", "kot");
  frame();
  request("mruk", "mis");
  frame();
  // Both groups belong to characters, so mruk ducks the voices of kot. miau goes from 1 to 0.33,
  // while miau_cicho starts at 0.5 and is held at the floor of 0.25.
  EXPECT_NEAR(volumeOf(kRoot + "miau.mp3"), 0.33, 1e-9);
  EXPECT_NEAR(volumeOf(kRoot + "miau_cicho.mp3"), 0.25, 1e-9);
  // The request is answered with -1 because mruk still plays, yet it ducks the others again: miau
  // goes from 0.33 down to the floor.
  EXPECT_EQ(request("mruk", "mis"), -1);
  EXPECT_NEAR(volumeOf(kRoot + "miau.mp3"), 0.25, 1e-9);
  // Other groups are left alone.
  request("klik");
  frame();
  request("mruk", "mis");
  EXPECT_NEAR(volumeOf(kRoot + "a.mp3"), 1.0, 1e-9);
}

TEST_F(SoundControllerTest, AMissingFileIsReportedAndStaysSilent) {
  const std::string address = kRoot + "m00/m00_a.mp3";
  // Set before the request, because the load is tried in the next frame. The request itself still
  // answers 0, as the failure is not known yet.
  audio->failLoad(address);
  rt::ScopedLogCapture log;
  EXPECT_EQ(request("m00_a", "m00"), 0);
  frame();
  EXPECT_TRUE(log.contains("LOAD ERROR: " + address));
  EXPECT_TRUE(playing().empty());
  // With the record emptied, the check below proves that a file that failed once is not asked for
  // again.
  audio->clearCalls();
  request("m00_a", "m00");
  frame();
  EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundControllerTest, UnknownGroupsAndSoundsPlayNothing) {
  request("m00_a", "m00");
  frame();
  EXPECT_EQ(controller->playSound("x", true, "nie_ma"), nullptr);
  EXPECT_EQ(request("x", "nie_ma"), 0);
  // An unknown group leaves the sound of m00 playing.
  EXPECT_EQ(playing().size(), 1u);
  // A group that plays one sound at a time stops its sound even for a name it does not know.
  EXPECT_EQ(request("nie_ma", "m00"), 0);
  frame();
  EXPECT_TRUE(playing().empty());
  EXPECT_EQ(controller->loadSound(""), nullptr);
}

TEST_F(SoundControllerTest, AnEmptyGroupMeansDefault) {
  EXPECT_EQ(request("klik", ""), 0);
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "a.mp3"});
  send(GameSoundEvent::STOP_SOUND, "klik", "");
  EXPECT_TRUE(playing().empty());
}

// The link is declared on the group that gives way: radio names m00 and lector, so a sound of m00
// ends szum.
TEST_F(SoundControllerTest, ALinkedGroupStopsWhenTheGroupItNamesPlays) {
  request("szum", "radio");
  frame();
  request("m00_a", "m00");
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "m00/m00_a.mp3"});
}

// The sound is stopped before its file has loaded, so there is nothing to fade. Even 2000 ms,
// twice the fade time, bring no call to the service, and a second stop answers false because no
// element is left.
TEST_F(SoundControllerTest, StoppingAMusicThatStillLoadsRemovesIt) {
  ASSERT_NE(controller->playSound("muz1", false, "music"), nullptr);
  EXPECT_TRUE(controller->stopSound("muz1", "music"));
  frame();
  frame(2000);
  EXPECT_TRUE(audio->calls().empty());
  EXPECT_TRUE(controller->elements().empty());
  EXPECT_FALSE(controller->stopSound("muz1", "music"));
}

TEST_F(SoundControllerTest, AFinishedMusicStaysListedAndPlaysAgain) {
  auto music = controller->playSound("muz1", false, "music");
  frame();
  audio->finish(music->channel());
  frame();
  ASSERT_EQ(controller->elements().size(), 1u);
  EXPECT_FALSE(music->playing());
  // The same element comes back and plays at once, without a frame in between, as its file is
  // already loaded.
  EXPECT_EQ(controller->playSound("muz1", false, "music"), music);
  EXPECT_TRUE(music->playing());
}

TEST_F(SoundControllerTest, MusicOffFadesItToSilenceAndOnFadesItBack) {
  const std::string first = kRoot + "music/muz1.mp3";
  controller->playSound("muz1", false, "music");
  frame();
  EXPECT_NEAR(volumeOf(first), 0.8, 1e-9);

  controller->setMusicOn(false);
  frame(1000);
  frame();
  EXPECT_NEAR(volumeOf(first), 0.0, 1e-9);
  // Music that is off goes on playing at volume 0, which is why it can be faded back in later.
  EXPECT_EQ(playing(), std::vector<std::string>{first});

  // A music loaded while music is off starts silent.
  controller->playSound("muz2", false, "music");
  frame();
  frame(1000);
  EXPECT_NEAR(volumeOf(kRoot + "music/muz2.mp3"), 0.0, 1e-9);

  controller->setMusicOn(true);
  frame(500);
  // Half of the one second fade back to 0.8.
  EXPECT_NEAR(volumeOf(kRoot + "music/muz2.mp3"), 0.4, 1e-9);
  frame(600);
  EXPECT_NEAR(volumeOf(kRoot + "music/muz2.mp3"), 0.8, 1e-9);

  // Loaded after music is on again: the configured volume from the start.
  controller->playSound("muz1", false, "music");
  frame();
  EXPECT_NEAR(volumeOf(first), 0.8, 1e-9);
}

TEST_F(SoundControllerTest, NarrationDrivesTheNarrationPanels) {
  request("00", "lector");
  // The panels start on the request, before the file has loaded.
  EXPECT_EQ(lector.calls, "play;");
  frame();
  lector.calls.clear();
  audio->finish(channelOf(kRoot + "lector/00.mp3"));
  frame();
  // The end of a narration reports the stop first and the completion second; a stop by request
  // reports no completion.
  EXPECT_EQ(lector.calls, "stop;completed;");
  EXPECT_TRUE(controller->elements().empty());

  // A stop reaches the panels whether or not a narration plays.
  lector.calls.clear();
  send(GameSoundEvent::STOP_SOUND, "00", "lector");
  EXPECT_EQ(lector.calls, "stop;");

  // A new narration stops the one playing first.
  request("00", "lector");
  frame();
  lector.calls.clear();
  request("01", "lector");
  EXPECT_EQ(lector.calls, "stop;play;");
}

TEST_F(SoundControllerTest, NarrationOffStopsItAndIgnoresRequests) {
  request("00", "lector");
  frame();
  lector.calls.clear();
  controller->setLectorOn(false);
  EXPECT_EQ(lector.calls, "stop;");
  EXPECT_TRUE(playing().empty());
  audio->clearCalls();
  // A request made while narration is off is dropped, not kept for later; after switching on, a
  // new one is needed.
  EXPECT_EQ(request("01", "lector"), 0);
  frame();
  EXPECT_TRUE(audio->calls().empty());
  controller->setLectorOn(true);
  request("01", "lector");
  frame();
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "lector/01.mp3"});
}

TEST_F(SoundControllerTest, ASoundThatFadesIsStoppedAfterItsFade) {
  request("m00_woda", "m00");
  frame();
  EXPECT_TRUE(controller->stopSound("m00_woda", "m00"));
  frame(500);
  // No volume is configured, so the fade starts at 1 and is at 0.5 halfway. The element stays
  // listed until the fade is over.
  EXPECT_NEAR(volumeOf(kRoot + "m00/m00_woda.mp3"), 0.5, 1e-9);
  EXPECT_EQ(controller->elements().size(), 1u);
  frame(600);
  EXPECT_TRUE(playing().empty());
  EXPECT_TRUE(controller->elements().empty());
}

TEST_F(SoundControllerTest, ABubblingRequestReachesNoLaterListener) {
  int later = 0;
  // Added after the controller's own listener, so it runs after it. The bubbling event is stopped
  // there and the plain one passes, which leaves a count of 1.
  hub().addEventListener(GameSoundEvent::PLAY_SOUND, [&](rt::Event&) { ++later; });
  GameSoundEvent bubbling(GameSoundEvent::PLAY_SOUND, "klik", "default", true);
  hub().dispatchEvent(bubbling);
  request("klik");
  EXPECT_EQ(later, 1);
}

TEST_F(SoundControllerTest, ALoadedSoundReportsItsLoadAndWaitsForPlay) {
  auto intro = controller->loadSound("klik");
  ASSERT_NE(intro, nullptr);
  std::string loaded;
  // Set before the frame, as the load completes there. Loading alone starts nothing; the sound
  // waits for play().
  intro->onLoadComplete = [&](SoundVO* vo) { loaded = vo->name; };
  frame();
  EXPECT_EQ(loaded, "klik");
  EXPECT_TRUE(playing().empty());
  intro->play();
  EXPECT_EQ(playing(), std::vector<std::string>{kRoot + "a.mp3"});
}

}  // namespace

namespace {

TEST_F(SoundControllerTest, TheControllerMayOutliveTheHub) {
  request("klik");
  frame();
  // The hub goes first while the controller still has a sound playing. Destroying the controller
  // must then work without the hub and still stop the sound.
  GameDispatcher::releaseInstance();
  controller.reset();
  EXPECT_TRUE(playing().empty());
}

}  // namespace
