/*
 * Turns the text of a more-games list into entries and back, using the reflected field names as
 * the JSON keys. Parse is all or nothing: one bad entry among those it reads rejects the whole
 * list, so a caller never gets half of one.
 */
#include "promo/MoregameInfor.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace game::promo {

std::optional<MoregameInfors> MoregameInfors::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<MoregameInfors> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  auto parsed = engine::ParseJson(text, "moregameInfor");
  if (!parsed) return fail("not JSON: " + parsed.error().message);
  const engine::Json& root = parsed.value();
  if (!root.is_object()) return fail("the root is not an object");
  auto list = root.find("Moregames");
  if (list == root.end() || !list->is_array()) return fail("\"Moregames\" is not a list");

  MoregameInfors out;
  const auto& info = engine::TypeInfoOf<MoregameInfor>();
  engine::ReadContext ctx;
  ctx.file = "moregameInfor";
  auto moregames = ctx.Enter("Moregames");
  for (size_t i = 0; i < list->size(); ++i) {
    // Checked before the entry is read, so entries past the limit cannot make the list fail. With
    // 25 entries, indexes 0 to 19 are read and the loop stops at 20.
    if (out.Moregames.size() == kMaxEntries) {
      engine::Debug::LogError("More games list has " + std::to_string(list->size()) +
                              " entries; only the first " + std::to_string(kMaxEntries) +
                              " are used");
      break;
    }
    const engine::Json& j = (*list)[i];
    if (!j.is_object()) return fail("entry " + std::to_string(i) + " is not an object");
    auto entryScope = ctx.Enter(std::to_string(i));
    MoregameInfor entry;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const engine::FieldInfo* f = info.FindField(it.key());
      if (!f) continue;
      auto scope = ctx.Enter(it.key());
      engine::LoadError err;
      // Fields missing from the JSON keep the defaults of MoregameInfor; the scopes entered above
      // tell the error which entry and key it concerns.
      if (!f->read(&entry, it.value(), ctx, &err)) return fail(err.Describe());
    }
    out.Moregames.push_back(std::move(entry));
  }
  return out;
}

std::string MoregameInfors::ToJson() const {
  return engine::TypeInfoOf<MoregameInfors>().WriteObject(this).dump();
}

}  // namespace game::promo
