#pragma once
// Plays animations of one skeleton on numbered tracks. Each track shows one animation (its
// current entry) and keeps a queue of entries to play after it; a higher track is applied
// over a lower one. A new animation blends in from the previous one over its mix duration.
//
// Callbacks of an entry and of the whole state fire inside Update, in time order:
// Start (the entry begins), Event (each named moment passed, every loop), Complete (the end of
// every loop; once for an animation that does not loop), End (the entry was replaced or
// cleared; it fires no more callbacks after that). A callback may set or clear animations on
// any track: the entry it came from then stops reporting.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Signal.h"
#include "engine/anim/Skeleton.h"

namespace engine {

struct TrackEntry {
  std::string animationName;
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float timeScale = 1;
  // Seconds of its own time since it began; negative while it waits out a delay.
  float trackTime = 0;
  // For a queued entry: when, on the previous entry's own time, it takes over.
  float delay = 0;
  // Blend from the previous animation: mixTime grows to mixDuration. 0 starts it outright.
  float mixDuration = 0;
  float mixTime = 0;
  // Blend progress from which this entry's attachment keys win over the previous one's.
  float attachmentThreshold = 0;
  float alpha = 1;  // weight of this entry over the tracks below it

  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

  float duration() const { return animation ? animation->duration : 0; }
  // The time inside the animation: wrapped while looping, held at the end otherwise.
  float AnimationTime() const;
  int completedLoops() const { return completedLoops_; }
  bool IsComplete() const { return completedLoops_ > 0; }

 private:
  friend class AnimationTracks;
  std::shared_ptr<TrackEntry> mixingFrom_;
  int completedLoops_ = 0;
  bool started_ = false;
  bool advanced_ = false;  // an update has reached its start
  bool ended_ = false;
};

class AnimationTracks {
 public:
  explicit AnimationTracks(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  // Default blend time between two animations of a track.
  float defaultMix = 0.1f;
  // Multiplies every track's speed.
  float timeScale = 1;

  // Plays `name` on `track` now, replacing what is there and its queue. Returns nullptr
  // (and changes nothing) when the skeleton has no such animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the last entry of `track`. With delay <= 0 it takes over when that
  // entry ends (a loop of it, for a looping one), shifted by `delay`; with delay > 0 that
  // many seconds after the previous entry began. On an empty track it starts now after `delay`.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                           float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  // Nothing plays or waits on any track: the pose is the setup pose and stays so.
  bool Empty() const;

  // Advances every track by dt seconds (before the time scales) and fires callbacks.
  void Update(float dt);
  // Poses the skeleton: setup pose, then every track from the lowest up.
  void Apply(Skeleton& skeleton) const;

  // Listeners for every entry of every track (after the entry's own callback).
  Signal<TrackEntry&> Start, Complete, End;
  Signal<TrackEntry&, const AnimationEvent&> Event;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& anim, std::string_view name,
                                       bool loop);
  Track& TrackAt(int track);
  // Makes `entry` current on its track, blending from the entry that was there.
  void SetCurrent(Track& t, std::shared_ptr<TrackEntry> entry);
  void FireEnd(TrackEntry& e);
  // Advances the current entry of track `index`; returns false when callbacks replaced it.
  bool AdvanceEntry(int index, const std::shared_ptr<TrackEntry>& e, float from, float to);
  bool StillCurrent(int index, const TrackEntry* e) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  // Which bones each side of a mix touched (Apply's scratch, kept for its capacity).
  mutable std::vector<char> fromTouched_, toTouched_;
};

}  // namespace engine
