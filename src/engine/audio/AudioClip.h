#pragma once
// One piece of rendered sound: mono 16-bit PCM at a fixed rate, as the synthesiser made it.
// The mixer's own copy (converted to the device format) is made on first play.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  // Peak and RMS level, 0..1 (tests and the level check of the recipes).
  float Peak() const;
  float Rms() const;

  // The clip as a RIFF/WAVE file image (mono, 16-bit).
  std::vector<uint8_t> ToWav() const;
  bool WriteWav(const std::filesystem::path& file) const;

  // The mixer's chunk, made on first use; nullptr when no audio device is open.
  Mix_Chunk* Chunk();
  // Frees the mixer's chunk (before the device closes).
  void ReleaseChunk();

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
};

}  // namespace engine
