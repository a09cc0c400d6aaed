#pragma once
// Authoring help for levels: fills a box with `count` particles of a liquid when the level is
// built, so a level file says "a chamber of 150 water" instead of listing particles. The box
// (`size`, centred on the object) is filled in rows from the bottom, `radius` apart from
// centre to edge; the first `electrified` water particles start electrified.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class LiquidFiller : public engine::Component {
 public:
  LiquidKind kind = LiquidKind::Water;
  int count = 0;
  engine::Vec2 size{1, 1};
  float radius = 0.08f;
  int electrified = 0;

  void Start() override;

  // The particle template of a kind ("Liquids/Water").
  static std::string TemplateOf(LiquidKind kind);
  // How many particles of `radius` the box holds.
  static int Capacity(engine::Vec2 size, float radius);
  // Centre of particle `i`, relative to the box's centre.
  engine::Vec2 Slot(int i) const;
  // What is wrong with the fields, naming the field.
  std::optional<engine::FieldProblem> Problem() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("kind", &LiquidFiller::kind);
    b.Field("count", &LiquidFiller::count);
    b.Field("size", &LiquidFiller::size);
    b.Field("radius", &LiquidFiller::radius);
    b.Field("electrified", &LiquidFiller::electrified);
    b.Check([](const LiquidFiller& f) { return f.Problem(); });
  }

 private:
  bool filled_ = false;
};

}  // namespace game::pinpull
