#pragma once
// The time every reward that comes back with the days trusts: the daily reward, the lucky
// spin's cooldown. The device clock alone can be wound back to claim again, so the clock keeps
// a high-water mark in the settings store and never answers below it:
//
//   trusted now = the network's time after a real network answer (which also re-bases the
//                 mark), otherwise max(mark, this run's first reading + steady time since,
//                 device clock).
//
// A device clock behind the mark is logged once and gains nothing. The mark is written when
// the clock starts, on Commit (each claim and spin) and at most once a minute while it is read.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WorldSingleton.h"

namespace engine {
class NetworkTime;
class SettingsStore;
class World;
}  // namespace engine

namespace game {

class RewardClock : public engine::WorldService<RewardClock> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using SteadyPoint = std::chrono::steady_clock::time_point;
  static constexpr const char* kMarkKey = "RewardClockMark";
  static constexpr std::chrono::seconds kWriteEvery{60};

  // Binds to a store and a network-time service (either may be null) and takes the first
  // reading. Without a call, the first Now() binds to the current world's.
  void Bind(engine::SettingsStore* store, engine::NetworkTime* network);
  // For tests: the steady clock that carries this run's first reading forward.
  void SetSteadyClock(std::function<SteadyPoint()> clock) { steady_ = std::move(clock); }

  TimePoint Now();
  // Writes the mark now (a claim or a spin was just recorded against Now()).
  void Commit();

  // The local calendar day of a time as a day count (days since 1970-01-01 in local time):
  // consecutive days differ by one across months and years.
  static int LocalDayNumber(TimePoint t);
  // The day of the year (1..366) in local time.
  static int LocalDayOfYear(TimePoint t);
  // ISO 8601 UTC ("2026-07-20T09:30:00Z"), and back; nullopt for anything else.
  static std::string ToIso(TimePoint t);
  static std::optional<TimePoint> FromIso(std::string_view text);

 private:
  void BindToCurrentWorld();
  SteadyPoint Steady() const { return steady_ ? steady_() : std::chrono::steady_clock::now(); }
  TimePoint Device() const;
  void WriteMark();

  bool bound_ = false;
  engine::SettingsStore* store_ = nullptr;
  engine::NetworkTime* network_ = nullptr;
  std::function<SteadyPoint()> steady_;
  TimePoint mark_{};
  TimePoint base_{};  // this run's first reading
  SteadyPoint baseSteady_{};
  std::optional<TimePoint> networkBase_;  // the network's time when its answer was first seen
  SteadyPoint networkSteady_{};
  TimePoint lastWritten_{};
  bool warnedBehind_ = false;
};

}  // namespace game
