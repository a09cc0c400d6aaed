// Renders every sound and music track of data/audio/ to WAV files, one per clip, and prints
// each clip's length, peak and RMS level, so recipes can be listened to and checked by ear.
// Usage: render_sounds OUT_DIR [NAME...]

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  engine::AudioLibrary library;
  for (auto& e : library.LoadFolder(std::filesystem::path(TT_DATA_DIR) / "audio"))
    std::fprintf(stderr, "%s\n", e.Describe().c_str());
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) {
    names = library.SoundNames();
    for (auto& t : library.TrackNames()) names.push_back(t);
  }
  int failures = 0;
  for (auto& name : names) {
    size_t count = library.ClipCount(name);
    if (count == 0) {
      std::fprintf(stderr, "no sound or track named %s\n", name.c_str());
      ++failures;
      continue;
    }
    for (size_t i = 0; i < count; ++i) {
      auto clip = library.Clip(name, i);
      std::string file = name + (count > 1 ? "_" + std::to_string(i) : "") + ".wav";
      if (!clip->WriteWav(out / file)) ++failures;
      std::printf("%-22s %6.2f s  peak %.2f  rms %.3f\n", file.c_str(), clip->seconds(),
                  clip->Peak(), clip->Rms());
    }
  }
  return failures == 0 ? 0 : 1;
}
