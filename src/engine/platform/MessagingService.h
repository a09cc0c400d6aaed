#pragma once
// The desktop form of the push-messaging service: the device's registration token and the
// messages that arrive for it, delivered on the main thread at the next frame's poll. The token
// identifies this install to a push server, so it is handed to subscribers and nowhere else.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

struct PushMessage {
  std::string title;
  std::string body;
};

class MessagingService : public Subsystem {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  // An empty token makes a random one (as a fresh install would get).
  explicit MessagingService(std::string token = {});

  // Each new subscriber gets the token at the next poll.
  uint64_t SubscribeToken(TokenHandler handler);
  uint64_t SubscribeMessage(MessageHandler handler);
  void Unsubscribe(uint64_t id);

  // A message arrives (tools and tests); subscribers get it at the next poll.
  void Receive(PushMessage message) { inbox_.push_back(std::move(message)); }

  void PollInput(World& world) override;
  void Deliver();  // what PollInput does, for worlds driven by hand

 private:
  std::string token_;
  std::map<uint64_t, TokenHandler> tokenHandlers_;
  std::map<uint64_t, MessageHandler> messageHandlers_;
  std::deque<uint64_t> tokenPending_;
  std::deque<PushMessage> inbox_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
