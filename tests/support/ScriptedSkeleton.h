/*
 * Plays one current entry at a time on a simulated clock, with a queue of entries waiting behind
 * it. PlayAnimation replaces the current entry and drops the queue, while QueueAnimation only
 * appends; Update then adds the frame time, fires due events, completes the entry and moves on to
 * the next. Tests set the durations, missing names and events beforehand and read back what was
 * played, the skins, alpha and order.
 */
#pragma once
// A skeleton for tests: every animation it knows lasts a set time, fires its events at set
// moments and completes (looping ones restart), advanced by the frame time.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "shell/SkeletonPlayer.h"

struct ScriptedSkeleton : engine::Component, game::SkeletonPlayer {
  // Unknown names last `defaultSeconds` unless `knowsAll` is false (then they are missing).
  bool knowsAll = true;
  float defaultSeconds = 1.0f;
  std::map<std::string, float> durations;
  std::set<std::string> missing;
  // Event times in seconds from the animation's start. Each list must be in ascending order,
  // because Update stops at the first one not yet due.
  std::map<std::string, std::vector<std::pair<float, std::string>>> events;

  std::vector<std::string> played;  // every animation started, in order
  std::vector<std::string> skins;
  float alpha = 1;
  int order = 0;

  struct Entry {
    std::string name;
    bool loop = false;
    float t = 0;
    game::AnimationCallbacks cb;
    size_t nextEvent = 0;
    bool done = false;
  };
  std::optional<Entry> current;
  std::deque<Entry> queue;

  std::string currentName() const { return current ? current->name : std::string(); }

  bool SkeletonReady() const override { return true; }
  bool HasAnimation(const std::string& n) const override {
    // `missing` wins over `durations`: a name in both counts as absent.
    return !missing.count(n) && (knowsAll || durations.count(n));
  }
  float AnimationDuration(const std::string& n) const override {
    if (!HasAnimation(n)) return 0;
    auto it = durations.find(n);
    return it == durations.end() ? defaultSeconds : it->second;
  }
  void PlayAnimation(int, const std::string& n, bool loop, float, bool,
                     game::AnimationCallbacks cb) override {
    current = Entry{n, loop, 0, std::move(cb), 0, false};
    queue.clear();
    played.push_back(n);
  }
  void QueueAnimation(int, const std::string& n, bool loop, float,
                      game::AnimationCallbacks cb) override {
    queue.push_back(Entry{n, loop, 0, std::move(cb), 0, false});
  }
  int TrackCount() const override { return 1; }
  void ClearTrack(int) override { current.reset(); }
  void ClearTracks() override { current.reset(); }
  void SetMainTimeScale(float) override {}
  void SetTrackTimeScale(int, float) override {}
  void ApplySkins(const std::vector<std::string>& s) override { skins = s; }
  float SkeletonAlpha() const override { return alpha; }
  void SetSkeletonAlpha(float a) override { alpha = a; }
  void SetSortingOrder(int o) override { order = o; }
  void SetSortingLayer(const std::string&) override {}

  void Update() override {
    // Catches an entry queued after the current one had already completed; one that was waiting at
    // completion is started at the end of Update.
    if (current && current->done && !queue.empty()) {
      current = std::move(queue.front());
      queue.pop_front();
      played.push_back(current->name);
    }
    if (!current) return;
    float dt = time().deltaTime;
    current->t += dt;
    float d = AnimationDuration(current->name);
    auto ev = events.find(current->name);
    if (ev != events.end()) {
      // One long frame can fire several events: with events at 0.1 and 0.3, a step of 0.5 fires
      // both in order. `current` is tested again each round because a callback may clear it.
      while (current && current->nextEvent < ev->second.size() &&
             ev->second[current->nextEvent].first <= current->t) {
        std::string e = ev->second[current->nextEvent++].second;
        // Copied out before the call, since the callback may replace or clear `current` and
        // destroy the function while it runs.
        auto cb = current->cb.onEvent;
        if (cb) cb(e);
      }
    }
    if (!current || current->t < d || current->done) return;
    auto onComplete = current->cb.onComplete;
    if (current->loop) {
      // The overshoot is dropped, so a loop restarts from exactly 0, and its events can fire
      // again.
      current->t = 0;
      current->nextEvent = 0;
    } else {
      current->done = true;  // holds its last pose and completes once
    }
    if (onComplete) onComplete();
    // Runs after onComplete, so an animation the callback queues starts in this same frame, with
    // its clock at 0.
    if (current && current->done && !queue.empty()) {
      current = std::move(queue.front());
      queue.pop_front();
      played.push_back(current->name);
    }
  }
};
