#pragma once
// The textures one renderer draws with, named by small TextureId numbers so that draw commands
// stay plain values: atlas pages first, then text rasters, which come and go (a freed slot is
// reused so ids stay small). The table owns every texture in it.

#include <vector>

#include "engine/render/RenderTypes.h"

struct SDL_Texture;

namespace engine {

class TextureTable {
 public:
  TextureTable() = default;
  ~TextureTable();
  TextureTable(const TextureTable&) = delete;
  TextureTable& operator=(const TextureTable&) = delete;

  // Takes ownership; returns the texture's id.
  TextureId Add(SDL_Texture* texture);
  // Destroys the texture and frees its id.
  void Remove(TextureId id);
  // Destroys every texture (before the SDL renderer that made them goes).
  void Clear();
  // nullptr for an unknown or freed id.
  SDL_Texture* Get(TextureId id) const {
    return id >= 0 && id < int(textures_.size()) ? textures_[size_t(id)] : nullptr;
  }

 private:
  std::vector<SDL_Texture*> textures_;
};

}  // namespace engine
