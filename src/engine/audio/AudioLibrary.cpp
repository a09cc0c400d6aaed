#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "engine/audio/SoundSynth.h"

namespace engine {

std::vector<LoadError> AudioLibrary::LoadFolder(const std::filesystem::path& folder) {
  std::vector<LoadError> errors;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    errors.push_back(
        {LoadErrorKind::MissingFile, folder.string(), "", "cannot read the audio folder"});
    return errors;
  }
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseRecipes("audio/" + f.filename().string(), text.str());
    if (!parsed) {
      errors.push_back(parsed.error());
      continue;
    }
    for (auto& r : parsed.value()) Add(std::move(r));
  }
  return errors;
}

void AudioLibrary::Add(SoundRecipe recipe) {
  std::string name = recipe.name;
  Entry e;
  e.clips.resize(recipe.variants.size());
  e.recipe = std::move(recipe);
  entries_[name] = std::move(e);
}

const AudioLibrary::Entry* AudioLibrary::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool AudioLibrary::HasSound(std::string_view name) const {
  auto* e = Find(name);
  return e && !e->recipe.music;
}

bool AudioLibrary::HasTrack(std::string_view name) const {
  auto* e = Find(name);
  return e && e->recipe.music;
}

size_t AudioLibrary::ClipCount(std::string_view name) const {
  auto* e = Find(name);
  return e ? e->recipe.variants.size() : 0;
}

std::shared_ptr<AudioClip> AudioLibrary::Clip(std::string_view name, size_t index) {
  auto it = entries_.find(name);
  if (it == entries_.end() || index >= it->second.clips.size()) return nullptr;
  auto& slot = it->second.clips[index];
  if (slot) return slot;
  const SoundRecipe& recipe = it->second.recipe;
  const auto knownLength = SoundSynth::KnownLength(recipe.variants[index]);
  auto warm = warming_.find({it->first, index});
  if (warm == warming_.end() && recipe.music && knownLength && unheard_)
    return slot = RenderedOnDemand(recipe, index, *knownLength);
  // A track nobody warmed up: its own worker starts now.
  if (warm == warming_.end() && recipe.music && knownLength) {
    StartWorker({{recipe, index}});
    warm = warming_.find({it->first, index});
  }
  if (warm != warming_.end()) {
    if (warm->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      slot = warm->second.get();
    else if (knownLength)
      slot = std::make_shared<AudioClip>(SoundSynth::ClipName(recipe, index), *knownLength,
                                         warm->second);
    // Otherwise never wait for the worker: it renders in order, so a clip far down its list
    // could keep this frame waiting for everything before it. Render it here, as without a
    // warm-up (the worker's copy is dropped when it comes).
    warming_.erase(warm);
  }
  // Not warmed, or the warm-up stopped before this clip.
  if (!slot) slot = SoundSynth::Render(recipe, index);
  return slot;
}

std::shared_ptr<AudioClip> AudioLibrary::OneShotClip(std::string_view name, size_t index) {
  auto it = entries_.find(name);
  if (it == entries_.end() || index >= it->second.clips.size()) return nullptr;
  if (it->second.clips[index]) return it->second.clips[index];
  auto warm = warming_.find({it->first, index});
  // Not kept either: a later Clip() of the same sound renders it for its length.
  if (warm == warming_.end() && unheard_) return RenderedOnDemand(it->second.recipe, index, 0);
  if (warm == warming_.end()) {
    StartWorker({{it->second.recipe, index}});
    warm = warming_.find({it->first, index});
  }
  if (warm->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    return Clip(name, index);  // done: kept as every other clip
  // Not kept: Clip() must still give a channel a clip that knows its length.
  return std::make_shared<AudioClip>(SoundSynth::ClipName(it->second.recipe, index), 0,
                                     warm->second);
}

std::shared_ptr<AudioClip> AudioLibrary::RenderedOnDemand(const SoundRecipe& recipe, size_t index,
                                                          size_t sampleCount) {
  // A deferred task runs on the thread that first waits for it, and until then reports itself
  // as not ready, so the mixer never touches the clip.
  std::shared_future<std::shared_ptr<AudioClip>> rendering = std::async(
      std::launch::deferred, [recipe, index] { return SoundSynth::Render(recipe, index); });
  return std::make_shared<AudioClip>(SoundSynth::ClipName(recipe, index), sampleCount,
                                     std::move(rendering));
}

void AudioLibrary::WarmUp(const std::vector<std::string>& names) {
  std::vector<std::pair<SoundRecipe, size_t>> work;
  for (auto& name : names) {
    auto it = entries_.find(name);
    if (it == entries_.end()) continue;
    for (size_t i = 0; i < it->second.clips.size(); ++i)
      if (!it->second.clips[i] && !warming_.count({name, i}))
        work.emplace_back(it->second.recipe, i);
  }
  StartWorker(std::move(work));
}

void AudioLibrary::StartWorker(std::vector<std::pair<SoundRecipe, size_t>> work) {
  if (work.empty()) return;
  std::erase_if(workers_, [](const std::future<void>& w) {
    return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // One thread renders them in order; each clip's future is ready as soon as that clip is.
  auto promises =
      std::make_shared<std::vector<std::promise<std::shared_ptr<AudioClip>>>>(work.size());
  for (size_t i = 0; i < work.size(); ++i)
    warming_[{work[i].first.name, work[i].second}] = (*promises)[i].get_future().share();
  workers_.push_back(
      std::async(std::launch::async, [work = std::move(work), promises, stop = stopWarming_] {
        // Below the frame loop's thread: on a busy core the frames go first.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        for (size_t i = 0; i < work.size(); ++i)
          (*promises)[i].set_value(
              stop->load() ? nullptr : SoundSynth::Render(work[i].first, work[i].second));
      }));
}

void AudioLibrary::WaitForWorkers() {
  for (auto& worker : workers_)
    if (worker.valid()) worker.wait();
}

AudioLibrary::~AudioLibrary() {
  if (stopWarming_) stopWarming_->store(true);  // null once moved from
}

std::vector<std::string> AudioLibrary::SoundNames() const {
  std::vector<std::string> out;
  for (auto& [n, e] : entries_)
    if (!e.recipe.music) out.push_back(n);
  return out;
}

std::vector<std::string> AudioLibrary::TrackNames() const {
  std::vector<std::string> out;
  for (auto& [n, e] : entries_)
    if (e.recipe.music) out.push_back(n);
  return out;
}

void AudioLibrary::ReleaseChunks() {
  for (auto& [n, e] : entries_)
    for (auto& c : e.clips)
      if (c) c->ReleaseChunk();
}

}  // namespace engine
