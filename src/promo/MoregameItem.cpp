/*
 * Draws one tile of the strip and keeps its icon, letter and shimmer in step with the download
 * state. The manager calls SetData first, then SetLoading or SetIcon as the picture is fetched;
 * each of them ends in Refresh, which alone decides what is visible. Update moves the shimmer and
 * notices when a shown icon has lost its texture.
 */
#include "promo/MoregameItem.h"

#include <cctype>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "promo/MoregameManager.h"

namespace game::promo {

namespace {
// Bright, friendly tile colours that keep a white letter readable.
constexpr uint32_t kTileColors[] = {0xe8594a, 0xf08c2b, 0xd9a520, 0x4fae4a,
                                    0x2f9e8f, 0x3b82d6, 0x7a5bd6, 0xd0528f};
// Length of one shimmer sweep. Update divides unscaled time by it, so the sweep keeps its pace
// when game time is slowed or stopped.
constexpr float kShimmerSeconds = 1.1f;

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

std::string ClippedName(const std::string& name, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // The first byte gives the length of a UTF-8 character: 0xc3 starts one of two bytes, 0xe2 one
    // of three. A byte that can start none counts as 1 and is skipped below.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xe  ? 3
                 : (c >> 3) == 0x1e ? 4
                                    : 1;
    if (i + len > name.size()) break;  // a cut-off character at the end
    if (len == 1 && (c < 0x20 || c == 0x7f || c >= 0x80)) {
      ++i;  // control characters and stray bytes are not shown
      continue;
    }
    // Tested only when another visible character is waiting, so a name of exactly maxChars stays
    // whole. With a limit of 14, a name of 15 letters becomes 14 letters and the ellipsis.
    if (chars == maxChars) {
      out += "…";
      break;
    }
    out.append(name, i, len);
    ++chars;
    i += len;
  }
  return out;
}

engine::Color MoregameItem::TileColor(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and builds
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // The remainder picks one of the eight colours. An empty name keeps the starting hash
  // 2166136261, which gives index 5.
  return engine::Color::Hex(kTileColors[hash % std::size(kTileColors)]);
}

std::string MoregameItem::Initial(const std::string& name) {
  // Digits count too, so "2048 Quest" gives "2". Reading the bytes as unsigned keeps them in the
  // range std::isalnum accepts.
  for (unsigned char c : name)
    if (std::isalnum(c)) return std::string(1, char(std::toupper(c)));
  return "?";
}

void MoregameItem::Awake() {
  if (engine::Button* b = button.Get())
    b->onClick.AddListener(
        [this] {
          if (auto* m = MoregameManager::Instance()) m->OnClick(*this);
        },
        *this);
  Refresh();
}

bool MoregameItem::CheckReferences(std::string& field, std::string& message) const {
  message = "a more-games tile needs it";
  if (!icon) {
    field = "icon";
    return false;
  }
  if (!button) {
    field = "button";
    return false;
  }
  return true;
}

void MoregameItem::OnDestroy() {
  // A download still running would answer a tile that is gone.
  if (request != 0)
    if (auto* http = world().Get<engine::HttpClient>()) http->Cancel(request);
  request = 0;
}

void MoregameItem::SetData(const MoregameInfor& entry) {
  infor = entry;
  if (auto* t = nameText.Get()) t->SetText(ClippedName(entry.GameName, kMaxNameChars));
  if (auto* t = initial.Get()) t->SetText(Initial(entry.GameName));
  if (auto* t = tile.Get()) t->SetColor(TileColor(entry.GameName));
  Refresh();
}

void MoregameItem::SetLoading(bool on) {
  loading_ = on;
  Refresh();
}

void MoregameItem::SetIcon(const std::shared_ptr<const engine::PixelTexture>& picture) {
  loading_ = false;
  if (auto* i = icon.Get()) i->SetTexture(picture);
  Refresh();
}

bool MoregameItem::showsIcon() const {
  auto* i = icon.Get();
  return i && i->texture() != nullptr;
}

// The letter shows only when there is neither an icon nor a download, so a tile whose icon failed
// falls back to it.
void MoregameItem::Refresh() {
  bool hasIcon = showsIcon();
  SetActive(icon.Get(), hasIcon);
  SetActive(initial.Get(), !hasIcon && !loading_);
  SetActive(shimmer.Get(), loading_);
}

void MoregameItem::Update() {
  // An icon dropped from the cache leaves the built-in tile.
  if (auto* i = icon.Get(); i && i->gameObject().activeSelf() && !i->texture()) Refresh();
  auto* s = shimmer.Get();
  if (!loading_ || !s) return;
  // A light band sweeps from left to right across the tile, again and again.
  shimmerPhase_ =
      std::fmod(shimmerPhase_ + float(time().unscaledDeltaTime) / kShimmerSeconds, 1.0f);
  if (auto* rect = s->gameObject().GetComponent<engine::RectTransform>()) {
    auto* parent = rect->transform().parent();
    auto* box = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    float width = box ? box->sizeDelta.x : 120.0f;
    // The phase runs from 0 to 1, which moves the band from -0.7 to +0.7 of the width: -84 to 84
    // for the fallback width of 120.
    rect->SetAnchoredPosition({(shimmerPhase_ - 0.5f) * width * 1.4f, 0});
  }
  engine::Color c = s->color();
  // The band fades in and out with the sweep: alpha is 0.3 at both ends and 0.7 in the middle.
  c.a = 0.3f + 0.4f * std::sin(shimmerPhase_ * 3.14159265f);
  s->SetColor(c);
}

}  // namespace game::promo
