#pragma once
// Renders recipes (SoundRecipe.h) into PCM clips. Deterministic: the same recipe gives the
// same samples (noise is seeded from the sound's name).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynth {
 public:
  // Float samples in -1..1 at AudioClip::kSampleRate.
  static std::vector<float> RenderVoice(const SynthVoice& voice, uint32_t seed);
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, size_t variant);
  // The name Render gives the clip ("Name", or "Name#2" for a sound with several variants).
  static std::string ClipName(const SoundRecipe& recipe, size_t variant);
  // How many samples Render will make, when that is known without rendering: a music loop
  // is exactly its loop long (other clips lose their trailing silence).
  static std::optional<size_t> KnownLength(const SynthVoice& voice);
};

}  // namespace engine
