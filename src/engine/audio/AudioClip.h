#pragma once
// One piece of rendered sound: mono 16-bit PCM at a fixed rate, as the synthesiser made it.
// The mixer's own copy (converted to the device format) is made on first play.
//
// A clip may also stand for one still being rendered on a worker thread (a music track asked
// for before the worker got to it): its length is known from the recipe at once, so channels
// play it on the clock as usual; the mixer starts it when its samples arrive. In a world
// nothing hears, such a clip is rendered only when its samples are asked for.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples)
      : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()) {}
  // A clip of `sampleCount` samples that `rendering` delivers (null if rendering was stopped).
  // A sound effect's length is only known once rendered: such a one-shot stand-in is made with
  // 0 and reports its real length when it has arrived.
  AudioClip(std::string name, size_t sampleCount,
            std::shared_future<std::shared_ptr<AudioClip>> rendering)
      : name_(std::move(name)), sampleCount_(sampleCount), rendering_(std::move(rendering)) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Waits for a clip still being rendered (tools and tests; the game only asks ready()).
  const std::vector<int16_t>& samples() const;
  double seconds() const;
  // False while the samples are still being rendered elsewhere.
  bool ready() const;
  // Peak and RMS level, 0..1 (tests and the level check of the recipes).
  float Peak() const;
  float Rms() const;

  // The clip as a RIFF/WAVE file image (mono, 16-bit).
  std::vector<uint8_t> ToWav() const;
  bool WriteWav(const std::filesystem::path& file) const;

  // The mixer's chunk, made on first use; nullptr when no audio device is open or the
  // samples are not ready yet.
  Mix_Chunk* Chunk();
  // Frees the mixer's chunk (before the device closes).
  void ReleaseChunk();

 private:
  // The finished clip standing behind a pending one, once it arrived (nullptr before).
  const AudioClip* Rendered() const;

  std::string name_;
  std::vector<int16_t> samples_;
  size_t sampleCount_ = 0;
  std::shared_future<std::shared_ptr<AudioClip>> rendering_;  // valid while it stands in
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
};

}  // namespace engine
