/*
 * Turns a JSON settings file into a PhysicsSettings value and edits the layer collision matrix
 * inside it. Load checks and converts one key at a time and returns a LoadError at the first bad
 * one, so a caller gets a full result or none of it. Layer pairs take a longer path: they are
 * resolved to numbers, collected in two lists, and written to the matrix only after all keys are
 * read.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Numbers.h"

namespace engine {

// Writes the bit in both rows, which keeps the matrix symmetric: clearing (1, 3) clears bit 3 of
// row 1 and bit 1 of row 3. Indices wrap to 0-31 through the mask.
void CollisionMatrix::SetCollides(int a, int b, bool collide) {
  auto set = [&](int row, int col) {
    LayerMask bit = 1u << (col & 31);
    auto& r = rows_[static_cast<size_t>(row & 31)];
    r = collide ? (r | bit) : (r & ~bit);
  };
  set(a, b);
  set(b, a);
}

namespace {

// A layer named by its name or its number; -2 for "*", -1 when unknown.
int ParseLayer(const std::string& s, const Layers& layers) {
  if (s == "*") return -2;
  // Names win over numbers, so a layer actually named "25" hides slot 25 here.
  if (int l = layers.NameToLayer(s); l >= 0) return l;
  int n = ParseInt<int>(s).value_or(-1);
  return n >= 0 && n < Layers::kCount ? n : -1;
}

}  // namespace

Result<PhysicsSettings> PhysicsSettings::Load(const std::filesystem::path& file,
                                              const Layers& layers) {
  using nlohmann::json;
  std::string shown = file.filename().string();
  auto read = ReadJsonFile(file, shown, kMaxDataFileBytes);
  if (!read) return read.error();
  json& j = read.value();
  if (!j.is_object()) return LoadError{LoadErrorKind::WrongType, shown, "/", "expected an object"};

  // Keys absent from the file keep the defaults of the struct.
  PhysicsSettings s;
  // Pairs wait here because the json object iterates its keys in sorted order, "collide" before
  // "ignore"; applied at once, the ignores would overwrite the exceptions.
  std::vector<std::pair<int, int>> ignored, collide;
  for (auto& [key, v] : j.items()) {
    std::string at = "/" + key;
    auto wrong = [&](const char* what) {
      return LoadError{LoadErrorKind::WrongType, shown, at, std::string("expected ") + what};
    };
    if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return wrong("[x, y]");
      s.gravity = {v[0].get<float>(), v[1].get<float>()};
    } else if (key == "velocityIterations" || key == "positionIterations") {
      // A value written as 8.0 is refused too, since the parser stores it as a float.
      if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 100)
        return wrong("an integer from 1 to 100");
      (key == "velocityIterations" ? s.velocityIterations : s.positionIterations) = v.get<int>();
    } else if (key == "allowSleep" || key == "queriesHitTriggers" ||
               key == "queriesStartInColliders") {
      if (!v.is_boolean()) return wrong("a bool");
      bool b = v.get<bool>();
      if (key == "allowSleep")
        s.allowSleep = b;
      else if (key == "queriesHitTriggers")
        s.queriesHitTriggers = b;
      else
        s.queriesStartInColliders = b;
    } else if (key == "ignore" || key == "collide") {
      if (!v.is_array()) return wrong("a list of [layer, layer] pairs");
      for (size_t i = 0; i < v.size(); ++i) {
        std::string pairAt = at + "/" + std::to_string(i);
        const json& p = v[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
          return LoadError{LoadErrorKind::WrongType, shown, pairAt, "expected [layer, layer]"};
        int l[2];
        for (int k = 0; k < 2; ++k) {
          l[k] = ParseLayer(p[static_cast<size_t>(k)].get<std::string>(), layers);
          // Only -1 is an error; the wildcard -2 passes on and is expanded when the pairs are
          // applied.
          if (l[k] == -1)
            return LoadError{LoadErrorKind::Invalid, shown, pairAt + "/" + std::to_string(k),
                             "no layer \"" + p[static_cast<size_t>(k)].get<std::string>() + "\""};
        }
        (key == "ignore" ? ignored : collide).push_back({l[0], l[1]});
      }
    } else if (key == "notes") {
      // Free text for whoever edits the file.
    } else {
      return LoadError{LoadErrorKind::UnknownField, shown, at, "unknown physics setting"};
    }
  }
  // Ignores first, then the pairs that collide after all (a layer that touches only a few).
  auto apply = [&](const std::vector<std::pair<int, int>>& pairs, bool on) {
    // With "*" as y, every b matches, so one pair sets a whole row and, by symmetry, the matching
    // column.
    for (auto [x, y] : pairs)
      for (int a = 0; a < Layers::kCount; ++a)
        for (int b = 0; b < Layers::kCount; ++b)
          if ((x == -2 || x == a) && (y == -2 || y == b)) s.matrix.SetCollides(a, b, on);
  };
  apply(ignored, false);
  apply(collide, true);
  return s;
}

}  // namespace engine
