#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include <SDL_mixer.h>

namespace engine {

AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / 32767.0f;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples_) sum += (s / 32767.0) * (s / 32767.0);
  return static_cast<float>(std::sqrt(sum / samples_.size()));
}

std::vector<uint8_t> AudioClip::ToWav() const {
  // Sized once and filled by index: a clip of music is a million samples, and pushing them a
  // byte at a time was most of what a headless run spent on starting a track.
  uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  size_t at = 0;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v & 0xff);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  uint8_t* data = out.data() + at;
  for (size_t i = 0; i < samples_.size(); ++i) {
    auto s = static_cast<uint16_t>(samples_[i]);
    data[2 * i] = static_cast<uint8_t>(s & 0xff);
    data[2 * i + 1] = static_cast<uint8_t>(s >> 8);
  }
  return out;
}

bool AudioClip::WriteWav(const std::filesystem::path& file) const {
  auto wav = ToWav();
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  return static_cast<bool>(f);
}

Mix_Chunk* AudioClip::Chunk() {
  if (chunk_ || chunkFailed_) return chunk_;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) {
    chunkFailed_ = true;
    return nullptr;
  }
  auto wav = ToWav();
  // The mixer converts the WAVE image to the device's format and keeps its own copy.
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk_) chunkFailed_ = true;
  return chunk_;
}

void AudioClip::ReleaseChunk() {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  chunkFailed_ = false;
}

}  // namespace engine
