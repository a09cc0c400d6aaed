/*
 * Holds new token subscribers and arriving messages until Deliver runs, which hands out the token
 * first and then the messages in order of arrival. Both kinds of subscription draw ids from one
 * counter, so Unsubscribe can erase an id from both maps.
 */
#include "engine/platform/MessagingService.h"

#include <random>

namespace engine {

namespace {
std::string RandomToken() {
  std::random_device rd;
  static const char* kHex = "0123456789abcdef";
  std::string t;
  for (int i = 0; i < 64; ++i) t += kHex[rd() % 16];
  return t;
}
}  // namespace

MessagingService::MessagingService(std::string token)
    : token_(token.empty() ? RandomToken() : std::move(token)) {}

uint64_t MessagingService::SubscribeToken(TokenHandler handler) {
  tokenHandlers_[nextId_] = std::move(handler);
  tokenPending_.push_back(nextId_);
  return nextId_++;
}

uint64_t MessagingService::SubscribeMessage(MessageHandler handler) {
  messageHandlers_[nextId_] = std::move(handler);
  return nextId_++;
}

void MessagingService::Unsubscribe(uint64_t id) {
  tokenHandlers_.erase(id);
  messageHandlers_.erase(id);
}

void MessagingService::PollInput(World&) { Deliver(); }

void MessagingService::Deliver() {
  // Moving an empty deque out still allocates a fresh one, and most frames have nothing.
  if (tokenPending_.empty() && inbox_.empty()) return;
  // Taken out before any handler runs, so a subscription made inside one waits for the next
  // Deliver.
  auto pending = std::move(tokenPending_);
  tokenPending_.clear();
  for (uint64_t id : pending)
    if (auto it = tokenHandlers_.find(id); it != tokenHandlers_.end()) {
      // Copied so that a handler may unsubscribe itself while it runs.
      TokenHandler h = it->second;
      h(token_);
    }
  auto inbox = std::move(inbox_);
  inbox_.clear();
  for (auto& m : inbox) {
    // A copy for each message lets handlers subscribe or unsubscribe freely; the change counts
    // from the next message.
    auto handlers = messageHandlers_;
    for (auto& [id, h] : handlers) h(m);
  }
}

}  // namespace engine
