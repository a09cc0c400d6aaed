// The synthesiser and its recipes: every sound the game asks for exists, renders audible and
// differs from every other; music loops are seamless; bad recipe files name their fault.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "support/TestSupport.h"

using engine::AudioLibrary;

namespace {

// Every sound name the game plays through the audio manager or on an object's own source.
const char* const kGameSounds[] = {
    "BalloonBoom", "BeforeExplode", "Bomb", "BombExplode", "BombFiring", "BowDraw",
    "BoxAppearLottery", "BoxExplode", "Car", "CarExplode", "CarHorn", "CarryBomb", "CharacterYeah",
    "ChestAppearUI", "ChestOpenUI", "Click", "CoinAdd", "CollectCoin", "CollectCoinBag",
    "CollectKey", "Confetti", "CorrectPass", "CountTime", "DogAttack", "DogDie", "DogHappy",
    "DragBar", "ElectricBoom", "EnemyShoot", "FailGameShow", "FallToWater", "Fan", "FemaleClimbCar",
    "FireArrowBoom", "FireExtinguisher", "GetItem", "GetNewSkin", "HelicopterFly", "HelicopterIdle",
    "ItemShield", "LarvaHit", "LavaBurnPlayer", "MaleClimbCar", "MapBuilding", "MapCharacterHide",
    "MapClickItem", "MapClickUI", "MapItemDone", "MapShowUI", "OpenBoxLottery", "OpenChest",
    "OpenPrize", "PickNumber", "PlayerDie", "PlayerDieBurn", "PlayerDiePoison", "PlayerEscapeDie",
    "PlayerFly", "PlayerLaugh", "PlayerRescue", "PlayerRun", "PlayerScream", "PlayerShout",
    "PlayerSlash", "PlayerStart", "PlayerYeah", "PressLever", "PrizeCollect", "PushButton",
    "RotateBar", "ShootFireArrow", "SpikeFall", "SpikeHit", "StickMove", "StoneHit",
    "SuccessReward", "TakeCoinBag", "Tele", "UseKey", "WaterBoiling", "WaterHit", "WinGameShow",
    "button", "spinSFX",
    // police officers' attacks, and the prisoners' looping sounds
    "PoliceBonk", "PoliceElec", "PoliceShoot", "Swim", "Climb", "FanEscape"};

// The music test pushes its clips in this order and uses the same index to name them in failures.
const char* const kTracks[] = {"BGMenu",      "BGGameplay1", "BGGameplay2",
                               "BGGameplay3", "BGGameplay4", "BGDecor"};

// Loads the shipped recipes once, on first use, and shares them between tests. Load errors are
// reported in whichever test gets here first; ADD_FAILURE is used because the fatal ASSERT macros
// need a function returning void. Tests that need a fresh load or a warm-up build a library of
// their own.
AudioLibrary& Shipped() {
  static AudioLibrary library = [] {
    AudioLibrary l;
    auto errors = l.LoadFolder(testing_support::ShippedData() / "audio");
    for (auto& e : errors) ADD_FAILURE() << e.Describe();
    return l;
  }();
  return library;
}

// Normalised correlation of two clips over their common length (1: the same waveform).
double Similarity(const engine::AudioClip& a, const engine::AudioClip& b) {
  // Both clips are compared from their first sample with no shift, so a delayed copy of a sound
  // may score low.
  size_t n = std::min(a.samples().size(), b.samples().size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    // Widened to double before multiplying, so the sums over a long track cannot overflow an
    // integer.
    double x = a.samples()[i], y = b.samples()[i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  // Loudness cancels out: if b is twice a, then ab is 2aa and bb is 4aa, which gives 2 / 2 = 1. An
  // inverted copy gives -1. An empty or silent clip gives 0 instead of a division by zero.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}  // namespace

TEST(SoundRecipes, EveryGameSoundRendersAudibleAndShort) {
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Shipped().HasSound(name));
    // Without this a sound with no clips would skip the loop below and pass unnoticed.
    ASSERT_GE(Shipped().ClipCount(name), 1u);
    for (size_t i = 0; i < Shipped().ClipCount(name); ++i) {
      auto clip = Shipped().Clip(name, i);
      ASSERT_TRUE(clip);
      EXPECT_GT(clip->seconds(), 0.02);
      EXPECT_LT(clip->seconds(), 4.0);
      EXPECT_GT(clip->Peak(), 0.1f);
      EXPECT_LE(clip->Peak(), 0.91f);  // headroom for the mixer
      // A single click can satisfy the peak check; the RMS needs energy across the whole clip.
      EXPECT_GT(clip->Rms(), 0.01f);
    }
  }
}

TEST(SoundRecipes, EverySoundDiffersFromEveryOther) {
  std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> clips;
  // Only the first variant stands for each sound here; variants of one sound are compared in the
  // next test.
  for (const char* name : kGameSounds) clips.emplace_back(name, Shipped().Clip(name, 0));
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t j = i + 1; j < clips.size(); ++j) {
      // Starting j at i + 1 takes each pair once and never compares a clip with itself, which
      // would score 1.
      double similarity = Similarity(*clips[i].second, *clips[j].second);
      EXPECT_LT(similarity, 0.8) << clips[i].first << " sounds like " << clips[j].first;
    }
}

TEST(SoundRecipes, VariantsOfOneSoundDiffer) {
  for (const char* name : kGameSounds) {
    size_t n = Shipped().ClipCount(name);
    // Starts at 1 because variant 0 is the reference; a sound with one clip has nothing to
    // compare.
    for (size_t i = 1; i < n; ++i)
      EXPECT_NE(Shipped().Clip(name, 0)->samples(), Shipped().Clip(name, i)->samples())
          << name << " #" << i;
  }
}

TEST(SoundRecipes, MusicTracksAreLongDistinctSeamlessLoops) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (const char* name : kTracks) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Shipped().HasTrack(name));
    auto clip = Shipped().Clip(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->seconds(), 10.0);
    EXPECT_GT(clip->Rms(), 0.05f);
    EXPECT_LE(clip->Peak(), 0.91f);
    // Seamless: the step from the last sample back to the first is no bigger than the
    // loudest step inside the loop (a cut tail would jump much further).
    const auto& s = clip->samples();
    int maxStep = 0;
    // The samples are promoted to int before subtracting, so a step from -32768 to 32767 does not
    // wrap.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
    // The end of the loop is not silent (a tail that rings over wraps to the start).
    double tail = 0;
    for (size_t i = s.size() - 4410; i < s.size(); ++i) tail += std::abs(s[i]);
    // The mean absolute level of the last 4410 samples must exceed 30 out of 32767, about 0.1
    // percent of full scale: a low bar that near silence still fails.
    EXPECT_GT(tail / 4410, 30.0);
    clips.push_back(clip);
  }
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t j = i + 1; j < clips.size(); ++j)
      EXPECT_LT(Similarity(*clips[i], *clips[j]), 0.5) << kTracks[i] << " vs " << kTracks[j];
}

TEST(SoundRecipes, RenderingIsDeterministic) {
  // A second library renders for itself, so equal samples show that two renderings agree and not
  // that one clip was shared.
  AudioLibrary other;
  ASSERT_TRUE(other.LoadFolder(testing_support::ShippedData() / "audio").empty());
  for (const char* name : {"CollectCoin", "BombExplode", "WaterHit"})
    EXPECT_EQ(other.Clip(name, 0)->samples(), Shipped().Clip(name, 0)->samples()) << name;
}

TEST(SoundRecipes, NoteNames) {
  // Equal temperament from A4: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.63, and Bb3
  // eleven below, 440 * 2^(-11/12) = 233.08.
  EXPECT_FLOAT_EQ(engine::NoteFrequency("A4"), 440.0f);
  EXPECT_NEAR(engine::NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(engine::NoteFrequency("C#5"), 554.37f, 0.01f);
  EXPECT_NEAR(engine::NoteFrequency("Bb3"), 233.08f, 0.01f);
  // A bad name yields a negative frequency. The list covers a letter outside A to G, a missing
  // octave with and without a sharp, an octave that is no digit, and an octave with no letter.
  for (const char* bad : {"", "H4", "A", "A#", "Ax", "4"})
    EXPECT_LT(engine::NoteFrequency(bad), 0) << bad;
}

TEST(SoundRecipes, BadRecipesNameFileAndPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // Each path leads to the offending value itself. A missing key is reported where it should have
  // been, as with bpm, and an empty list at the list. The byte-order mark case is an ordinary
  // literal because raw strings do not read escapes.
  const Case cases[] = {
      {R"({"sounds": {"A": {"layers": [{"wave": "buzz"}]}}})", "/sounds/A/layers/0/wave"},
      {R"({"sounds": {"A": {"layers": [{"freq": "Q9"}]}}})", "/sounds/A/layers/0/freq"},
      {R"({"sounds": {"A": {"layers": [{"vol": 3}]}}})", "/sounds/A/layers/0/vol"},
      {R"({"sounds": {"A": {"layers": [{"volume": 1}]}}})", "/sounds/A/layers/0/volume"},
      {R"({"sounds": {"A": {"layers": []}}})", "/sounds/A/layers"},
      {R"({"sounds": {"A": {"pitches": [], "layers": [{}]}}})", "/sounds/A/pitches"},
      {R"({"tracks": {"T": {"bpm": 100, "beats": 8, "parts": [{"seq": "C4 Z9"}]}}})",
       "/tracks/T/parts/0/seq"},
      {R"({"tracks": {"T": {"bpm": 100, "beats": 8, "parts": [{"drum": "gong", "seq": "x"}]}}})",
       "/tracks/T/parts/0/drum"},
      {R"({"tracks": {"T": {"beats": 8, "parts": [{"seq": "C4"}]}}})", "/tracks/T/bpm"},
      {R"({"music": {}})", "/music"},
      // Checked like templates: no key twice, no byte-order mark.
      {R"({"sounds": {"A": {"layers": [{}]}, "A": {"layers": [{}]}}})", "/sounds/A"},
      {"\xEF\xBB\xBF{\"sounds\": {}}", "/"},
  };
  for (auto& c : cases) {
    // Must stop the test when parsing succeeds, since the lines below read the error.
    auto r = engine::ParseRecipes("audio/bad.json", c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().file, "audio/bad.json");
    EXPECT_EQ(r.error().jsonPath, c.path) << c.text;
  }
  // Cut off in mid-document: only the failure is required, not a particular path.
  EXPECT_FALSE(engine::ParseRecipes("audio/bad.json", "{\"sounds\": ").ok());
}

TEST(SoundRecipes, PitchesMakeOneClipEach) {
  auto r = engine::ParseRecipes("x.json", R"({"sounds": {"Beep": {"pitches": [1, 2],
      "layers": [{"wave": "sine", "freq": 440, "dur": 0.1}]}}})");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value().size(), 1u);
  ASSERT_EQ(r.value()[0].variants.size(), 2u);
  // Parsing already multiplies the pitch into the layer, 440 * 2 = 880, so each variant carries
  // its final frequency.
  EXPECT_FLOAT_EQ(r.value()[0].variants[1].layers[0].freq, 880.0f);
  // Twice the pitch: twice the zero crossings in the same time.
  auto crossings = [](const std::vector<float>& pcm) {
    int n = 0;
    // Counts sign changes, with zero taken as positive.
    for (size_t i = 1; i < pcm.size(); ++i) n += (pcm[i - 1] < 0) != (pcm[i] < 0);
    return n;
  };
  int low = crossings(engine::SoundSynth::RenderVoice(r.value()[0].variants[0], 1));
  int high = crossings(engine::SoundSynth::RenderVoice(r.value()[0].variants[1], 1));
  // 440 Hz for 0.1 s is 44 cycles, so about 88 crossings against about 176. The margin of 4 covers
  // the edges of the sound.
  EXPECT_NEAR(high, 2 * low, 4);
}

TEST(SoundRecipes, WarmedUpClipsMatchOnesRenderedOnDemand) {
  AudioLibrary warm;
  ASSERT_TRUE(warm.LoadFolder(testing_support::ShippedData() / "audio").empty());
  // Mixes a track, a sound and an unknown name; the unknown one must not keep the others from
  // working.
  warm.WarmUp({"BGMenu", "button", "NoSuchTrack"});
  EXPECT_EQ(warm.Clip("BGMenu")->samples(), Shipped().Clip("BGMenu")->samples());
  // Index 2 is the third variant, so a warm-up by name must leave the later variants correct too.
  EXPECT_EQ(warm.Clip("button", 2)->samples(), Shipped().Clip("button", 2)->samples());
}

// The mixer reads clips as WAVE images: the header must describe mono 16-bit PCM at the clip
// rate, and the samples follow little-endian, negative ones included.
TEST(AudioClipWav, HeaderAndSamplesAreLittleEndianPcm) {
  // The values cover both ends of the 16-bit range and the signs. 0x1234 has two different bytes,
  // so swapped byte order would read back as 0x3412.
  engine::AudioClip clip("probe", {0, 1, -1, 32767, -32768, 0x1234});
  std::vector<uint8_t> wav = clip.ToWav();
  // A 44-byte header, then six samples of two bytes.
  ASSERT_EQ(wav.size(), 44u + 12u);
  auto text = [&](size_t at) { return std::string(wav.begin() + at, wav.begin() + at + 4); };
  auto u32 = [&](size_t at) {
    // Each byte is widened to unsigned before shifting, as a plain byte would become a signed int
    // and could reach its sign bit at 24. Assembling by hand also makes the check independent of
    // the host's byte order.
    return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
           uint32_t(wav[at + 3]) << 24;
  };
  auto u16 = [&](size_t at) { return uint16_t(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(text(0), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(text(8), "WAVE");
  EXPECT_EQ(text(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), uint32_t(engine::AudioClip::kSampleRate));
  // Bytes per second: the rate times one channel times two bytes.
  EXPECT_EQ(u32(28), uint32_t(engine::AudioClip::kSampleRate * 2));
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(text(36), "data");
  EXPECT_EQ(u32(40), 12u);
  const int16_t expected[] = {0, 1, -1, 32767, -32768, 0x1234};
  // The cast back to signed turns 0xFFFF into -1 and 0x8000 into -32768; sample i starts at byte
  // 44 + 2i.
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), expected[i]) << "sample " << i;
}
