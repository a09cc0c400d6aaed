/*
 * Lays out a grid of positions inside a box and instantiates one particle per position under this
 * object. Problem checks the fields, using Capacity to keep count within the grid, and Start then
 * asks Slot for each place. Capacity and Slot must work out the row length the same way, or
 * accepted particles would land outside the box.
 */
#include "modes/pinpull/LiquidFiller.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "modes/pinpull/WaterController.h"

namespace game::pinpull {

std::string LiquidFiller::TemplateOf(LiquidKind kind) {
  for (const auto& [name, value] : NamesOf(LiquidKind{}))
    if (value == kind) return std::string("Liquids/") + name;
  // A kind missing from the name table gives an empty path.
  return {};
}

int LiquidFiller::Capacity(engine::Vec2 size, float radius) {
  if (radius <= 0 || size.x <= 0 || size.y <= 0) return 0;
  // The small tolerance keeps a quotient such as 2.99999 from losing a whole column to float
  // rounding. A 1 by 1 box with radius 0.08 gives 6.25, so 6 per row, 6 rows and 36 particles.
  int perRow = static_cast<int>(std::floor(size.x / (2 * radius) + 1e-4f));
  int rows = static_cast<int>(std::floor(size.y / (2 * radius) + 1e-4f));
  return perRow * rows;
}

engine::Vec2 LiquidFiller::Slot(int i) const {
  // At least 1, so a box narrower than one particle can't cause a division by zero below.
  int perRow = std::max(1, static_cast<int>(std::floor(size.x / (2 * radius) + 1e-4f)));
  float d = 2 * radius;
  // In that 1 by 1 box, particle 7 falls in column 1 of row 1, at (-0.26, -0.26) from the centre.
  return {-size.x / 2 + radius + (i % perRow) * d, -size.y / 2 + radius + (i / perRow) * d};
}

std::optional<engine::FieldProblem> LiquidFiller::Problem() const {
  if (count < 0) return engine::FieldProblem{"count", "a chamber holds 0 or more particles"};
  if (radius <= 0) return engine::FieldProblem{"radius", "particles need a radius above 0"};
  if (size.x <= 0 || size.y <= 0)
    return engine::FieldProblem{"size", "the box to fill needs a width and a height above 0"};
  // Radius and size are tested first, because Capacity returns 0 for bad ones and the message
  // would then blame count.
  if (int cap = Capacity(size, radius); count > cap)
    return engine::FieldProblem{"count", "the box holds at most " + std::to_string(cap) +
                                             " particles of this radius: enlarge \"size\" or "
                                             "lower \"count\""};
  if (electrified < 0 || electrified > count)
    return engine::FieldProblem{"electrified", "between 0 and \"count\""};
  if (electrified > 0 && kind != LiquidKind::Water)
    return engine::FieldProblem{"electrified", "only water carries electricity"};
  return std::nullopt;
}

void LiquidFiller::Start() {
  if (filled_) return;
  // Set before the check, so a filler with bad fields reports once and isn't tried again.
  filled_ = true;
  if (auto problem = Problem()) {
    // Templates are checked at load; this is a filler set up by code.
    engine::Debug::LogError("LiquidFiller on " + gameObject().name() + ": \"" + problem->field +
                            "\": " + problem->message);
    return;
  }
  std::string path = TemplateOf(kind);
  engine::Vec2 centre = transform().position();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* p = world().Instantiate(path, centre + Slot(i), 0, &transform());
    // Every particle uses the same path, so the loop gives up at the first failure; those already
    // placed stay.
    if (!p) return;  // the loader has said why
    if (i < electrified)
      if (auto* water = p->GetComponent<WaterController>()) water->Electrify();
  }
}

}  // namespace game::pinpull
