#pragma once
// The shell's audio singleton: one music channel and one effect channel on the engine's mixer
// (master, music and effect volumes). Sounds are played by name, one random clip each time,
// at most once per name in each short mix window; music changes with a short cross-fade in
// real time and restarts itself with the current mode's track when it has played through.
// The music, sound and master settings live in the saved record (GameData).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"
#include "shell/eModeGame.h"

namespace engine {
class AudioClip;
class AudioChannel;
class AudioSystem;
}  // namespace engine

namespace game {

// A track and a sound by name. Their clips are synthesised by the engine's audio library the
// first time they are asked for, and kept there.
struct MusicTrack {
  std::string name;
};

struct Sound {
  std::string name;
  size_t clipCount = 0;
};

class AudioManager : public engine::Component, public engine::WorldSingleton<AudioManager> {
 public:
  // A name played within this window of real time is not played again (it would only be
  // louder, not better: twenty coins landing together make one coin sound).
  static constexpr float mixBufferClearDelay = 0.05f;
  // Seconds of real time of each half of a music cross-fade.
  static constexpr float kFadeSeconds = 0.3f;

  // Filled at creation from the engine's audio library (every sound and track it has).
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;
  std::string currentTrack;
  float wait = 0;      // seconds of game time until the music restarts
  bool check = false;  // the restart timer runs
  bool isIngame = false;
  std::vector<std::string> mixBuffer;  // names played in the current mix window

  void Awake() override;
  void Start() override;
  void Update() override;

  // Plays one clip of the named sound after `delay` seconds of game time (at least one frame).
  // A name the library does not have is an error in the log (once per name) and plays nothing.
  void Shot(std::string_view name, float volume = 1.0f, float delay = 0.0f);
  // One random clip of the named sound; nullptr when the sound is missing or has no clips.
  std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view name);
  // Changes the music with a cross-fade; a name no track has fades the music out and stops it.
  void PlayMusic(std::string_view name);
  void PLayMusicIngame(int n);
  void PLayMusicDecor();
  void PLayMusicHome();

  // Switches: saved in the record, then applied as a volume of 1 or 0.
  void SetMusic(bool on);
  void SetSoundFX(bool on);
  void Mute(bool on);
  // Volumes 0..1: saved in the record and applied to the mixer.
  void SetMusicVolume(float v);
  void SetSoundFXVolume(float v);
  void SetMasterWithVolume(float v);
  // Volumes 0..1 applied to the mixer only.
  void ChangeMusicVolume(float v);
  void ChangeSoundFXVolume(float v);
  void ChangeMasterVolume(float v);

  // The track that follows a mode when the music restarts.
  static const char* TrackOfMode(eModeGame mode);

  // The engine channels (nullptr in a world without audio).
  engine::AudioChannel* musicChannel() const;
  engine::AudioChannel* effectChannel() const;

  template <class B>
  static void Reflect(B&) {}

 private:
  engine::Routine ShotRoutine(std::string name, float volume, float delay);
  engine::Routine ClearMixBuffer();
  engine::Routine CrossFade(std::shared_ptr<engine::AudioClip> clip);
  const Sound* FindSound(std::string_view name) const;
  float SavedMusicVolume() const;

  engine::AudioSystem* audio_ = nullptr;
  std::set<std::string, std::less<>> unknownSounds_;  // already reported
};

}  // namespace game
