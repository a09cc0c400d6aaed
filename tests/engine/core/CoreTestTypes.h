/*
 * Gives core tests components that log their lifecycle calls, carry many kinds of field, or move
 * each frame. Each Reflect passes field names and member pointers to a builder, so a field missing
 * there stays unknown to that builder. RegisterTestComponents binds the component classes to names
 * in a registry.
 */
#pragma once
// Small components the core tests build scenes from.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace coretest {

// Writes every lifecycle call it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  std::string label = "r";
  // Not owned and absent from Reflect, so it has to be set in code, and the vector must outlive
  // the last call, OnDestroy included. Null turns recording off.
  std::vector<std::string>* journal = nullptr;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // With label "a", Awake appends "a:Awake"; recorders sharing one journal therefore show their
  // calls in relative order.
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Recorder::label);
  }
};

enum class Kind { Coin, Enemy, Treasure };
// The unnamed argument only selects this overload by enum type. A new Kind value needs its own
// entry in the table.
inline const engine::EnumNames<Kind>& NamesOf(Kind) {
  static const engine::EnumNames<Kind> names{
      {"Coin", Kind::Coin}, {"Enemy", Kind::Enemy}, {"Treasure", Kind::Treasure}};
  return names;
}

// A plain struct rather than a component, so it is not registered below; its own Reflect describes
// the elements of Everything::path.
struct Waypoint {
  engine::Vec2 at;
  float wait = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Field("at", &Waypoint::at);
    b.Field("wait", &Waypoint::wait);
  }
};

// A component with one field of every kind templates support.
class Everything : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string title;
  Kind kind = Kind::Coin;
  engine::Vec2 offset;
  engine::Color tint;
  std::vector<int> numbers;
  std::vector<Waypoint> path;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<engine::GameObject>> others;
  engine::TemplateRef spawn;

  template <class B>
  static void Reflect(B& b) {
    b.Field("flag", &Everything::flag);
    b.Field("count", &Everything::count);
    b.Field("speed", &Everything::speed);
    b.Field("title", &Everything::title);
    b.Field("kind", &Everything::kind);
    b.Field("offset", &Everything::offset);
    b.Field("tint", &Everything::tint);
    b.Field("numbers", &Everything::numbers);
    b.Field("path", &Everything::path);
    b.Field("target", &Everything::target);
    b.Field("anchor", &Everything::anchor);
    b.Field("recorder", &Everything::recorder);
    b.Field("others", &Everything::others);
    b.Field("spawn", &Everything::spawn);
  }
};

// Moves along x at a fixed speed every frame (determinism and benchmark scenes).
class Mover : public engine::Component {
 public:
  // Distance per second: 2 with a deltaTime of 0.5 shifts x by 1.
  float speed = 1;
  void Update() override;
  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Mover::speed);
  }
};

inline void RegisterTestComponents(engine::ComponentRegistry& r) {
  r.Register<Recorder>("Recorder");
  r.Register<Everything>("Everything");
  r.Register<Mover>("Mover");
}

}  // namespace coretest
