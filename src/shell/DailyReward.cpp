/*
 * Decides whether a day of the reward track is due and records claims. Read gathers a State, Check
 * judges it without side effects, and CheckAndCount acts on the verdict, calling Record itself
 * only once the track is done.
 */
#include "shell/DailyReward.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "shell/GameData.h"
#include "shell/PlatformAccess.h"
#include "shell/RewardClock.h"
#include "shell/UserConfig.h"

namespace game::DailyReward {

namespace {
engine::SettingsStore* Store() {
  engine::World* world = engine::CurrentWorld();
  auto* links = world ? world->Get<PlatformLinks>() : nullptr;
  return links ? links->settings : nullptr;
}
}  // namespace

State Read(const UserConfig& user) {
  State s;
  GameData* data = GameData::I();
  if (data) s.claimed = std::max(0, data->IndexOfDayDaily());
  engine::SettingsStore* store = Store();
  if (store && store->HasKey(kDayNumberKey)) {
    // Both days must share a unit: day numbers when the key exists, otherwise the record's day and
    // Today().
    s.lastDay = store->GetInt(kDayNumberKey);
    s.today = user.TodayNumber();
  } else {
    s.lastDay = data ? data->DayClamReward() : 0;
    s.today = user.Today();
  }
  return s;
}

Due Check(const State& s) {
  if (s.claimed >= kDays) return s.lastDay < s.today ? Due::CountDay : Due::No;
  // With nothing claimed yet the days are ignored; with 3 claimed and the last on day 100, day 100
  // gives No and day 101 gives Offer.
  return s.claimed == 0 || s.lastDay < s.today ? Due::Offer : Due::No;
}

bool CheckAndCount(UserConfig& user) {
  State s = Read(user);
  switch (Check(s)) {
    case Due::Offer:
      // Nothing is recorded for an offer, so asking again before a claim still offers.
      user.IsNewDay = 1;
      return true;
    case Due::CountDay:
      user.IsNewDay = 1;
      Record(user, s.claimed + 1);
      return false;
    case Due::No:
      return false;
  }
  return false;
}

void Record(UserConfig& user, int claimed) {
  if (GameData* data = GameData::I()) {
    data->SetIndexOfDayDaily(claimed);
    data->SetDayClamReward(user.Today());
  }
  if (engine::SettingsStore* store = Store()) store->SetInt(kDayNumberKey, user.TodayNumber());
  RewardClock::Instance().Commit();
}

}  // namespace game::DailyReward
