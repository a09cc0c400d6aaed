#pragma once
// This frame's pointer, touches and keys, read by game code the way a phone game reads its
// touch screen. The mouse is touch 0; real touch events are touches 1 and up; the first active
// touch is the primary pointer that GetMouseButton*(0) and mousePosition() report.
//
// Events come from the window (SDL, in windowed runs), from a script (ScriptedInput, in any
// run) or from code (tests); they are queued and take effect together at the start of the next
// frame (FrameLoop.h step 1). Inside one frame a pointer or key is either pressed or released,
// never both: a release queued in its press frame waits for the next frame, so a tap is always
// seen as a press and then a release.
//
// Screen points are pixels of the drawing surface with y up from the bottom-left corner, the
// same space as Camera::ScreenToWorldPoint. The renderer installs the screen-to-world hook and
// the canvas installs the pointer-over-UI hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class SwipeDirection { None, Left, Right, Up, Down };

struct Touch {
  int fingerId = 0;
  Vec2 position;         // screen pixels, y up
  Vec2 deltaPosition;    // movement since the last frame
  Vec2 startPosition;    // where it went down
  double startTime = 0;  // input clock (seconds) when it went down
  TouchPhase phase = TouchPhase::Began;
};

// One pointer event applied this frame, in order (the canvas uses these for clicks).
struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
  int pointerId = 0;
  Vec2 position;
};

class Input : public Subsystem {
 public:
  Input();
  ~Input() override;

  // ---- sources (take effect at the start of the next frame) ----
  void QueuePointerDown(int pointerId, Vec2 screen);
  void QueuePointerMove(int pointerId, Vec2 screen);
  void QueuePointerUp(int pointerId, Vec2 screen);
  void QueuePointerCancel(int pointerId);
  // The mouse moving with no button down (mousePosition follows it while no touch is active).
  void QueueHover(Vec2 screen);
  void QueueKey(KeyCode key, bool down);
  // Focus lost or regained (window, or script): pauses or resumes the world in this frame.
  void QueueFocus(bool focused);
  // Plays a script; its times count from now on the input clock (a script set before the first
  // frame counts from the start of the run).
  void SetScript(ScriptedInput script);
  const ScriptedInput* script() const { return script_.get(); }
  // Windowed runs: read SDL's event queue in PollInput (window close, focus, resize, mouse,
  // touches, keys).
  void EnableSdlEvents(bool enable) { sdlEvents_ = enable; }
  // Called when the window's drawable size changes (the renderer resizes its surface).
  void SetResizeHook(std::function<void(int width, int height)> hook) {
    resizeHook_ = std::move(hook);
  }
  // Services that must follow focus at once (audio) listen here; the world's components get
  // OnApplicationFocus/OnApplicationPause as well.
  void AddFocusListener(std::function<void(bool focused)> listener) {
    focusListeners_.push_back(std::move(listener));
  }

  // ---- this frame ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }
  // Button 0 is the primary pointer (left mouse button or first touch); 1 right, 2 middle.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  // The primary pointer's position, else the last hover position of the mouse.
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetKeyDown(KeyCode key) const { return Flag(keyDown_, key); }
  bool GetKey(KeyCode key) const { return Flag(keyHeld_, key); }
  bool GetKeyUp(KeyCode key) const { return Flag(keyUp_, key); }
  bool anyKeyDown() const;
  // The back key (Escape) went down this frame.
  bool backPressed() const { return GetKeyDown(KeyCode::Escape); }
  // A swipe that ended this frame: the primary pointer released after travelling at least
  // swipeMinPixels within swipeMaxSeconds; the longer axis gives the direction.
  SwipeDirection swipe() const { return swipe_; }
  float swipeMinPixels = 50;
  float swipeMaxSeconds = 0.6f;

  // ---- screen, world, UI ----
  void SetScreenSize(int width, int height);
  Vec2 screenSize() const { return screen_; }
  void SetScreenToWorldHook(std::function<Vec2(Vec2)> hook) { screenToWorld_ = std::move(hook); }
  // Through the main camera; the identity when no renderer is installed.
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 pointerWorldPosition() const { return ScreenToWorldPoint(mousePosition_); }
  void SetPointerOverUIHook(std::function<bool(Vec2)> hook) { overUi_ = std::move(hook); }
  // True when a touch is active (pressed, held or released this frame) and the first touch is
  // over a user-interface element; false with no touch.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vec2 screen) const { return overUi_ && overUi_(screen); }

  // Seconds on the input clock: virtual frames in headless runs (paused frames included, so
  // a script can resume after a focus loss), real time in windowed runs.
  double clock() const { return clock_; }

  void PollInput(World& world) override;

 private:
  struct Raw {
    enum class Kind { Down, Move, Up, Cancel, Hover, Key, Focus } kind;
    int id = 0;  // pointer id, or key code
    Vec2 pos;
    bool flag = false;  // key down / focused
  };
  static bool Flag(const std::vector<uint8_t>& v, KeyCode k) {
    size_t i = size_t(k);
    return i < v.size() && v[i];
  }
  void BeginFrame();
  void PumpSdl(World& world);
  void HandleSdlEvent(World& world, const SDL_Event& e);
  void ApplyQueue(World& world);
  bool Apply(World& world, const Raw& r);  // false: must wait for the next frame
  void SetFocus(World& world, bool focused);
  Touch* FindTouch(int id);
  int FingerPointerId(int64_t touchId, int64_t fingerId, bool create);
  void UpdatePrimary();

  std::vector<Raw> queue_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> events_;
  std::vector<int> pressedThisFrame_;   // pointer ids
  std::vector<int> releasedThisFrame_;  // pointer ids
  std::vector<uint8_t> keyDown_, keyHeld_, keyUp_;
  bool mouseDown_[3] = {}, mouseHeld_[3] = {}, mouseUp_[3] = {};  // buttons 1 and 2 only
  int primaryId_ = -1;
  bool primaryDown_ = false, primaryUp_ = false;
  Vec2 mousePosition_;
  Vec2 hoverPosition_;
  SwipeDirection swipe_ = SwipeDirection::None;
  Vec2 screen_{540, 960};
  std::function<Vec2(Vec2)> screenToWorld_;
  std::function<bool(Vec2)> overUi_;
  std::function<void(int, int)> resizeHook_;
  std::vector<std::function<void(bool)>> focusListeners_;
  std::unique_ptr<ScriptedInput> script_;
  double scriptStart_ = 0;  // input clock when the script was set
  bool sdlEvents_ = false;
  bool focused_ = true;
  bool firstPoll_ = true;
  double clock_ = 0;
  uint64_t realStartTicks_ = 0;
  struct Finger {
    int64_t touchId, fingerId;
    int pointerId;
  };
  std::vector<Finger> fingers_;
};

}  // namespace engine
