#pragma once
// The local skin configuration object; its start-up step has nothing to do yet but is kept so
// the start-up order stays as the shell expects.

namespace game {

class SkinConfigLocal {
 public:
  static SkinConfigLocal& Instance() {
    static SkinConfigLocal instance;
    return instance;
  }
  void Init() { inited = true; }
  bool inited = false;
};

}  // namespace game
