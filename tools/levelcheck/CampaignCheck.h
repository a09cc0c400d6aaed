#pragma once
// The campaign list's check (CampaignCheck.cpp, `levelcheck --campaign`): every entry of
// levelConfig.Lv parses, names a level template that exists and passes its mode's check, has a
// background with a terrain look, and every race the loader inserts finds its racing level.
// It also lays the campaign out as a table with the city areas and the races marked.

#include <string>
#include <vector>

#include "LevelCheck.h"

namespace levelcheck {

// One campaign entry as the player meets it.
struct CampaignRow {
  int number = 0;        // 1-based position (the LevelPlay that plays it)
  std::string text;      // the entry as written
  std::string mode;      // the mode check's name; empty when the entry names no mode
  std::string resource;  // the level template; empty when the entry does not parse
  int background = -1;   // -1 when the entry does not parse
  int areaOpens = 0;     // k > 0: city area k opens when the player reaches this entry
  int raceBefore = 0;    // r > 0: racing level r is played before this entry
  bool ok = true;        // no error names this entry
};

// Checks the list and fills `table` (when given) with one row per entry. Every error names the
// entry's number and text. With options.replays off, the mode checks look at structure only.
void CheckCampaignList(const Campaign& campaign, const Options& options, Report& report,
                       std::vector<CampaignRow>* table);

// The table as text, one line per entry, areas and races marked.
std::string FormatCampaignTable(const std::vector<CampaignRow>& table);

}  // namespace levelcheck
