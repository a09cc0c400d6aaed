/*
 * Turns a voice into samples by adding its layers into one buffer and then running echo, loop
 * folding or trimming, gain and peak limiting over the whole, in that order. Render seeds the
 * noise, calls RenderVoice and converts the floats to 16-bit samples. The layers of a voice draw
 * from one Noise generator, so their order affects the result. KnownLength must round exactly as
 * the loop code in RenderVoice does.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

// Small deterministic generator for noise (xorshift).
struct Noise {
  // Must not be zero: shifts and xors would then yield zero forever.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xffffff) / 8388607.5f - 1.0f;
  }
};

// Attack, decay and sustain set a level, and the release multiplies it. With the default layer,
// the release starts at 0.15 s, so at 0.175 s the level is 0.7 * 0.5 = 0.35. A decay of 0 never
// reaches the division, because its branch is then empty.
float Envelope(const SynthLayer& l, float t) {
  float level;
  if (t < l.attack)
    level = l.attack > 0 ? t / l.attack : 1;
  else if (t < l.attack + l.decay)
    level = 1 - (1 - l.sustain) * ((t - l.attack) / l.decay);
  else
    level = l.sustain;
  float releaseStart = l.duration - l.release;
  if (t > releaseStart) level *= l.release > 0 ? std::max(0.0f, (l.duration - t) / l.release) : 0;
  return level;
}

void RenderLayer(const SynthLayer& l, std::vector<float>& out, Noise& noise) {
  int first = static_cast<int>(l.start * kRate);
  int count = static_cast<int>(l.duration * kRate);
  double phase = 0, fmPhase = 0;
  float held = 0, lpState = 0;
  // Karplus-Strong string: a noise burst circulating through an averaging delay line.
  std::vector<float> string;
  size_t stringPos = 0;
  if (l.wave == Wave::Pluck) {
    // The line's length is one period of the start pitch, so sweeps and vibrato don't change a
    // plucked string. Two entries are the least that leave a separate neighbour to average with.
    string.resize(std::max<size_t>(2, static_cast<size_t>(kRate / l.freq)));
    for (float& s : string) s = noise.Next();
  }
  for (int i = 0; i < count; ++i) {
    float t = i / kRate;
    float u = l.duration > 0 ? t / l.duration : 0;
    float f = l.freq;
    if (l.freqEnd > 0)
      f = l.linearSweep ? l.freq + (l.freqEnd - l.freq) * u
                        : l.freq * std::pow(l.freqEnd / l.freq, u);
    if (l.vibratoDepth > 0)
      f *= std::pow(2.0f, l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12.0f);
    float fmOffset = 0;
    if (l.fmRatio > 0) {
      fmPhase += f * l.fmRatio / kRate;
      fmOffset = l.fmIndex * std::sin(kTwoPi * static_cast<float>(fmPhase)) * Envelope(l, t);
    }
    // Phase is accumulated rather than computed as f * t, so the wave stays continuous while sweep
    // or vibrato changes the frequency.
    phase += f / kRate;
    float p = static_cast<float>(phase - std::floor(phase));
    float s = 0;
    switch (l.wave) {
      case Wave::Sine:
        s = std::sin(kTwoPi * p + fmOffset);
        break;
      case Wave::Triangle:
        s = 1 - 4 * std::abs(p - 0.5f);
        break;
      case Wave::Square:
        s = p < l.duty ? 0.8f : -0.8f;
        break;
      case Wave::Saw:
        s = 2 * p - 1;
        break;
      case Wave::Noise:
        if (!l.noiseHold || phase >= 1) {
          held = noise.Next();
          if (l.noiseHold) phase -= std::floor(phase);
        }
        s = held;
        break;
      case Wave::Pluck: {
        size_t next = (stringPos + 1) % string.size();
        s = string[stringPos];
        // The two weights add up to 0.996, just under 1, which makes the string die away.
        string[stringPos] = 0.498f * (string[stringPos] + string[next]);
        stringPos = next;
        break;
      }
    }
    if (l.lowpass > 0) {
      float cutoff =
          l.lowpassEnd > 0 ? l.lowpass * std::pow(l.lowpassEnd / l.lowpass, u) : l.lowpass;
      float alpha = 1 - std::exp(-kTwoPi * cutoff / kRate);
      lpState += alpha * (s - lpState);
      s = lpState;
    }
    float amp = l.volume * Envelope(l, t);
    if (l.tremoloDepth > 0)
      amp *= 1 - l.tremoloDepth * 0.5f * (1 + std::sin(kTwoPi * l.tremoloRate * t));
    size_t at = static_cast<size_t>(first + i);
    if (at < out.size()) out[at] += s * amp;
  }
}
}  // namespace

std::vector<float> SoundSynth::RenderVoice(const SynthVoice& voice, uint32_t seed) {
  float end = 0;
  for (auto& l : voice.layers) end = std::max(end, l.start + l.duration);
  float echoTail = voice.echoCount * voice.echoDelay;
  float loop = voice.loopSeconds;
  size_t length = static_cast<size_t>(std::ceil((std::max(end, loop) + echoTail) * kRate)) + 1;
  // A loop is cut to its length below (KnownLength relies on it).
  std::vector<float> out(length, 0.0f);
  Noise noise{seed | 1u};
  for (auto& l : voice.layers) RenderLayer(l, out, noise);
  if (voice.echoCount > 0) {
    size_t delay = static_cast<size_t>(voice.echoDelay * kRate);
    // Runs forward in place, so each echo is itself echoed: a feedback of 0.5 gives 0.5, 0.25,
    // 0.125. The count only switches this on and sets how much tail the buffer has.
    for (size_t i = delay; i < out.size(); ++i) out[i] += out[i - delay] * voice.echoFeedback;
  }
  if (loop > 0) {
    // Fold whatever rings past the loop's end back onto its start, so the loop is seamless.
    size_t loopLength = static_cast<size_t>(std::round(loop * kRate));
    // Comes after the echo so that its tail is folded in too. The modulo lets a tail longer than
    // the loop wrap several times.
    for (size_t i = loopLength; i < out.size(); ++i) out[i % loopLength] += out[i];
    out.resize(loopLength);
  } else {
    // Trim trailing silence left by the echo.
    while (out.size() > 1 && std::abs(out.back()) < 1e-4f) out.pop_back();
  }
  float peak = 0;
  for (float& s : out) {
    s *= voice.gain;
    peak = std::max(peak, std::abs(s));
  }
  // Keep every clip below full scale; the mixer adds clips together.
  if (peak > 0.9f)
    for (float& s : out) s *= 0.9f / peak;
  return out;
}

std::shared_ptr<AudioClip> SoundSynth::Render(const SoundRecipe& recipe, size_t variant) {
  uint32_t seed = 2166136261u;
  // Hashing the name gives each sound repeatable noise, so renaming one changes its samples. The
  // cast keeps the result the same whether char is signed or not.
  for (char c : recipe.name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  seed += static_cast<uint32_t>(variant) * 7919u;
  // at() throws std::out_of_range for a variant that doesn't exist.
  auto pcm = RenderVoice(recipe.variants.at(variant), seed);
  std::vector<int16_t> samples(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
  return std::make_shared<AudioClip>(ClipName(recipe, variant), std::move(samples));
}

std::string SoundSynth::ClipName(const SoundRecipe& recipe, size_t variant) {
  std::string name = recipe.name;
  if (recipe.variants.size() > 1) name += "#" + std::to_string(variant);
  return name;
}

std::optional<size_t> SoundSynth::KnownLength(const SynthVoice& voice) {
  if (voice.loopSeconds <= 0) return std::nullopt;
  return static_cast<size_t>(std::round(voice.loopSeconds * kRate));
}

}  // namespace engine
