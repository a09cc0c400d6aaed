// The mixer on SDL's dummy driver: channels keep time on the world's real-time clock (and hold
// it while paused), plays are recorded, volumes clamp, and a new clip replaces what a channel
// played. Sources of their own on objects.
#include <future>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"

using engine::AudioGroup;

namespace {
std::shared_ptr<engine::AudioClip> Tone(const char* name, double seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
  return std::make_shared<engine::AudioClip>(name, std::move(samples));
}
}  // namespace

TEST(AudioSystem, HeadlessRunsOpenTheDummyDeviceAndRecordPlays) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(audio.loadErrors().empty());
  EXPECT_TRUE(audio.library().HasTrack("BGMenu"));

  auto clip = Tone("Beep", 0.5);
  audio.effects().SetVolume(0.5f);
  audio.effects().PlayOneShot(clip, 0.5f, "Beep");
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].sound, "Beep");
  EXPECT_TRUE(audio.played()[0].oneShot);
  EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.25f);
  EXPECT_EQ(audio.CountPlayed("Beep"), 1);
}

TEST(AudioSystem, ChannelPlaysForItsClipsLengthOnTheRealClock) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  auto& music = audio.music();
  music.SetClip(Tone("Short", 0.5));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  world.RunFor(0.3);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.PlaybackTime(), 0.3, 0.03);
  world.RunFor(0.3);
  EXPECT_FALSE(music.IsPlaying());

  // Looping keeps it playing; a different clip stops it until Play.
  music.SetLoop(true);
  music.Play();
  world.RunFor(1.2);
  EXPECT_TRUE(music.IsPlaying());
  music.SetClip(Tone("Other", 1));
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(AudioSystem, ATrackStillBeingRenderedPlaysOnTheClockAndJoinsTheMixerWhenItArrives) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  std::promise<std::shared_ptr<engine::AudioClip>> rendering;
  auto track = std::make_shared<engine::AudioClip>("Track", engine::AudioClip::kSampleRate,
                                                   rendering.get_future().share());
  EXPECT_FALSE(track->ready());
  EXPECT_DOUBLE_EQ(track->seconds(), 1.0);
  auto& music = audio.music();
  music.SetClip(track);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(music.mixing());
  ASSERT_EQ(audio.CountPlayed("Track"), 1);  // recorded when played, not when heard
  world.RunFor(0.3);
  EXPECT_NEAR(music.PlaybackTime(), 0.3, 0.03);
  EXPECT_FALSE(music.mixing());

  auto rendered = Tone("Track", 1.0);
  rendering.set_value(rendered);
  world.StepHeadless();
  EXPECT_TRUE(track->ready());
  EXPECT_TRUE(music.mixing());
  EXPECT_EQ(track->samples(), rendered->samples());
  world.RunFor(0.8);  // its second is over on the clock it started on
  EXPECT_FALSE(music.IsPlaying());
}

TEST(AudioSystem, AOneShotStillBeingRenderedIsRecordedAtOnceAndMixedOnlyIfItArrivesInTime) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  std::promise<std::shared_ptr<engine::AudioClip>> soon, late;
  auto a = std::make_shared<engine::AudioClip>("Soon", 0, soon.get_future().share());
  auto b = std::make_shared<engine::AudioClip>("Late", 0, late.get_future().share());
  audio.effects().PlayOneShot(a, 1.0f, "Soon");
  audio.effects().PlayOneShot(b, 1.0f, "Late");
  EXPECT_EQ(audio.CountPlayed("Soon"), 1);
  EXPECT_EQ(audio.CountPlayed("Late"), 1);
  world.StepHeadless();
  EXPECT_EQ(audio.waitingOneShots(), 2u);
  EXPECT_EQ(audio.ChannelsSounding(), 0);

  soon.set_value(Tone("Soon", 5.0));
  world.StepHeadless();
  EXPECT_EQ(audio.waitingOneShots(), 1u);
  EXPECT_EQ(audio.ChannelsSounding(), 1);
  EXPECT_DOUBLE_EQ(a->seconds(), 5.0);  // its real length, now that it is here

  // Half a second long, here a second after it was played: it would be over, so it stays
  // silent.
  world.RunFor(1.0);
  late.set_value(Tone("Late", 0.5));
  world.StepHeadless();
  EXPECT_EQ(audio.waitingOneShots(), 0u);
  EXPECT_EQ(audio.ChannelsSounding(), 1);
}

TEST(AudioSystem, VolumesClampToTheUnitRange) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  audio.SetMasterVolume(2);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
  audio.SetGroupVolume(AudioGroup::Music, -1);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 0);
  audio.SetGroupVolume(AudioGroup::Effects, 0.25f);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Effects), 0.25f);
  audio.effects().SetVolume(7);
  EXPECT_FLOAT_EQ(audio.effects().volume(), 1);
}

TEST(AudioSystem, ExtraSourcesComeAndGo) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  auto& own = audio.CreateChannel(AudioGroup::Effects);
  own.SetClip(audio.library().Clip("Swim"));
  own.SetLoop(true);
  own.Play();
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_TRUE(audio.played()[0].loop);
  audio.ReleaseChannel(own);
  // The main channels cannot be released.
  audio.ReleaseChannel(audio.music());
  audio.music().SetClip(Tone("Still", 0.2));
  audio.music().Play();
  EXPECT_TRUE(audio.music().IsPlaying());
}

TEST(AudioSystem, PausedChannelsHoldTheirPlace) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  auto& ch = audio.CreateChannel(AudioGroup::Effects);
  ch.SetClip(Tone("Half", 0.5));
  ch.Play();
  world.RunFor(0.2);
  ch.Pause();
  EXPECT_FALSE(ch.IsPlaying());
  world.RunFor(1.0);
  EXPECT_NEAR(ch.PlaybackTime(), 0.2, 0.03);
  ch.Resume();
  EXPECT_TRUE(ch.IsPlaying());
  world.RunFor(0.2);
  EXPECT_TRUE(ch.IsPlaying());
  world.RunFor(0.2);
  EXPECT_FALSE(ch.IsPlaying());
}

// A source of its own on an object: its clip named in the template, played on enable, stopped
// when the object is hidden, released when it is destroyed.
TEST(AudioSource, PlaysItsNamedClipWhileItsObjectIsShown) {
  engine::World world;
  auto& audio = engine::InstallAudio(world, true);
  auto& go = world.CreateGameObject("Helicopter");
  go.SetActive(false);
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = "HelicopterIdle";
  source.loop = true;
  source.playOnAwake = true;
  go.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  ASSERT_NE(source.currentClip(), nullptr);
  EXPECT_EQ(source.currentClip()->name(), "HelicopterIdle");
  world.RunFor(3);
  EXPECT_TRUE(source.isPlaying()) << "loops";
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  go.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(audio.library().Clip("Tele"));
  EXPECT_EQ(audio.CountPlayed("Tele"), 1);
}

// A headless game: nothing hears it, so nothing is synthesised that only the mixer would read,
// yet every play is recorded and the music keeps the timing it has when heard.
TEST(AudioSystem, AWorldNobodyHearsRecordsAndTimesItsSoundsButSynthesisesOnlyOnDemand) {
  engine::SynthLayer tone;
  tone.duration = 0.1f;
  engine::SynthVoice loop;
  loop.layers = {tone};
  loop.loopSeconds = 0.5f;
  const engine::SoundRecipe track{"Tiny", {loop}, true};
  engine::SynthVoice blip;
  blip.layers = {tone};
  const engine::SoundRecipe sound{"Blip", {blip}, false};

  engine::World world;
  engine::AudioOptions options;
  options.heard = false;
  auto& audio = world.AddSystem<engine::AudioSystem>(options);
  EXPECT_FALSE(audio.deviceOpen());
  audio.library().Add(track);
  audio.library().Add(sound);

  auto clip = audio.library().Clip("Tiny");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->seconds(), 0.5);  // from the recipe
  auto& music = audio.music();
  music.SetClip(clip);
  music.Play();
  audio.effects().PlayOneShot(audio.library().OneShotClip("Blip"), 1.0f, "Blip");
  EXPECT_EQ(audio.CountPlayed("Tiny"), 1);
  EXPECT_EQ(audio.CountPlayed("Blip"), 1);
  EXPECT_EQ(audio.waitingOneShots(), 0u);  // nothing waits for a mixer that is not there
  world.RunFor(0.3);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.PlaybackTime(), 0.3, 0.03);
  world.RunFor(0.4);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(clip->ready());  // frames later, still never synthesised
  EXPECT_EQ(audio.library().Clip("Tiny"), clip);

  // Asked for, the samples are exactly what a heard world renders.
  EXPECT_EQ(clip->samples(), engine::SoundSynth::Render(track, 0)->samples());
  EXPECT_TRUE(clip->ready());
  // A sound as a channel's main clip is rendered at once: only rendering tells its length.
  auto main = audio.library().Clip("Blip");
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->ready());
  EXPECT_DOUBLE_EQ(main->seconds(), engine::SoundSynth::Render(sound, 0)->seconds());
}
