/*
 * Builds a hanging chain once, in Start: it measures from the hook to the tie point, splits that
 * distance into equal links, hinges each link to the body above it and finally hinges the load to
 * the lowest link. Links later finds the pieces by name prefix and child order, so the names given
 * in Start must keep that prefix.
 */
#include "modes/pinpull/Rope.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game::pinpull {

namespace {
constexpr const char* kLinkPrefix = "Link";
}

std::optional<engine::FieldProblem> Rope::Problem() const {
  // Written as a negated comparison so that NaN fails too. LinkCount divides by this value, so
  // Start checks it first.
  if (!(linkLength > 0.02f))
    return engine::FieldProblem{"linkLength", "a link is longer than 0.02"};
  if (!(length > 0)) return engine::FieldProblem{"length", "a rope is longer than 0"};
  return std::nullopt;
}

int Rope::LinkCount(engine::Vec2 hook, engine::Vec2 tie, float linkLength) {
  float length = (tie - hook).Length();
  // Rounds up, less a small tolerance so float noise adds no extra link. With links of 0.25, a
  // distance of 1 gives ceil(3.999) = 4 and 1.1 gives ceil(4.399) = 5. A zero distance still gives
  // one link.
  return std::max(1, static_cast<int>(std::ceil(length / linkLength - 1e-3f)));
}

std::vector<engine::GameObject*> Rope::Links() const {
  std::vector<engine::GameObject*> links;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::GameObject& child = transform().GetChild(i)->gameObject();
    // Searching from position 0 makes rfind a plain prefix test. A link that is being destroyed
    // can still be listed as a child, so it is left out.
    if (!child.IsDestroying() && child.name().rfind(kLinkPrefix, 0) == 0) links.push_back(&child);
  }
  return links;
}

void Rope::Start() {
  if (built_) return;
  // Set before the check, so a rope with bad fields reports its problem once and is not tried
  // again.
  built_ = true;
  if (auto problem = Problem()) {
    engine::Debug::LogError("Rope on " + gameObject().name() + ": \"" + problem->field +
                            "\": " + problem->message);
    return;
  }
  engine::Rigidbody2D* held = load.Get();
  const engine::Vec2 hook = transform().position();
  const engine::Vec2 tie =
      held ? held->transform().TransformPoint(loadAnchor) : hook - engine::Vec2{0, length};
  const int n = LinkCount(hook, tie, linkLength);
  // The links share the distance evenly, so the load hangs where it was placed.
  const engine::Vec2 step = (tie - hook) * (1.0f / static_cast<float>(n));
  const float length = step.Length();
  // The 90 degrees turn a link's own +y toward the hook. A step straight down has an angle of -90,
  // which gives 0, an unturned link.
  const float angle = std::atan2(step.y, step.x) * 180.0f / 3.14159265f + 90.0f;
  engine::Rigidbody2D* above = anchorBody.Get();
  for (int i = 0; i < n; ++i) {
    // Half a step in is the middle of the link: four links over 1 unit sit at 0.125, 0.375, 0.625
    // and 0.875.
    engine::Vec2 centre = hook + step * (static_cast<float>(i) + 0.5f);
    engine::GameObject* link = world().Instantiate(kLinkTemplate, centre, angle, &transform());
    if (!link) return;  // the loader has said why
    link->SetName(kLinkPrefix + std::to_string(i));
    // Each link's drawing and cut zone take the link's length along the rope.
    for (auto* sprite : link->GetComponentsInChildren<engine::SpriteRenderer>())
      sprite->size.y = length;
    for (auto* zone : link->GetComponentsInChildren<engine::BoxCollider2D>()) {
      zone->size.y = length;
      zone->Refresh();
    }
    auto& hinge = link->AddComponent<engine::HingeJoint2D>();
    // The upper end of the link, where it meets the one above.
    hinge.anchor = {0, length / 2};
    if (above)
      hinge.SetConnectedBody(above);
    else
      hinge.Refresh();  // hung from the level itself
    // After the last pass this is the lowest link, which the load's hinge needs below.
    above = link->GetComponent<engine::Rigidbody2D>();
  }
  if (!held) return;
  auto& knot = held->gameObject().AddComponent<engine::HingeJoint2D>();
  knot.anchor = loadAnchor;
  knot.SetConnectedBody(above);
}

}  // namespace game::pinpull
