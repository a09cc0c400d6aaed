/*
 * Lays a part out once, in Awake, from its authored size and thickness: first its own box and
 * picture, then the children found by name. Missing children or components are skipped, so one
 * class serves plain walls as well as chambers.
 */
#include "modes/pinpull/LevelPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game::pinpull {

namespace {
// Sizes an object's box and picture.
void Fit(engine::GameObject& go, engine::Vec2 size) {
  if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
    box->size = size;
    // Called after each change of size so that the collider takes up the new value.
    box->Refresh();
  }
  if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) sprite->size = size;
}
}  // namespace

std::optional<engine::FieldProblem> LevelPart::Problem() const {
  if (size.x <= 0 || size.y <= 0)
    return engine::FieldProblem{"size", "a part needs a width and a height above 0"};
  if (thickness <= 0) return engine::FieldProblem{"thickness", "a side needs a thickness above 0"};
  return std::nullopt;
}

void LevelPart::Awake() {
  Fit(gameObject(), size);
  engine::Vec2 half = size * 0.5f;
  float t = thickness;
  struct Side {
    const char* name;
    engine::Vec2 at, size;
  };
  // Sides are moved inward by half their thickness so that their outer faces meet the part's
  // edges. For size (4, 2) and thickness 0.2, "Left" sits at (-1.9, 0) sized (0.2, 2) and "Top" at
  // (0, 0.9) sized (4, 0.2).
  const Side sides[] = {{"Left", {-half.x + t / 2, 0}, {t, size.y}},
                        {"Right", {half.x - t / 2, 0}, {t, size.y}},
                        {"Bottom", {0, -half.y + t / 2}, {size.x, t}},
                        {"Top", {0, half.y - t / 2}, {size.x, t}}};
  for (const Side& s : sides) {
    engine::Transform* side = transform().Find(s.name);
    if (!side) continue;
    side->SetLocalPosition(s.at);
    Fit(side->gameObject(), s.size);
  }
  // A floor's grass strip lies along its top.
  if (engine::Transform* grass = transform().Find("Grass")) {
    grass->SetLocalPosition({0, half.y - kGrassInset});
    if (auto* sprite = grass->gameObject().GetComponent<engine::SpriteRenderer>())
      sprite->size = {size.x, kGrassHeight};
  }
}

}  // namespace game::pinpull
