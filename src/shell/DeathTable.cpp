/*
 * Turns a JSON death table into checked DeathStep records and keeps the outcome for each path.
 * DeathTables::Find reads the file on the first request and passes it to DeathTable::Parse, which
 * sends each cause through ReadStep, where StepKeys maps a key to the member it fills. The first
 * problem stops the parse and comes back as a LoadError, so a caller gets a complete table or none
 * at all.
 */
#include "shell/DeathTable.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

using engine::Json;
using engine::LoadError;
using engine::LoadErrorKind;

LoadError Error(LoadErrorKind kind, const std::string& file, std::string path,
                std::string message) {
  return LoadError{kind, file, std::move(path), std::move(message)};
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The keys of an entry by the kind of value they take.
using StepVariant = std::variant<std::string DeathStep::*, bool DeathStep::*, float DeathStep::*>;
// Maps a JSON key to a pointer to the DeathStep member it fills; the pointer's type also decides
// which JSON type ReadStep accepts. To be parsed, a new text, bool or float step needs only its
// member and a row here, while "effect" is handled apart because its value is an enum name.
const std::map<std::string, StepVariant, std::less<>>& StepKeys() {
  static const std::map<std::string, StepVariant, std::less<>> keys{
      {"sound", &DeathStep::sound},
      {"ownSound", &DeathStep::ownSound},
      {"effectScale", &DeathStep::effectScale},
      {"effectSeconds", &DeathStep::effectSeconds},
      {"show", &DeathStep::show},
      {"animation", &DeathStep::animation},
      {"loop", &DeathStep::loop},
      {"noMix", &DeathStep::noMix},
      {"hideWhenDone", &DeathStep::hideWhenDone},
      {"ownSoundWhenDone", &DeathStep::ownSoundWhenDone},
      {"loopWhenDone", &DeathStep::loopWhenDone},
  };
  return keys;
}

std::optional<LoadError> ReadEffect(const Json& value, const std::string& file,
                                    const std::string& at, DeathStep& step) {
  // A value that is not a string skips the search and ends in the same error as an unknown name.
  // The name of None is refused too, so a death without an effect leaves the key out.
  if (value.is_string())
    for (const auto& [name, kind] : engine::NamesOf(engine::PoolKind{}))
      if (value.get<std::string>() == name && kind != engine::PoolKind::None) {
        step.effect = kind;
        return std::nullopt;
      }
  return Error(LoadErrorKind::Invalid, file, at,
               value.dump() + " is no pooled effect (Boom, ElectricBlast, ElectricLoop, Dirt)");
}

// One entry; returns the error for `path` or fills `step`.
std::optional<LoadError> ReadStep(const Json& node, const std::string& file,
                                  const std::string& path, const std::vector<std::string>& overlays,
                                  DeathStep& step) {
  if (!node.is_object())
    return Error(LoadErrorKind::WrongType, file, path, "a death is an object of its steps");
  for (const auto& [key, value] : node.items()) {
    std::string at = path + "/" + key;
    if (key == "effect") {
      if (auto e = ReadEffect(value, file, at, step)) return e;
      continue;
    }
    auto it = StepKeys().find(key);
    if (it == StepKeys().end())
      return Error(LoadErrorKind::UnknownField, file, at, "a death has no step \"" + key + "\"");
    if (auto* text = std::get_if<std::string DeathStep::*>(&it->second)) {
      if (!value.is_string()) return Error(LoadErrorKind::WrongType, file, at, "expected a text");
      step.*(*text) = value.get<std::string>();
    } else if (auto* flag = std::get_if<bool DeathStep::*>(&it->second)) {
      if (!value.is_boolean())
        return Error(LoadErrorKind::WrongType, file, at, "expected true or false");
      step.*(*flag) = value.get<bool>();
    } else {
      // Zero is refused along with negatives: 0.8 passes, 0 does not. The type is tested first
      // because get<double> throws on a text.
      if (!value.is_number() || value.get<double>() <= 0)
        return Error(LoadErrorKind::WrongType, file, at, "expected a number above 0");
      step.*std::get<float DeathStep::*>(it->second) = value.get<float>();
    }
  }
  // Checks that concern the entry as a whole wait until all its keys are read, so the order of
  // keys in the file does not matter.
  if (step.animation.empty())
    return Error(LoadErrorKind::Invalid, file, path + "/animation",
                 "every death names its animation");
  if (!step.show.empty() && !Contains(overlays, step.show))
    return Error(LoadErrorKind::Invalid, file, path + "/show",
                 "\"" + step.show + "\" is no overlay of this actor (" + Join(overlays) + ")");
  if (step.hideWhenDone && step.show.empty())
    return Error(LoadErrorKind::Invalid, file, path + "/hideWhenDone",
                 "hides nothing: the death shows no overlay");
  return std::nullopt;
}

}  // namespace

engine::Result<DeathTable> DeathTable::Parse(const Json& root, const std::string& file,
                                             const std::vector<std::string>& causes,
                                             const std::vector<std::string>& overlays) {
  // The contains test must come before the [] lookup: root is const, so looking up a missing key
  // cannot add it and is not allowed.
  if (!root.is_object() || !root.contains("deaths") || !root["deaths"].is_object())
    return Error(LoadErrorKind::Invalid, file, "/deaths",
                 "a death table is {\"deaths\": {cause: {…}}}");
  for (const auto& [key, value] : root.items())
    if (key != "deaths" && key != "notes")
      return Error(LoadErrorKind::UnknownField, file, "/" + key,
                   "a death table holds only \"deaths\" and \"notes\"");
  DeathTable table;
  for (const auto& [cause, node] : root["deaths"].items()) {
    std::string path = "/deaths/" + cause;
    // Together with the loop over causes below, this makes the entries match the causes exactly:
    // an extra name fails here, a missing one there.
    if (!Contains(causes, cause))
      return Error(LoadErrorKind::UnknownField, file, path,
                   "no such cause of death (" + Join(causes) + ")");
    DeathStep step;
    if (auto e = ReadStep(node, file, path, overlays, step)) return *e;
    table.steps_.emplace(cause, std::move(step));
  }
  for (const auto& cause : causes)
    if (!table.Find(cause))
      return Error(LoadErrorKind::Invalid, file, "/deaths",
                   "the cause \"" + cause + "\" has no entry: add one");
  return table;
}

const DeathStep* DeathTable::Find(std::string_view cause) const {
  // The map's std::less<> compares a string_view with the keys directly, without building a
  // std::string.
  auto it = steps_.find(cause);
  return it == steps_.end() ? nullptr : &it->second;
}

const DeathTable* DeathTables::Find(engine::Resources& resources, const std::string& path,
                                    const std::vector<std::string>& causes,
                                    const std::vector<std::string>& overlays) {
  // The path alone is the key, so causes and overlays count only on the first request for a path;
  // a later call with other lists gets the result checked against the first ones.
  auto it = tables_.find(path);
  if (it == tables_.end()) {
    engine::Result<engine::Json> json = resources.ReadJson(path);
    engine::Result<DeathTable> table =
        json ? DeathTable::Parse(*json, path + ".json", causes, overlays)
             : engine::Result<DeathTable>(json.error());
    if (!table) engine::Debug::LogError("Death table: " + table.error().Describe());
    // A failed result is stored too, which is why a broken file is logged once and later calls
    // return nullptr without reading it again. Map nodes stay in place, so pointers already handed
    // out survive new entries.
    it = tables_.emplace(path, std::move(table)).first;
  }
  return it->second ? &it->second.value() : nullptr;
}

}  // namespace game
