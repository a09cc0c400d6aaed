#pragma once
// Reads the pixel size an image file declares in its header (PNG, JPEG, GIF, BMP) without
// decoding it, so a downloaded image can be refused before it costs any memory.

#include <string_view>

namespace engine {

struct ImageHeader {
  const char* format = "";  // "png", "jpeg", "gif", "bmp"
  int width = 0;
  int height = 0;

  // False when the bytes are none of the formats or the header is cut short.
  static bool Read(std::string_view bytes, ImageHeader* out);
};

}  // namespace engine
