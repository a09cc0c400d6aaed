#pragma once
// Recipes of the synthesiser: how a sound effect or a looping music track is made from
// oscillators, noise, envelopes and pitch sweeps. They are read from data/audio/*.json
// (format below) and rendered to PCM by SoundSynth.
//
// A sound:   {"layers": [layer...], "pitches": [1, 1.07], "echo": [delay, feedback, count],
//             "gain": 1, "loop": seconds}  or  {"variants": [{"layers": [...]}, ...]}
//   "loop" makes a seamless loop of that length (what rings past its end wraps to its start).
//   Each pitch (or each variant) is one clip of the sound; AudioManager picks one at random.
// A layer:   {"wave": "sine|triangle|square|saw|noise|pluck", "freq": Hz or note ("C5"),
//             "to": end Hz or note (pitch sweep), "sweep": "exp|lin", "at": start s, "dur": s,
//             "a","d","s","r": envelope (attack s, decay s, sustain level, release s),
//             "vol": 0..1, "duty": square duty, "vib": [rate Hz, depth semitones],
//             "trem": [rate Hz, depth 0..1], "lp": low-pass Hz, "lpTo": end Hz,
//             "fm": [ratio, index], "notes": ["C5", "E5", ...], "step": s between notes}
//   With "notes", the layer is played once per note, `step` seconds apart.
// A track:   {"bpm": 100, "beats": 32, "parts": [part...]}; the track loops every `beats`.
// A part:    a layer's sound fields plus "step" (beats per token) and "seq": tokens separated
//            by spaces, each a note ("C5"), a chord ("C4+E4+G4"), "." (hold) or "-" (rest);
//            or {"drum": "kick|snare|hat|shaker", "vol", "step", "seq": "x - x x"}.

#include <string>
#include <vector>

#include "engine/core/LoadError.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

struct SynthLayer {
  Wave wave = Wave::Sine;
  float freq = 440, freqEnd = -1;  // freqEnd < 0: no sweep
  bool linearSweep = false;
  bool noiseHold = false;  // noise with a pitch: sample-and-hold at `freq`
  float start = 0, duration = 0.2f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
  float volume = 0.5f, duty = 0.5f;
  float vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
  float lowpass = 0, lowpassEnd = -1;
  float fmRatio = 0, fmIndex = 0;
};

struct SynthVoice {
  std::vector<SynthLayer> layers;
  float echoDelay = 0, echoFeedback = 0;
  int echoCount = 0;
  float gain = 1;
  float loopSeconds = 0;  // > 0: a music loop of exactly this length; tails wrap to the start
};

struct SoundRecipe {
  std::string name;
  std::vector<SynthVoice> variants;  // one clip each
  bool music = false;
};

// "A4" = 440 Hz; "C#5", "Bb3"; plain numbers are Hz. Returns < 0 when not a note.
float NoteFrequency(std::string_view note);

// Reads every sound ("sounds" object) and track ("tracks" object) of one recipe file.
// `file` names it in errors; `text` is its content.
Result<std::vector<SoundRecipe>> ParseRecipes(const std::string& file, const std::string& text);

}  // namespace engine
