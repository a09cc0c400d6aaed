/*
 * Runs the full-screen offer from its layout to its closing. Show stores the entry, picture and
 * callback and sizes the frame; a press on either button then ends in Close. PressedPlay first
 * hands the entry to the manager, which opens the page. Once closed_ is set, further presses do
 * nothing.
 */
#include "promo/MoregameFull.h"

#include "engine/core/GameObject.h"
#include "promo/MoregameItem.h"
#include "promo/MoregameManager.h"

namespace game::promo {

void MoregameFull::Awake() {
  if (auto* b = playButton.Get()) b->onClick.AddListener([this] { PressedPlay(); }, *this);
  if (auto* b = closeButton.Get()) b->onClick.AddListener([this] { PressedClose(); }, *this);
}

bool MoregameFull::CheckReferences(std::string& field, std::string& message) const {
  message = "the more-games offer needs it";
  if (!image) {
    field = "image";
    return false;
  }
  if (!playButton) {
    field = "playButton";
    return false;
  }
  if (!closeButton) {
    field = "closeButton";
    return false;
  }
  return true;
}

void MoregameFull::Show(const MoregameInfor& infor,
                        std::shared_ptr<const engine::PixelTexture> picture,
                        std::function<void(bool)> callBack, bool /*forced*/, bool portrait) {
  infor_ = infor;
  picture_ = std::move(picture);
  callBack_ = std::move(callBack);
  portrait_ = portrait;
  engine::Vec2 size = portrait ? portraitFrame : landscapeFrame;
  if (auto* f = frame.Get()) f->SetSize(size);
  if (auto* i = image.Get()) {
    i->SetTexture(picture_);
    // The border is taken off both sides: a 760 x 1140 portrait frame with border 18 leaves a
    // picture of 724 x 1104.
    if (auto* rect = i->gameObject().GetComponent<engine::RectTransform>())
      rect->SetSize({size.x - 2 * border, size.y - 2 * border});
  }
  if (auto* t = nameText.Get()) t->SetText(ClippedName(infor.GameName, kMaxNameChars));
}

void MoregameFull::PressedPlay() {
  if (closed_) return;
  if (auto* m = MoregameManager::Instance()) m->OnClickFull(infor_);
  Close();
}

void MoregameFull::PressedClose() {
  if (closed_) return;
  Close();
}

// The callback is moved into a local first, so it no longer depends on this object while it runs.
// An empty one is skipped.
void MoregameFull::Close() {
  closed_ = true;
  gameObject().Destroy();
  if (auto cb = std::move(callBack_)) cb(true);
}

}  // namespace game::promo
