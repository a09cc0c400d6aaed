#pragma once
// Every sound and music track of the game by name: recipes read from data/audio/*.json,
// rendered to clips on first use and kept. A sound has one or more clips (variants).
//
// A music track takes tens of milliseconds to synthesise, so no frame waits for one: a track
// asked for before it is rendered comes back at once as a clip of known length whose samples
// a worker thread is still making (AudioClip::ready). Sound effects are short and their length
// is only known once rendered: a sound asked for as a one-shot is made on a worker like a
// track, one asked for as a channel's main clip (looping on a character) is rendered at once.

#include <atomic>
#include <filesystem>
#include <future>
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
  // Clip `index` of a sound or track (a sound rendered now if needed, a track on a worker);
  // nullptr when there is none.
  std::shared_ptr<AudioClip> Clip(std::string_view name, size_t index = 0);
  // The same clip for playing once over a channel (PlayOneShot), which never needs its length
  // up front: a sound not rendered yet comes back at once, its samples made on a worker.
  std::shared_ptr<AudioClip> OneShotClip(std::string_view name, size_t index = 0);
  std::vector<std::string> SoundNames() const;
  std::vector<std::string> TrackNames() const;

  // Renders every clip of the named sounds or tracks on a background thread, so that their
  // first play does not wait for the synthesiser (music takes a noticeable moment).
  void WarmUp(const std::vector<std::string>& names);
  // Blocks until every worker has rendered what it was given (tests that measure steady
  // frames, which a clip arriving from a slow worker would otherwise disturb).
  void WaitForWorkers();

  // Frees the mixer copies of every clip (before the audio device closes).
  void ReleaseChunks();

  // For a world nothing can hear (a headless run): music tracks and one-shots, which only the
  // mixer would ever read, are not synthesised. Their clips still know their length (a track
  // from its recipe, so the music keeps its timing; a one-shot's length is never asked) and
  // render on demand if something asks for their samples. A sound played as a channel's main
  // clip is still rendered at once: only rendering tells its length, and a looping sound on a
  // character is short. What is played is recorded exactly as when heard.
  void SetUnheard(bool unheard) { unheard_ = unheard; }
  bool unheard() const { return unheard_; }

  AudioLibrary() = default;
  // Stops a warm-up after the clip it is rendering (the rest are rendered on first use).
  ~AudioLibrary();
  AudioLibrary(AudioLibrary&&) = default;
  AudioLibrary& operator=(AudioLibrary&&) = default;

 private:
  struct Entry {
    SoundRecipe recipe;
    std::vector<std::shared_ptr<AudioClip>> clips;
  };
  const Entry* Find(std::string_view name) const;
  // Queues clips on a new worker thread, low priority, rendered in the order given.
  void StartWorker(std::vector<std::pair<SoundRecipe, size_t>> work);
  // A stand-in of `sampleCount` samples that renders only when its samples are asked for.
  static std::shared_ptr<AudioClip> RenderedOnDemand(const SoundRecipe& recipe, size_t index,
                                                     size_t sampleCount);
  std::map<std::string, Entry, std::less<>> entries_;
  // Clips being rendered by WarmUp, by name and variant; taken over by Clip().
  std::map<std::pair<std::string, size_t>, std::shared_future<std::shared_ptr<AudioClip>>> warming_;
  std::vector<std::future<void>> workers_;  // waited for on destruction
  std::shared_ptr<std::atomic<bool>> stopWarming_ = std::make_shared<std::atomic<bool>>(false);
  bool unheard_ = false;
};

}  // namespace engine
