#pragma once
// Base of every screen and popup: the component on the root of a template under data/ui/.
// CanvasManager opens it and calls Init(params) each time it is shown; Pop() closes it. A popup
// can name its close buttons, and its panel plays a short pop-in when it opens.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "shell/Params.h"

namespace game {

enum class eMenuAnimation { None, Pop, Fade };

inline const engine::EnumNames<eMenuAnimation>& NamesOf(eMenuAnimation) {
  static const engine::EnumNames<eMenuAnimation> n{
      {"None", eMenuAnimation::None}, {"Pop", eMenuAnimation::Pop}, {"Fade", eMenuAnimation::Fade}};
  return n;
}

class BaseUIMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> closeButtons;  // each pressed: Pop()
  engine::Ref<engine::GameObject> panel;                  // what the opening animation scales
  eMenuAnimation openAnimation = eMenuAnimation::None;
  float openSeconds = 0.25f;
  bool destroyOnClose = false;  // otherwise kept hidden for the next opening

  // Runs every time the screen is opened; subclasses unpack their parameters by position and
  // call the base first.
  virtual void Init(const Params& params);
  // Closes the screen (hidden and kept for reuse, or destroyed with destroyOnClose).
  virtual void Pop();

  const Params& params() const { return params_; }
  // The identifier it was opened by ("Popups/WinPopup"), empty when placed by hand.
  const std::string& identifier() const { return identifier_; }
  bool isOpen() const { return open_; }

  // Finds a button below this screen by its path of names and adds a click handler that lives
  // as long as this screen. Logs and returns nullptr when there is no such button.
  engine::Button* BindButton(std::string_view path, std::function<void()> onClick);

  void Awake() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("closeButtons", &BaseUIMenu::closeButtons);
    b.Field("panel", &BaseUIMenu::panel);
    b.Field("openAnimation", &BaseUIMenu::openAnimation);
    b.Field("openSeconds", &BaseUIMenu::openSeconds);
    b.Field("destroyOnClose", &BaseUIMenu::destroyOnClose);
  }

 protected:
  // Called after the screen is hidden by Pop() or by the manager.
  virtual void OnClosed() {}

 private:
  friend class CanvasManager;
  void BeginOpenAnimation();
  void MarkClosed();

  Params params_;
  std::string identifier_;
  bool open_ = false;
  float animTime_ = -1;  // seconds into the opening animation; < 0 when none runs
  engine::Vec2 panelScale_{1, 1};
};

}  // namespace game
