#pragma once
// Every sound and music track of the game by name: recipes read from data/audio/*.json,
// rendered to clips on first use and kept. A sound has one or more clips (variants).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/LoadError.h"

namespace engine {

class AudioLibrary {
 public:
  // Reads every recipe file of the folder (sorted by name). Returns the load errors (file and
  // JSON path each); the recipes of the good files are kept.
  std::vector<LoadError> LoadFolder(const std::filesystem::path& folder);
  // Adds (or replaces) one recipe.
  void Add(SoundRecipe recipe);

  bool HasSound(std::string_view name) const;
  bool HasTrack(std::string_view name) const;
  size_t ClipCount(std::string_view name) const;
  // Clip `index` of a sound or track (rendered now if needed); nullptr when there is none.
  std::shared_ptr<AudioClip> Clip(std::string_view name, size_t index = 0);
  std::vector<std::string> SoundNames() const;
  std::vector<std::string> TrackNames() const;

  // Frees the mixer copies of every clip (before the audio device closes).
  void ReleaseChunks();

 private:
  struct Entry {
    SoundRecipe recipe;
    std::vector<std::shared_ptr<AudioClip>> clips;
  };
  const Entry* Find(std::string_view name) const;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
