/*
 * Turns the settings record into JSON text and back through its reflected field list, so a field
 * registered in Reflect is both written and read with no code of its own here.
 */
#include "shell/GameDataSave.h"

#include "engine/core/JsonReader.h"

namespace game {

std::string GameDataSave::ToJson() const {
  return engine::TypeInfoOf<GameDataSave>().WriteObject(this).dump();
}

GameDataSave GameDataSave::FromJson(const std::string& text, std::string* error) {
  GameDataSave out;
  auto parsed = engine::ParseJson(text, "GameDataSave");
  engine::Json j = parsed ? std::move(parsed.value()) : engine::Json();
  if (!j.is_object()) {
    if (error) *error = "the GameDataSave record is not a JSON object; using defaults";
    return out;
  }
  const auto& info = engine::TypeInfoOf<GameDataSave>();
  engine::ReadContext ctx;
  ctx.file = "GameDataSave";
  // Field by field, so one bad value costs only itself; keys from newer versions are ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const engine::FieldInfo* f = info.FindField(it.key());
    if (!f) continue;
    engine::LoadError err;
    auto scope = ctx.Enter(it.key());
    // The read comes first in this condition, so it runs even when the caller wants no error text.
    // Only the first failure is kept, and text already in `error` keeps a field failure from being
    // reported.
    if (!f->read(&out, it.value(), ctx, &err) && error && error->empty())
      *error = "GameDataSave field " + err.jsonPath + ": " + err.message + "; using its default";
  }
  return out;
}

}  // namespace game
