/*
 * Turns the exported spreadsheet text into game entries and builds the address that export is
 * fetched from. The parser cuts the text into lines and each line into cells with one splitter,
 * then copies the cells by position. The address builder checks both ids before joining them into
 * a query, so a bad id yields a reason and no address. Neither keeps state between calls.
 */
#include "promo/MoregameSheet.h"

#include <algorithm>
#include <cctype>

namespace game::promo {

namespace {
// Empty pieces are kept so that cell positions hold: "a,,b" gives "a", "" and "b". An empty text
// still gives one empty piece, so the caller may use front() unchecked. The views point into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

bool IsTrue(std::string_view cell) {
  constexpr std::string_view kTrue = "true";
  return cell.size() == kTrue.size() &&
         std::equal(cell.begin(), cell.end(), kTrue.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}
}  // namespace

std::vector<MoregameInfor> ParseMoregameSheet(std::string_view csv) {
  std::string text;
  text.reserve(csv.size());
  for (char c : csv)
    if (c != '\r') text += c;
  std::vector<MoregameInfor> out;
  auto lines = Split(text, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    auto cells = Split(lines[i], ',');
    if (cells.front().empty()) break;  // the end of the table
    if (i == 0) continue;              // the header
    // A short row reads as empty cells: with only a name and a link, cell(3) is "" and the game is
    // not featured.
    auto cell = [&](size_t c) { return c < cells.size() ? std::string(cells[c]) : std::string(); };
    MoregameInfor e;
    e.GameName = cell(0);
    e.GameLink = cell(1);
    e.IconLink = cell(2);
    e.Feature = IsTrue(cell(3));
    e.FullLink = cell(4);
    // An empty cell stays empty (no icon) rather than becoming the address ".png".
    if (!e.IconLink.empty() && e.IconLink.find(".png") == std::string::npos) e.IconLink += ".png";
    out.push_back(std::move(e));
  }
  return out;
}

std::optional<std::string> MoregameSheetUrl(std::string_view endpoint, std::string_view documentId,
                                            std::string_view gridId, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The ids enter the query unescaped, where a '&' would start another parameter. Emptiness is
  // tested apart because all_of holds for an empty range.
  bool documentOk =
      !documentId.empty() && std::all_of(documentId.begin(), documentId.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
      });
  if (!documentOk) return fail("the document id \"" + std::string(documentId) + "\" is not an id");
  bool gridOk = !gridId.empty() && std::all_of(gridId.begin(), gridId.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!gridOk) return fail("the sheet id \"" + std::string(gridId) + "\" is not a number");
  std::string id(documentId);
  return std::string(endpoint) + "?key=" + id + "&usp=sharing&output=csv&id=" + id +
         "&gid=" + std::string(gridId);
}

}  // namespace game::promo
