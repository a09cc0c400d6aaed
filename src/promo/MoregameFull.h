#pragma once
// The full-screen offer of our featured game: its picture in a rounded frame shaped for a
// portrait or a landscape picture, its name, a big PLAY button that opens its page and a close
// button. Whichever is pressed, the offer closes and calls back with true.

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PixelTexture.h"
#include "promo/MoregameInfor.h"

namespace game::promo {

class MoregameFull : public engine::Component {
 public:
  static constexpr size_t kMaxNameChars = 28;

  engine::Ref<engine::Image> image;          // the picture
  engine::Ref<engine::RectTransform> frame;  // the rounded frame around it
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> closeButton;
  // The frame's size (canvas units) for each kind of picture; the picture fills it less the
  // border.
  engine::Vec2 portraitFrame{760, 1140};
  engine::Vec2 landscapeFrame{960, 560};
  float border = 18;

  void Awake() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  void Show(const MoregameInfor& infor, std::shared_ptr<const engine::PixelTexture> picture,
            std::function<void(bool)> callBack, bool forced, bool portrait);
  void PressedPlay();
  void PressedClose();
  const MoregameInfor& infor() const { return infor_; }
  bool portrait() const { return portrait_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("image", &MoregameFull::image);
    b.Field("frame", &MoregameFull::frame);
    b.Field("nameText", &MoregameFull::nameText);
    b.Field("playButton", &MoregameFull::playButton);
    b.Field("closeButton", &MoregameFull::closeButton);
    b.Field("portraitFrame", &MoregameFull::portraitFrame);
    b.Field("landscapeFrame", &MoregameFull::landscapeFrame);
    b.Field("border", &MoregameFull::border);
  }

 private:
  void Close();

  MoregameInfor infor_;
  // The offer keeps its picture while it is open, even if the manager drops its own.
  std::shared_ptr<const engine::PixelTexture> picture_;
  std::function<void(bool)> callBack_;
  bool portrait_ = false;
  bool closed_ = false;
};

}  // namespace game::promo
