/*
 * Holds each review request until the next PollInput and records one star answer for each dialog
 * that closes.
 */
#include "engine/platform/ReviewPrompt.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

void ReviewPrompt::Request(std::function<void(bool ok)> done) {
  if (done) pending_.push_back(std::move(done));
}

void ReviewPrompt::Launch() {
  if (visible_) return;
  visible_ = true;
  shownThisFrame_ = true;
  ++shown_;
  Debug::Log("Review prompt shown");
}

void ReviewPrompt::Rate(int stars) {
  if (!visible_) return;
  stars = std::clamp(stars, 0, 5);
  visible_ = false;
  answers_.push_back(stars);
  Debug::Log(stars > 0 ? "Review prompt: " + std::to_string(stars) + " stars"
                       : std::string("Review prompt: not now"));
}

void ReviewPrompt::PollInput(World&) {
  // A dialog launched since the last poll is spared for one poll.
  if (visible_ && autoDismiss_ && !shownThisFrame_) Dismiss();
  shownThisFrame_ = false;
  // Taken out of the member first, so a callback that calls Request again is queued for the next
  // poll instead of changing the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& done : pending) done(!visible_);
}

}  // namespace engine
