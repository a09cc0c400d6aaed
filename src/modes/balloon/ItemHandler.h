#pragma once
// The touch detector of one level item: a press on the item's collider (in the shell's click
// layers) starts a gesture; while held it reports every frame and, past kClickSlop, a drag
// with the offset from the press; any release anywhere reaches every item's up handlers, and
// a release that never dragged is also a click.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

// Handlers added and removed by the number Add returned.
template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  uint64_t Add(Handler h) {
    handlers_.emplace_back(++next_, std::move(h));
    return next_;
  }
  void Remove(uint64_t id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  void Invoke(Args... args) const {
    // A handler may add or remove others: call a copy.
    auto copy = handlers_;
    for (const auto& [id, h] : copy) h(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t next_ = 0;
};

class ItemHandler : public engine::Component {
 public:
  // World units the pointer may move and still make a click.
  static constexpr float kClickSlop = 0.1f;

  bool isPointDown = false;
  bool isClicked = false;
  engine::Vec2 startInputDown{};
  HandlerList<engine::Vec2> PointerDragHandler;
  HandlerList<> PointerUpHandler;
  HandlerList<> PointerDownHandler;
  HandlerList<> PointerEnterHandler;
  HandlerList<> PointerClickHandler;

  void Update() override;

  // Whether the primary pointer went down on this object (or below it) this frame.
  bool PressedThisFrame() const;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon
