/*
 * Lets a game object play sound through one AudioChannel that it obtains from the world's
 * AudioSystem in Awake. If the world has no such system, channel_ stays null and the playback
 * calls do nothing. Volume, loop and mute live in the component's fields; Apply copies them to the
 * channel in Awake and again on each Play, while SetVolume and SetMute update both sides at once.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Awake() {
  audio_ = world().Get<AudioSystem>();
  if (!audio_) return;
  // The group is fixed here, so changing `music` later does not reroute the source.
  channel_ = &audio_->CreateChannel(music ? AudioGroup::Music : AudioGroup::Effects);
  Apply();
}

void AudioSource::LoadNamedClip() {
  // A clip already on the channel wins, so one set from code is not replaced by the named one.
  if (!channel_ || channel_->clip() || clip.empty() || clip == loadedName_) return;
  loadedName_ = clip;  // a missing name is reported once
  auto c = audio_->library().Clip(clip);
  if (!c)
    Debug::LogWarning("AudioSource on \"" + gameObject().name() + "\": no sound named \"" + clip +
                      "\"");
  channel_->SetClip(std::move(c));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Releasing destroys the channel, so the pointer is cleared to keep later calls from reaching
  // freed memory.
  if (audio_ && channel_) audio_->ReleaseChannel(*channel_);
  channel_ = nullptr;
}

void AudioSource::Apply() {
  if (!channel_) return;
  channel_->SetLoop(loop);
  channel_->SetVolume(volume);
  channel_->SetMute(mute);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  if (channel_) channel_->SetClip(std::move(c));
}

std::shared_ptr<AudioClip> AudioSource::currentClip() {
  LoadNamedClip();
  return channel_ ? channel_->clip() : nullptr;
}

void AudioSource::Play() {
  if (!channel_) return;
  LoadNamedClip();
  Apply();
  channel_->Play();
}

void AudioSource::Stop() {
  if (channel_) channel_->Stop();
}

void AudioSource::Pause() {
  if (channel_) channel_->Pause();
}

void AudioSource::UnPause() {
  if (channel_) channel_->Resume();
}

bool AudioSource::isPlaying() const { return channel_ && channel_->IsPlaying(); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (channel_) channel_->PlayOneShot(c, volumeScale);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (channel_) channel_->SetVolume(v);
}

void AudioSource::SetMute(bool m) {
  mute = m;
  if (channel_) channel_->SetMute(m);
}

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
