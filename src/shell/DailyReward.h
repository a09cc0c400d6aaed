#pragma once
// The one rule for whether the seven-day reward is due, shared by the start-up check, the
// result popups, the balloon home and the daily popup, and how a claim or a counted day is
// recorded. Days are local calendar days of the reward clock (so winding the device clock
// back gains nothing) counted across years: a claim on 31 December is due again on 1 January.
//
// A claim stores the day number under its own settings key beside the saved record's day of
// the year (kept for the record's format); a record from before the key compares days of the
// year as it always did.

namespace game {
class UserConfig;
}

namespace game::DailyReward {

inline constexpr const char* kDayNumberKey = "DayNumberClaimReward";
inline constexpr int kDays = 7;

enum class Due {
  No,        // claimed today (or counted today)
  Offer,     // a day of the track can be claimed
  CountDay,  // the track is done: a new day is only counted
};

struct State {
  int claimed = 0;  // days of the track claimed so far (a negative stored value reads 0)
  int lastDay = 0;  // the day of the last claim
  int today = 0;    // in the same unit as lastDay
};

State Read(const UserConfig& user);
Due Check(const State& s);
// Checks, and past the track counts the new day; true when the reward should be offered.
bool CheckAndCount(UserConfig& user);
// Records `claimed` days claimed as of today.
void Record(UserConfig& user, int claimed);

}  // namespace game::DailyReward
