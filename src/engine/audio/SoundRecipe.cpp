/*
 * Expands recipe text into flat lists of synthesiser layers: notes, chords, drum tokens and pitch
 * factors become layers with their own frequency and start time. ParseRecipes walks the top-level
 * objects and hands each entry to one Parser, whose Sound path goes through Voice and Layer and
 * whose Track path goes through Part. Both paths read sound settings with LayerFields and check
 * ranges with Number. A failure travels back up as false while the Parser holds its path and
 * message, and the first one ends the load without returning any recipes.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace engine {

using nlohmann::json;

// Counts in semitones: the letter is an offset from C, the accidental moves it by one and the
// octave adds twelves, so A4 is (4 + 1) * 12 + 9 = 69 and gives 440 Hz. An accidental may cross
// the octave: Cb4 gives 59, the same as B3. The letter must be upper case and the octave is
// required, so "c4" and "C" both return -1.
float NoteFrequency(std::string_view note) {
  if (note.empty()) return -1;
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = note[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semis = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < note.size() && (note[i] == '#' || note[i] == 'b')) {
    semis += note[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= note.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (note[i] == '-') {
    negative = true;
    ++i;
  }
  // Needed after the sign as well as before it: "C-" would otherwise pass as octave 0.
  if (i >= note.size()) return -1;
  for (; i < note.size(); ++i) {
    if (note[i] < '0' || note[i] > '9') return -1;
    octave = octave * 10 + (note[i] - '0');
    if (octave > 100) return -1;  // no such octave (and no overflow on long digit runs)
  }
  if (negative) octave = -octave;
  int midi = (octave + 1) * 12 + semis;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

namespace {

// The bool methods return false on failure, with the cause stored here. Their output arguments may
// be partly filled by then, so a caller must drop them.
struct Parser {
  std::string file;
  std::string errorPath, errorMessage;

  // Keeps only the first message, because the innermost check reports first and callers may report
  // again on the way out. A bpm of 500 keeps its range message even though Track then calls Fail
  // with "expected a tempo". The result is false so that callers can return it directly.
  bool Fail(const std::string& path, const std::string& message) {
    if (errorMessage.empty()) {
      errorPath = path;
      errorMessage = message;
    }
    return false;
  }

  // Both limits are inclusive. The value is checked as a double before it is narrowed, and `out`
  // is written only on success, so a default already in it survives a refusal.
  bool Number(const json& j, const std::string& path, float& out, float lo, float hi) {
    if (!j.is_number()) return Fail(path, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      return Fail(path, "out of range " + std::to_string(lo) + " .. " + std::to_string(hi));
    out = static_cast<float>(v);
    return true;
  }

  // The 1 to 20000 Hz range applies to plain numbers, not to note names. A quoted number such as
  // "440" is text, so it is tried as a note and refused.
  bool Frequency(const json& j, const std::string& path, float& out) {
    if (j.is_string()) {
      out = NoteFrequency(j.get<std::string>());
      if (out <= 0) return Fail(path, "not a note name: " + j.get<std::string>());
      return true;
    }
    return Number(j, path, out, 1, 20000);
  }

  bool Pair(const json& j, const std::string& path, float& a, float& b, float hiA, float hiB) {
    if (!j.is_array() || j.size() != 2) return Fail(path, "expected [a, b]");
    return Number(j[0], path + "/0", a, 0, hiA) && Number(j[1], path + "/1", b, 0, hiB);
  }

  // The sound fields shared by layers and music parts; `extra` names the keys the caller reads.
  bool LayerFields(const json& j, const std::string& path, SynthLayer& l,
                   const std::set<std::string>& extra) {
    if (!j.is_object()) return Fail(path, "expected an object");
    // Walks the keys that are present, so an absent field keeps the default from SynthLayer, and a
    // misspelt key is reported instead of being ignored.
    for (auto& [key, v] : j.items()) {
      std::string p = path + "/" + key;
      if (extra.count(key)) continue;
      if (key == "wave") {
        static const std::pair<const char*, Wave> kWaves[] = {
            {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
            {"saw", Wave::Saw},   {"noise", Wave::Noise},       {"pluck", Wave::Pluck}};
        bool found = false;
        for (auto& [n, w] : kWaves)
          if (v.is_string() && v.get<std::string>() == n) {
            l.wave = w;
            found = true;
          }
        if (!found) return Fail(p, "unknown wave (sine, triangle, square, saw, noise, pluck)");
      } else if (key == "freq") {
        if (!Frequency(v, p, l.freq)) return false;
        // Naming a pitch is what switches noise from a new value per sample to sample-and-hold.
        // The flag is set whatever the wave is, because "freq" may be read before "wave"; the
        // other waves don't look at it.
        l.noiseHold = true;
      } else if (key == "to") {
        if (!Frequency(v, p, l.freqEnd)) return false;
      } else if (key == "sweep") {
        if (!v.is_string() || (v != "exp" && v != "lin"))
          return Fail(p, "expected \"exp\" or \"lin\"");
        l.linearSweep = v == "lin";
      } else if (key == "at") {
        if (!Number(v, p, l.start, 0, 60)) return false;
      } else if (key == "dur") {
        if (!Number(v, p, l.duration, 0.001f, 60)) return false;
      } else if (key == "a") {
        if (!Number(v, p, l.attack, 0, 30)) return false;
      } else if (key == "d") {
        if (!Number(v, p, l.decay, 0, 30)) return false;
      } else if (key == "s") {
        if (!Number(v, p, l.sustain, 0, 1)) return false;
      } else if (key == "r") {
        if (!Number(v, p, l.release, 0, 30)) return false;
      } else if (key == "vol") {
        if (!Number(v, p, l.volume, 0, 1)) return false;
      } else if (key == "duty") {
        if (!Number(v, p, l.duty, 0.01f, 0.99f)) return false;
      } else if (key == "vib") {
        if (!Pair(v, p, l.vibratoRate, l.vibratoDepth, 100, 24)) return false;
      } else if (key == "trem") {
        if (!Pair(v, p, l.tremoloRate, l.tremoloDepth, 200, 1)) return false;
      } else if (key == "lp") {
        if (!Number(v, p, l.lowpass, 10, 20000)) return false;
      } else if (key == "lpTo") {
        if (!Number(v, p, l.lowpassEnd, 10, 20000)) return false;
      } else if (key == "fm") {
        if (!Pair(v, p, l.fmRatio, l.fmIndex, 32, 50)) return false;
      } else {
        return Fail(p, "unknown field");
      }
    }
    return true;
  }

  // Appends the layer itself or, with "notes", one copy per note. The copies differ only in pitch,
  // sweep end and start time.
  bool Layer(const json& j, const std::string& path, std::vector<SynthLayer>& out) {
    SynthLayer l;
    if (!LayerFields(j, path, l, {"notes", "step"})) return false;
    if (!j.contains("notes")) {
      out.push_back(l);
      return true;
    }
    const json& notes = j["notes"];
    if (!notes.is_array() || notes.empty())
      return Fail(path + "/notes", "expected a list of notes");
    // Without "step" the notes follow each other directly, each starting as the one before it
    // ends. A step of 0 stacks them into a chord.
    float step = l.duration;
    if (j.contains("step") && !Number(j["step"], path + "/step", step, 0, 10)) return false;
    for (size_t i = 0; i < notes.size(); ++i) {
      SynthLayer n = l;
      if (!Frequency(notes[i], path + "/notes/" + std::to_string(i), n.freq)) return false;
      // Keeps the sweep's interval rather than its end pitch: a layer going from 440 to 220 Hz
      // drops an octave, so a note at 880 Hz ends at 440. Without "freq" the ratio is taken from
      // the default 440 Hz.
      if (l.freqEnd > 0) n.freqEnd = n.freq * l.freqEnd / l.freq;
      n.start = l.start + step * static_cast<float>(i);
      out.push_back(n);
    }
    return true;
  }

  bool Voice(const json& j, const std::string& path, SynthVoice& v) {
    if (!j.is_object()) return Fail(path, "expected an object");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
      return Fail(path + "/layers", "expected a list of layers");
    for (size_t i = 0; i < j["layers"].size(); ++i)
      if (!Layer(j["layers"][i], path + "/layers/" + std::to_string(i), v.layers)) return false;
    if (j.contains("echo")) {
      const json& e = j["echo"];
      // Number yields floats, so the count is read as one and then truncated: 2.9 gives 2 echoes.
      float count = 0;
      if (!e.is_array() || e.size() != 3)
        return Fail(path + "/echo", "expected [delay, feedback, count]");
      if (!Number(e[0], path + "/echo/0", v.echoDelay, 0.001f, 2) ||
          !Number(e[1], path + "/echo/1", v.echoFeedback, 0, 0.95f) ||
          !Number(e[2], path + "/echo/2", count, 0, 16))
        return false;
      v.echoCount = static_cast<int>(count);
    }
    if (j.contains("gain") && !Number(j["gain"], path + "/gain", v.gain, 0, 4)) return false;
    return true;
  }

  bool Sound(const std::string& name, const json& j, const std::string& path, SoundRecipe& r) {
    r.name = name;
    if (!j.is_object()) return Fail(path, "expected an object");
    // Checked here because Voice looks up only the keys it uses and would pass over a misspelt
    // one.
    for (auto& [key, v] : j.items())
      if (key != "layers" && key != "pitches" && key != "echo" && key != "gain" &&
          key != "variants" && key != "loop")
        return Fail(path + "/" + key, "unknown field");
    float loop = 0;
    if (j.contains("loop") && !Number(j["loop"], path + "/loop", loop, 0.05f, 30)) return false;
    if (j.contains("variants")) {
      const json& vs = j["variants"];
      if (!vs.is_array() || vs.empty())
        return Fail(path + "/variants", "expected a list of variants");
      for (size_t i = 0; i < vs.size(); ++i) {
        // Each variant is a full voice with its own layers, echo and gain; the loop length is the
        // one value they take from the sound.
        SynthVoice v;
        if (!Voice(vs[i], path + "/variants/" + std::to_string(i), v)) return false;
        v.loopSeconds = loop;
        r.variants.push_back(v);
      }
      return true;
    }
    SynthVoice base;
    if (!Voice(j, path, base)) return false;
    base.loopSeconds = loop;
    // A sound without "pitches" still needs one variant, and the factor 1 leaves it unchanged.
    std::vector<float> pitches{1.0f};
    if (j.contains("pitches")) {
      const json& ps = j["pitches"];
      if (!ps.is_array() || ps.empty())
        return Fail(path + "/pitches", "expected a list of numbers");
      pitches.clear();
      for (size_t i = 0; i < ps.size(); ++i) {
        float p = 1;
        if (!Number(ps[i], path + "/pitches/" + std::to_string(i), p, 0.25f, 4)) return false;
        pitches.push_back(p);
      }
    }
    for (float p : pitches) {
      SynthVoice v = base;
      for (auto& l : v.layers) {
        // Start and end are scaled alike so the sweep keeps its interval: with a factor of 1.5,
        // 400 to 200 Hz becomes 600 to 300 Hz. Filter and envelope settings stay as they are.
        l.freq *= p;
        if (l.freqEnd > 0) l.freqEnd *= p;
      }
      r.variants.push_back(v);
    }
    return true;
  }

  // A drum hit as layers at time `t` (seconds).
  static void Drum(const std::string& kind, float t, float vol, std::vector<SynthLayer>& out) {
    SynthLayer l;
    l.start = t;
    l.attack = 0.001f;
    if (kind == "kick") {
      l.wave = Wave::Sine;
      l.freq = 150;
      l.freqEnd = 42;
      l.duration = 0.22f;
      l.decay = 0.2f;
      // With no sustain the hit has faded out after attack plus decay, 0.201 s, which lies inside
      // the 0.22 s layer, so it ends without a click. The other drums follow the same pattern.
      l.sustain = 0;
      l.release = 0.02f;
      l.volume = vol;
    } else if (kind == "snare") {
      l.wave = Wave::Noise;
      l.duration = 0.16f;
      l.decay = 0.14f;
      l.sustain = 0;
      l.release = 0.02f;
      l.lowpass = 7000;
      l.volume = vol * 0.7f;
      out.push_back(l);
      // The same `l` is reused after the noise layer was copied out, so attack, sustain, release
      // and low-pass carry over to this one. A field added to the noise layer above also reaches
      // this layer unless it is set again.
      l.wave = Wave::Triangle;
      l.freq = 190;
      l.freqEnd = 150;
      l.duration = 0.08f;
      l.decay = 0.07f;
      l.volume = vol * 0.5f;
    } else if (kind == "hat") {
      l.wave = Wave::Noise;
      l.duration = 0.045f;
      l.decay = 0.04f;
      l.sustain = 0;
      l.release = 0.005f;
      l.volume = vol * 0.5f;
    } else {  // shaker
      l.wave = Wave::Noise;
      l.duration = 0.08f;
      l.attack = 0.02f;
      l.decay = 0.05f;
      l.sustain = 0;
      l.release = 0.01f;
      l.lowpass = 9000;
      l.volume = vol * 0.35f;
    }
    out.push_back(l);
  }

  bool Part(const json& j, const std::string& path, float beatSeconds, float totalBeats,
            std::vector<SynthLayer>& out) {
    float stepBeats = 0.5f;
    if (j.contains("step") && !Number(j["step"], path + "/step", stepBeats, 0.0625f, 16))
      return false;
    if (!j.contains("seq") || !j["seq"].is_string())
      return Fail(path + "/seq", "expected a text of tokens");
    std::vector<std::string> tokens;
    std::istringstream in(j["seq"].get<std::string>());
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) return Fail(path + "/seq", "no tokens");
    // The token list repeats until the track is filled: 16 beats at half a beat per token make 32
    // steps, so 8 tokens play four times. At 100 bpm a beat is 0.6 s and each of those steps 0.3
    // s.
    int steps = static_cast<int>(std::round(totalBeats / stepBeats));
    float stepSeconds = stepBeats * beatSeconds;

    // Drum parts don't go through LayerFields, so they check their own keys and accept only "vol"
    // as a sound setting.
    if (j.contains("drum")) {
      const json& d = j["drum"];
      if (!d.is_string() || (d != "kick" && d != "snare" && d != "hat" && d != "shaker"))
        return Fail(path + "/drum", "expected kick, snare, hat or shaker");
      float vol = 0.5f;
      for (auto& [key, v] : j.items())
        if (key != "drum" && key != "seq" && key != "step" && key != "vol")
          return Fail(path + "/" + key, "unknown field");
      if (j.contains("vol") && !Number(j["vol"], path + "/vol", vol, 0, 1)) return false;
      for (int s = 0; s < steps; ++s) {
        // An "x" plays at 80% of an "X": with the default volume of 0.5 that is 0.4, which Drum
        // then scales per instrument. Holds and rests are both silent here.
        const std::string& t = tokens[s % tokens.size()];
        if (t == "x" || t == "X")
          Drum(d.get<std::string>(), s * stepSeconds, t == "X" ? vol : vol * 0.8f, out);
        else if (t != "-" && t != ".")
          return Fail(path + "/seq", "drum tokens are x, X, - or .: " + t);
      }
      return true;
    }

    SynthLayer base;
    if (!LayerFields(j, path, base, {"seq", "step"})) return false;
    for (int s = 0; s < steps; ++s) {
      const std::string& t = tokens[s % tokens.size()];
      // A "." is consumed by the note before it through the look-ahead below. One with no note
      // before it is simply silence.
      if (t == "-" || t == ".") continue;
      // The look-ahead wraps with the token list, so a note can be held into the next repeat, but
      // it stops at the last step of the track.
      int holds = 0;
      while (s + holds + 1 < steps && tokens[(s + holds + 1) % tokens.size()] == ".") ++holds;
      std::istringstream chord(t);
      for (std::string note; std::getline(chord, note, '+');) {
        // Each chord note starts from the part's settings; its pitch, start and duration are then
        // replaced, so "freq", "at" and "dur" in a part don't affect the result.
        SynthLayer l = base;
        l.freq = NoteFrequency(note);
        if (l.freq <= 0) return Fail(path + "/seq", "not a note name: " + note);
        l.start = s * stepSeconds;
        // The envelope starts its release at duration minus release, so the note sounds for 92% of
        // its steps and then fades. "C5 . ." at 0.3 s per step with a 0.05 s release lasts 0.9 *
        // 0.92 + 0.05 = 0.878 s.
        l.duration = (holds + 1) * stepSeconds * 0.92f + l.release;
        out.push_back(l);
      }
    }
    return true;
  }

  bool Track(const std::string& name, const json& j, const std::string& path, SoundRecipe& r) {
    r.name = name;
    r.music = true;
    if (!j.is_object()) return Fail(path, "expected an object");
    float bpm = 100, beats = 16;
    for (auto& [key, v] : j.items())
      if (key != "bpm" && key != "beats" && key != "parts" && key != "gain")
        return Fail(path + "/" + key, "unknown field");
    // The second message is used only when the key is absent; a bad value has already stored
    // Number's own message.
    if (!j.contains("bpm") || !Number(j["bpm"], path + "/bpm", bpm, 30, 300))
      return Fail(path + "/bpm", "expected a tempo");
    if (!j.contains("beats") || !Number(j["beats"], path + "/beats", beats, 1, 512))
      return Fail(path + "/beats", "expected a length in beats");
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty())
      return Fail(path + "/parts", "expected a list of parts");
    // All parts write into this one voice, so a track is a single clip. 32 beats at 100 bpm give a
    // loop of 19.2 s.
    SynthVoice v;
    float beatSeconds = 60.0f / bpm;
    v.loopSeconds = beats * beatSeconds;
    if (j.contains("gain") && !Number(j["gain"], path + "/gain", v.gain, 0, 4)) return false;
    for (size_t i = 0; i < j["parts"].size(); ++i)
      if (!Part(j["parts"][i], path + "/parts/" + std::to_string(i), beatSeconds, beats, v.layers))
        return false;
    r.variants.push_back(v);
    return true;
  }
};

}  // namespace

Result<std::vector<SoundRecipe>> ParseRecipes(const std::string& file, const std::string& text) {
  auto parsed = ParseJson(text, file);
  if (!parsed) return parsed.error();
  json& root = parsed.value();
  if (!root.is_object()) return LoadError{LoadErrorKind::WrongType, file, "", "expected an object"};
  Parser p{file, {}, {}};
  std::vector<SoundRecipe> out;
  // nlohmann::json keeps object keys sorted, so recipes come out with sounds before tracks and by
  // name within each, not in the order of the text.
  for (auto& [key, v] : root.items()) {
    if (key != "sounds" && key != "tracks")
      return LoadError{LoadErrorKind::UnknownField, file, "/" + key,
                       "expected \"sounds\" or \"tracks\""};
    if (!v.is_object())
      return LoadError{LoadErrorKind::WrongType, file, "/" + key, "expected an object"};
    for (auto& [name, recipe] : v.items()) {
      SoundRecipe r;
      bool ok = key == "sounds" ? p.Sound(name, recipe, "/sounds/" + name, r)
                                : p.Track(name, recipe, "/tracks/" + name, r);
      if (!ok) return LoadError{LoadErrorKind::Invalid, file, p.errorPath, p.errorMessage};
      out.push_back(std::move(r));
    }
  }
  return out;
}

}  // namespace engine
