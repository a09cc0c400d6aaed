#pragma once
// The more-games list as our team keeps it: a shared spreadsheet exported as CSV. This reads
// the export into entries and builds the export address; the game itself never calls it (the
// list reaches players through the remote configuration), tools/moregames_import does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/MoregameInfor.h"

namespace game::promo {

// One row per game after a header row: name, store link, icon, feature flag, full-screen
// picture. Carriage returns are dropped, lines split on line feeds and cells on commas; the
// first line whose first cell is empty ends the table. "true" in any letter case marks a
// featured game, and an icon name without ".png" gets it appended.
std::vector<MoregameInfor> ParseMoregameSheet(std::string_view csv);

// The CSV export address of sheet `gridId` of document `documentId` at `endpoint`, or nullopt
// with the reason when an id is not of the expected shape (document ids are letters, digits,
// '-' and '_'; sheet ids decimal): the ids come from configuration and must not change what
// the address asks.
std::optional<std::string> MoregameSheetUrl(std::string_view endpoint, std::string_view documentId,
                                            std::string_view gridId, std::string* error);

}  // namespace game::promo
