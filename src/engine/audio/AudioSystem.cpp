/*
 * Plays clips through SDL_mixer while keeping its own account of what is playing, based on a clock
 * that PollInput copies from the world. Playing a clip records it first and then hands it to the
 * mixer if a device is open; clips whose samples are not ready are picked up by MixArrivedClips on
 * a later poll. Main clips use a reserved mixer channel per source, and one-shots share the rest.
 * Volume changes go through ApplyVolumes, which recomputes the level of the reserved voices and of
 * the one-shots that still have an owner.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kVoices = 16;         // reserved mixer channels, one per source's main clip
constexpr int kMixerChannels = 64;  // the rest play one-shots
}  // namespace

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing without a restart.
  if (clip == clip_) return;
  if (playing_) Stop();
  clip_ = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  system_.ApplyVolumes();
}

void AudioChannel::SetMute(bool mute) {
  mute_ = mute;
  system_.ApplyVolumes();
}

void AudioChannel::Play() {
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = system_.now();
  system_.Record(*this, *clip_, clip_->name(), volume_, false);
  // If this fails, mixing_ stays false and MixArrivedClips tries again while the channel still
  // counts as playing.
  mixing_ =
      voice_ >= 0 && system_.PlayChunk(voice_, *clip_, loop_, system_.MixerVolume(*this, 1)) >= 0;
}

void AudioChannel::Stop() {
  playing_ = false;
  paused_ = false;
  mixing_ = false;
  // The voice check matters: SDL_mixer takes -1 as every channel, so a source without a voice
  // would silence all the others.
  if (voice_ >= 0 && system_.deviceOpen()) Mix_HaltChannel(voice_);
}

void AudioChannel::Pause() {
  if (!IsPlaying()) return;
  paused_ = true;
  pausedAt_ = system_.now();
  if (voice_ >= 0 && system_.deviceOpen()) Mix_Pause(voice_);
}

void AudioChannel::Resume() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start forward by the length of the pause. Started at 10, paused at 12 and resumed at
  // 15, the start becomes 13, so playback goes on from 2 seconds.
  startedAt_ += system_.now() - pausedAt_;
  if (voice_ >= 0 && system_.deviceOpen()) Mix_Resume(voice_);
}

bool AudioChannel::IsPlaying() const {
  if (!playing_ || paused_ || !clip_) return false;
  // A clip that does not loop ends by the clock alone; playing_ stays true afterwards, so callers
  // need this test rather than the flag.
  return loop_ || system_.now() - startedAt_ < clip_->seconds();
}

double AudioChannel::PlaybackTime() const {
  if (paused_) {
    double t = pausedAt_ - startedAt_;
    return loop_ && clip_ && clip_->seconds() > 0 ? std::fmod(t, clip_->seconds()) : t;
  }
  if (!IsPlaying()) return 0;
  double t = system_.now() - startedAt_;
  // A loop wraps to its place within the clip: 10 seconds into a 4 second loop gives 2.
  return loop_ && clip_->seconds() > 0 ? std::fmod(t, clip_->seconds()) : t;
}

void AudioChannel::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale,
                               std::string_view soundName) {
  if (!clip) return;
  system_.Record(*this, *clip, soundName.empty() ? std::string_view(clip->name()) : soundName,
                 volume_ * volumeScale, true);
  if (!clip->ready()) {
    // Without a device nothing would ever empty the waiting list, so the shot is only recorded.
    if (system_.deviceOpen())
      system_.waitingShots_.push_back({clip, this, volumeScale, system_.now()});
    return;
  }
  system_.MixOneShot(*this, *clip, volumeScale);
}

void AudioSystem::MixOneShot(const AudioChannel& owner, AudioClip& clip, float volumeScale) {
  int ch = PlayChunk(-1, clip, false, MixerVolume(owner, volumeScale));
  // Remembers whose one-shot occupies this mixer channel, replacing the entry of an earlier one,
  // so that ApplyVolumes can adjust it while it sounds.
  if (ch >= 0 && ch < static_cast<int>(oneShots_.size())) oneShots_[ch] = {&owner, volumeScale};
}

AudioSystem::AudioSystem(AudioOptions options) : options_(std::move(options)) {
  library_.SetUnheard(!options_.heard);
  if (!options_.recipes.empty()) {
    loadErrors_ = library_.LoadFolder(options_.recipes);
    for (auto& e : loadErrors_) Debug::LogError("Audio recipe: " + e.Describe());
  }
  // A world nobody hears has nothing to play to: sounds are only recorded.
  if (options_.openDevice && options_.heard) {
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Debug::LogError(std::string("Audio: no audio device (") + SDL_GetError() +
                      "); sounds are only recorded");
    } else if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Debug::LogError(std::string("Audio: cannot open the mixer (") + Mix_GetError() +
                      "); sounds are only recorded");
      // The destructor shuts SDL audio down only when deviceOpen_ is set, so the subsystem started
      // above is closed here.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      deviceOpen_ = true;
      Mix_AllocateChannels(kMixerChannels);
      Mix_ReserveChannels(kVoices);
    }
  }
  if (options_.synthesiseAhead && options_.heard) {
    // The music while the splash shows, the menu track first, then every sound effect.
    auto names = library_.TrackNames();
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& t) { return t == "BGMenu"; });
    for (auto& sound : library_.SoundNames()) names.push_back(sound);
    library_.WarmUp(names);
  }
  // Both tables must be sized before the first CreateChannel, which searches voiceUsed_ for a free
  // voice.
  voiceUsed_.assign(kVoices, false);
  oneShots_.resize(kMixerChannels);
  // The order is fixed: music() and effects() return channels 0 and 1.
  CreateChannel(AudioGroup::Music);
  CreateChannel(AudioGroup::Effects);
  ApplyVolumes();
}

AudioSystem::~AudioSystem() {
  if (deviceOpen_) {
    // Everything is halted before the chunks are freed, so the mixer is not reading samples that
    // go away.
    Mix_HaltChannel(-1);
    library_.ReleaseChunks();
    // A channel's clip may have been set from code and not belong to the library, so it is
    // released separately.
    for (auto& ch : channels_)
      if (ch->clip_) ch->clip_->ReleaseChunk();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

AudioChannel& AudioSystem::CreateChannel(AudioGroup group) {
  int voice = -1;
  for (int i = 0; i < kVoices; ++i)
    if (!voiceUsed_[i]) {
      voice = i;
      voiceUsed_[i] = true;
      break;
    }
  if (voice < 0 && !warnedNoVoice_) {
    Debug::LogWarning("Audio: more than 16 sources; the extra ones play only their one-shots");
    warnedNoVoice_ = true;
  }
  channels_.push_back(std::make_unique<AudioChannel>(*this, group, voice));
  return *channels_.back();
}

void AudioSystem::ReleaseChannel(AudioChannel& channel) {
  // The two built-in channels are found by index and have to outlive every other source.
  if (&channel == &music() || &channel == &effects()) return;
  channel.Stop();
  if (channel.voice_ >= 0) voiceUsed_[channel.voice_] = false;
  // One-shots already in the mixer play on, but without an owner they no longer follow volume
  // changes. This and the waiting list must be cleared before the channel is destroyed, since both
  // hold raw pointers to it.
  for (auto& o : oneShots_)
    if (o.owner == &channel) o.owner = nullptr;
  std::erase_if(waitingShots_, [&](const WaitingShot& w) { return w.owner == &channel; });
  std::erase_if(channels_, [&](auto& c) { return c.get() == &channel; });
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (deviceOpen_) Mix_MasterVolume(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  (group == AudioGroup::Music ? music_ : effects_) = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

int AudioSystem::MixerVolume(const AudioChannel& ch, float scale) const {
  if (ch.mute_) return 0;
  // Master volume is left out because the mixer applies it separately. With group 0.5, channel 0.8
  // and scale 1 the product is 0.4, and 0.4 * 128 rounds to 51. A scale above 1 gives no boost.
  float v = groupVolume(ch.group_) * ch.volume_ * std::clamp(scale, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void AudioSystem::ApplyVolumes() {
  if (!deviceOpen_) return;
  Mix_MasterVolume(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
  for (auto& ch : channels_)
    if (ch->voice_ >= 0) Mix_Volume(ch->voice_, MixerVolume(*ch, 1));
  // Starts past the reserved voices, which the loop above has already set.
  for (size_t i = kVoices; i < oneShots_.size(); ++i)
    if (oneShots_[i].owner)
      Mix_Volume(static_cast<int>(i), MixerVolume(*oneShots_[i].owner, oneShots_[i].scale));
}

int AudioSystem::PlayChunk(int mixerChannel, AudioClip& clip, bool loop, int volume) {
  if (!deviceOpen_) return -1;
  Mix_Chunk* chunk = clip.Chunk();
  if (!chunk) return -1;
  // The volume goes on the chunk first, so the first samples already play at it.
  Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
  // Loop count -1 repeats forever and 0 plays once. A mixerChannel of -1 picks a free unreserved
  // channel, so one-shots never take a main clip's voice; with all 48 busy the call returns -1 and
  // the one-shot is not heard.
  int ch = Mix_PlayChannel(mixerChannel, chunk, loop ? -1 : 0);
  if (ch >= 0) Mix_Volume(ch, volume);
  return ch;
}

void AudioSystem::Record(const AudioChannel& ch, const AudioClip& clip, std::string_view sound,
                         float volume, bool oneShot) {
  played_.push_back(
      {now_, std::string(sound), clip.name(), ch.group_, volume, ch.loop_ && !oneShot, oneShot});
}

int AudioSystem::CountPlayed(std::string_view sound) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](auto& p) { return p.sound == sound; }));
}

int AudioSystem::ChannelsSounding() const { return deviceOpen_ ? Mix_Playing(-1) : 0; }

void AudioSystem::PollInput(World& world) {
  // The clock is updated before late clips are handled, so their age is measured against the
  // current frame.
  now_ = world.time().unscaledTime;
  MixArrivedClips();
}

void AudioSystem::MixArrivedClips() {
  if (!deviceOpen_) return;
  for (auto& ch : channels_) {
    // IsPlaying also holds back a paused channel until it resumes, and skips a clip that does not
    // loop once its time has run out.
    if (ch->mixing_ || ch->voice_ < 0 || !ch->IsPlaying() || !ch->clip_->ready()) continue;
    // Late by the time the worker took; the channel's clock was not, so the track plays from
    // its start while PlaybackTime runs ahead by that much (a loop never notices).
    ch->mixing_ = PlayChunk(ch->voice_, *ch->clip_, ch->loop_, MixerVolume(*ch, 1)) >= 0;
  }
  std::erase_if(waitingShots_, [&](const WaitingShot& w) {
    if (!w.clip->ready()) return false;
    // Heard late by the time the worker took, or not at all once it would have ended.
    if (now_ - w.playedAt < w.clip->seconds()) MixOneShot(*w.owner, *w.clip, w.scale);
    return true;
  });
}

AudioSystem& InstallAudio(World& world, bool headless, bool synthesiseAhead, bool openDevice) {
  AudioOptions o;
  o.headless = headless;
  o.synthesiseAhead = synthesiseAhead;
  o.openDevice = openDevice;
  return InstallAudio(world, std::move(o));
}

AudioSystem& InstallAudio(World& world, AudioOptions options) {
  // A folder given by the caller is kept; otherwise the world's data root is used, or the built-in
  // TT_DATA_DIR when that is empty too.
  if (options.recipes.empty()) {
    std::filesystem::path data = world.options().dataRoot.empty()
                                     ? std::filesystem::path(TT_DATA_DIR)
                                     : world.options().dataRoot;
    options.recipes = data / "audio";
  }
  return world.AddSystem<AudioSystem>(std::move(options));
}

}  // namespace engine
