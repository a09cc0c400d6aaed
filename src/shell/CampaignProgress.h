#pragma once
// The campaign's progress rules in one place, for every win, skip and end-of-campaign path:
// how far the campaign goes, and how a won or skipped level moves the stored position on.

#include <vector>

#include "shell/LevelEntry.h"
#include "shell/eModeGame.h"

namespace game {

class UserConfig;

namespace CampaignProgress {

// The LevelPlay at which each city area opens: the first area at `levelOpenMap`, every later
// one at the first entry of the next run of one background number. The store keeps this as
// levelUnlockArea; the campaign checker marks the same positions in its table.
std::vector<int> AreaOpenings(const std::vector<LevelEntry>& campaign, int levelOpenMap);
// Entries of the live level sequence (levelConfig.Lv); 0 without a configuration holder.
int Length();
// The player has gone past the last entry (every level played).
bool Finished(const UserConfig& user);
// A won or skipped campaign level: LevelPlayUnlocked rises only when the player stood just
// past the levels completed in order; LevelPlay moves one entry on; the next load counts as a
// new level; the collected items of the finished level are forgotten.
void Advance(UserConfig& user);
// The mode's own level counter moves on (balloon, escape, pull-the-pin; racing has its own).
void AdvanceModeCounter(UserConfig& user, eModeGame mode);
// A level skipped without being won: an inserted race moves only the racing counter; any
// other level moves the campaign on, sends "lv_com_" with the new position and moves the
// mode's counter on.
void Skip(UserConfig& user, eModeGame playedMode, bool insertedRace);

}  // namespace CampaignProgress
}  // namespace game
