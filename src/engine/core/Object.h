#pragma once
// Base of everything that lives in a world and can be referenced across frames: game objects
// and components. Each carries a lifetime token; Ref<T> holds a weak view of that token, so a
// reference reads as null as soon as its target is destroyed.

#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A weak token that expires when this object is destroyed.
  std::weak_ptr<const void> LifetimeToken() const { return life_; }
  // Unique within the process; stable for the object's life. Used for stable ordering.
  uint64_t InstanceId() const { return instanceId_; }

 protected:
  // Called by the world right before deletion so every Ref goes null first.
  void ExpireLifetime() { life_.reset(); }

 private:
  friend class World;
  std::shared_ptr<char> life_;
  uint64_t instanceId_ = 0;
};

}  // namespace engine
