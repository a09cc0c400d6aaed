#pragma once
// One dot of the progress board: a level of the current run that is done, being played, or
// still to come. Exactly one of its three images shows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelProgressChildUI : public engine::Component {
 public:
  enum class State { Done, Current, Next };

  engine::Ref<engine::GameObject> currentLevel;
  engine::Ref<engine::GameObject> doneLevel;
  engine::Ref<engine::GameObject> nextLevel;

  void OnDone() { Show(State::Done); }
  void OnCurrent() { Show(State::Current); }
  void OnNext() { Show(State::Next); }
  State state() const { return state_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("currentLevel", &LevelProgressChildUI::currentLevel);
    b.Field("doneLevel", &LevelProgressChildUI::doneLevel);
    b.Field("nextLevel", &LevelProgressChildUI::nextLevel);
  }

 private:
  void Show(State s);
  State state_ = State::Next;
};

}  // namespace game
