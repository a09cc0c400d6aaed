#pragma once
// A small state machine of named clips for UI and effects: fades, pop-ins, pulses, the
// transition overlay. Each clip keys properties of this object or of a child (by path):
// local position, rotation, scale, alpha, colour, active. Triggers move between clips through
// the transition table; a clip that ends reports through onClipEnded and then moves to its
// `next` clip when it names one.
//
//   { "type": "Animator", "defaultClip": "Hidden",
//     "clips": [ { "name": "PopIn", "curves": [ { "property": "Scale",
//                    "keys": [ { "time": 0, "vector": [0, 0], "ease": "OutBack" },
//                              { "time": 0.3, "vector": [1, 1] } ] } ] } ],
//     "transitions": [ { "trigger": "Show", "to": "PopIn" } ] }

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class AnimatorProperty { Position, Rotation, Scale, Alpha, Color, Active };
const EnumNames<AnimatorProperty>& NamesOf(AnimatorProperty);

// One key: `vector` for position and scale, `value` for rotation, alpha and active (> 0.5),
// `color` for colour. `ease` shapes the way to the next key.
struct AnimatorKey {
  float time = 0;
  Vec2 vector{};
  float value = 0;
  Color color = Color::White();
  Ease ease = Ease::Linear;
  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &AnimatorKey::time);
    b.Field("vector", &AnimatorKey::vector);
    b.Field("value", &AnimatorKey::value);
    b.Field("color", &AnimatorKey::color);
    b.Field("ease", &AnimatorKey::ease);
  }
};

struct AnimatorCurve {
  std::string path;  // child of the animator's object ("Panel/Title"); empty: the object itself
  AnimatorProperty property = AnimatorProperty::Position;
  std::vector<AnimatorKey> keys;
  template <class B>
  static void Reflect(B& b) {
    b.Field("path", &AnimatorCurve::path);
    b.Field("property", &AnimatorCurve::property);
    b.Field("keys", &AnimatorCurve::keys);
  }
};

// A named moment of a clip, reported through Animator::onEvent each time play passes it (every
// loop of a looping clip); a tutorial hand presses and lifts its finger this way.
struct AnimatorEvent {
  float time = 0;
  std::string name;
  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &AnimatorEvent::time);
    b.Field("name", &AnimatorEvent::name);
  }
};

struct AnimatorClip {
  std::string name;
  float duration = -1;  // < 0: the last key's time
  bool loop = false;
  std::string next;  // clip that follows when this one ends (not for looping clips)
  std::vector<AnimatorCurve> curves;
  std::vector<AnimatorEvent> events;
  float Length() const;
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &AnimatorClip::name);
    b.Field("duration", &AnimatorClip::duration);
    b.Field("loop", &AnimatorClip::loop);
    b.Field("next", &AnimatorClip::next);
    b.Field("curves", &AnimatorClip::curves);
    b.Field("events", &AnimatorClip::events);
  }
};

struct AnimatorTransition {
  std::string trigger;
  std::string from;  // empty: from any clip
  std::string to;
  template <class B>
  static void Reflect(B& b) {
    b.Field("trigger", &AnimatorTransition::trigger);
    b.Field("from", &AnimatorTransition::from);
    b.Field("to", &AnimatorTransition::to);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorClip> clips;
  std::vector<AnimatorTransition> transitions;
  std::string defaultClip;  // played when the object is enabled
  float speed = 1;
  bool unscaledTime = false;  // menus animate while the game is paused

  template <class B>
  static void Reflect(B& b) {
    b.Field("clips", &Animator::clips);
    b.Field("transitions", &Animator::transitions);
    b.Field("defaultClip", &Animator::defaultClip);
    b.Field("speed", &Animator::speed);
    b.Field("unscaledTime", &Animator::unscaledTime);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Plays a clip from `normalizedTime` (0..1) and applies its first pose now; false when
  // there is no clip of that name.
  bool Play(std::string_view clip, float normalizedTime = 0);
  // Sets a trigger: a transition from the current clip (or from any) with that trigger is
  // taken at once; without one the trigger waits until a transition can take it. A trigger
  // named like a clip, with no transition for it, plays that clip.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  const std::string& currentClip() const { return current_; }
  bool IsPlaying(std::string_view clip) const { return playing_ && current_ == clip; }
  // Progress through the current clip, 0..1 (keeps counting past 1 for looping clips).
  float normalizedTime() const;
  const AnimatorClip* FindClip(std::string_view name) const;

  // The clip's name, each time a non-looping clip reaches its end.
  Signal<const std::string&> onClipEnded;
  // The name of each clip event play passes.
  Signal<const std::string&> onEvent;

  // Called by the animation service at the animator step.
  void Advance(float dt);
  // Applies the current clip at its current time.
  void Sample();

 private:
  bool TakeTransition(std::string_view trigger);
  // Reports the events of `clip` in (from, to], clip time, wrapping for a looping clip.
  void FireEvents(const AnimatorClip& clip, float from, float to);
  void ApplyCurve(const AnimatorCurve& curve, float time);

  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::vector<std::string> triggers_;
  bool registered_ = false;
};

}  // namespace engine
