#pragma once
// The small enumerations of the balloon mode's level items, with the names templates use.

#include "engine/core/Reflection.h"
#include "shell/Direct.h"

namespace game::balloon {

// Which way a switch button drives its target.
enum class eTypeSwitch { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
inline const engine::EnumNames<eTypeSwitch>& NamesOf(eTypeSwitch) {
  static const engine::EnumNames<eTypeSwitch> n{{"None", eTypeSwitch::None},
                                                {"Left", eTypeSwitch::Left},
                                                {"Right", eTypeSwitch::Right},
                                                {"Up", eTypeSwitch::Up},
                                                {"Down", eTypeSwitch::Down}};
  return n;
}

// When a touch item buzzes the phone.
enum class eTypeMouseVibration { None = 0, Down = 1, Enter = 2, Drag = 3, Up = 4, Click = 5 };
inline const engine::EnumNames<eTypeMouseVibration>& NamesOf(eTypeMouseVibration) {
  static const engine::EnumNames<eTypeMouseVibration> n{
      {"None", eTypeMouseVibration::None},   {"Down", eTypeMouseVibration::Down},
      {"Enter", eTypeMouseVibration::Enter}, {"Drag", eTypeMouseVibration::Drag},
      {"Up", eTypeMouseVibration::Up},       {"Click", eTypeMouseVibration::Click}};
  return n;
}

// The gesture a tutorial hand shows; the name is also its animator clip.
enum class eTypeTutorial {
  Hand_Click = 0,
  Hand_U_D = 1,
  Hand_D_U = 2,
  Hand_L_R = 3,
  Hand_R_L = 4,
  Hand_Rotate = 5
};
inline const engine::EnumNames<eTypeTutorial>& NamesOf(eTypeTutorial) {
  static const engine::EnumNames<eTypeTutorial> n{
      {"Hand_Click", eTypeTutorial::Hand_Click}, {"Hand_U_D", eTypeTutorial::Hand_U_D},
      {"Hand_D_U", eTypeTutorial::Hand_D_U},     {"Hand_L_R", eTypeTutorial::Hand_L_R},
      {"Hand_R_L", eTypeTutorial::Hand_R_L},     {"Hand_Rotate", eTypeTutorial::Hand_Rotate}};
  return n;
}
inline const char* NameOf(eTypeTutorial t) {
  for (const auto& [name, value] : NamesOf(t))
    if (value == t) return name;
  return "";
}

using game::Direct;  // the way it faces, as authored

// Which way a shooter aims.
enum class EnemyShootType { Left = 0, Right = 1, Up = 2, Down = 3 };
inline const engine::EnumNames<EnemyShootType>& NamesOf(EnemyShootType) {
  static const engine::EnumNames<EnemyShootType> n{{"Left", EnemyShootType::Left},
                                                   {"Right", EnemyShootType::Right},
                                                   {"Up", EnemyShootType::Up},
                                                   {"Down", EnemyShootType::Down}};
  return n;
}

// Which of its own axes a fire arrow flies along.
enum class DirectionFire { Top = 0, Down = 1, Left = 2, Right = 3 };
inline const engine::EnumNames<DirectionFire>& NamesOf(DirectionFire) {
  static const engine::EnumNames<DirectionFire> n{{"Top", DirectionFire::Top},
                                                  {"Down", DirectionFire::Down},
                                                  {"Left", DirectionFire::Left},
                                                  {"Right", DirectionFire::Right}};
  return n;
}

}  // namespace game::balloon
