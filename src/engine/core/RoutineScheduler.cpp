/*
 * Starts routines, resumes them when their waits are over and makes timed calls, all driven by the
 * fixed-step and frame passes. When a routine suspends, its innermost nested routine is stamped
 * with the current clocks, and later passes compare that stamp with the clocks. Stopping and
 * cancelling set flags, because running code may start or stop entries at any moment. `depth_`
 * counts the resumes and passes in progress, and Compact() destroys flagged routines once it is 0.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

// The bare rethrow recovers the exception's type for the log. Nothing is passed on to whoever
// resumed the coroutine, which goes on to its final suspend.
void Routine::promise_type::unhandled_exception() noexcept {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an unknown exception");
  }
}

namespace {
// Follows the child links down to the routine whose wait counts; those above it hold a Child wait,
// which Ready() never reports as over.
Routine::Handle Leaf(Routine::Handle h) {
  while (h && h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.root) e.root.destroy();
}

// Takes the coroutine frame over from `routine`. An empty routine gives the false handle 0; one
// that ends before its first wait still gives its id, for which IsRunning() is then false.
RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
  if (!routine.Valid()) return {};
  Entry e{nextId_++, &owner, std::move(name), routine.Release()};
  uint64_t id = e.id;
  entries_.push_back(std::move(e));
  // Runs at once up to its first wait, like a call.
  Resume(entries_.back(), entries_.back().root);
  return RoutineHandle{id};
}

void RoutineScheduler::Resume(Entry& entry, Routine::Handle leaf) {
  // `entries_` may grow while the routine runs, so keep only the id.
  uint64_t id = entry.id;
  Routine::Handle root = entry.root;
  entry.running = true;
  ++depth_;
  leaf.resume();
  --depth_;
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& x) { return x.id == id; });
  if (it == entries_.end()) return;
  it->running = false;
  // Resuming a finished coroutine is undefined, so the entry is flagged before a later pass can
  // reach it.
  if (root.done() || Leaf(root).promise().failed || root.promise().failed) {
    it->stopped = true;
  } else {
    Stamp(root);
  }
  if (it->stopped && depth_ == 0) Compact();
}

// `fresh` limits this to once per wait, so later passes don't push the deadline back. At time 2.0,
// Seconds(0.5) gets `until` 2.5.
void RoutineScheduler::Stamp(Routine::Handle root) {
  auto leaf = Leaf(root);
  auto& p = leaf.promise();
  if (!p.fresh) return;
  p.fresh = false;
  auto& w = p.wait;
  w.sinceFrame = time_.frameCount;
  w.sinceFixedStep = time_.fixedStepCount;
  if (w.kind == WaitKind::Seconds) w.until = time_.time + w.seconds;
  if (w.kind == WaitKind::RealSeconds) w.until = time_.unscaledTime + w.seconds;
}

bool RoutineScheduler::Ready(const WaitState& w, bool fixedPass) const {
  // A wait stamped at fixed step 7 is over in a fixed pass that sees a count of 8 or more.
  if (w.kind == WaitKind::FixedStep) return fixedPass && time_.fixedStepCount > w.sinceFixedStep;
  if (fixedPass) return false;
  if (time_.frameCount <= w.sinceFrame) return false;  // never in the frame the wait began
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return time_.time >= w.until - 1e-6;
    case WaitKind::RealSeconds:
      return time_.unscaledTime >= w.until - 1e-6;
    case WaitKind::Until:
      // An empty predicate counts as met, since calling an empty std::function throws.
      return !w.predicate || w.predicate();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeReady(bool fixedStep) {
  // Finished routines are swept after the pass, not during it: removing one mid-pass would
  // move the next into its slot and skip it for this frame.
  ++depth_;
  // Routines started during the pass land beyond `n` and are left for a later one.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].stopped || entries_[i].running) continue;
    auto leaf = Leaf(entries_[i].root);
    if (leaf.promise().fresh) Stamp(entries_[i].root);
    if (Ready(leaf.promise().wait, fixedStep)) Resume(entries_[i], leaf);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::RunFixedStep() { ResumeReady(true); }

void RoutineScheduler::RunFrame() {
  ResumeReady(false);

  // Invokes that are due, earliest first; ties keep the order they were scheduled in.
  std::vector<uint64_t> due;
  // Collected after the routines have run, so an invoke they schedule without delay is still
  // called in this frame, while one scheduled by a call below waits for the next.
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.due <= time_.time + 1e-6) due.push_back(inv.seq);
  std::sort(due.begin(), due.end(), [this](uint64_t a, uint64_t b) {
    auto fa = std::find_if(invokes_.begin(), invokes_.end(), [a](auto& x) { return x.seq == a; });
    auto fb = std::find_if(invokes_.begin(), invokes_.end(), [b](auto& x) { return x.seq == b; });
    return fa->due != fb->due ? fa->due < fb->due : a < b;
  });
  for (uint64_t seq : due) {
    auto it =
        std::find_if(invokes_.begin(), invokes_.end(), [seq](auto& x) { return x.seq == seq; });
    if (it == invokes_.end() || it->cancelled) continue;
    auto fn = it->fn;  // the call may schedule or cancel invokes
    // The next time counts from the due time, not from now: due at 1.0 with rate 0.5 and called at
    // 1.02, it is next due at 1.5. The minimum step moves even a rate of 0 forward.
    if (it->rate >= 0) {
      it->due += std::max(it->rate, 1e-4);
    } else {
      it->cancelled = true;
    }
    fn();
  }
  std::erase_if(invokes_, [](auto& x) { return x.cancelled; });
}

void RoutineScheduler::Kill(Entry& e) {
  e.stopped = true;
  if (depth_ == 0 && !e.running) Compact();
}

// A coroutine must not be destroyed while it executes, so this does nothing inside a resume or
// pass. What is left over is swept at the end of the outermost pass.
void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  for (auto& e : entries_)
    if (e.stopped && !e.running && e.root) {
      e.root.destroy();
      e.root = {};
    }
  std::erase_if(entries_, [](auto& e) { return !e.root; });
}

// Ends every routine the owner has under that name. One that stops itself runs on to its next
// suspension before it is destroyed.
void RoutineScheduler::Stop(Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name) e.stopped = true;
  Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e.owner == &owner && e.name == name && !e.stopped; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e.id == handle.id && !e.stopped; });
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) e.stopped = true;
  for (auto& i : invokes_) i.cancelled = true;
  Compact();
}

size_t RoutineScheduler::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.stopped; }));
}

// A negative delay counts as 0. A second invoke of the same name is added beside the first, not in
// its place.
void RoutineScheduler::Invoke(Component& owner, std::string name, double delay, double rate,
                              std::function<void()> fn) {
  invokes_.push_back(InvokeEntry{nextSeq_++, &owner, std::move(name),
                                 time_.time + std::max(0.0, delay), rate, std::move(fn)});
}

// Flags only: RunFrame() erases after its calls, so cancelling from inside one doesn't shift the
// list under its loop.
void RoutineScheduler::CancelInvoke(Component& owner, std::string_view name) {
  for (auto& i : invokes_)
    if (i.owner == &owner && i.name == name) i.cancelled = true;
}

void RoutineScheduler::CancelAllInvokes(Component& owner) {
  for (auto& i : invokes_)
    if (i.owner == &owner) i.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](auto& i) { return i.owner == &owner && i.name == name && !i.cancelled; });
}

}  // namespace engine
