/*
 * Holds callers back until the tracking question is answered. AskThen parks a callback in waiting_
 * while the answer is open, Answer moves it to ready_, and PollInput runs it.
 */
#include "engine/platform/ConsentPrompt.h"

#include "engine/core/Debug.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

std::optional<bool> ConsentPrompt::answer() const {
  if (store_ && store_->HasKey(kSettingsKey)) return store_->GetInt(kSettingsKey, 0) != 0;
  return sessionAnswer_;
}

void ConsentPrompt::AskThen(std::function<void()> then) {
  if (answer().has_value()) {
    if (then) ready_.push_back(std::move(then));
    return;
  }
  if (then) waiting_.push_back(std::move(then));
  if (!asking_) {
    asking_ = true;
    // Makes the next PollInput skip the automatic answer, so the question stands until the one
    // after.
    askedThisFrame_ = true;
    Debug::Log("Tracking consent asked");
  }
}

void ConsentPrompt::Answer(bool allow) {
  if (!asking_) return;
  asking_ = false;
  sessionAnswer_ = allow;
  if (store_) store_->SetInt(kSettingsKey, allow ? 1 : 0);
  Debug::Log(allow ? "Tracking consent: allowed" : "Tracking consent: not allowed");
  for (auto& w : waiting_) ready_.push_back(std::move(w));
  waiting_.clear();
}

void ConsentPrompt::PollInput(World&) {
  if (asking_ && autoAnswer_ && !askedThisFrame_) Answer(false);
  askedThisFrame_ = false;
  // Taken out first because a callback may call AskThen, which appends to ready_; that one runs a
  // frame later.
  auto ready = std::move(ready_);
  ready_.clear();
  for (auto& then : ready) then();
}

}  // namespace engine
