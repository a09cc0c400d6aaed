/*
 * Loads package names from a text file into a set and looks them up there; both paths go through
 * IsPackageName, so a malformed name is neither stored nor found.
 */
#include "engine/platform/PackageRegistry.h"

#include <cctype>
#include <fstream>

namespace engine {

PackageRegistry::PackageRegistry(const std::filesystem::path& folder) {
  // A missing file fails the stream, so the loop never runs and the registry stays empty.
  std::ifstream in(folder / kFileName);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
    // A blank line arrives here as an empty name, which Add drops.
    Add(std::string_view(line).substr(start));
  }
}

bool PackageRegistry::IsPackageName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
  return true;
}

void PackageRegistry::Add(std::string_view name) {
  if (IsPackageName(name)) packages_.emplace(name);
}

bool PackageRegistry::IsInstalled(std::string_view name) const {
  return IsPackageName(name) && packages_.find(name) != packages_.end();
}

}  // namespace engine
