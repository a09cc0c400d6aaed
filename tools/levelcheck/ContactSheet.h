#pragma once
// A contact sheet: pictures of headless games in a grid, each labelled with digits and dashes
// ("12-2": level 12, room 2), so a designer sees a whole mode's levels on one page. Used by the
// pull-the-pin and balloon checks' --sheet.

#include <string>
#include <vector>

#include <SDL.h>

namespace levelcheck {

class HeadlessGame;

class ContactSheet {
 public:
  // A grid at most `columns` wide of pictures each scaled into cellW x cellH pixels.
  ContactSheet(int columns, int cellW, int cellH);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  // Draws the game's next frame into the next cell with `label` (digits and '-') in its
  // corner; false with `error` set when the game cannot be pictured.
  bool Add(HeadlessGame& game, const std::string& label, std::string& error);
  // Writes the sheet as a PNG; false with `error` set when it cannot.
  bool Save(const std::string& file, std::string& error) const;

 private:
  std::vector<SDL_Surface*> cells_;  // owned, already scaled and labelled
  int columns_, cellW_, cellH_;
};

}  // namespace levelcheck
