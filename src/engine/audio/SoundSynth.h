#pragma once
// Renders recipes (SoundRecipe.h) into PCM clips. Deterministic: the same recipe gives the
// same samples (noise is seeded from the sound's name).

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynth {
 public:
  // Float samples in -1..1 at AudioClip::kSampleRate.
  static std::vector<float> RenderVoice(const SynthVoice& voice, uint32_t seed);
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, size_t variant);
};

}  // namespace engine
