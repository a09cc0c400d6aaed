// Decoding a downloaded image, after its header's size was checked: the same on the desktop
// and in the browser.
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/HttpClient.h"
#include "engine/platform/ImageHeader.h"

namespace engine {

// Stops at the first failure, setting only image.error; size, pixels and ok are written once every
// check has passed, with ok last.
void DecodeHttpImage(const HttpResponse& response, const ImageLimits& limits, HttpImage& image) {
  ImageHeader header;
  if (!ImageHeader::Read(response.body, &header)) {
    image.error = "the answer is not a PNG, JPEG, GIF or BMP image";
    return;
  }
  // The limits are inclusive: a width equal to maxWidth passes. Zero is refused here because
  // ImageHeader::Read can return it.
  if (header.width <= 0 || header.height <= 0 || header.width > limits.maxWidth ||
      header.height > limits.maxHeight) {
    image.error = "image of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                  " is outside the limit of " + std::to_string(limits.maxWidth) + "x" +
                  std::to_string(limits.maxHeight);
    return;
  }
  // The stream reads response.body in place, so the body must stay unchanged until decoding ends.
  // The 1 given to IMG_Load_RW makes it close the stream, even when decoding fails.
  SDL_RWops* rw = SDL_RWFromConstMem(response.body.data(), static_cast<int>(response.body.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    image.error = std::string("cannot decode the image: ") + IMG_GetError();
    return;
  }
  // RGBA32 means the bytes R, G, B, A in memory on either byte order, so each pixel takes the four
  // bytes counted below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    image.error = std::string("cannot convert the image: ") + SDL_GetError();
    return;
  }
  // The decoder may disagree with the header (a crafted file); trust only what was checked.
  if (rgba->w != header.width || rgba->h != header.height) {
    SDL_FreeSurface(rgba);
    image.error = "the decoded image does not match the size its header declares";
    return;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  // A surface row may be padded to its pitch, so rows are copied one by one into a packed buffer:
  // a 3x2 image takes 24 bytes and its second row starts at byte 12.
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  image.ok = true;
}
}  // namespace engine
