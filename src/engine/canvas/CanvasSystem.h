#pragma once
// The canvas service: keeps the enabled canvases, runs their layout (safe areas, layout
// groups), draws them over the world through the renderer, and routes the pointer (mouse or
// the first touch) to the controls it lands on: press, release, click and drag. It also
// answers whether a screen point is over the user interface.

#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/PointerHandler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Canvas;
class Graphic;
class Renderer;
class World;

// The pointer for one frame, in screen pixels with y up.
struct PointerFrame {
  Vec2 position;
  bool pressed = false;   // went down this frame
  bool held = false;      // is down
  bool released = false;  // went up this frame
};

struct UIRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

class CanvasSystem : public Subsystem {
 public:
  // `renderer` may be null (layout and pointer tests without drawing).
  explicit CanvasSystem(Renderer* renderer = nullptr);
  ~CanvasSystem() override;

  // The screen in pixels: the renderer's surface, or the size set here when there is none.
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // Margins of the screen that the safe area leaves out (pixels: left, bottom, right, top).
  void SetSafeAreaInsets(float left, float bottom, float right, float top);
  Rect safeArea() const;

  void Register(Canvas& c);
  void Unregister(Canvas& c);
  // Enabled root canvases (nested ones belong to them), lowest sortingOrder first.
  std::vector<Canvas*> Canvases() const;
  // Safe areas and layout groups register while enabled (the layout pass runs only them).
  void RegisterLayout(Component& c);
  void UnregisterLayout(Component& c);

  // Runs the safe areas and layout groups inside enabled canvases, parents before their
  // descendants (safe areas first on one object), as a walk down every canvas would.
  void UpdateLayout();
  // The top-most raycast target under a screen point (respecting masks and canvas groups).
  UIRaycastHit Raycast(Vec2 screen);
  bool IsPointerOverUI(Vec2 screen) { return bool(Raycast(screen)); }
  // Routes one frame of the pointer (PollInput does this from the input service's events).
  void ProcessPointer(const PointerFrame& frame);
  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 12;

  // Draws every canvas (the renderer calls it after the world).
  void Draw(Renderer& r);

  void PollInput(World& world) override;
  void OnSceneUnloading(World& world) override;

 private:
  struct Press {
    bool active = false;
    Ref<Component> handler;     // gets down, up and click
    Ref<Component> dragTarget;  // would take a drag
    Ref<Component> dragging;    // is taking the drag
    PointerEventData data;
    Vec2 last;
  };
  struct Walk {
    UINode node;
    CanvasGroup::State group;
    Rect clip;
    bool clipped = false;
  };
  // Canvases() into a buffer the caller keeps (no allocation once it has grown).
  void CollectCanvases(std::vector<Canvas*>& out) const;
  void DrawTree(Renderer& r, Transform& t, const Walk& parent, int order);
  void RaycastTree(Transform& t, const Walk& parent, Vec2 screen, UIRaycastHit& best);
  static Walk Enter(const Walk& parent, Transform& t);
  static PointerHandler* HandlerOf(Component* c);
  static Component* FindHandler(GameObject* go, bool forDrag);
  void Down(Vec2 position);
  void Move(Vec2 position);
  void Up(Vec2 position);
  void Cancel();

  Renderer* renderer_;
  Vec2 screenSize_{1080, 1920};
  float safeInsets_[4] = {0, 0, 0, 0};
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Component*> layouts_;  // registered safe areas and layout groups
  struct LayoutStep {
    size_t depth;
    bool safeArea;
    size_t object, component;  // world order, to break ties the same way every frame
    Component* c;
  };
  std::vector<LayoutStep> layoutSteps_;
  std::vector<Canvas*> drawCanvases_, rayCanvases_;
  Press press_;
  int pointerId_ = -1;
  bool hookInstalled_ = false;
};

}  // namespace engine
