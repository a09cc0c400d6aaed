#pragma once
// The campaign's contact sheet: one picture per entry at its start, in campaign order, each
// numbered, with a strip in its mode's colour along the top and its city area's number in the
// bottom corner.

#include <string>
#include <vector>

namespace campaign_run {

struct SheetCell {
  int number = 0;       // the entry's position in the campaign
  int mode = 0;         // eModeGame of the entry
  int background = 0;   // the background run, one per city area
  std::string picture;  // a screenshot of the entry at its start
};

// Writes the sheet as PNG; returns an error, or empty on success. The pictures are removed.
std::string WriteCampaignSheet(const std::vector<SheetCell>& cells, const std::string& file);

}  // namespace campaign_run
