/*
 * Checks a campaign list in two stages and keeps the findings in one row per entry. The first
 * stage takes the entries one by one: an entry must parse, name a mode, find its template and
 * terrain look, and then pass that mode's level check. An error ends the work there, because the
 * second stage needs rows and parsed entries to line up one to one. That stage walks the list in
 * order to place the races, marks where areas open and runs the modes' campaign checks.
 */
#include "CampaignCheck.h"

#include <cstdio>
#include <map>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/CampaignProgress.h"
#include "shell/LevelChoice.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"
#include "shell/eModeGame.h"

namespace levelcheck {

namespace {

// A null result tells the caller that no check claims the mode, which it reports as an error on
// the entry.
const ModeCheck* ModeOf(int mode) {
  for (const auto& m : Modes())
    if (m.mode == mode) return &m;
  return nullptr;
}

std::string Name(const CampaignRow& row) {
  return "entry " + std::to_string(row.number) + " \"" + row.text + "\"";
}

}  // namespace

void CheckCampaignList(const Campaign& campaign, const Options& options, Report& report,
                       std::vector<CampaignRow>* table) {
  std::vector<CampaignRow> rows;
  std::vector<game::LevelEntry> entries;
  std::map<std::string, int> firstUse;  // template -> the entry that uses it first
  engine::World probe(engine::WorldOptions{options.dataRoot});
  constexpr int kRacing = static_cast<int>(game::eModeGame::Racing);
  auto fail = [&](CampaignRow& row, const std::string& why) {
    row.ok = false;
    report.Error(Name(row) + ": " + why);
  };

  for (size_t i = 0; i < campaign.lv.size(); ++i) {
    CampaignRow row;
    row.number = static_cast<int>(i) + 1;
    row.text = campaign.lv[i];
    auto entry = game::LevelEntry::Parse(row.text);
    // A failing entry still gets its row, but nothing goes into entries, so the two lists match
    // only when every entry parsed.
    if (!entry) {
      fail(row, "is not mode-level-background (three decimal numbers joined by \"-\")");
      rows.push_back(row);
      continue;
    }
    entries.push_back(*entry);
    row.background = entry->background;
    const ModeCheck* mode = ModeOf(entry->mode);
    // Racing is tested beside the lookup so that a listed race gets its own message whether or not
    // Modes() holds a racing check.
    if (!mode || entry->mode == kRacing) {
      fail(row, entry->mode == kRacing
                    ? "is a race: races are inserted after escape entries, never listed"
                    : "names no playable mode (1 balloon, 2 escape, 3 pull-the-pin)");
      rows.push_back(row);
      continue;
    }
    row.mode = mode->name;
    row.resource = game::LoadLevel::LevelPath(entry->mode, entry->level);
    if (!probe.resources().Exists(row.resource))
      fail(row, "its level template " + row.resource + " does not exist");
    if (entry->background < 0 || entry->background >= campaign.terrainLooks)
      fail(row, "background " + std::to_string(entry->background) +
                    " has no terrain look (GameManager.terrainMaterials holds " +
                    std::to_string(campaign.terrainLooks) + ")");
    // emplace keeps the first user of a template: if entries 3, 7 and 9 share one, the errors at 7
    // and 9 both point to entry 3.
    if (auto [at, fresh] = firstUse.emplace(row.resource, row.number); !fresh)
      fail(row, "plays " + row.resource + " again (entry " + std::to_string(at->second) +
                    " already does)");
    // Only a row without errors gets this far. The level writes to its own Report so that fail can
    // put the entry's name before each error; the level's notes are dropped.
    if (row.ok) {
      Report level;
      mode->checkLevel(row.resource, options, level);
      for (const auto& e : level.errors) fail(row, e);
    }
    rows.push_back(row);
  }
  if (!report.ok()) {
    if (table) *table = std::move(rows);
    return;
  }

  // Walk the campaign the way the game does: at every position the shared level choice says
  // whether a race comes first; each race won moves LevelRacing on.
  int levelRacing = 1;
  // levelRacing moves on only when a race is inserted: the first race plays racing level 1, the
  // second level 2, wherever they fall. A missing race level still uses up its number.
  for (auto& row : rows) {
    std::string error;
    auto choice = game::LevelChoice::Choose(campaign.lv, row.number, levelRacing,
                                            campaign.modeRacingOn, &error);
    if (!choice) {
      fail(row, error);
      continue;
    }
    if (choice->mode != kRacing) continue;
    std::string race = game::LoadLevel::LevelPath(kRacing, levelRacing);
    if (!probe.resources().Exists(race))
      fail(row, "the race inserted before it, " + race + ", does not exist");
    row.raceBefore = levelRacing++;
  }
  // Openings are 1-based positions: with openings[0] at 5, rows[4] gets areaOpens 1. A position
  // outside the list marks no row.
  auto openings = game::CampaignProgress::AreaOpenings(entries, campaign.levelOpenMap);
  for (size_t a = 0; a < openings.size(); ++a)
    if (openings[a] >= 1 && openings[a] <= static_cast<int>(rows.size()))
      rows[static_cast<size_t>(openings[a] - 1)].areaOpens = static_cast<int>(a) + 1;

  // What each mode asks of the campaign as a whole (every race reached, ...).
  for (const auto& mode : Modes()) {
    if (!mode.checkCampaign) continue;
    Report part;
    mode.checkCampaign(campaign, options, part);
    for (const auto& e : part.errors) report.Error(std::string(mode.name) + ": " + e);
    for (const auto& n : part.notes) report.Note(std::string(mode.name) + ": " + n);
  }
  std::map<std::string, int> perMode;
  for (const auto& row : rows) ++perMode[row.mode];
  for (const auto& [mode, count] : perMode)
    report.Note(std::to_string(count) + " " + mode + " entries");
  if (table) *table = std::move(rows);
}

std::string FormatCampaignTable(const std::vector<CampaignRow>& table) {
  std::string out = "  #  entry      mode     level                          bg  opens / race\n";
  char line[200];
  for (const auto& row : table) {
    std::string marks;
    if (row.areaOpens) marks += "area " + std::to_string(row.areaOpens) + " opens  ";
    if (row.raceBefore) marks += "race " + std::to_string(row.raceBefore) + " first";
    // The widths match the header line and are minimums, so a longer field pushes the rest to the
    // right.
    std::snprintf(line, sizeof line, "%3d  %-9s  %-7s  %-29s  %2d  %s%s\n", row.number,
                  row.text.c_str(), row.mode.c_str(), row.resource.c_str(), row.background,
                  marks.c_str(), row.ok ? "" : "  << FAIL");
    out += line;
  }
  return out;
}

}  // namespace levelcheck
