#pragma once
// Runs the routines and named invokes of every component of a world, in the order they were
// started. Frames of routines are owned here; a component's routines are destroyed when it is
// destroyed or its object deactivated.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, std::string name, Routine routine);
  void Stop(Component& owner, std::string_view name);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  bool IsRunning(RoutineHandle handle) const;

  void Invoke(Component& owner, std::string name, double delay, double rate,
              std::function<void()> fn);
  void CancelInvoke(Component& owner, std::string_view name);
  void CancelAllInvokes(Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // After each physics step: resumes routines waiting for the fixed step.
  void RunFixedStep();
  // After Update: resumes routines whose waits are over, then calls due invokes.
  void RunFrame();

  size_t RoutineCount() const;
  // Ends every routine and invoke (the world is going away).
  void StopEverything();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    std::string name;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
  };
  struct InvokeEntry {
    uint64_t seq;
    Component* owner;
    std::string name;
    double due;
    double rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  // Resumes an entry's innermost routine and stamps the wait it stops at.
  void Resume(Entry& e, Routine::Handle leaf);
  void Stamp(Routine::Handle root);
  bool Ready(const WaitState& w, bool fixedPass) const;
  void Kill(Entry& e);
  // One pass over the routines: resumes each whose wait is over, in the fixed step or the frame.
  void ResumeReady(bool fixedStep);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 1;
  int depth_ = 0;  // > 0 while resuming; removal is deferred until it is 0
};

}  // namespace engine
