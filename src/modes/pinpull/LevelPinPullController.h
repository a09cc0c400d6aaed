#pragma once
// The root component of every pull-the-pin level template: the level's counts, its hero, how
// it is won, and its optional tutorial hint, cut-scene object, collectibles and chest.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class CharacterPinPullBase;

class LevelPinPullController : public engine::Component {
 public:
  int totalCoin = 0;
  int totalStickBarrie = 0;
  int totalEnemy = 0;
  engine::Ref<CharacterPinPullBase> charBase;
  LevelPinPullType levelPinPullType = LevelPinPullType::Coin;
  engine::Ref<engine::GameObject> tutorial;
  engine::Ref<engine::GameObject> cutScene;
  std::vector<engine::Ref<engine::GameObject>> temp;  // optional collectible coins, keys, diamonds
  std::map<int, engine::Ref<engine::GameObject>> itemCollecteds;
  engine::Ref<engine::GameObject> chest;

  void Start() override;

  // Authoring: fills the counts and the hero from the objects below this one.
  void FindAll();

  template <class B>
  static void Reflect(B& b) {
    using C = LevelPinPullController;
    b.Field("totalCoin", &C::totalCoin);
    b.Field("totalStickBarrie", &C::totalStickBarrie);
    b.Field("totalEnemy", &C::totalEnemy);
    b.Field("charBase", &C::charBase);
    b.Field("levelPinPullType", &C::levelPinPullType);
    b.Field("tutorial", &C::tutorial);
    b.Field("cutScene", &C::cutScene);
    b.Field("temp", &C::temp);
    b.Field("chest", &C::chest);
  }
};

}  // namespace game::pinpull
