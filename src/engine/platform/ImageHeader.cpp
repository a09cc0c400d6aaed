/*
 * Recognises an image format by its leading bytes and takes the size from fixed offsets, or for
 * JPEG from a walk over its segments. The small readers build integers byte by byte, big-endian
 * for PNG and JPEG, little-endian for GIF and BMP, so the host's byte order does not matter. They
 * check no bounds: Read must test the length before it calls them.
 */
#include "engine/platform/ImageHeader.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {
uint32_t Be16(std::string_view b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]);
}
uint32_t Be32(std::string_view b, size_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }
uint32_t Le16(std::string_view b, size_t at) {
  return uint8_t(b[at]) | (uint32_t(uint8_t(b[at + 1])) << 8);
}
int32_t Le32(std::string_view b, size_t at) {
  return static_cast<int32_t>(Le16(b, at) | (Le16(b, at + 2) << 16));
}
}  // namespace

// Clears out first, so a false return leaves an empty format and a zero size.
bool ImageHeader::Read(std::string_view b, ImageHeader* out) {
  *out = {};
  if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR") {
    uint32_t w = Be32(b, 16), h = Be32(b, 20);
    if (w > INT32_MAX || h > INT32_MAX) return false;
    *out = {"png", static_cast<int>(w), static_cast<int>(h)};
    return true;
  }
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
    *out = {"gif", static_cast<int>(Le16(b, 6)), static_cast<int>(Le16(b, 8))};
    return true;
  }
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    int32_t w = Le32(b, 18), h = Le32(b, 22);
    // INT32_MIN has no positive counterpart, so std::abs below could not represent the result.
    if (w <= 0 || h == INT32_MIN) return false;
    *out = {"bmp", w, std::abs(h)};  // a negative height is a top-down bitmap
    return true;
  }
  if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
    // Walk the JPEG segments to the first start-of-frame marker, which holds the size.
    size_t at = 2;
    while (at + 4 <= b.size()) {
      if (uint8_t(b[at]) != 0xFF) return false;
      uint8_t marker = uint8_t(b[at + 1]);
      if (marker == 0xFF) {  // fill byte
        ++at;
        continue;
      }
      // These markers stand alone with no length field, so only their two bytes are skipped.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        at += 2;
        continue;
      }
      uint32_t length = Be16(b, at + 2);
      // The length counts its own two bytes: 16 moves the walk on by 18, and less than 2 is
      // malformed.
      if (length < 2) return false;
      // C4, C8 and CC lie in the same range but are not frame headers, so they hold no size.
      bool startOfFrame =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (startOfFrame) {
        if (at + 9 > b.size()) return false;
        *out = {"jpeg", static_cast<int>(Be16(b, at + 7)), static_cast<int>(Be16(b, at + 5))};
        return true;
      }
      at += 2 + length;
    }
    return false;
  }
  return false;
}

}  // namespace engine
