/*
 * Shows the level pages from the first one at every opening and keeps the dots in step with the
 * scroll view. Init arranges the pages, scrolls back and then draws the dots, which read the
 * current page; Update repeats the dot step each frame. Closing goes through a shrink tween that
 * ends in Pop.
 */
#include "ui/SelectLevelPopup.h"

#include "engine/anim/Tweens.h"
#include "ui/ScreenHelpers.h"

namespace game {

namespace tw = engine::tween;

void SelectLevelPopup::Start() {
  if (engine::Button* close = closeButton.Get())
    close->onClick.AddListener([this] { CloseClick(); }, *this);
}

void SelectLevelPopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  closing_ = false;
  ArrangePages();
  if (engine::ScrollRect* scroll = scrollView.Get()) scroll->GoToPage(0, true);
  // No page has index -1, so the dots are redrawn even if page 0 was the last one drawn, which
  // also picks up a changed pageCount.
  shownPage_ = -1;
  ShowDots();
}

void SelectLevelPopup::ArrangePages() {
  engine::RectTransform* pages = content.Get();
  engine::Transform* parked = fakeContent.Get();
  if (!pages) return;
  // Every parked page comes back first, so a changed pageCount is honoured on each showing.
  if (parked)
    while (parked->childCount() > 0) parked->GetChild(0)->SetParent(&pages->transform(), false);
  // Runs from the end, since moving a page out shifts the indexes after it. With 8 pages and a
  // pageCount of 5, indexes 7, 6 and 5 are taken.
  for (int i = pages->transform().childCount() - 1; i >= pageCount; --i) {
    engine::Transform* page = pages->transform().GetChild(i);
    page->gameObject().SetActive(false);
    if (parked) page->SetParent(parked, false);
  }
  for (int i = 0; i < pages->transform().childCount(); ++i)
    pages->transform().GetChild(i)->gameObject().SetActive(true);
}

int SelectLevelPopup::pagesShown() const {
  engine::RectTransform* pages = content.Get();
  return pages ? pages->transform().childCount() : 0;
}

void SelectLevelPopup::ShowDots() {
  engine::ScrollRect* scroll = scrollView.Get();
  int page = scroll ? scroll->currentPage() : 0;
  if (page == shownPage_) return;
  shownPage_ = page;
  for (size_t i = 0; i < pageDots.size(); ++i) {
    engine::GameObject* dot = pageDots[i].Get();
    if (!dot) continue;
    dot->SetActive(static_cast<int>(i) < pageCount);
    // The dot of the page in view is the lit one: its first child.
    if (dot->transform().childCount() > 0)
      dot->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) == page);
  }
}

void SelectLevelPopup::Update() {
  BaseUIMenu::Update();
  ShowDots();
}

void SelectLevelPopup::CloseClick() {
  // Clicks during the shrink are ignored; the flag stays set until the next Init.
  if (closing_ || !isOpen()) return;
  closing_ = true;
  engine::GameObject* shrinking = panel.Get();
  if (!shrinking || closeSeconds <= 0) {
    Pop();
    return;
  }
  engine::Ref<SelectLevelPopup> self(this);
  tw::Scale(shrinking->transform(), 0.0f, closeSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self] {
        if (SelectLevelPopup* popup = self.Get()) {
          // Init doesn't touch the scale, so without this a reopened popup would keep its panel at
          // zero size.
          if (engine::GameObject* p = popup->panel.Get()) p->transform().SetLocalScale({1, 1});
          popup->Pop();
        }
      });
}

}  // namespace game
