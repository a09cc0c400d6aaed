/*
 * Turns raw pointer, key and focus events into state that holds still for one frame. PollInput
 * advances the clock, clears last frame's edges, gathers SDL and script events into queue_,
 * applies them and finally derives the primary pointer and swipe. That order matters, since each
 * step reads what the one before left. An event that would put a press and a release of one
 * pointer or key into the same frame stays in queue_. Window focus changes and the right and
 * middle mouse buttons skip the queue and act while SDL is being read.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/World.h"

namespace engine {

namespace {

// The three range tests rely on both enumerations listing these keys consecutively: SDLK_c is 2
// past SDLK_a, so it gives A + 2 = C. Unlisted keys become None, which QueueKey drops.
KeyCode FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    default:
      return KeyCode::None;
  }
}

bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// One zeroed byte per key code below Count; readers and Apply check the index against this size.
Input::Input()
    : keyDown_(size_t(KeyCode::Count)),
      keyHeld_(size_t(KeyCode::Count)),
      keyUp_(size_t(KeyCode::Count)) {}

Input::~Input() = default;

void Input::QueuePointerDown(int id, Vec2 p) { queue_.push_back({Raw::Kind::Down, id, p}); }
void Input::QueuePointerMove(int id, Vec2 p) { queue_.push_back({Raw::Kind::Move, id, p}); }
void Input::QueuePointerUp(int id, Vec2 p) { queue_.push_back({Raw::Kind::Up, id, p}); }
void Input::QueuePointerCancel(int id) { queue_.push_back({Raw::Kind::Cancel, id, {}}); }
void Input::QueueHover(Vec2 p) { queue_.push_back({Raw::Kind::Hover, 0, p}); }
void Input::QueueKey(KeyCode key, bool down) {
  if (key != KeyCode::None) queue_.push_back({Raw::Kind::Key, int(key), {}, down});
}
void Input::QueueFocus(bool focused) { queue_.push_back({Raw::Kind::Focus, 0, {}, focused}); }

void Input::SetScript(ScriptedInput script) {
  script_ = std::make_unique<ScriptedInput>(std::move(script));
  // Script times are measured from here: set at clock 2.0, an action at 0.5 plays once the clock
  // reaches 2.5. Setting a script again drops what the previous one had left.
  scriptStart_ = clock_;
}

void Input::SetScreenSize(int width, int height) {
  // A zero or negative size keeps the old one, so coordinate scaling never collapses to zero.
  if (width > 0 && height > 0) screen_ = {float(width), float(height)};
}

Vec2 Input::ScreenToWorldPoint(Vec2 screen) const {
  return screenToWorld_ ? screenToWorld_(screen) : screen;
}

bool Input::IsPointerOverUI() const {
  // A touch stays listed through the frame of its release, so this can still be asked when a tap
  // ends.
  if (touches_.empty() || !overUi_) return false;
  return overUi_(touches_.front().position);
}

// Button 0 comes from the touch list through UpdatePrimary; only slots 1 and 2 of the mouse arrays
// are read, and other numbers give false.
bool Input::GetMouseButtonDown(int button) const {
  if (button == 0) return primaryDown_;
  return button > 0 && button < 3 && mouseDown_[button];
}
bool Input::GetMouseButton(int button) const {
  // primaryId_ is already -1 in the release frame, so button 0 is not held while its up flag is
  // set.
  if (button == 0) return primaryId_ >= 0;
  return button > 0 && button < 3 && mouseHeld_[button];
}
bool Input::GetMouseButtonUp(int button) const {
  if (button == 0) return primaryUp_;
  return button > 0 && button < 3 && mouseUp_[button];
}

bool Input::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](uint8_t v) { return v != 0; });
}

// May return a touch that ended this frame, so callers that need a live one check the phase. The
// pointer dies with the next change to the size of touches_.
Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// ---------------------------------------------------------------- the frame

void Input::PollInput(World& world) {
  // The input clock: frame 0 reads at 0, then one virtual frame per poll headless (paused
  // frames included), real time in a window.
  if (firstPoll_) {
    firstPoll_ = false;
    // Ticks are taken at the first poll, so time spent before it does not count.
    realStartTicks_ = SDL_GetTicks64();
  } else if (world.options().headless) {
    clock_ += world.options().headlessFrameSeconds;
  } else {
    // Taken from the start each time rather than summed, so rounding does not build up.
    clock_ = double(SDL_GetTicks64() - realStartTicks_) / 1000.0;
  }
  // Must come before PumpSdl, which writes mouse button edges and focus cancels directly; clearing
  // later would erase them.
  BeginFrame();
  if (sdlEvents_) PumpSdl(world);
  if (script_) {
    for (const ScriptAction& a : script_->TakeDue(clock_ - scriptStart_)) {
      using K = ScriptAction::Kind;
      Vec2 p{a.x.Resolve(screen_.x), a.y.Resolve(screen_.y)};
      // On a 540 x 960 surface the offset (-200, 0) becomes (70, 480).
      if (a.fromCentre) p = p + screen_ / 2;
      // With a height of 960, a script y of 100 becomes 860.
      Vec2 screen{p.x, screen_.y - p.y};  // scripts count y from the top
      switch (a.kind) {
        case K::Down:
          QueuePointerDown(0, screen);
          break;
        case K::Move:
          QueuePointerMove(0, screen);
          break;
        case K::Up:
          QueuePointerUp(0, screen);
          break;
        case K::Key:
          QueueKey(a.key, a.flag);
          break;
        case K::Focus:
          QueueFocus(a.flag);
          break;
        case K::Quit:
          world.RequestQuit();
          break;
      }
    }
  }
  ApplyQueue(world);
  UpdatePrimary();
}

// Clears only what lasts one frame: held keys and buttons carry over, and a finished touch is
// removed here after being visible for one frame.
void Input::BeginFrame() {
  events_.clear();
  swipe_ = SwipeDirection::None;
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pressedThisFrame_.clear();
  releasedThisFrame_.clear();
  std::fill(keyDown_.begin(), keyDown_.end(), 0);
  std::fill(keyUp_.begin(), keyUp_.end(), 0);
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  primaryDown_ = primaryUp_ = false;
}

// Down, Up, Down for one pointer in a single batch spreads over three frames: the first Down
// applies and Up waits with the second Down behind it; next frame Up applies and Down waits again;
// the third frame takes the Down. Events of other pointers and keys are not held up.
void Input::ApplyQueue(World& world) {
  std::vector<Raw> later;
  // Two lists, because the number spaces overlap: pointer 1 and key code 1 (Escape) must not block
  // each other.
  std::vector<int> blockedPointers, blockedKeys;
  for (const Raw& r : queue_) {
    bool isKey = r.kind == Raw::Kind::Key;
    bool isPointer = !isKey && r.kind != Raw::Kind::Hover && r.kind != Raw::Kind::Focus;
    // Once one event of a pointer or key waits, the later ones wait behind it.
    if ((isPointer && Contains(blockedPointers, r.id)) || (isKey && Contains(blockedKeys, r.id))) {
      later.push_back(r);
      continue;
    }
    if (!Apply(world, r)) {
      later.push_back(r);
      (isKey ? blockedKeys : blockedPointers).push_back(r.id);
    }
  }
  queue_ = std::move(later);
}

bool Input::Apply(World& world, const Raw& r) {
  switch (r.kind) {
    case Raw::Kind::Down: {
      // The ended touch is still in touches_ until the next BeginFrame, so a new press with its id
      // has to wait.
      if (Contains(releasedThisFrame_, r.id)) return false;
      if (Touch* t = FindTouch(r.id)) {
        // A press for a pointer that is already down: treat as a move.
        t->deltaPosition = t->deltaPosition + (r.pos - t->position);
        t->position = r.pos;
        return true;
      }
      Touch t;
      t.fingerId = r.id;
      t.position = t.startPosition = r.pos;
      t.startTime = clock_;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      pressedThisFrame_.push_back(r.id);
      events_.push_back({PointerEvent::Kind::Down, r.id, r.pos});
      return true;
    }
    case Raw::Kind::Move: {
      Touch* t = FindTouch(r.id);
      // Returning true consumes the event: moves for a pointer that is not down, or was just
      // cancelled, are dropped rather than retried forever.
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      // Adds up over the frame: x going 10, 14, 20 gives a delta of 10.
      t->deltaPosition = t->deltaPosition + (r.pos - t->position);
      t->position = r.pos;
      // Began must survive a move in the same frame, or UpdatePrimary would miss the press.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      events_.push_back({PointerEvent::Kind::Move, r.id, r.pos});
      return true;
    }
    case Raw::Kind::Up:
    case Raw::Kind::Cancel: {
      Touch* t = FindTouch(r.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      if (Contains(pressedThisFrame_, r.id)) return false;  // released next frame
      if (r.kind == Raw::Kind::Up) {
        // A cancel carries no position, so the touch keeps its last one and the event below
        // reports that.
        t->deltaPosition = t->deltaPosition + (r.pos - t->position);
        t->position = r.pos;
      }
      t->phase = r.kind == Raw::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      releasedThisFrame_.push_back(r.id);
      events_.push_back(
          {r.kind == Raw::Kind::Up ? PointerEvent::Kind::Up : PointerEvent::Kind::Cancel, r.id,
           t->position});
      return true;
    }
    case Raw::Kind::Hover:
      hoverPosition_ = r.pos;
      return true;
    case Raw::Kind::Key: {
      size_t k = size_t(r.id);
      if (k >= keyHeld_.size()) return true;
      if (r.flag) {
        // Keys follow the same rule as pointers: a press after this frame's release waits, and so
        // does a release after this frame's press.
        if (keyUp_[k]) return false;
        // A second press of a held key sets no new down edge.
        if (!keyHeld_[k]) keyDown_[k] = 1;
        keyHeld_[k] = 1;
      } else {
        if (keyDown_[k]) return false;
        if (keyHeld_[k]) keyUp_[k] = 1;
        keyHeld_[k] = 0;
      }
      return true;
    }
    case Raw::Kind::Focus:
      SetFocus(world, r.flag);
      return true;
  }
  return true;
}

// If the first of two touches lifts, this frame reports its release; next frame the second touch
// is at the front and becomes primary as held, without a down edge, because its phase is no longer
// Began.
void Input::UpdatePrimary() {
  // The primary pointer is the first touch in the list (the oldest still down this frame).
  if (touches_.empty()) {
    primaryId_ = -1;
    // With no touch left, the position falls back to the last hover point.
    mousePosition_ = hoverPosition_;
    return;
  }
  const Touch& t = touches_.front();
  primaryDown_ = t.phase == TouchPhase::Began;
  primaryUp_ = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  primaryId_ = primaryUp_ ? -1 : t.fingerId;
  mousePosition_ = t.position;
  if (t.phase == TouchPhase::Ended) {
    Vec2 d = t.position - t.startPosition;
    // The small tolerance absorbs rounding in the summed headless clock. A scripted swipe of 200
    // pixels released after about 0.17 s passes the default limits of 50 pixels and 0.6 s.
    if (d.Length() >= swipeMinPixels && clock_ - t.startTime <= swipeMaxSeconds + 1e-9) {
      // An exact diagonal matches neither branch and gives no swipe. Since y points up, a negative
      // d.y is Down.
      if (std::fabs(d.x) > std::fabs(d.y))
        swipe_ = d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
      else if (std::fabs(d.y) > std::fabs(d.x))
        swipe_ = d.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
    }
  }
}

void Input::SetFocus(World& world, bool focused) {
  // Minimizing a window can report several focus-type events; only the first change is passed on,
  // so pause and resume are each announced once.
  if (focused == focused_) return;
  focused_ = focused;
  // Held pointers and keys are let go: their release may never arrive while unfocused.
  if (!focused) {
    for (Touch& t : touches_)
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
        t.phase = TouchPhase::Canceled;
        events_.push_back({PointerEvent::Kind::Cancel, t.fingerId, t.position});
      }
    for (size_t k = 0; k < keyHeld_.size(); ++k)
      if (keyHeld_[k]) keyHeld_[k] = 0, keyUp_[k] = 1;
  }
  // The world is paused or resumed before anyone is told, so components and listeners already find
  // the new state.
  world.SetPaused(!focused);
  world.BroadcastApplicationFocus(focused);
  world.BroadcastApplicationPause(!focused);
  for (auto& l : focusListeners_) l(focused);
}

// ---------------------------------------------------------------- SDL

void Input::PumpSdl(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleSdlEvent(world, e);
}

// SDL names a finger by device and finger id; game code gets the smallest free number from 1 up,
// as 0 is the mouse. With 1 and 2 down, lifting 1 lets the next finger take 1 again.
int Input::FingerPointerId(int64_t touchId, int64_t fingerId, bool create) {
  for (auto& f : fingers_)
    if (f.touchId == touchId && f.fingerId == fingerId) return f.pointerId;
  // Motion or release of a finger whose press was not seen gives -1, and the caller ignores it.
  if (!create) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const Finger& f) { return f.pointerId == id; }))
    ++id;
  fingers_.push_back({touchId, fingerId, id});
  return id;
}

void Input::HandleSdlEvent(World& world, const SDL_Event& e) {
  // Window coordinates (points, y down) to surface pixels (y up).
  auto toScreen = [&](Uint32 windowId, int x, int y) {
    // The scale stays 1 if the window is gone or has no size.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww > 0 && wh > 0) sx = screen_.x / float(ww), sy = screen_.y / float(wh);
    }
    // Half a unit is added to aim at the middle of the window pixel. A 270 x 480 window on a 540 x
    // 960 surface has scale 2, so its top-left pixel (0, 0) maps to (1, 959).
    return Vec2{(float(x) + 0.5f) * sx, screen_.y - (float(y) + 0.5f) * sy};
  };
  switch (e.type) {
    case SDL_QUIT:
      world.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetFocus(world, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetFocus(world, true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (resizeHook_) resizeHook_(e.window.data1, e.window.data2);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p = toScreen(e.button.windowID, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down)
          QueuePointerDown(0, p);
        else
          QueuePointerUp(0, p);
      } else {
        // SDL numbers middle before right; here right is 1 and middle 2. Further buttons give -1
        // and are ignored.
        int b = e.button.button == SDL_BUTTON_RIGHT    ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        if (b > 0) {
          // The edge is read from the old held state before that is overwritten, so swapping the
          // two assignments would lose it.
          if (down)
            mouseDown_[b] = !mouseHeld_[b], mouseHeld_[b] = true;
          else
            mouseUp_[b] = mouseHeld_[b], mouseHeld_[b] = false;
        }
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = toScreen(e.motion.windowID, e.motion.x, e.motion.y);
      // Hover is recorded during drags too, so mousePosition does not jump back to an old point
      // after the release.
      QueueHover(p);
      if (e.motion.state & SDL_BUTTON_LMASK) QueuePointerMove(0, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerPointerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // Finger positions are fractions of the window with y down: (0.25, 0.25) on 540 x 960 is
      // (135, 720).
      Vec2 p{e.tfinger.x * screen_.x, screen_.y - e.tfinger.y * screen_.y};
      if (e.type == SDL_FINGERDOWN)
        QueuePointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        QueuePointerMove(id, p);
      else {
        QueuePointerUp(id, p);
        // The number is free again while its release is still queued; a new finger that reuses it
        // queues behind, and Apply delays its press by a frame.
        std::erase_if(fingers_, [&](const Finger& f) { return f.pointerId == id; });
      }
      break;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key gives one down event.
      if (!e.key.repeat) QueueKey(FromSdl(e.key.keysym.sym), true);
      break;
    case SDL_KEYUP:
      QueueKey(FromSdl(e.key.keysym.sym), false);
      break;
    default:
      break;
  }
}

}  // namespace engine
