/*
 * Plays animations on numbered tracks, each with a current entry and a queue, and poses a skeleton
 * from them. Update moves entry times forward, fires callbacks and hands over to queued entries;
 * Apply then reads those times and writes bones and slots without moving time on. Callbacks may
 * start or clear animations, even on the track being updated, so the code around them either
 * finishes its own changes first or checks StillCurrent before going on.
 */
#include "engine/anim/AnimationTracks.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A large step over a very short loop would fire thousands of callbacks; past this many loops
// in one update the rest are skipped (the time still advances).
constexpr int kMaxLoopsPerUpdate = 64;

// Frame times summed in floats fall a hair short of round moments; moments within this of
// the end of an update belong to it.
constexpr float kEps = 1e-5f;

float LerpF(float a, float b, float t) { return a + (b - a) * t; }

// Moves the current pose towards the animation's by alpha instead of overwriting it, so calls can
// be layered. Rotation and translation keys are offsets from the setup pose and scale keys
// multiply it: setup rotation 30 with key 20 aims at 50, and from 30 at alpha 0.5 the bone reaches
// 40.
void ApplyAnimation(const Animation& anim, float time, float alpha, bool attachments,
                    Skeleton& skeleton, std::vector<char>* touched) {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& bt : anim.bones) {
    Bone& b = bones[bt.bone];
    const BoneData& d = *b.data;
    if (!bt.rotate.empty()) {
      float target = d.rotation + SampleKeys(bt.rotate, time, LerpF);
      b.local.rotation += (target - b.local.rotation) * alpha;
    }
    if (!bt.translate.empty()) {
      Vec2 s = SampleKeys(bt.translate, time, Vec2::Lerp);
      b.local.x += (d.x + s.x - b.local.x) * alpha;
      b.local.y += (d.y + s.y - b.local.y) * alpha;
    }
    if (!bt.scale.empty()) {
      Vec2 s = SampleKeys(bt.scale, time, Vec2::Lerp);
      b.local.scaleX += (d.scaleX * s.x - b.local.scaleX) * alpha;
      b.local.scaleY += (d.scaleY * s.y - b.local.scaleY) * alpha;
    }
    if (touched) (*touched)[bt.bone] = 1;
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& st : anim.slots) {
    Slot& s = slots[st.slot];
    if (!st.color.empty())
      s.color = Color::Lerp(s.color, SampleKeys(st.color, time, Color::Lerp), alpha);
    // An attachment is swapped whole, not blended. Before the first key the slot keeps what it
    // has; after that the last key not later than time wins, which relies on keys sorted by time.
    if (attachments && !st.attachment.empty() && time >= st.attachment.front().time) {
      const AttachmentKey* key = &st.attachment.front();
      for (const AttachmentKey& k : st.attachment)
        if (k.time <= time) key = &k;
      skeleton.SetAttachment(st.slot, key->name);
    }
  }
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float d = duration();
  // A negative trackTime is a delay still running and samples as 0. At trackTime 2.5 with duration
  // 1, a loop samples 0.5 and a single run holds at 1.
  float t = std::max(trackTime, 0.0f);
  if (d <= 0) return 0;
  if (loop) return std::fmod(t, d);
  return std::min(t, d);
}

AnimationTracks::Track& AnimationTracks::TrackAt(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationTracks::NewEntry(int track, const Animation& anim,
                                                      std::string_view name, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animationName = std::string(name);
  e->animation = &anim;
  e->trackIndex = track;
  e->loop = loop;
  e->mixDuration = defaultMix;
  return e;
}

void AnimationTracks::FireEnd(TrackEntry& e) {
  if (e.ended_) return;
  // Set before the callbacks, so one that clears or replaces the track cannot make this entry end
  // twice.
  e.ended_ = true;
  if (e.onEnd) e.onEnd(e);
  End(e);
}

void AnimationTracks::SetCurrent(Track& t, std::shared_ptr<TrackEntry> entry) {
  auto old = std::move(t.current);
  t.current = entry;
  if (!old) {
    entry->mixDuration = 0;
    return;
  }
  // The previous pose keeps playing under the new one while it blends in; a chain of quick
  // changes blends only from the latest.
  old->mixingFrom_.reset();
  if (entry->mixDuration > 0 && old->animation) entry->mixingFrom_ = old;
  // Comes last, because the callback may change the track or grow the vector that t lives in,
  // leaving t dangling.
  FireEnd(*old);
}

std::shared_ptr<TrackEntry> AnimationTracks::SetAnimation(int track, std::string_view name,
                                                          bool loop) {
  if (track < 0) return nullptr;
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return nullptr;
  auto entry = NewEntry(track, *anim, name, loop);
  // The queue is emptied before callbacks run, so entries an onEnd handler queues are kept; the
  // dropped ones get their end only after the new entry has been made current.
  auto queued = std::move(TrackAt(track).queue);
  TrackAt(track).queue.clear();
  SetCurrent(TrackAt(track), entry);
  for (auto& q : queued) FireEnd(*q);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationTracks::AddAnimation(int track, std::string_view name,
                                                          bool loop, float delay) {
  if (track < 0) return nullptr;
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return nullptr;
  auto entry = NewEntry(track, *anim, name, loop);
  Track& t = TrackAt(track);
  if (!t.current) {
    // On an idle track the delay becomes negative time: 0.5 starts at -0.5, and onStart waits
    // until time reaches 0.
    entry->trackTime = -std::max(delay, 0.0f);
    SetCurrent(t, entry);
    return entry;
  }
  const TrackEntry& prev = t.queue.empty() ? *t.current : *t.queue.back();
  // A delay of 0 or less counts back from the end of the previous entry: duration 2 with delay
  // -0.5 gives 1.5. For a looping current entry the end is that of the loop in progress, so
  // duration 1 at trackTime 2.3 gives 3.
  if (delay <= 0) {
    float end = prev.duration();
    if (&prev == t.current.get() && prev.loop && end > 0)
      end *= std::floor(std::max(prev.trackTime, 0.0f) / end) + 1;  // the end of this loop
    delay = std::max(0.0f, end + delay);
  }
  entry->delay = delay;
  t.queue.push_back(entry);
  return entry;
}

void AnimationTracks::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  // Both are moved out first, so callbacks find the track empty and what they start on it is not
  // wiped.
  auto cur = std::move(tracks_[track].current);
  auto queued = std::move(tracks_[track].queue);
  tracks_[track].current.reset();
  tracks_[track].queue.clear();
  if (cur) FireEnd(*cur);
  for (auto& q : queued) FireEnd(*q);
}

void AnimationTracks::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

bool AnimationTracks::Empty() const {
  for (const Track& t : tracks_)
    if (t.current || !t.queue.empty()) return false;
  return true;
}

TrackEntry* AnimationTracks::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

bool AnimationTracks::StillCurrent(int index, const TrackEntry* e) const {
  return index < static_cast<int>(tracks_.size()) && tracks_[index].current.get() == e &&
         !e->ended_;
}

// Fires what lies between the times from and to. Returns false once a callback has ended or
// replaced the entry, and the caller must then stop advancing it.
bool AnimationTracks::AdvanceEntry(int index, const std::shared_ptr<TrackEntry>& ep, float from,
                                   float to) {
  TrackEntry& e = *ep;
  if (!e.started_ && to >= 0) {
    e.started_ = true;
    if (e.onStart) e.onStart(e);
    if (!StillCurrent(index, &e)) return false;
    Start(e);
    if (!StillCurrent(index, &e)) return false;
  }
  if (to < 0 || !e.animation) return true;
  const Animation& anim = *e.animation;
  const float dur = anim.duration;

  auto fire = [&](const AnimationEvent& ev) {
    if (e.onEvent) e.onEvent(e, ev);
    if (!StillCurrent(index, &e)) return false;
    Event(e, ev);
    return StillCurrent(index, &e);
  };
  auto complete = [&] {
    ++e.completedLoops_;
    if (e.onComplete) e.onComplete(e);
    if (!StillCurrent(index, &e)) return false;
    Complete(e);
    return StillCurrent(index, &e);
  };

  // The window of this update is shifted by the tolerance, so every moment still belongs
  // to exactly one update.
  // The first update that reaches the start includes the moment 0.
  const float lo = e.advanced_ ? from + kEps : -1.0f;
  e.advanced_ = true;
  // With updates 0 to 0.1 and 0.1 to 0.2, an event at 0.1 lies below the first window's hi and
  // also below the second's lo, so it fires once, in the first.
  const float hi = to + kEps;
  if (dur <= 0) {
    // A pose without length: it completes at once (a looping one once per update).
    if (!e.loop && e.completedLoops_ > 0) return true;
    if (e.completedLoops_ == 0)
      for (const auto& ev : anim.events)
        if (!fire(ev)) return false;
    return complete();
  }
  if (!e.loop) {
    if (e.completedLoops_ > 0) return true;
    // Events keyed past the end still fire, at the moment the end is reached.
    for (const auto& ev : anim.events)
      if (ev.time >= lo && (ev.time < hi || (hi >= dur && ev.time >= dur)))
        if (!fire(ev)) return false;
    if (hi >= dur) return complete();
    return true;
  }
  // Going from 0.9 to 2.1 with duration 1 visits loops 0 to 2; loops 0 and 1 end inside the
  // window, so complete runs twice.
  int k0 = static_cast<int>(std::floor(std::max(lo, 0.0f) / dur));
  int k1 = static_cast<int>(std::floor(hi / dur));
  if (k1 - k0 > kMaxLoopsPerUpdate) k0 = k1 - kMaxLoopsPerUpdate;
  for (int k = k0; k <= k1; ++k) {
    float segStart = static_cast<float>(k) * dur, segEnd = segStart + dur;
    bool ends = hi >= segEnd && segEnd >= lo;
    for (const auto& ev : anim.events) {
      float at = segStart + std::min(ev.time, dur);
      // An event keyed at the very end belongs to the loop that ends there, and fires before that
      // loop's complete.
      if (at >= lo && (at < hi) && (ev.time < dur || ends) && !fire(ev)) return false;
    }
    if (ends && !complete()) return false;
  }
  return true;
}

void AnimationTracks::Update(float dt) {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    // This copy keeps the entry alive if a callback drops it from the track.
    std::shared_ptr<TrackEntry> cur = tracks_[i].current;
    if (!cur) continue;
    float d = dt * timeScale * cur->timeScale;
    if (auto& from = cur->mixingFrom_) {
      from->trackTime += dt * timeScale * from->timeScale;
      cur->mixTime += std::max(d, 0.0f);
      if (cur->mixTime >= cur->mixDuration) from.reset();
    }
    float start = cur->trackTime;
    cur->trackTime += d;
    if (!AdvanceEntry(i, cur, start, cur->trackTime)) continue;
    // Queued entries take over once the current one has run for their delay.
    while (StillCurrent(i, cur.get()) && !tracks_[i].queue.empty()) {
      std::shared_ptr<TrackEntry> next = tracks_[i].queue.front();
      if (cur->trackTime + kEps < next->delay) break;
      tracks_[i].queue.pop_front();
      // Time run past the delay, with this entry's own timeScale divided out so that next does not
      // start late: trackTime 1.3, delay 1 and timeScale 2 leave 0.15, which next then scales by
      // its own timeScale.
      float leftover =
          std::max(0.0f, cur->trackTime - next->delay) / std::max(cur->timeScale, 1e-6f);
      SetCurrent(tracks_[i], next);
      if (!StillCurrent(i, next.get())) break;
      float step = leftover * next->timeScale;
      next->mixTime = step;
      if (next->mixingFrom_ && next->mixTime >= next->mixDuration) next->mixingFrom_.reset();
      next->trackTime = step;
      if (!AdvanceEntry(i, next, 0, step)) break;
      cur = next;
    }
  }
}

void AnimationTracks::Apply(Skeleton& skeleton) const {
  // Starting from the setup pose keeps anything from carrying over from the last call; tracks then
  // apply in index order, higher ones over lower.
  skeleton.SetBonesToSetupPose();
  skeleton.SetSlotsToSetupPose();
  std::vector<char>& fromTouched = fromTouched_;
  std::vector<char>& toTouched = toTouched_;
  for (const Track& t : tracks_) {
    const TrackEntry* e = t.current.get();
    if (!e || !e->animation) continue;
    const TrackEntry* from = e->mixingFrom_.get();
    if (e->trackTime < 0 && !from) continue;  // still waiting out its delay
    float alpha = e->alpha;
    if (from && from->animation && e->mixDuration > 0 && e->mixTime < e->mixDuration) {
      float mix = Mathf::Clamp01(e->mixTime / e->mixDuration);
      // Only one of the two animations sets attachments: the old one until mix reaches the
      // threshold, the new one from then on.
      bool newAttachments = mix >= e->attachmentThreshold;
      fromTouched.assign(skeleton.bones().size(), 0);
      toTouched.assign(skeleton.bones().size(), 0);
      // The old pose goes in at the entry's full alpha and the new one on top at alpha * mix:
      // rotations 10 and 50 at mix 0.25 and alpha 1 give 20.
      ApplyAnimation(*from->animation, from->AnimationTime(), alpha, !newAttachments, skeleton,
                     &fromTouched);
      if (e->trackTime >= 0)
        ApplyAnimation(*e->animation, e->AnimationTime(), alpha * mix, newAttachments, skeleton,
                       &toTouched);
      // Bones only the old animation moved blend back to their setup values.
      for (size_t b = 0; b < fromTouched.size(); ++b) {
        if (!fromTouched[b] || toTouched[b]) continue;
        Bone& bone = skeleton.bones()[b];
        const BoneData& d = *bone.data;
        float w = alpha * mix;
        bone.local.x = LerpF(bone.local.x, d.x, w);
        bone.local.y = LerpF(bone.local.y, d.y, w);
        bone.local.rotation = LerpF(bone.local.rotation, d.rotation, w);
        bone.local.scaleX = LerpF(bone.local.scaleX, d.scaleX, w);
        bone.local.scaleY = LerpF(bone.local.scaleY, d.scaleY, w);
      }
    } else {
      ApplyAnimation(*e->animation, e->AnimationTime(), alpha, true, skeleton, nullptr);
    }
  }
}

}  // namespace engine
