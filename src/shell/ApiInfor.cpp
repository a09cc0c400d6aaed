/*
 * Converts the settings record to and from JSON through its reflected fields.
 */
#include "shell/ApiInfor.h"

#include "engine/core/JsonReader.h"

namespace game {

engine::Json ApiInfor::ToJson() const { return engine::TypeInfoOf<ApiInfor>().WriteObject(this); }

std::optional<ApiInfor> ApiInfor::FromJson(const engine::Json& value, const ApiInfor& base,
                                           std::string* error) {
  auto fail = [&](std::string why) -> std::optional<ApiInfor> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  engine::Json j = value;
  // JSON text is unwrapped once, so text and object share the path below; text that itself holds a
  // JSON string fails the object check.
  if (value.is_string()) {
    auto parsed = engine::ParseJson(value.get<std::string>(), "api_infor");
    if (!parsed) return fail("the text is not JSON (" + parsed.error().message + ")");
    j = std::move(parsed.value());
  }
  if (!j.is_object()) return fail(std::string("expected an object, found ") + j.type_name());
  // Fields are read into a copy, so a failure halfway leaves `base` untouched. With a base
  // interval of 60, {"IsMuteAds": true} gives a muted record still at 60.
  ApiInfor out = base;
  engine::ReadContext ctx;
  ctx.file = "api_infor";
  engine::LoadError err;
  const auto& info = engine::TypeInfoOf<ApiInfor>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const engine::FieldInfo* f = info.FindField(it.key());
    if (!f) continue;  // newer records may carry more fields
    auto scope = ctx.Enter(it.key());
    if (!f->read(&out, it.value(), ctx, &err)) return fail(err.Describe());
  }
  return out;
}

}  // namespace game
