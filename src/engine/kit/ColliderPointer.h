#pragma once
// Presses on level objects: the primary pointer going down on a collider, dragging while it is
// held, and coming up again. A component that wants them derives from ColliderPointerHandler
// as well as from Component; the press goes to the handlers of the first object, from the
// collider's own object up through its ancestors, that has any.
//
// A press over the user interface never reaches the level (the in-game menu's buttons sit over
// the play field). Once an object took a press it gets every drag frame and the release, even
// when the pointer has left its collider; `overPressed` tells a release on the object from one
// elsewhere, so a handler can treat only the former as a tap.
//
// The service runs in the input step of the frame (FrameLoop.h, step 1), after Input and the
// canvas have read the frame's pointer: install it after both (Of() does so on first use).

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;

struct ColliderPointerEvent {
  Vec2 screen;                     // pointer position, screen pixels, y up
  Vec2 world;                      // the same point in the world, through the main camera
  Vec2 pressWorld;                 // where the press began, in the world
  Collider2D* collider = nullptr;  // the collider pressed; valid during the call only
  bool overPressed = false;        // release only: the pointer is still over that collider
};

class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  // The pointer went down on this object's collider (or a child's).
  virtual void OnColliderPointerDown(const ColliderPointerEvent&) {}
  // Every frame the pointer stays down after the press frame, wherever it is.
  virtual void OnColliderPointerDrag(const ColliderPointerEvent&) {}
  // The pointer came up (or the touch was cancelled) after pressing this object.
  virtual void OnColliderPointerUp(const ColliderPointerEvent&) {}
};

class ColliderPointer : public Subsystem {
 public:
  // The world's service, installed on first use.
  static ColliderPointer& Of(World& world);

  // The layers a press can hit; every layer rays test by default.
  LayerMask layerMask = kDefaultRaycastLayers;

  void PollInput(World& world) override;
  void OnSceneUnloading(World& world) override { pressed_.Reset(); }

  // The object whose handlers a press at this world point would reach, or nullptr. Tools use
  // it to check that a recorded tap lands on what it means to.
  GameObject* HandlerObjectAt(World& world, Vec2 worldPoint) const;
  // The object holding the current press, or nullptr.
  GameObject* pressed() const { return pressed_.Get(); }

 private:
  static std::vector<ColliderPointerHandler*> HandlersOf(const GameObject& go);
  static GameObject* HandlerObjectOf(Collider2D& collider);

  Ref<GameObject> pressed_;
  Ref<Collider2D> pressedCollider_;
  Vec2 pressWorld_;
};

}  // namespace engine
