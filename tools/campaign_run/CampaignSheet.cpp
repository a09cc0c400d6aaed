/*
 * Tiles the entry screenshots into one grid image and saves it as a PNG. Each cell is painted in
 * layers: the scaled picture first, then the mode strip, then the two numbers, so the labels stay
 * on top. The helpers draw straight into the sheet surface and take colours already mapped to its
 * pixel format. The first failure is kept as the returned text, and after one nothing is saved.
 */
#include "CampaignSheet.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

namespace campaign_run {

namespace {

constexpr int kCellW = 180, kCellH = 320, kColumns = 12, kStrip = 14;

// Digits drawn as 3x5 blocks, so the sheet needs no font.
void DrawNumber(SDL_Surface* s, int x, int y, int scale, int value, Uint32 plate) {
  // Fifteen cells per digit, three to a row from the top: 1 is 010, 110, 010, 010, 111.
  static const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                    "111001111001111", "101101111001001", "111100111001111",
                                    "111100111101111", "111001001001001", "111101111101111",
                                    "111101111001111"};
  std::string text = std::to_string(value);
  // The plate leaves a one-block margin on every side: 12 at scale 4 gets 36 by 28 pixels.
  SDL_Rect back{x - scale, y - scale, static_cast<int>(text.size()) * 4 * scale + scale, 7 * scale};
  SDL_FillRect(s, &back, plate);
  for (size_t i = 0; i < text.size(); ++i) {
    // The value must not be negative, since a minus sign has no entry in the table.
    const char* d = kDigits[text[i] - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (d[row * 3 + col] == '1') {
          SDL_Rect px{x + (static_cast<int>(i) * 4 + col) * scale, y + row * scale, scale, scale};
          SDL_FillRect(s, &px, SDL_MapRGB(s->format, 255, 255, 255));
        }
  }
}

// Balloon sky blue, escape prison grey-violet, pull-the-pin orange.
Uint32 ModeColour(SDL_Surface* s, int mode) {
  switch (mode) {
    case 1:
      return SDL_MapRGB(s->format, 60, 170, 230);
    case 2:
      return SDL_MapRGB(s->format, 120, 90, 170);
    case 3:
      return SDL_MapRGB(s->format, 240, 140, 40);
    default:
      return SDL_MapRGB(s->format, 128, 128, 128);
  }
}

}  // namespace

std::string WriteCampaignSheet(const std::vector<SheetCell>& cells, const std::string& file) {
  // At least one column even with no cells, because the next line divides by it.
  int columns = std::clamp(static_cast<int>(cells.size()), 1, kColumns);
  // Rounds up: 25 cells in 12 columns need 3 rows.
  int rows = std::max(1, (static_cast<int>(cells.size()) + columns - 1) / columns);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * kCellW, rows * kCellH, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return std::string("no surface for the sheet: ") + SDL_GetError();
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 238, 243, 248));
  std::string error;
  for (size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& c = cells[i];
    SDL_Rect to{static_cast<int>(i) % columns * kCellW, static_cast<int>(i) / columns * kCellH,
                kCellW, kCellH};
    if (SDL_Surface* picture = IMG_Load(c.picture.c_str())) {
      SDL_BlitScaled(picture, nullptr, sheet, &to);
      SDL_FreeSurface(picture);
    } else if (error.empty()) {
      error =
          "entry " + std::to_string(c.number) + ": no picture " + c.picture + ": " + IMG_GetError();
    }
    // Taking the error code keeps a failed removal from throwing; the result is ignored.
    std::error_code ec;
    std::filesystem::remove(c.picture, ec);
    Uint32 colour = ModeColour(sheet, c.mode);
    SDL_Rect strip{to.x, to.y, to.w, kStrip};
    SDL_FillRect(sheet, &strip, colour);
    DrawNumber(sheet, to.x + 8, to.y + kStrip + 8, 4, c.number, colour);
    // The area counts from 0 but is shown from 1; a single digit's plate ends 6 pixels from both
    // edges.
    DrawNumber(sheet, to.x + to.w - 22, to.y + to.h - 30, 4, c.background + 1,
               SDL_MapRGB(sheet->format, 40, 30, 50));
  }
  if (error.empty() && IMG_SavePNG(sheet, file.c_str()) != 0)
    error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(sheet);
  return error;
}

}  // namespace campaign_run
