#pragma once
// The store's in-app review, in desktop form: a request that says whether the flow can be
// shown (answered on the next frame), then a small in-game dialog with five stars and a
// "Not now" button. The canvas draws `visible()` and forwards the buttons to Rate/Dismiss;
// headless runs dismiss the dialog on the frame after it appears.

#include <functional>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class ReviewPrompt : public Subsystem {
 public:
  explicit ReviewPrompt(bool autoDismiss = false) : autoDismiss_(autoDismiss) {}

  // `done(ok)` on the next frame: ok unless a dialog is already open.
  void Request(std::function<void(bool ok)> done);
  // Shows the dialog (once at a time).
  void Launch();

  bool visible() const { return visible_; }
  int timesShown() const { return shown_; }
  // The player's answer: 1..5 stars, or 0 for "Not now". Closes the dialog.
  void Rate(int stars);
  void Dismiss() { Rate(0); }
  const std::vector<int>& answers() const { return answers_; }

  // The canvas turns this off when it draws the dialog and forwards its buttons.
  void SetAutoDismiss(bool on) { autoDismiss_ = on; }

  void PollInput(World& world) override;

 private:
  bool autoDismiss_;
  bool visible_ = false;
  bool shownThisFrame_ = false;
  int shown_ = 0;
  std::vector<int> answers_;
  std::vector<std::function<void(bool)>> pending_;
};

}  // namespace engine
