#pragma once
// A rope that a finger can cut: a chain of links from this object (the hook) down to the body
// it holds. Each link is its own object whose children (its strand and a wider cut zone) are
// tagged "Link"; the touch input destroys the link under a held finger, and whatever hangs
// below falls.
// The links are laid out when the level is built, so a level names a rope in one line: a
// hook position and the body it holds. A rope that holds nothing hangs `length` straight
// down.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class Rigidbody2D;
}

namespace game::pinpull {

class Rope : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> load;        // what hangs on the rope
  engine::Ref<engine::Rigidbody2D> anchorBody;  // the hook's body; none: fixed in the level
  engine::Vec2 loadAnchor{0, 0};                // where on the load the rope is tied, its space
  float linkLength = 0.25f;
  float length = 1;  // only for a rope that holds nothing

  static constexpr const char* kLinkTemplate = "PinPull/RopeLink";

  void Start() override;
  std::optional<engine::FieldProblem> Problem() const;

  // The links still hanging, hook first (cut ones are gone).
  std::vector<engine::GameObject*> Links() const;
  // How many links a rope from `hook` to `tie` is made of.
  static int LinkCount(engine::Vec2 hook, engine::Vec2 tie, float linkLength);

  template <class B>
  static void Reflect(B& b) {
    b.Field("load", &Rope::load);
    b.Field("anchorBody", &Rope::anchorBody);
    b.Field("loadAnchor", &Rope::loadAnchor);
    b.Field("linkLength", &Rope::linkLength);
    b.Field("length", &Rope::length);
    b.Check([](const Rope& r) { return r.Problem(); });
  }

 private:
  bool built_ = false;
};

}  // namespace game::pinpull
