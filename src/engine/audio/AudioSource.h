#pragma once
// A sound source of its own on a game object (a prisoner's footsteps, a laser's hum, a
// helicopter's rotor): one main clip that can loop, pause and resume, plus one-shots over it,
// routed through the effect (or music) volume. The clip is named in the template (`clip`: a
// sound's first variant or a track) or set from code. It stops when its object is hidden.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioChannel;
class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  std::string clip;  // sound or track name
  bool loop = false;
  float volume = 1;
  bool mute = false;
  bool playOnAwake = false;
  bool music = false;  // routed through the music volume instead of the effect volume

  template <class B>
  static void Reflect(B& b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("loop", &AudioSource::loop);
    b.Field("volume", &AudioSource::volume);
    b.Field("mute", &AudioSource::mute);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Field("music", &AudioSource::music);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetClip(std::shared_ptr<AudioClip> c);
  // The main clip (the named one, loaded on first use).
  std::shared_ptr<AudioClip> currentClip();
  // Plays the main clip from its start with the current loop, volume and mute fields.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  void SetVolume(float v);
  void SetMute(bool m);
  // nullptr in a world without audio.
  AudioChannel* channel() const { return channel_; }

 private:
  void Apply();
  void LoadNamedClip();
  AudioSystem* audio_ = nullptr;
  std::string loadedName_;
  AudioChannel* channel_ = nullptr;
};

void RegisterAudioComponents(class ComponentRegistry& registry);

}  // namespace engine
