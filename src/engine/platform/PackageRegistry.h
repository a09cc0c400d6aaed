#pragma once
// "Is this app installed?" on the desktop: the packages listed, one per line, in the file
// installed_packages.txt of the player's data folder (none when it is missing). Names that are
// not package names (letters, digits, '_' and '.') are never installed.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {

class PackageRegistry : public Subsystem {
 public:
  static constexpr const char* kFileName = "installed_packages.txt";

  PackageRegistry() = default;
  // Reads `folder`/installed_packages.txt when it exists.
  explicit PackageRegistry(const std::filesystem::path& folder);

  static bool IsPackageName(std::string_view name);
  void Add(std::string_view name);
  bool IsInstalled(std::string_view name) const;
  size_t size() const { return packages_.size(); }

 private:
  std::set<std::string, std::less<>> packages_;
};

}  // namespace engine
