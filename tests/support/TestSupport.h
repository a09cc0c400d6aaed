#pragma once
// Helpers shared by the test programs: a temporary folder that cleans up after itself and
// the path of the shipped data folder.

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (creating sub-folders) and returns its full path.
  std::filesystem::path Write(const std::string& relative, const std::string& contents) const;

 private:
  std::filesystem::path path_;
};

// The game's data/ folder in the source tree.
std::filesystem::path ShippedData();
// tests/data in the source tree (fixtures).
std::filesystem::path TestData();

// Whether this build runs under AddressSanitizer, where every allocation and every write is
// checked and runs several times slower: tests that repeat a random trial many times do fewer
// rounds there, and the full count in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace testing_support
