#pragma once
// The mixer: a music channel, an effect channel and any number of extra sources (a looping
// sound on a character), routed through master, music and effect volumes (0..1) onto
// SDL2_mixer. Sounds and tracks come from the AudioLibrary by name.
//
// Whether a channel is playing is kept on the world's real-time clock, so headless runs
// (SDL's dummy audio driver) behave exactly like windowed ones; every play is recorded.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;
class AudioSystem;

enum class AudioGroup { Music, Effects };

// One source: a main clip (Play/Stop, optional loop) plus one-shots that overlap it.
class AudioChannel {
 public:
  AudioChannel(AudioSystem& system, AudioGroup group, int voice)
      : system_(system), group_(group), voice_(voice) {}

  AudioGroup group() const { return group_; }
  // A different clip stops what the main clip was playing (Play starts the new one).
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // The channel's own volume (0..1), under its group's and the master volume.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  void SetMute(bool mute);
  bool mute() const { return mute_; }

  // Plays the main clip from its start (replacing what the main clip was playing).
  void Play();
  void Stop();
  // Holds the main clip where it is; Resume goes on from there. Paused is not playing.
  void Pause();
  void Resume();
  bool paused() const { return paused_; }
  bool IsPlaying() const;
  // The main clip is in the mixer (a track still being rendered is not, yet).
  bool mixing() const { return mixing_; }
  // Seconds into the main clip, 0 when stopped.
  double PlaybackTime() const;
  // Plays `clip` once over whatever plays; `volumeScale` multiplies the channel volume.
  // `soundName` is what the recording shows (the clip's name when empty).
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f,
                   std::string_view soundName = {});

 private:
  friend class AudioSystem;
  AudioSystem& system_;
  AudioGroup group_;
  int voice_;  // reserved mixer channel, -1 when none was free (then it plays silently)
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false, mute_ = false, playing_ = false, paused_ = false;
  // The main clip is in the mixer. False while a clip still being rendered plays on the clock
  // only; the system hands it to the mixer (from its start) once its samples are there.
  bool mixing_ = false;
  float volume_ = 1.0f;
  double startedAt_ = 0, pausedAt_ = 0;
};

struct AudioOptions {
  std::filesystem::path recipes;  // data/audio; empty: no recipes
  bool headless = true;           // use SDL's dummy audio driver
  bool openDevice = true;         // false: no SDL at all (recording only)
  // Synthesise every track and sound on a worker thread from the start (menu music first), so
  // no frame waits for the synthesiser. The windowed game sets it: in real time the worker is
  // well ahead of need. Headless runs race through the start-up on the virtual clock faster
  // than the worker could help, so they (and tests) synthesise on first use.
  bool synthesiseAhead = false;
  // False when nothing can hear the world (headless runs of the game: its tests, tools and
  // simulations). No device is opened, sounds are only recorded and keep their timing, and
  // music and one-shots are not synthesised (AudioLibrary::SetUnheard): synthesising music for
  // SDL's dummy driver was the largest part of a headless game's start-up.
  bool heard = true;
};
// Tracks are never synthesised inside a frame, with or without synthesiseAhead: see
// AudioLibrary.

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(AudioOptions options);
  ~AudioSystem() override;

  AudioLibrary& library() { return library_; }
  const std::vector<LoadError>& loadErrors() const { return loadErrors_; }
  bool deviceOpen() const { return deviceOpen_; }

  // Volumes, 0..1 (clamped), mapped linearly onto the mixer's 0..128.
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const {
    return group == AudioGroup::Music ? music_ : effects_;
  }

  AudioChannel& music() { return *channels_[0]; }
  AudioChannel& effects() { return *channels_[1]; }
  // An extra source routed through `group`; it lives as long as the system unless released.
  AudioChannel& CreateChannel(AudioGroup group);
  void ReleaseChannel(AudioChannel& channel);

  // The real-time clock the channels use (the world's, updated every frame).
  double now() const { return now_; }
  void SetClock(double seconds) { now_ = seconds; }

  struct Played {
    double time;
    std::string sound;  // sound or track name as asked for (or the clip's name)
    std::string clip;
    AudioGroup group;
    float volume;  // the channel's volume times the one-shot's scale, before group/master
    bool loop;
    bool oneShot;
  };
  const std::vector<Played>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  int CountPlayed(std::string_view sound) const;
  // Mixer channels sounding now, and one-shots still waiting for their clip to be rendered.
  int ChannelsSounding() const;
  size_t waitingOneShots() const { return waitingShots_.size(); }

  void PollInput(World& world) override;

 private:
  friend class AudioChannel;
  void Record(const AudioChannel& ch, const AudioClip& clip, std::string_view sound, float volume,
              bool oneShot);
  int MixerVolume(const AudioChannel& ch, float scale) const;
  void ApplyVolumes();
  int PlayChunk(int mixerChannel, AudioClip& clip, bool loop, int volume);
  void MixOneShot(const AudioChannel& owner, AudioClip& clip, float volumeScale);
  // Starts the main clips and one-shots that were still being rendered when they were played.
  void MixArrivedClips();

  AudioOptions options_;
  AudioLibrary library_;
  std::vector<LoadError> loadErrors_;
  bool deviceOpen_ = false;
  float master_ = 1, music_ = 1, effects_ = 1;
  double now_ = 0;
  std::vector<std::unique_ptr<AudioChannel>> channels_;
  std::vector<bool> voiceUsed_;
  // Per mixer channel: the source a one-shot belongs to and its scale (for volume changes).
  struct OneShot {
    const AudioChannel* owner = nullptr;
    float scale = 1;
  };
  std::vector<OneShot> oneShots_;
  // One-shots played before their clip was rendered: mixed when it arrives, if it would still
  // be sounding by then.
  struct WaitingShot {
    std::shared_ptr<AudioClip> clip;
    const AudioChannel* owner;
    float scale;
    double playedAt;
  };
  std::vector<WaitingShot> waitingShots_;
  std::vector<Played> played_;
  bool warnedNoVoice_ = false;
};

// Installs the audio system into a world, reading the recipes of `<data>/audio`.
// openDevice false: no SDL audio at all, sounds are only recorded (games run side by side in
// one process cannot share SDL's one mixer).
AudioSystem& InstallAudio(World& world, bool headless, bool synthesiseAhead = false,
                          bool openDevice = true);
// The same with every option given (the recipes folder is filled in when empty).
AudioSystem& InstallAudio(World& world, AudioOptions options);

}  // namespace engine
