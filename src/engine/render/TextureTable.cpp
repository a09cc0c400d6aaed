/*
 * Stores textures in a vector whose indices serve as ids, filling freed slots before growing.
 */
#include "engine/render/TextureTable.h"

#include <SDL.h>

namespace engine {

TextureTable::~TextureTable() { Clear(); }

void TextureTable::Clear() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
}

TextureId TextureTable::Add(SDL_Texture* texture) {
  for (size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i]) {
      textures_[i] = texture;
      return TextureId(i);
    }
  textures_.push_back(texture);
  return TextureId(textures_.size() - 1);
}

void TextureTable::Remove(TextureId id) {
  if (SDL_Texture* t = Get(id)) {
    SDL_DestroyTexture(t);
    // The slot is emptied, not erased, because erasing would shift the later textures and change
    // their ids.
    textures_[size_t(id)] = nullptr;
  }
}

}  // namespace engine
