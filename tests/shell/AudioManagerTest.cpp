// The audio manager: the mix window that keeps one name from stacking, delayed shots, the music
// cross-fade and its restart timer, the saved switches and volumes, and the vibration gate.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Toggle.h"
#include "engine/platform/Vibrator.h"
#include "shell/AudioManager.h"
#include "shell/ButtonSound.h"
#include "shell/HandleEventWithAudio.h"
#include "shell/Vibration.h"

using engine::AudioGroup;
using game::AudioManager;
using game::eModeGame;

namespace {

struct AudioManagerTest : ::testing::Test {
  ShellWorld w;
  engine::AudioSystem* audio = nullptr;
  AudioManager* manager = nullptr;

  void SetUp() override {
    audio = &engine::InstallAudio(*w.world, true);
    w.world->AddSystem<engine::Vibrator>();
    w.Data();
    w.Manager();
    manager = &w.world->CreateGameObject("Audio").AddComponent<AudioManager>();
    Step();
    audio->ClearPlayed();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.world->StepHeadless();
  }
  // Runs frames until `seconds` of real time have passed.
  void Run(double seconds) { w.world->RunFor(seconds); }
  int Shots(std::string_view name) const {
    int n = 0;
    for (auto& p : audio->played())
      if (p.oneShot && p.sound == name) ++n;
    return n;
  }
  int MusicStarts(std::string_view clip) const {
    int n = 0;
    for (auto& p : audio->played())
      if (!p.oneShot && p.group == AudioGroup::Music && p.clip == clip) ++n;
    return n;
  }
  float MusicVolume() const { return audio->groupVolume(AudioGroup::Music); }
};

}  // namespace

TEST_F(AudioManagerTest, OneNamePlaysOncePerMixWindow) {
  manager->Shot("CollectCoin");
  manager->Shot("CollectCoin");
  manager->Shot("CollectKey");
  Step();  // called between frames, the shots belong to this one and play in the next
  EXPECT_EQ(Shots("CollectCoin"), 0);
  Step();
  EXPECT_EQ(Shots("CollectCoin"), 1);
  EXPECT_EQ(Shots("CollectKey"), 1);
  Run(0.06);
  manager->Shot("CollectCoin");
  Step(2);
  EXPECT_EQ(Shots("CollectCoin"), 2);
}

TEST_F(AudioManagerTest, DelayedShotWaitsGameTime) {
  manager->Shot("CollectCoinBag", 1, 0);
  manager->Shot("TakeCoinBag", 1, 1.5f);
  Run(1.4);
  EXPECT_EQ(Shots("CollectCoinBag"), 1);
  EXPECT_EQ(Shots("TakeCoinBag"), 0);
  Run(0.2);
  EXPECT_EQ(Shots("TakeCoinBag"), 1);
}

TEST_F(AudioManagerTest, ShotOfAnUnknownNamePlaysNothingAndIsReportedOnce) {
  engine::LogCapture log;
  manager->Shot("NoSuchSound");
  Step(2);
  manager->Shot("NoSuchSound");
  manager->Shot("CollectCoin");
  Step(2);
  EXPECT_EQ(log.CountErrors(), 1) << "a misspelt name is reported, once";
  EXPECT_TRUE(log.Contains("No sound named \"NoSuchSound\""));
  EXPECT_EQ(audio->played().size(), 1u) << "only the known sound played";
  EXPECT_EQ(Shots("CollectCoin"), 1);
  EXPECT_EQ(manager->GetAudioClip("NoSuchSound"), nullptr);
  ASSERT_NE(manager->GetAudioClip("Click"), nullptr);
}

TEST_F(AudioManagerTest, ShotSetsTheEffectVolumeUnlessItIsZero) {
  manager->Shot("Click", 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(manager->effectChannel()->volume(), 0.5f);
  manager->effectChannel()->SetVolume(0);
  Run(0.06);
  manager->Shot("Bomb", 1.0f);
  Step(2);
  EXPECT_FLOAT_EQ(manager->effectChannel()->volume(), 0.0f);
  EXPECT_EQ(Shots("Bomb"), 1);  // it still plays, silently
}

TEST_F(AudioManagerTest, ClipsAreChosenAmongTheVariants) {
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) seen.insert(manager->GetAudioClip("button")->name());
  EXPECT_EQ(seen.size(), 3u);  // "button" has three pitches
}

TEST_F(AudioManagerTest, CrossFadeRampsUpToTheSavedVolume) {
  w.Data().SetMusicVolume(0.8f);
  manager->PlayMusic("BGMenu");
  EXPECT_EQ(manager->currentTrack, "BGMenu");
  EXPECT_TRUE(manager->musicChannel()->IsPlaying());
  Run(0.15);
  EXPECT_GT(MusicVolume(), 0.1f);
  EXPECT_LT(MusicVolume(), 0.7f);
  Run(0.2);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
  EXPECT_TRUE(manager->check);
  EXPECT_NEAR(manager->wait, manager->musicChannel()->clip()->seconds(), 0.1);
  // Asking for the same track again changes nothing.
  audio->ClearPlayed();
  manager->PlayMusic("BGMenu");
  Run(0.5);
  EXPECT_TRUE(audio->played().empty());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

TEST_F(AudioManagerTest, CrossFadeBetweenTracksFadesOutThenIn) {
  manager->PlayMusic("BGMenu");
  Run(0.5);
  manager->PlayMusic("BGDecor");
  Run(0.15);
  EXPECT_LT(MusicVolume(), 0.7f);
  EXPECT_EQ(manager->musicChannel()->clip()->name(), "BGMenu");  // still fading out
  Run(0.5);
  EXPECT_EQ(manager->musicChannel()->clip()->name(), "BGDecor");
  EXPECT_TRUE(manager->musicChannel()->IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, CrossFadeToAMissingTrackStopsTheMusic) {
  manager->PlayMusic("BGMenu");
  Run(0.5);
  manager->PlayMusic("NoSuchTrack");
  EXPECT_EQ(manager->currentTrack, "NoSuchTrack");
  Run(0.1);
  EXPECT_TRUE(manager->musicChannel()->IsPlaying());  // fading out
  Run(0.4);
  EXPECT_FALSE(manager->musicChannel()->IsPlaying());
  EXPECT_EQ(manager->musicChannel()->clip(), nullptr);
}

TEST_F(AudioManagerTest, IngameMusicFollowsTheCurrentMode) {
  w.Manager().currentModeGame = eModeGame::Racing;
  manager->PLayMusicIngame(3);
  EXPECT_TRUE(manager->isIngame);
  Run(1.0);
  // The restart on the next frame picks the current mode's track.
  EXPECT_EQ(manager->currentTrack, "BGGameplay4");
  EXPECT_EQ(manager->musicChannel()->clip()->name(), "BGGameplay4");
  manager->PLayMusicHome();
  EXPECT_FALSE(manager->isIngame);
  EXPECT_EQ(manager->currentTrack, "BGGameplay4");
}

TEST_F(AudioManagerTest, MusicRestartsWithTheModesTrackWhenItHasPlayedThrough) {
  w.Manager().currentModeGame = eModeGame::Map;
  manager->PlayMusic("BGDecor");
  Run(0.5);
  ASSERT_TRUE(manager->check);
  audio->ClearPlayed();
  // The same mode: its loop goes on without a break and the timer starts over.
  manager->wait = 0.2f;
  Run(0.3);
  EXPECT_EQ(MusicStarts("BGDecor"), 0);
  EXPECT_TRUE(manager->musicChannel()->IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
  EXPECT_TRUE(manager->check);
  EXPECT_GT(manager->wait, 10.0f);
  // The mode changed meanwhile: the restart switches to the new mode's track.
  w.Manager().currentModeGame = eModeGame::Brevik;
  manager->wait = 0.1f;
  Run(0.8);
  EXPECT_EQ(MusicStarts("BGGameplay1"), 1);
  EXPECT_EQ(manager->currentTrack, "BGGameplay1");
  EXPECT_TRUE(manager->check);
}

TEST_F(AudioManagerTest, TrackOfEveryMode) {
  const std::pair<eModeGame, const char*> table[] = {
      {eModeGame::None, "BGMenu"},          {eModeGame::Brevik, "BGGameplay1"},
      {eModeGame::Tunnelix, "BGGameplay2"}, {eModeGame::PullThePin, "BGGameplay3"},
      {eModeGame::Map, "BGDecor"},          {eModeGame::Racing, "BGGameplay4"}};
  for (auto& [mode, track] : table) {
    EXPECT_STREQ(AudioManager::TrackOfMode(mode), track);
    bool found = false;
    for (auto& t : manager->tracks) found |= t.name == track;
    EXPECT_TRUE(found) << track;
  }
}

TEST_F(AudioManagerTest, MusicOffKeepsLaterCrossFadesSilent) {
  manager->SetMusic(false);
  EXPECT_FALSE(w.Data().Music());
  EXPECT_FLOAT_EQ(w.Data().MusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
  manager->PlayMusic("BGGameplay2");
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
  }
  manager->SetMusic(true);
  EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SwitchesAndVolumesAreSavedAndApplied) {
  manager->SetSoundFX(false);
  EXPECT_FALSE(w.Data().SoundFX());
  EXPECT_FLOAT_EQ(audio->groupVolume(AudioGroup::Effects), 0.0f);
  manager->Mute(true);
  EXPECT_TRUE(w.Data().MuteAll());
  EXPECT_FLOAT_EQ(w.Data().MasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  manager->SetMusicVolume(0.4f);
  // Change… reaches the mixer only.
  manager->ChangeMusicVolume(0.9f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(w.Data().MusicVolume(), 0.4f);

  // A restart reads the record back and applies its volumes when the audio manager starts.
  w.Open();
  audio = &engine::InstallAudio(*w.world, true);
  w.Data();
  w.world->CreateGameObject("Audio").AddComponent<AudioManager>();
  Step();
  EXPECT_FALSE(w.Data().SoundFX());
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio->groupVolume(AudioGroup::Effects), 0.0f);
}

TEST_F(AudioManagerTest, VibrationIsGatedToOncePerTenthOfASecond) {
  auto& vibrator = *w.world->Get<engine::Vibrator>();
  int accepted = 0;
  for (int i = 0; i < 20; ++i) {
    accepted += game::Vibration::Vibrate(*w.world, 10);
    if (i % 4 == 3) Step();  // 20 calls spread over 5 frames (< 0.1 s)
  }
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(vibrator.history(), std::vector<int>{10});
  Run(0.1);
  EXPECT_TRUE(game::Vibration::Vibrate(*w.world, 80));

  w.Data().SetVibrate(false);
  Run(0.2);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(game::Vibration::Vibrate(*w.world, 10));
  EXPECT_EQ(vibrator.history().size(), 2u);
}

// Footsteps: the named skeleton event, in whatever animation fires it, plays "PlayerRun".
TEST(HandleEventWithAudio, NamedSkeletonEventPlaysTheFootstep) {
  engine::WorldOptions options;
  options.dataRoot = testing_support::TestData() / "anim";  // the Tiny skeleton
  engine::World world(options);
  engine::AudioOptions audioOptions;
  audioOptions.recipes = testing_support::ShippedData() / "audio";
  auto& audio = world.AddSystem<engine::AudioSystem>(audioOptions);
  world.CreateGameObject("Audio").AddComponent<AudioManager>();
  auto& hero = world.CreateGameObject("Hero");
  auto& skeleton = hero.AddComponent<engine::SkeletonAnimation>();
  skeleton.skeletonDataAsset = "skeletons/Tiny";
  skeleton.Initialize(true);
  skeleton.SetAnimation(0, "wave", true);  // "attack" at 0.25 s, "bomb" at 0.75 s, every second
  hero.AddComponent<game::HandleEventWithAudio>().eventName = "attack";
  // A listener for an event the skeleton does not have stays silent.
  hero.AddComponent<game::HandleEventWithAudio>().eventName = "footstep";
  world.RunFor(1.1);
  EXPECT_EQ(audio.CountPlayed("PlayerRun"), 1);
  world.RunFor(1.0);
  EXPECT_EQ(audio.CountPlayed("PlayerRun"), 2);
}

TEST_F(AudioManagerTest, ButtonsClickAndSettingsTogglesShowTheSavedSwitches) {
  auto& go = w.world->CreateGameObject("Play");
  auto& button = go.AddComponent<engine::Button>();
  go.AddComponent<game::ButtonSound>();
  button.Press();
  Step(2);
  EXPECT_EQ(Shots("button"), 1);

  struct Case {
    bool music, sound;  // saved switches
    bool isMusic, isAll, isVibrate;
    bool shown;
  };
  const Case cases[] = {
      {true, false, true, false, false, true},
      {false, true, true, false, false, false},
      {true, false, false, false, false, false},
      {false, true, false, false, false, true},
      {true, false, false, true, false, false},
      {false, true, false, true, false, false},
      {true, true, false, true, false, true},
      {false, false, false, false, true, true},  // a vibration toggle keeps its own value
  };
  for (const Case& c : cases) {
    w.Data().Data.Music = c.music;
    w.Data().Data.SoundFX = c.sound;
    auto& t = w.world->CreateGameObject("Toggle");
    t.SetActive(false);
    auto& toggle = t.AddComponent<engine::Toggle>();
    toggle.isOn = true;
    int changes = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++changes; });
    auto& sound = t.AddComponent<game::ButtonSound>();
    sound.isMusic = c.isMusic;
    sound.isAll = c.isAll;
    sound.isVibrate = c.isVibrate;
    t.SetActive(true);
    EXPECT_EQ(toggle.isOn, c.shown) << c.music << c.sound << c.isMusic << c.isAll << c.isVibrate;
    EXPECT_EQ(changes, 0) << "showing the saved value is not a change";
  }
}
