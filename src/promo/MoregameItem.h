#pragma once
// One tile of a more-games strip: the game's icon once it has loaded, a shimmer while it
// loads, and a built-in tile (the game's initial on a colour chosen by its name) when it has
// no icon or the icon failed. A tap opens the game's store page.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/PixelTexture.h"
#include "promo/MoregameInfor.h"

namespace game::promo {

class MoregameItem : public engine::Component {
 public:
  // Names longer than this are cut (with "…"): they come from the network.
  static constexpr size_t kMaxNameChars = 14;

  engine::Ref<engine::Image> icon;     // shows the downloaded icon
  engine::Ref<engine::Button> button;  // the whole tile
  engine::Ref<engine::Image> tile;     // the built-in tile behind the icon
  engine::Ref<engine::Text> initial;   // the built-in tile's letter
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> shimmer;  // swept across the tile while the icon loads

  MoregameInfor infor;
  uint64_t request = 0;  // the icon download in flight, cancelled when the tile goes

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  void SetData(const MoregameInfor& entry);
  void SetLoading(bool loading);
  void SetIcon(const std::shared_ptr<const engine::PixelTexture>& picture);
  bool loading() const { return loading_; }
  // The icon shows a downloaded picture (not the built-in tile).
  bool showsIcon() const;

  // The built-in tile's colour for a name (the same name always gets the same colour).
  static engine::Color TileColor(const std::string& name);
  // The first letter of a name, upper case, or "?" when there is none.
  static std::string Initial(const std::string& name);

  template <class B>
  static void Reflect(B& b) {
    b.Field("icon", &MoregameItem::icon);
    b.Field("button", &MoregameItem::button);
    b.Field("tile", &MoregameItem::tile);
    b.Field("initial", &MoregameItem::initial);
    b.Field("nameText", &MoregameItem::nameText);
    b.Field("shimmer", &MoregameItem::shimmer);
  }

 private:
  void Refresh();
  bool loading_ = false;
  float shimmerPhase_ = 0;
};

// A name from the network as plain text that fits: control characters dropped, cut at
// `maxChars` characters (whole UTF-8 characters) with "…".
std::string ClippedName(const std::string& name, size_t maxChars);

}  // namespace game::promo
