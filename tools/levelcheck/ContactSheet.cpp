/*
 * Gathers frames of headless games as equal cells and writes them out as one grid picture. Add
 * passes a frame through a temporary PNG, scales it, draws the label on it and keeps the surface
 * in cells_, which the object owns until it is destroyed. Save only reads those cells, so it
 * places them in the order they were added, left to right and then down.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>

#include <SDL_image.h>

#include "LevelCheck.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace levelcheck {

namespace {

// Digits and a dash drawn as 3x5 blocks, so the sheet needs no font.
const char* Glyph(char c) {
  // Each string is read three characters to a row, top row first; a character without a glyph
  // comes out blank.
  static const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                    "111001111001111", "101101111001001", "111100111001111",
                                    "111100111101111", "111001001001001", "111101111101111",
                                    "111101111001111"};
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c == '-') return "000000111000000";
  return "000000000000000";
}

void DrawLabel(SDL_Surface* s, int x, int y, int scale, const std::string& text) {
  // A character takes 4 units, 3 of glyph and 1 of gap, and the box adds a unit of margin around
  // the text. "12-2" at scale 5 gives 4 * 4 * 5 + 5 = 85 by 35 pixels.
  SDL_Rect back{x - scale, y - scale, static_cast<int>(text.size()) * 4 * scale + scale, 7 * scale};
  SDL_FillRect(s, &back, SDL_MapRGB(s->format, 40, 30, 50));
  for (size_t i = 0; i < text.size(); ++i) {
    const char* d = Glyph(text[i]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (d[row * 3 + col] == '1') {
          SDL_Rect px{x + (static_cast<int>(i) * 4 + col) * scale, y + row * scale, scale, scale};
          SDL_FillRect(s, &px, SDL_MapRGB(s->format, 255, 255, 255));
        }
  }
}

}  // namespace

ContactSheet::ContactSheet(int columns, int cellW, int cellH)
    : columns_(std::max(1, columns)), cellW_(cellW), cellH_(cellH) {}

ContactSheet::~ContactSheet() {
  for (SDL_Surface* c : cells_) SDL_FreeSurface(c);
}

bool ContactSheet::Add(HeadlessGame& game, const std::string& label, std::string& error) {
  auto* renderer = game.world().Get<engine::Renderer>();
  if (!renderer) {
    error = "the headless game has no renderer";
    return false;
  }
  // One file per sheet, so checks running side by side do not read each other's frames.
  auto shot = std::filesystem::temp_directory_path() /
              ("levelcheck-sheet-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".png");
  // The request has to come before the step, since the step draws the frame that is saved. Each
  // Add therefore also moves the game on by one step.
  renderer->RequestScreenshot(shot.string());
  game.world().StepHeadless();
  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  std::error_code ec;
  // The error_code form keeps a file that was never written from throwing here; the failed load is
  // reported below instead.
  std::filesystem::remove(shot, ec);
  if (!picture) {
    error = std::string("no picture: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellW_, cellH_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!cell) {
    SDL_FreeSurface(picture);
    error = std::string("no surface: ") + SDL_GetError();
    return false;
  }
  SDL_BlitScaled(picture, nullptr, cell, nullptr);
  SDL_FreeSurface(picture);
  DrawLabel(cell, 10, 10, std::max(2, cellW_ / 54), label);
  cells_.push_back(cell);
  return true;
}

bool ContactSheet::Save(const std::string& file, std::string& error) const {
  const int n = static_cast<int>(cells_.size());
  // Fewer cells than columns_ narrow the sheet, and rows round up: 7 cells in 3 columns need (7 +
  // 2) / 3 = 3 rows. With no cells the sheet is one blank cell, as a surface needs a size.
  const int columns = std::clamp(n, 1, columns_);
  const int rows = std::max(1, (n + columns - 1) / columns);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW_, rows * cellH_, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    error = std::string("no surface: ") + SDL_GetError();
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 238, 243, 248));
  for (int i = 0; i < n; ++i) {
    SDL_Rect to{(i % columns) * cellW_, (i / columns) * cellH_, cellW_, cellH_};
    SDL_BlitSurface(cells_[size_t(i)], nullptr, sheet, &to);
  }
  bool ok = IMG_SavePNG(sheet, file.c_str()) == 0;
  if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(sheet);
  return ok;
}

}  // namespace levelcheck
