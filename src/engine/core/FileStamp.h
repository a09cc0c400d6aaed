#pragma once
// What a file looked like when it was last read: its modification time and size. The caches
// that keep a parsed file for every world of the process (skeletons, sprites) compare stamps to
// tell that the file on disk is still the one they parsed; a missing file stamps as size 0.

#include <cstdint>
#include <filesystem>

namespace engine {

struct FileStamp {
  std::filesystem::file_time_type time{};
  uintmax_t size = 0;

  static FileStamp Of(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp s;
    s.time = std::filesystem::last_write_time(file, ec);
    s.size = ec ? 0 : std::filesystem::file_size(file, ec);
    return s;
  }
  bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
