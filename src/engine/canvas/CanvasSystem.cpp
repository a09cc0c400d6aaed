/*
 * Runs the UI frame: layout first, then drawing, plus pointer routing. Drawing and hit testing
 * descend the same transform trees and build the same Walk state on the way: resolved rectangle,
 * canvas-group state and mask clip. Both read rectangles that layout writes, so Draw and Down run
 * UpdateLayout before they walk, and Up does so before it tests for a click. One press at a time
 * lives in press_, from Down until Up or Cancel, and it remembers the controls chosen at press
 * time. PollInput feeds it from the input service, while ProcessPointer accepts a ready-made
 * frame.
 */
#include "engine/canvas/CanvasSystem.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/SafeArea.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Calls fn on each live component of type T on `go`, in order (GetComponents without the list).
template <class T, class Fn>
void EachComponent(GameObject& go, Fn&& fn) {
  for (auto& c : go.components())
    if (!c->IsDestroying())
      if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
}
}  // namespace

CanvasSystem::CanvasSystem(Renderer* renderer) : renderer_(renderer) {
  // The pass captures this, so the system has to outlive the renderer's use of it.
  if (renderer_) renderer_->AddOverlayPass([this](Renderer& r) { Draw(r); });
}

CanvasSystem::~CanvasSystem() = default;

Vec2 CanvasSystem::screenSize() const { return renderer_ ? renderer_->screenSize() : screenSize_; }

void CanvasSystem::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  // The renderer owns the screen, so cameras see the same safe area as the canvas.
  if (renderer_) return renderer_->SetSafeAreaInsets(left, bottom, right, top);
  // Negative insets become zero, so the safe area cannot reach past the screen edges.
  safeInsets_[0] = std::max(0.0f, left);
  safeInsets_[1] = std::max(0.0f, bottom);
  safeInsets_[2] = std::max(0.0f, right);
  safeInsets_[3] = std::max(0.0f, top);
}

Rect CanvasSystem::safeArea() const {
  if (renderer_) return renderer_->SafeArea();
  Vec2 s = screenSize();
  // A 1080x1920 screen with insets 0, 60, 0, 100 gives {0, 60, 1080, 1760}. Insets larger than the
  // screen give a zero size, not a negative one.
  float w = std::max(0.0f, s.x - safeInsets_[0] - safeInsets_[2]);
  float h = std::max(0.0f, s.y - safeInsets_[1] - safeInsets_[3]);
  return {safeInsets_[0], safeInsets_[1], w, h};
}

// Registering twice has no effect. The position in canvases_ is kept, because it decides the order
// of canvases with equal sortingOrder.
void CanvasSystem::Register(Canvas& c) {
  for (auto& r : canvases_)
    if (r.Get() == &c) return;
  canvases_.push_back(Ref<Canvas>(c));
}

// Also sweeps out references whose canvas is gone.
void CanvasSystem::Unregister(Canvas& c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &c; });
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
  std::vector<Canvas*> out;
  CollectCanvases(out);
  return out;
}

void CanvasSystem::CollectCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (auto& r : canvases_) {
    Canvas* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another one is drawn and hit as part of it.
    const Transform* parent = c->transform().parent();
    // The lookup starts at the parent, which keeps the canvas from finding itself.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    // Insertion into place: stable (canvases of equal order keep the order they were enabled
    // in) and, unlike std::stable_sort, without a temporary buffer.
    auto at = std::upper_bound(out.begin(), out.end(), c, [](Canvas* a, Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    // upper_bound lands after equal orders: canvases enabled with orders 0, 5, 0 come out as
    // first, third, second.
    out.insert(at, c);
  }
}

// ---------------------------------------------------------------- layout

void CanvasSystem::RegisterLayout(Component& c) {
  if (std::find(layouts_.begin(), layouts_.end(), &c) == layouts_.end()) layouts_.push_back(&c);
}

// layouts_ holds plain pointers, so a component must unregister before it is destroyed; layout
// groups do it in OnDisable.
void CanvasSystem::UnregisterLayout(Component& c) { std::erase(layouts_, &c); }

void CanvasSystem::UpdateLayout() {
  // The old walk visited every element of every canvas each frame to find the few that lay
  // out; the registered ones are ordered instead. Only an ancestor's layout can change a
  // descendant's, so depth order gives the walk's results.
  layoutSteps_.clear();
  for (Component* c : layouts_) {
    if (!c->enabled()) continue;
    GameObject& go = c->gameObject();
    if (!go.activeInHierarchy()) continue;
    // Climbing to the top leaves the outermost canvas in root, since each canvas found higher up
    // replaces the last. depth counts the element and its ancestors, so a child of a top-level
    // object gets 2.
    Canvas* root = nullptr;
    size_t depth = 0;
    for (Transform* t = &go.transform(); t; t = t->parent(), ++depth)
      if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    // Only the outermost canvas is asked whether it is enabled; a nested one has no say here.
    if (!root || !root->isActiveAndEnabled()) continue;
    const auto& comps = go.components();
    size_t k = 0;
    while (k < comps.size() && comps[k].get() != c) ++k;
    layoutSteps_.push_back({depth, dynamic_cast<SafeArea*>(c) != nullptr, go.worldIndex(), k, c});
  }
  // Deepest last: the loop above counts depth from the element up, so larger is deeper.
  std::sort(layoutSteps_.begin(), layoutSteps_.end(), [](const LayoutStep& a, const LayoutStep& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.object != b.object) return a.object < b.object;
    // On one object the safe area goes first, so a layout group beside it arranges children in the
    // box already adjusted.
    if (a.safeArea != b.safeArea) return a.safeArea;
    return a.component < b.component;
  });
  Rect safe = safeArea();
  Vec2 screen = screenSize();
  // Apply and Arrange must not call UpdateLayout, which would clear layoutSteps_ during this loop.
  // The casts rely on RegisterLayout being given nothing but SafeArea and LayoutGroup components.
  for (const LayoutStep& step : layoutSteps_) {
    if (step.safeArea)
      static_cast<SafeArea*>(step.c)->Apply(safe, screen);
    else
      static_cast<LayoutGroup*>(step.c)->Arrange();
  }
}

// ---------------------------------------------------------------- walking the tree

CanvasSystem::Walk CanvasSystem::Enter(const Walk& parent, Transform& t) {
  // Works on a copy, so one sibling's groups do not leak into the next. The clip passes through
  // unchanged; DrawTree and RaycastTree narrow it before calling this.
  Walk w = parent;
  w.node = RectTransform::ResolveChild(parent.node, t);
  EachComponent<CanvasGroup>(t.gameObject(), [&](CanvasGroup& g) { g.Apply(w.group); });
  return w;
}

namespace {
// Rectangles that do not meet give a zero size: spans 0-10 and 20-30 yield x0 = 20, x1 = 10 and
// width 0. DrawTree relies on this to drop fully clipped subtrees.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Touching edges count as overlap.
bool Overlaps(Rect a, Rect b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

Mask* ActiveMask(GameObject& go) {
  Mask* m = go.GetComponent<Mask>();
  return (m && m->enabled()) ? m : nullptr;
}
}  // namespace

// Submits an element before its children, and siblings in order. The order argument comes from the
// root canvas and is passed down unchanged, so a nested canvas's own sortingOrder is not used.
void CanvasSystem::DrawTree(Renderer& r, Transform& t, const Walk& w, int order) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.IsDestroying()) return;
  // Skips the whole subtree. RaycastTree has no alpha test, so a faded-out element can still catch
  // the pointer unless its group turns blocksRaycasts off.
  if (w.group.alpha <= 0.001f) return;
  if (w.clipped && (w.clip.width <= 0 || w.clip.height <= 0)) return;
  Mask* mask = ActiveMask(go);
  SortKey key = r.Key("UI", order, Space::Screen);
  // Graphics wholly outside the visible area (a mask's, or the screen) are not submitted; the
  // children are still visited, as they may stick out of their parent.
  Rect bounds = ScreenBounds(w.node);
  Rect visible = w.clipped ? w.clip : Rect{0, 0, r.screenSize().x, r.screenSize().y};
  bool onScreen = Overlaps(bounds, visible);
  // With showMaskGraphic off, the mask's own graphics are hidden but it still clips the children.
  if (onScreen && (!mask || mask->showMaskGraphic))
    EachComponent<Graphic>(go, [&](Graphic& g) {
      if (!g.enabled()) return;
      UIDrawContext ctx{r, w.node, w.group.alpha, key};
      g.Draw(ctx);
    });
  Walk inner = w;
  if (mask) {
    // The narrowed clip serves the visibility tests further down, while PushClip hands the mask's
    // bounds to the renderer. Both are upright rectangles, so a rotated mask clips to its bounding
    // box.
    inner.clip = w.clipped ? Intersect(w.clip, bounds) : bounds;
    inner.clipped = true;
    r.PushClip(bounds);
  }
  for (Transform* c : t.children()) DrawTree(r, *c, Enter(inner, *c), order);
  // Must pair with PushClip above; a return added between the two would leave the clip in force
  // for later elements.
  if (mask) r.PopClip();
}

void CanvasSystem::Draw(Renderer& r) {
  UpdateLayout();
  CollectCanvases(drawCanvases_);
  // Drawing and raycasting keep separate lists, so a Raycast made while drawing cannot overwrite
  // the one being iterated.
  for (Canvas* c : drawCanvases_) {
    Walk root;
    root.node = RectTransform::Resolve(c->transform());
    // Enter runs only for children, so the root's own canvas groups are applied here.
    EachComponent<CanvasGroup>(c->gameObject(), [&](CanvasGroup& g) { g.Apply(root.group); });
    DrawTree(r, c->transform(), root, c->sortingOrder);
  }
}

// Visits elements in the order DrawTree draws them and overwrites best on each hit, so the last
// one standing is the top-most. Turning blocksRaycasts off removes the element and its whole
// subtree.
void CanvasSystem::RaycastTree(Transform& t, const Walk& w, Vec2 screen, UIRaycastHit& best) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.IsDestroying() || !w.group.blocksRaycasts) return;
  bool insideClip = !w.clipped || w.clip.Contains(screen);
  if (!insideClip) return;
  // Hit tests run in the element's own space, so rotated and scaled elements need no special case.
  Vec2 local = w.node.toScreen.Inverse().Apply(screen);
  EachComponent<Graphic>(go, [&](Graphic& g) {
    if (g.enabled() && g.raycastTarget && g.HitTest(local, w.node.rect))
      best = {&g, &go};  // later in draw order is on top
  });
  Walk inner = w;
  if (ActiveMask(go)) {
    Rect bounds = ScreenBounds(w.node);
    inner.clip = w.clipped ? Intersect(w.clip, bounds) : bounds;
    inner.clipped = true;
  }
  for (Transform* c : t.children()) RaycastTree(*c, Enter(inner, *c), screen, best);
}

// Tries canvases from the highest sortingOrder down and stops at the first with a hit. It does not
// refresh layout, so callers that need current rectangles run UpdateLayout first.
UIRaycastHit CanvasSystem::Raycast(Vec2 screen) {
  CollectCanvases(rayCanvases_);
  for (auto it = rayCanvases_.rbegin(); it != rayCanvases_.rend(); ++it) {
    Canvas* c = *it;
    Walk root;
    root.node = RectTransform::Resolve(c->transform());
    EachComponent<CanvasGroup>(c->gameObject(), [&](CanvasGroup& g) { g.Apply(root.group); });
    UIRaycastHit best;
    RaycastTree(c->transform(), root, screen, best);
    if (best) return best;
  }
  return {};
}

// ---------------------------------------------------------------- pointer routing

PointerHandler* CanvasSystem::HandlerOf(Component* c) {
  // A control that has been destroyed arrives here as null from its Ref and gives null back, so
  // the callers simply skip the callback.
  return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Climbs from the hit object and takes the nearest enabled handler. A drag search passes over
// handlers that do not want drags: pressing a button inside a scrolling view can give the button
// the press and the view the drag.
Component* CanvasSystem::FindHandler(GameObject* go, bool forDrag) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (c->IsDestroying() || !c->enabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (!forDrag || h->WantsDrag())) return c.get();
    }
  }
  return nullptr;
}

void CanvasSystem::Down(Vec2 position) {
  UpdateLayout();
  UIRaycastHit hit = Raycast(position);
  press_ = Press{};
  // Set even when nothing was hit, so the pointer stays claimed until it lifts and moving onto a
  // control later does not press it.
  press_.active = true;
  press_.data.position = position;
  press_.data.pressPosition = position;
  press_.last = position;
  press_.handler = FindHandler(hit.gameObject, false);
  press_.dragTarget = FindHandler(hit.gameObject, true);
  if (auto* h = HandlerOf(press_.handler.Get())) h->OnPointerDown(press_.data);
}

void CanvasSystem::Move(Vec2 position) {
  if (!press_.active) return;
  Vec2 delta = position - press_.last;
  if (delta == Vec2{}) return;
  press_.data.position = position;
  press_.data.delta = delta;
  press_.last = position;
  // Distance is measured from the press point, not per step: with a threshold of 12, moves of 5
  // pixels each start the drag on the third, at 15. A drag also rules out the click.
  if (!press_.dragging && press_.dragTarget &&
      (position - press_.data.pressPosition).Length() >= dragThreshold) {
    press_.dragging = press_.dragTarget;
    press_.data.dragging = true;
    press_.data.eligibleForClick = false;
    // A drag of the view behind a button cancels the button's press.
    if (press_.handler && press_.handler != press_.dragging) {
      if (auto* h = HandlerOf(press_.handler.Get())) h->OnPointerUp(press_.data);
      press_.handler.Reset();
    }
    if (auto* d = HandlerOf(press_.dragging.Get())) d->OnBeginDrag(press_.data);
  }
  // The Move that begins a drag also delivers its first OnDrag, with just the latest step as
  // delta. The target is read again because OnBeginDrag may have destroyed it.
  if (press_.dragging)
    if (auto* d = HandlerOf(press_.dragging.Get())) d->OnDrag(press_.data);
}

// Applies the last movement first, so a release at a new position can still start a drag.
// Callbacks then run as OnEndDrag, OnPointerUp, OnPointerClick.
void CanvasSystem::Up(Vec2 position) {
  if (!press_.active) return;
  Move(position);
  press_.data.position = position;
  if (auto* d = HandlerOf(press_.dragging.Get())) d->OnEndDrag(press_.data);
  Component* handler = press_.handler.Get();
  if (auto* h = HandlerOf(handler)) {
    h->OnPointerUp(press_.data);
    if (press_.data.eligibleForClick) {
      // OnPointerUp may have moved or hidden elements, so layout and hit are redone. The click
      // needs the search from the release point to reach the pressed handler; releasing over a
      // child of the button still counts.
      UpdateLayout();
      UIRaycastHit hit = Raycast(position);
      // Re-read the handler: OnPointerUp may have destroyed it.
      if (press_.handler && FindHandler(hit.gameObject, false) == press_.handler.Get())
        HandlerOf(press_.handler.Get())->OnPointerClick(press_.data);
    }
  }
  press_ = Press{};
}

void CanvasSystem::ProcessPointer(const PointerFrame& f) {
  if (f.pressed)
    Down(f.position);
  else if (f.held)
    Move(f.position);
  // Not an else branch: a tap that goes down and up within one frame runs both Down and Up, and
  // can click.
  if (f.released) Up(f.position);
}

// Ends the press with the drag and release callbacks but no click, so controls do not stay
// pressed.
void CanvasSystem::Cancel() {
  if (!press_.active) return;
  if (auto* d = HandlerOf(press_.dragging.Get())) d->OnEndDrag(press_.data);
  if (auto* h = HandlerOf(press_.handler.Get())) h->OnPointerUp(press_.data);
  press_ = Press{};
}

void CanvasSystem::PollInput(World& world) {
  // Layout once a frame, so positions read by game code are current even in headless frames
  // that draw nothing.
  UpdateLayout();
  Input* input = world.Get<Input>();
  if (!input) return;
  if (!hookInstalled_) {
    input->SetPointerOverUIHook([this](Vec2 screen) { return IsPointerOverUI(screen); });
    hookInstalled_ = true;
  }
  // Only the first pointer down drives the interface; other fingers are ignored until it lifts.
  for (const PointerEvent& e : input->pointerEvents()) {
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        // After an Up, a later Down in the same batch can start a new press with its own id.
        if (!press_.active) {
          pointerId_ = e.pointerId;
          Down(e.position);
        }
        break;
      case PointerEvent::Kind::Move:
        if (press_.active && e.pointerId == pointerId_) Move(e.position);
        break;
      case PointerEvent::Kind::Up:
        if (press_.active && e.pointerId == pointerId_) Up(e.position);
        break;
      case PointerEvent::Kind::Cancel:
        if (press_.active && e.pointerId == pointerId_) Cancel();
        break;
    }
  }
}

// Lets go of the press so that it does not carry over from the unloading scene.
void CanvasSystem::OnSceneUnloading(World&) { Cancel(); }

}  // namespace engine
