#pragma once
// The notice: what the player got (coins, diamonds, both, a pack) or a city area that just
// opened, with one confirm button ("CLAIM", or "GO TO CITY" for an area, whose decline shows
// after 2 s). Opened with [title, kind, amount (not shown), icon sprite]; missing or mistyped
// parameters give an empty title with the coin look. It pops in and out over half a second and
// runs its completion (going to the city, for an area) once it is out.

#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/BaseUIMenu.h"

namespace game {

enum class eTypeNotice { Coin = 0, Diamond = 1, CoinAndDiamond = 2, Pack = 3, AreaUnlock = 4 };

class NoticePopup : public BaseUIMenu {
 public:
  static constexpr float kInOutSeconds = 0.5f;
  static constexpr float kDeclineAfterSeconds = 2.0f;

  engine::Ref<engine::GameObject> popup;  // the panel that scales in and out
  engine::Ref<engine::Text> titleTxt;
  engine::Ref<engine::Text> amountCoin;
  engine::Ref<engine::Text> amountDiamond;
  engine::Ref<engine::Text> claimTxt;
  engine::Ref<engine::Image> iconOther;
  engine::Ref<engine::GameObject> coinObj, diamondObj, otherObj, nothankObj;
  engine::Ref<engine::Button> nextButton, noThanksButton;

  eTypeNotice kind = eTypeNotice::Coin;

  void Start() override;
  void Init(const Params& params) override;
  void PressedNextBtn();
  void PressedNoThankBtn();
  bool hiding() const { return hiding_; }

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("popup", &NoticePopup::popup);
    b.Field("titleTxt", &NoticePopup::titleTxt);
    b.Field("amountCoin", &NoticePopup::amountCoin);
    b.Field("amountDiamond", &NoticePopup::amountDiamond);
    b.Field("claimTxt", &NoticePopup::claimTxt);
    b.Field("iconOther", &NoticePopup::iconOther);
    b.Field("coinObj", &NoticePopup::coinObj);
    b.Field("diamondObj", &NoticePopup::diamondObj);
    b.Field("otherObj", &NoticePopup::otherObj);
    b.Field("nothankObj", &NoticePopup::nothankObj);
    b.Field("nextButton", &NoticePopup::nextButton);
    b.Field("noThanksButton", &NoticePopup::noThanksButton);
  }

 private:
  void Hide();
  std::function<void()> completion_;
  bool hiding_ = false;
  std::string defaultIcon_;
};

}  // namespace game
