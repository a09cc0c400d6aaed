/*
 * Maps key codes to names and back through one table indexed by the enumeration's value.
 * KeyFromName accepts a few aliases before searching the table, so KeyName(KeyFromName("Back"))
 * gives "Escape".
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Built on first use and kept for the whole run, which is why KeyName can hand out views into it.
// A key added to the enumeration needs an entry here, or its name is empty.
const std::array<std::string, size_t(KeyCode::Count)>& Names() {
  static const std::array<std::string, size_t(KeyCode::Count)> names = [] {
    std::array<std::string, size_t(KeyCode::Count)> n;
    n[size_t(KeyCode::None)] = "None";
    n[size_t(KeyCode::Escape)] = "Escape";
    n[size_t(KeyCode::Return)] = "Return";
    n[size_t(KeyCode::Space)] = "Space";
    n[size_t(KeyCode::Backspace)] = "Backspace";
    n[size_t(KeyCode::Tab)] = "Tab";
    n[size_t(KeyCode::LeftArrow)] = "LeftArrow";
    n[size_t(KeyCode::RightArrow)] = "RightArrow";
    n[size_t(KeyCode::UpArrow)] = "UpArrow";
    n[size_t(KeyCode::DownArrow)] = "DownArrow";
    // Relies on A to Z being consecutive in the enumeration, as the next two loops do for digits
    // and function keys.
    for (int i = 0; i < 26; ++i) n[size_t(KeyCode::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) n[size_t(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    for (int i = 0; i < 12; ++i) n[size_t(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
    n[size_t(KeyCode::LeftShift)] = "LeftShift";
    n[size_t(KeyCode::RightShift)] = "RightShift";
    n[size_t(KeyCode::LeftControl)] = "LeftControl";
    n[size_t(KeyCode::RightControl)] = "RightControl";
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  size_t i = size_t(key);
  // Count and values beyond it read as "None".
  return i < Names().size() ? std::string_view(Names()[i]) : std::string_view("None");
}

KeyCode KeyFromName(std::string_view name) {
  if (name == "Left") return KeyCode::LeftArrow;
  if (name == "Right") return KeyCode::RightArrow;
  if (name == "Up") return KeyCode::UpArrow;
  if (name == "Down") return KeyCode::DownArrow;
  if (name == "Back") return KeyCode::Escape;
  if (name == "Enter") return KeyCode::Return;
  const auto& n = Names();
  // Starts at 1 to pass over None. The match is exact, so "escape" is unknown.
  for (size_t i = 1; i < n.size(); ++i)
    if (n[i] == name) return KeyCode(i);
  return KeyCode::None;
}

}  // namespace engine
