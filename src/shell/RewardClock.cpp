/*
 * Combines the stored mark, the device clock, steady time and the network into one time for
 * rewards. Bind reads the stored mark and takes the run's first reading; Now works from that base,
 * or from the first network answer once there is one, and leaves its result in mark_. WriteMark
 * stores that value as UTC text, which the next Bind reads back through FromIso.
 */
#include "shell/RewardClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/SettingsStore.h"
#include "shell/PlatformAccess.h"

namespace game {

namespace {
using namespace std::chrono;

std::tm Local(RewardClock::TimePoint t) {
  std::time_t s = system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&s, &local);
  return local;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int DaysFromCivil(int y, unsigned m, unsigned d) {
  // January and February count as months of the previous year, so the leap day comes last in a
  // year. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 +
  // 135080 - 719468 gives 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int>(doe) - 719468;
}
}  // namespace

int RewardClock::LocalDayNumber(TimePoint t) {
  std::tm l = Local(t);
  return DaysFromCivil(l.tm_year + 1900, static_cast<unsigned>(l.tm_mon + 1),
                       static_cast<unsigned>(l.tm_mday));
}

int RewardClock::LocalDayOfYear(TimePoint t) { return Local(t).tm_yday + 1; }

std::string RewardClock::ToIso(TimePoint t) {
  std::time_t s = system_clock::to_time_t(t);
  std::tm u{};
  gmtime_r(&s, &u);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &u);
  return buf;
}

std::optional<RewardClock::TimePoint> RewardClock::FromIso(std::string_view text) {
  int y, mo, d, h, mi, s;
  char z = 0;
  std::string copy(text);
  // Reading seven items is not enough: sscanf would also accept trailing text, which the length of
  // 20 turns away.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
      z != 'Z' || copy.size() != 20)
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970)
    return std::nullopt;
  long long secs = static_cast<long long>(DaysFromCivil(y, unsigned(mo), unsigned(d))) * 86400 +
                   h * 3600 + mi * 60 + s;
  return TimePoint{} + seconds(secs);
}

RewardClock::TimePoint RewardClock::Device() const {
  if (network_) return network_->Now();  // the system clock until a network answer
  return system_clock::now();
}

void RewardClock::BindToCurrentWorld() {
  engine::World* world = engine::CurrentWorld();
  engine::SettingsStore* store = nullptr;
  if (world)
    if (auto* links = world->Get<PlatformLinks>()) store = links->settings;
  Bind(store, world ? world->Get<engine::NetworkTime>() : nullptr);
}

void RewardClock::Bind(engine::SettingsStore* store, engine::NetworkTime* network) {
  bound_ = true;
  store_ = store;
  network_ = network;
  networkBase_.reset();
  warnedBehind_ = false;
  // Needs network_ set above, since Device() asks it first.
  TimePoint device = Device();
  mark_ = {};
  if (store_ && store_->HasKey(kMarkKey)) {
    std::string text = store_->GetString(kMarkKey);
    if (auto mark = FromIso(text))
      mark_ = *mark;
    else
      engine::Debug::LogError("Reward clock: the stored mark \"" + text +
                              "\" is not a UTC time; starting from the clock");
  }
  // Without a network, a mark of 10:00 and a device clock at 09:00 start the run at 10:00, and
  // five minutes of steady time later Now() gives 10:05.
  base_ = std::max(mark_, device);
  baseSteady_ = Steady();
  mark_ = base_;
  WriteMark();
}

RewardClock::TimePoint RewardClock::Now() {
  if (!bound_) BindToCurrentWorld();
  TimePoint now;
  if (network_ && !network_->usingFallback()) {
    // A real answer: the network is the truth from here on, carried by steady time so a clock
    // change during the run moves nothing.
    if (!networkBase_) {
      networkBase_ = network_->Now();
      networkSteady_ = Steady();
      // Assigned without a max, so a network time earlier than the mark pulls the mark back, for
      // instance after a device clock that ran ahead.
      mark_ = *networkBase_;
      WriteMark();
    }
    now = *networkBase_ + duration_cast<system_clock::duration>(Steady() - networkSteady_);
  } else {
    TimePoint device = Device();
    if (device < mark_ && !warnedBehind_) {
      warnedBehind_ = true;
      engine::Debug::LogWarning("Reward clock: the device clock (" + ToIso(device) +
                                ") is behind the last trusted time (" + ToIso(mark_) +
                                "); rewards keep to the trusted time");
    }
    TimePoint carried = base_ + duration_cast<system_clock::duration>(Steady() - baseSteady_);
    now = std::max({mark_, carried, device});
  }
  mark_ = now;
  // After a write at 10:00:00 a reading at 10:00:59 stores nothing and one at 10:01:00 does. A
  // time below the last write is stored at once.
  if (now - lastWritten_ >= kWriteEvery || now < lastWritten_) WriteMark();
  return now;
}

void RewardClock::Commit() {
  // Brings mark_ to the present first; WriteMark alone would store the last reading.
  Now();
  WriteMark();
}

void RewardClock::WriteMark() {
  lastWritten_ = mark_;
  if (store_) store_->SetString(kMarkKey, ToIso(mark_));
}

}  // namespace game
