#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "services/game_manager.h"

namespace vx::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_NE(GameManager::inst->soundManager, nullptr) << "the root object carries the sound manager";
    ClearRecords();
  }

  SoundManager& Manager() { return *GameManager::inst->soundManager; }
  FakeAudio& Audio() { return session->Backend().audio; }
  const SoundManager::Entry* EntryOf(const std::string& name) {
    for (const SoundManager::Entry& entry : Manager().allSounds)
      if (entry.name == name) return &entry;
    return nullptr;
  }
  // The calls made on the device since the test's start, from index first on.
  std::vector<AudioCall> CallsFrom(std::size_t first) {
    return {Audio().Calls().begin() + std::ptrdiff_t(first), Audio().Calls().end()};
  }
};

TEST_F(SoundManagerTest, EveryNameTheGamePlaysHasItsOwnNamedClipOnTheDevice) {
  const char* effects[] = {"click", "coin", "coins", "drop", "takeDrop", "spawn", "merge", "roar", "laugh",
                           "hit", "crit", "stun", "buy1", "buy2", "boost", "clock", "tutor", "intro1",
                           "enemyDead", "bossDead", "win", "winBoss", "lose", "openChest", "openChestFinal"};
  for (const char* name : effects) {
    const SoundManager::Entry* entry = EntryOf(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_FALSE(entry->isMusic) << name;
    ASSERT_NE(Audio().Clip(entry->clip), nullptr) << name;
    EXPECT_EQ(Audio().Clip(entry->clip)->name, name);
  }
  for (const char* name : {"music", "bossfight"}) {
    ASSERT_NE(EntryOf(name), nullptr) << name;
    EXPECT_TRUE(EntryOf(name)->isMusic) << name;
  }
  EXPECT_EQ(Manager().allSounds.size(), std::size(effects) + 2);
  EXPECT_NE(Audio().Channel(Manager().effectsSource), nullptr);
  EXPECT_NE(Audio().Channel(Manager().musicSource), nullptr);
  EXPECT_NE(Manager().effectsSource, Manager().musicSource);
}

TEST_F(SoundManagerTest, EffectsPlayOnceEachOnTheEffectsChannelBesideTheMusic) {
  Manager().Play("music");
  const std::size_t first = Audio().Calls().size();
  Manager().Play("hit");
  Manager().Play("hit");
  Manager().Play("coins");
  EXPECT_THAT(Sounds(), ElementsAre("hit", "hit", "coins"));
  for (const AudioCall& call : CallsFrom(first)) {
    EXPECT_EQ(call.kind, AudioCallKind::PlayOneShot);
    EXPECT_EQ(call.channel, Manager().effectsSource);
    EXPECT_EQ(call.volume, 1.0f);
  }
  EXPECT_EQ(Music(), "music") << "effects leave the music playing";
}

TEST_F(SoundManagerTest, MusicLoopsUntilStoppedAndIsNotRestartedWhilePlaying) {
  Manager().Play("music");
  EXPECT_EQ(Music(), "music");
  EXPECT_TRUE(Audio().Channel(Manager().musicSource)->loop);
  const std::size_t playing = Audio().Calls().size();
  Manager().Play("music");
  EXPECT_THAT(CallsFrom(playing), IsEmpty()) << "the music that plays is not restarted";

  Manager().Play("bossfight");
  EXPECT_EQ(Music(), "bossfight");
  EXPECT_EQ(Manager().currentMusic, "bossfight");
  Manager().StopMusic();
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(Manager().currentMusic, "");
  EXPECT_EQ(MusicStops(), 1);
  Manager().Play("bossfight");
  EXPECT_EQ(Music(), "bossfight") << "after a stop the same music starts again";
  EXPECT_THAT(Sounds(), IsEmpty()) << "music is never a one-shot";
}

TEST_F(SoundManagerTest, AnUnknownNameWarnsAndPlaysNothing) {
  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  const std::size_t before = Audio().Calls().size();
  Manager().Play("Music");
  Manager().Play("");
  engine().GetLog().SetSink(nullptr);
  EXPECT_EQ(Audio().Calls().size(), before);
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[0].text, "SoundManager: no sound named 'Music'");
}

}  // namespace
}  // namespace vx::testing

namespace vx::testing {
namespace {

TEST_F(SoundManagerTest, UnmuteAppliesEachSettingWordToEffectsAndMusic) {
  struct Case {
    const char* word;
    bool effectsMuted, musicMuted;
  };
  for (const Case& c : {Case{"all", false, false}, Case{"sound", false, true}, Case{"music", true, false},
                        Case{"none", true, true}, Case{"loud", true, true}, Case{"", true, true}}) {
    Manager().Unmute(c.word);
    EXPECT_EQ(Audio().Channel(Manager().effectsSource)->mute, c.effectsMuted) << c.word;
    EXPECT_EQ(Manager().musicMuted, c.musicMuted) << c.word;
    // The setting reaches music when it next starts.
    Manager().StopMusic();
    Manager().Play("music");
    EXPECT_EQ(Audio().Channel(Manager().musicSource)->mute, c.musicMuted) << c.word;
  }
}

}  // namespace
}  // namespace vx::testing
