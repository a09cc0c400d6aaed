#pragma once
// The skin and animation operations every screen uses to dress a hero or a car and to play
// its poses: the shop's preview and cards, the reward popups, the chests and the worn-skin
// changer. A view is a SkeletonAnimation, drawn in the world or (with a SkeletonGraphic on the
// same object) inside a canvas. Every operation ignores a missing view or one whose skeleton
// could not be loaded.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace game::skins {

class MixSkinManager {
 public:
  // The accessory worn over the skin while the hero holds the gas mask.
  static constexpr const char* kMaskSkin = "mask/mask";

  // Wears the named skin, plus the mask when indexWeapon is not -1, in one combined skin;
  // back to the setup pose and posed. A skin the skeleton lacks changes nothing (false).
  static bool SetSkinSkeleton(engine::SkeletonAnimation* view, const std::string& skin,
                              int indexWeapon);
  // One combined skin of every named skin, later ones over earlier ones; setup pose, posed.
  static bool SetSkinMixSkeleton(engine::SkeletonAnimation* view,
                                 const std::vector<std::string>& skins);
  // The canvas form of SetSkinSkeleton, without the accessory.
  static bool SetSkinSkeletonUI(engine::SkeletonAnimation* view, const std::string& skin);
  // The speed of what plays on track 0.
  static void SetTimeScaleCurrentAnim(engine::SkeletonAnimation* view, float timeScale);
  // Another skeleton (a resource path such as "skeletons/Car") and skin, started over.
  static bool SetSkeletonDataAsset(engine::SkeletonAnimation* view, const std::string& data,
                                   const std::string& skin);
  // Plays `name` on track 0 when the skeleton has it (otherwise nothing happens) and calls
  // onComplete at every completion: each loop of a looping animation, once otherwise.
  static bool SetAnimation(engine::SkeletonAnimation* view, const std::string& name, bool loop,
                           float timeScale = 1, std::function<void()> onComplete = {});
};

}  // namespace game::skins
