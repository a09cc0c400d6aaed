/*
 * Reads the decor catalogue in two passes and answers lookups in it. Parse lets the reflected
 * reader fill the structs from JSON, then CheckContent applies the rules about counts, sprites and
 * signs. The first problem from either pass becomes the result, so a caller gets a fully checked
 * catalogue or an error. Slot and Variant turn ids into pointers into that catalogue, with nullptr
 * for ids outside it.
 */
#include "shell/DecorCatalog.h"

#include <optional>

namespace game {

namespace {

using engine::LoadError;
using engine::LoadErrorKind;

LoadError Problem(LoadErrorKind kind, const std::string& file, const std::string& path,
                  std::string message) {
  return LoadError{kind, file, path, std::move(message)};
}

// The rules the reflected reader cannot state: counts, sprites, signs. Returns the first
// problem found, walking areas, slots and variants in order.
std::optional<LoadError> CheckContent(const DecorCatalog& c, const std::string& file,
                                      const std::function<bool(const std::string&)>& spriteExists) {
  // With the number of areas settled first, the index a below stays within 0..3, so SpritePath
  // gives a themed path for each variant.
  if (c.areaDecors.size() != size_t{DecorCatalog::kAreaCount})
    return Problem(LoadErrorKind::Invalid, file, "/areaDecors",
                   "the city has " + std::to_string(DecorCatalog::kAreaCount) + " areas, found " +
                       std::to_string(c.areaDecors.size()));
  for (size_t a = 0; a < c.areaDecors.size(); ++a) {
    std::string area = "/areaDecors/" + std::to_string(a);
    const auto& slots = c.areaDecors[a].decorItems;
    if (slots.size() != size_t{DecorCatalog::kSlotsPerArea})
      return Problem(LoadErrorKind::Invalid, file, area + "/decorItems",
                     "every area has " + std::to_string(DecorCatalog::kSlotsPerArea) +
                         " slots, found " + std::to_string(slots.size()));
    for (size_t s = 0; s < slots.size(); ++s) {
      std::string slot = area + "/decorItems/" + std::to_string(s);
      // Written as a negated test so that NaN, which is not greater than anything, is refused
      // along with 0 and negatives.
      if (!(slots[s].sizeIconUI > 0))
        return Problem(LoadErrorKind::Invalid, file, slot + "/sizeIconUI",
                       "an icon scale is above 0");
      const auto& variants = slots[s].decorItemInfo;
      if (variants.empty())
        return Problem(LoadErrorKind::Invalid, file, slot + "/decorItemInfo",
                       "a slot offers at least one variant");
      for (size_t v = 0; v < variants.size(); ++v) {
        std::string at = slot + "/decorItemInfo/" + std::to_string(v);
        const ItemInfo& info = variants[v];
        std::string sprite = DecorCatalog::SpritePath(static_cast<int>(a), info.ID);
        if (info.ID.empty())
          return Problem(LoadErrorKind::Invalid, file, at + "/ID",
                         "every variant names its sprite");
        // An empty spriteExists skips this check; calling it would throw std::bad_function_call.
        if (spriteExists && !spriteExists(sprite))
          return Problem(LoadErrorKind::Invalid, file, at + "/ID",
                         "no sprite \"" + sprite + "\": add it to data/sprites/Decor.json");
        if (info.starCount < 0)
          return Problem(LoadErrorKind::Invalid, file, at + "/starCount",
                         "stars are 0 or more, found " + std::to_string(info.starCount));
      }
    }
  }
  return std::nullopt;
}

}  // namespace

engine::Result<DecorCatalog> DecorCatalog::Parse(
    const engine::Json& root, const std::string& file,
    const std::function<bool(const std::string&)>& spriteExists) {
  if (!root.is_object())
    return Problem(
        LoadErrorKind::WrongType, file, "/",
        "a catalogue is {\"areaDecors\": [areas]}, found " + std::string(root.type_name()));
  DecorCatalog catalog;
  engine::ReadContext ctx;
  ctx.file = file;
  LoadError err;
  // "notes" is the authors' margin and read by nobody.
  if (!engine::TypeInfoOf<DecorCatalog>().ReadObject(&catalog, root, ctx, &err, "DecorCatalog",
                                                     {"notes"}))
    return err;
  // Runs only after the reader has succeeded, because it relies on the structs being filled.
  if (auto problem = CheckContent(catalog, file, spriteExists)) return *problem;
  return catalog;
}

std::string DecorCatalog::SpritePath(int area, const std::string& id) {
  if (area < 0 || area >= kAreaCount) return id;
  // Area ids start at 0 and theme folders at 1: area 0 with Fountain1 gives
  // Decor/Theme1/Fountain1.
  return "Decor/Theme" + std::to_string(area + 1) + "/" + id;
}

const DecorItemData* DecorCatalog::Slot(int area, int slot) const {
  // Negative ids are turned away before the cast, which would make -1 a huge unsigned value. The
  // result points into this catalogue's own vectors, so it is valid only while they live and stay
  // unchanged.
  if (area < 0 || static_cast<size_t>(area) >= areaDecors.size()) return nullptr;
  const auto& slots = areaDecors[static_cast<size_t>(area)].decorItems;
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  return &slots[static_cast<size_t>(slot)];
}

const ItemInfo* DecorCatalog::Variant(int area, int slot, int v) const {
  const DecorItemData* s = Slot(area, slot);
  // v counts from 1: in a slot with 3 variants, 1 reads entry 0 and 3 reads entry 2, while 0 and 4
  // give nullptr.
  if (!s || v < 1 || static_cast<size_t>(v) > s->decorItemInfo.size()) return nullptr;
  return &s->decorItemInfo[static_cast<size_t>(v - 1)];
}

}  // namespace game
