/*
 * Connects the balloon mode to a world in three steps: component types are registered by name, a
 * level template is checked as raw data, and a placed level is turned into its room count.
 * InstallBalloonMode runs the registration, then files the check and the hand-over under
 * eModeGame::Brevik for LevelHandOvers to use. CheckLevelTemplate looks for the LevelManager in
 * the template's JSON, while FindLevelManager looks for it on live objects. Both search the root
 * and its direct children and no deeper, so a change to one search has to be made in the other.
 */
#include "modes/balloon/BalloonMode.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "modes/balloon/AutoLaser.h"
#include "modes/balloon/BallonBoom.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonHotfix.h"
#include "modes/balloon/BarDrag.h"
#include "modes/balloon/BatEnemy.h"
#include "modes/balloon/Boom.h"
#include "modes/balloon/BrevikGameMenu.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/Bullet.h"
#include "modes/balloon/DoorActiveHelicopter.h"
#include "modes/balloon/DoorCompleteGame.h"
#include "modes/balloon/DoorNextRoom.h"
#include "modes/balloon/DragBar.h"
#include "modes/balloon/EnemyFly.h"
#include "modes/balloon/EnemyShoot.h"
#include "modes/balloon/Exlosive.h"
#include "modes/balloon/Fan.h"
#include "modes/balloon/FanSwitch.h"
#include "modes/balloon/ForceRay.h"
#include "modes/balloon/GroundSlice.h"
#include "modes/balloon/Helicopter.h"
#include "modes/balloon/HomeManager.h"
#include "modes/balloon/ItemHandler.h"
#include "modes/balloon/LaserBrevik.h"
#include "modes/balloon/LaserDetect.h"
#include "modes/balloon/LevelBar.h"
#include "modes/balloon/LevelManager.h"
#include "modes/balloon/LevelProgressUI.h"
#include "modes/balloon/Nail.h"
#include "modes/balloon/RevivePopup.h"
#include "modes/balloon/Rocket.h"
#include "modes/balloon/Rolver.h"
#include "modes/balloon/RolverMove.h"
#include "modes/balloon/RolverRotate.h"
#include "modes/balloon/ShieldItem.h"
#include "modes/balloon/SimpleBalloon.h"
#include "modes/balloon/Switch.h"
#include "modes/balloon/TutorialObject.h"
#include "modes/balloon/Vanilator.h"
#include "shell/LevelHandOvers.h"

namespace game::balloon {

// The string is the name a template's "type" entry uses, and it need not match the class: Switch
// goes in as "SwitchBrevik". Renaming a C++ class is therefore free, but changing a string cuts
// off the templates that still carry the old one. CheckLevelTemplate also spells out
// "LevelManager", so that name has to stay the same in both places.
void RegisterBalloonComponents(engine::ComponentRegistry& r) {
  r.Register<BrevikManager>("BrevikManager");
  r.Register<LevelManager>("LevelManager");
  r.Register<DoorNextRoom>("DoorNextRoom");
  r.Register<DoorActiveHelicopter>("DoorActiveHelicopter");
  r.Register<DoorCompleteGame>("DoorCompleteGame");
  r.Register<Helicopter>("Helicopter");
  r.Register<BrevikGameMenu>("BrevikGameMenu");
  r.Register<LevelBar>("LevelBar");
  r.Register<LevelProgressUI>("LevelProgressUI");
  r.Register<RevivePopup>("RevivePopup");
  r.Register<HomeManager>("HomeManager");
  r.Register<Balloon>("Balloon");
  r.Register<BalloonHotfix>("BalloonHotfix");
  r.Register<SimpleBalloon>("SimpleBalloon");
  r.Register<ShieldItem>("ShieldItem");
  r.Register<Nail>("Nail");
  r.Register<ForceRay>("ForceRay");
  // The escape mode has a Switch of its own; template names are shared by every mode.
  r.Register<Switch>("SwitchBrevik");
  r.Register<Fan>("Fan");
  r.Register<Vanilator>("Vanilator");
  r.Register<ItemHandler>("ItemHandler");
  r.Register<TutorialObject>("TutorialObject");
  r.Register<Rolver>("Rolver");
  r.Register<RolverMove>("RolverMove");
  r.Register<RolverRotate>("RolverRotate");
  r.Register<BarDrag>("BarDrag");
  r.Register<GroundSlice>("GroundSlice");
  r.Register<FanSwitch>("FanSwitch");
  r.Register<DragBar>("DragBar");
  r.Register<LaserBrevik>("LaserBrevik");
  // Hazards and the fire arrow.
  r.Register<EnemyBase>("EnemyBase");
  r.Register<EnemyFly>("EnemyFly");
  r.Register<BatEnemy>("BatEnemy");
  r.Register<EnemyShoot>("EnemyShoot");
  r.Register<Bullet>("Bullet");
  r.Register<Boom>("Boom");
  r.Register<BallonBoom>("BallonBoom");
  r.Register<LaserDetect>("LaserDetect");
  r.Register<AutoLaser>("AutoLaser");
  r.Register<Rocket>("Rocket");
  r.Register<Exlosive>("Exlosive");
}

namespace {
// The LevelManager of a level root: on one of its children (or on the root itself).
LevelManager* FindLevelManager(engine::GameObject& level) {
  // The root comes first, so a manager there wins over one on a child. Among the children the
  // first match in order is taken, and grandchildren are not visited.
  if (auto* m = level.GetComponent<LevelManager>()) return m;
  for (engine::Transform* child : level.transform().children())
    if (auto* m = child->gameObject().GetComponent<LevelManager>()) return m;
  // Null is an ordinary result here: the hand-over counts it as a level of 0 rooms.
  return nullptr;
}
}  // namespace

std::optional<std::string> CheckLevelTemplate(const engine::Template& level) {
  auto holds = [](const engine::Json& node) {
    auto components = node.find("components");
    // A node with no component list, or with one that is not an array, simply holds no manager.
    // The end test must come first, because the iterator may not be dereferenced when nothing was
    // found.
    if (components == node.end() || !components->is_array()) return false;
    for (const auto& c : *components)
      if (c.value("type", "") == "LevelManager") return true;
    return false;
  };
  // An empty optional means the level may be placed; text means it may not, and says why.
  if (holds(level.root.keys)) return std::nullopt;
  for (const engine::TemplateNode& child : level.root.children)
    if (holds(child.keys)) return std::nullopt;
  // The message opens with the template's file, then the place inside it, so an author can go
  // straight to the node that needs the component.
  return level.file +
         ": /children: a balloon level needs a LevelManager on one of the root's children";
}

void InstallBalloonMode(engine::World& world) {
  RegisterBalloonComponents(world.registry());
  auto& handOvers = LevelHandOvers::Of(world);
  handOvers.SetCheck(eModeGame::Brevik, CheckLevelTemplate);
  // The lambda captures nothing, so it can be kept and called long after this function has
  // returned.
  handOvers.Set(eModeGame::Brevik, [](engine::GameObject& level) -> std::any {
    LevelManager* manager = FindLevelManager(level);
    int rooms = manager ? manager->roomCount() : 0;
    engine::Debug::Log(std::to_string(rooms));
    // The payload must hold exactly an int, because BrevikGameMenu reads it with any_cast<int>.
    // With another type, such as size_t, the cast would give null and the menu would keep its old
    // count without any error.
    return rooms;
  });
}

}  // namespace game::balloon
