/*
 * Gives each test its own folder to write in and finds the source tree's data folders from the
 * TT_DATA_DIR build setting.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    auto candidate = base / ("tumbletown-test-" + std::to_string(rd()));
    // Returns false when the folder already exists, so a name another run has taken is passed over
    // and a new number drawn.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  path_ = base / "tumbletown-test-fallback";
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code form reports a failed removal without throwing, which from a destructor would
  // end the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative,
                                     const std::string& contents) const {
  auto full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << contents;
  return full;
}

std::filesystem::path ShippedData() { return std::filesystem::path(TT_DATA_DIR); }
std::filesystem::path TestData() {
  return std::filesystem::path(TT_DATA_DIR).parent_path() / "tests" / "data";
}

}  // namespace testing_support
