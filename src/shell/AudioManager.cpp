#include "shell/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"

namespace game {

void AudioManager::Awake() {
  audio_ = world().Get<engine::AudioSystem>();
  if (audio_) {
    auto& library = audio_->library();
    for (auto& name : library.TrackNames()) tracks.push_back({name});
    for (auto& name : library.SoundNames()) sounds.push_back({name, library.ClipCount(name)});
    // Music plays once per request; the restart timer below picks the next track. Looping the
    // channel keeps it from falling silent while game time runs slower than the clip.
    audio_->music().SetLoop(true);
  }
  StartRoutine("ClearMixBuffer", ClearMixBuffer());
}

void AudioManager::Start() {
  // The saved volumes, as the record applies them when its scene starts.
  if (GameData* data = GameData::I()) {
    ChangeMasterVolume(data->MasterVolume());
    ChangeMusicVolume(data->MusicVolume());
    ChangeSoundFXVolume(data->SoundFXVolume());
  }
}

engine::AudioChannel* AudioManager::musicChannel() const {
  return audio_ ? &audio_->music() : nullptr;
}
engine::AudioChannel* AudioManager::effectChannel() const {
  return audio_ ? &audio_->effects() : nullptr;
}

const Sound* AudioManager::FindSound(std::string_view name) const {
  for (auto& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(std::string_view name) {
  const Sound* s = FindSound(name);
  if (!s || s->clipCount == 0 || !audio_) return nullptr;
  int index = world().random().Range(0, static_cast<int>(s->clipCount));
  return audio_->library().Clip(s->name, static_cast<size_t>(index));
}

// ---- sound shots ----

void AudioManager::Shot(std::string_view name, float volume, float delay) {
  // A misspelt name would be a silent no-op: say so, once per name, where the library is loaded.
  if (audio_ && !FindSound(name) && unknownSounds_.insert(std::string(name)).second)
    engine::Debug::LogError("No sound named \"" + std::string(name) + "\"");
  StartRoutine(ShotRoutine(std::string(name), volume, delay));
}

engine::Routine AudioManager::ShotRoutine(std::string name, float volume, float delay) {
  co_await engine::Wait::Seconds(std::max(0.0f, delay));
  const Sound* sound = FindSound(name);
  if (!sound || std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) co_return;
  mixBuffer.push_back(name);
  engine::AudioChannel* effects = effectChannel();
  if (!effects) co_return;
  if (effects->volume() != 0) effects->SetVolume(volume);
  effects->PlayOneShot(GetAudioClip(name), 1.0f, name);
}

engine::Routine AudioManager::ClearMixBuffer() {
  for (;;) {
    co_await engine::Wait::RealSeconds(mixBufferClearDelay);
    mixBuffer.clear();
  }
}

// ---- music ----

float AudioManager::SavedMusicVolume() const {
  GameData* data = GameData::I();
  return data ? data->MusicVolume() : 1.0f;
}

void AudioManager::PlayMusic(std::string_view name) {
  if (name == currentTrack) return;
  if (!name.empty()) currentTrack = std::string(name);
  std::shared_ptr<engine::AudioClip> clip;
  for (auto& t : tracks)
    if (t.name == name && audio_) clip = audio_->library().Clip(t.name);
  if (!clip)
    engine::Debug::LogWarning("No music track named \"" + std::string(name) +
                              "\"; the music stops");
  StopRoutine("CrossFade");
  StartRoutine("CrossFade", CrossFade(std::move(clip)));
}

engine::Routine AudioManager::CrossFade(std::shared_ptr<engine::AudioClip> clip) {
  engine::AudioChannel* music = musicChannel();
  if (!music) co_return;
  const float target = SavedMusicVolume();
  // The fade runs on the real-time clock so a paused game still changes its music smoothly.
  // It scales the saved volume by t / kFadeSeconds, so it ends exactly on the saved volume.
  if (music->IsPlaying()) {
    // A fade that was cut short continues down from where it was.
    float level =
        target > 0 ? std::min(1.0f, audio_->groupVolume(engine::AudioGroup::Music) / target) : 0;
    for (float t = kFadeSeconds * level; t > 0; t -= time().unscaledDeltaTime) {
      audio_->SetGroupVolume(engine::AudioGroup::Music, t / kFadeSeconds * target);
      co_await engine::Wait::NextFrame();
    }
  }
  music->SetClip(clip);
  if (!clip) {
    music->Stop();
    co_return;
  }
  if (!music->IsPlaying()) music->Play();
  for (float t = 0; t < kFadeSeconds; t += time().unscaledDeltaTime) {
    audio_->SetGroupVolume(engine::AudioGroup::Music, t / kFadeSeconds * target);
    co_await engine::Wait::NextFrame();
  }
  audio_->SetGroupVolume(engine::AudioGroup::Music, SavedMusicVolume());
  wait = static_cast<float>(clip->seconds());
  check = true;
}

const char* AudioManager::TrackOfMode(eModeGame mode) {
  switch (mode) {
    case eModeGame::Brevik:
      return "BGGameplay1";
    case eModeGame::Tunnelix:
      return "BGGameplay2";
    case eModeGame::PullThePin:
      return "BGGameplay3";
    case eModeGame::Map:
      return "BGDecor";
    case eModeGame::Racing:
      return "BGGameplay4";
    case eModeGame::None:
      break;
  }
  return "BGMenu";
}

void AudioManager::Update() {
  if (!check) return;
  wait -= time().deltaTime;
  if (wait >= 0) return;
  GameManager* gm = GameManager::Instance();
  const char* next = TrackOfMode(gm ? gm->currentModeGame : eModeGame::None);
  engine::AudioChannel* music = musicChannel();
  // The tracks are seamless loops: when the mode's track is the one playing, it simply goes on
  // (a restart would fade it in from silence at every turn of the loop).
  if (music && music->IsPlaying() && music->clip() && music->clip()->name() == next) {
    currentTrack = next;
    wait = static_cast<float>(music->clip()->seconds());
    return;
  }
  currentTrack.clear();
  if (music) music->SetClip(nullptr);
  PlayMusic(next);
  check = false;
}

void AudioManager::PLayMusicIngame(int n) {
  PlayMusic("BGGameplay" + std::to_string(n));
  isIngame = true;
  wait = -1;
  check = true;
}

void AudioManager::PLayMusicDecor() {
  PlayMusic("BGDecor");
  isIngame = true;
  wait = -1;
  check = true;
}

void AudioManager::PLayMusicHome() { isIngame = false; }

// ---- switches and volumes ----

void AudioManager::SetMusic(bool on) {
  if (GameData* data = GameData::I()) data->SetMusic(on);
  SetMusicVolume(on ? 1.0f : 0.0f);
}

void AudioManager::SetSoundFX(bool on) {
  if (GameData* data = GameData::I()) data->SetSoundFX(on);
  SetSoundFXVolume(on ? 1.0f : 0.0f);
}

void AudioManager::Mute(bool on) {
  if (GameData* data = GameData::I()) data->SetMuteAll(on);
  SetMasterWithVolume(on ? 0.0f : 1.0f);
}

void AudioManager::SetMusicVolume(float v) {
  if (GameData* data = GameData::I()) data->SetMusicVolume(v);
  ChangeMusicVolume(v);
}

void AudioManager::SetSoundFXVolume(float v) {
  if (GameData* data = GameData::I()) data->SetSoundFXVolume(v);
  ChangeSoundFXVolume(v);
}

void AudioManager::SetMasterWithVolume(float v) {
  if (GameData* data = GameData::I()) data->SetMasterVolume(v);
  ChangeMasterVolume(v);
}

void AudioManager::ChangeMusicVolume(float v) {
  if (audio_) audio_->SetGroupVolume(engine::AudioGroup::Music, v);
}

void AudioManager::ChangeSoundFXVolume(float v) {
  if (audio_) audio_->SetGroupVolume(engine::AudioGroup::Effects, v);
}

void AudioManager::ChangeMasterVolume(float v) {
  if (audio_) audio_->SetMasterVolume(v);
}

}  // namespace game
