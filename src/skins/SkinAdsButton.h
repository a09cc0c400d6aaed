#pragma once
// The skin-for-an-advertisement button of the menus: it shows one skin of its own list that the
// player does not own yet and gives it after a rewarded advertisement. Each time it is shown
// it draws again, and it stays hidden before level 3, when the list is used up, or when the
// remote skinAdsRate says not this time.

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::skins {

class SkinAdsButton : public engine::Component {
 public:
  static constexpr int kFromLevel = 3;

  engine::Ref<engine::Button> button;  // GetSkinAds; default: the Button of this object
  engine::Ref<engine::Image> iconSkin;
  std::vector<std::string> sprites;  // one per entry of skinList, in the same order
  std::vector<int> skinList;         // the skins it may offer
  std::vector<int> skinListCopy;     // the whole list as authored, to find a skin's sprite
  int skinIndex = -1;                // the skin on offer

  void Awake() override;
  void OnEnable() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // Decides for a draw of 0..99 whether to show, and which skin (OnEnable draws it).
  void Evaluate(int draw);
  bool offered() const { return offered_; }
  void GetSkinAds();

  template <class B>
  static void Reflect(B& b) {
    b.Field("button", &SkinAdsButton::button);
    b.Field("iconSkin", &SkinAdsButton::iconSkin);
    b.Field("sprites", &SkinAdsButton::sprites);
    b.Field("skinList", &SkinAdsButton::skinList);
  }

 private:
  void Hide();
  bool offered_ = false;
};

}  // namespace game::skins
