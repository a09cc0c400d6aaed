#pragma once
// The level list: pages of level buttons in a paged scroll view with page dots. Only the first
// pageCount pages are kept in the scroll content; the others are parked, hidden, under
// fakeContent. Closing plays the panel's shrink and then closes the popup.

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"

namespace game {

class SelectLevelPopup : public BaseUIMenu {
 public:
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Transform> fakeContent;
  std::vector<engine::Ref<engine::GameObject>> pageDots;
  engine::Ref<engine::Button> closeButton;
  int pageCount = 5;
  int levelCount = 85;
  float closeSeconds = 0.2f;

  void Start() override;
  void Init(const Params& params) override;
  void Update() override;
  // Plays the closing shrink, then closes.
  void CloseClick();
  // The pages in the scroll content now (tests and the page dots).
  int pagesShown() const;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("scrollView", &SelectLevelPopup::scrollView);
    b.Field("content", &SelectLevelPopup::content);
    b.Field("fakeContent", &SelectLevelPopup::fakeContent);
    b.Field("pageDots", &SelectLevelPopup::pageDots);
    b.Field("closeButton", &SelectLevelPopup::closeButton);
    b.Field("pageCount", &SelectLevelPopup::pageCount);
    b.Field("levelCount", &SelectLevelPopup::levelCount);
    b.Field("closeSeconds", &SelectLevelPopup::closeSeconds);
  }

 private:
  void ArrangePages();
  void ShowDots();
  bool closing_ = false;
  int shownPage_ = -1;
};

}  // namespace game
