// Without libFuzzer (the debug and asan builds of every test run), each fuzz program is this
// replay: it runs every seed and every input that once crashed it, then a fixed number of
// mutations of the seeds (flipped, inserted, deleted and spliced bytes, from a fixed random
// seed), so the same inputs run on every machine. Real fuzzing, guided by coverage, is
// scripts/fuzz.sh with the fuzz preset.
//
//   fuzz_NAME [--mutations N] DIR|FILE...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
  auto pick = [&](size_t n) {
    return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0;
  };
  static const char* const kTokens[] = {"{",    "}",  "[",     "]",    "\"",          ",",
                                        ":",    "-",  "1e400", "null", "-1",          "0",
                                        "1e30", "\n", " ",     "%",    "\xEF\xBB\xBF"};
  int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    switch (pick(5)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:  // insert a token
        s.insert(pick(s.size() + 1), kTokens[pick(std::size(kTokens))]);
        break;
      case 2: {  // delete a run
        if (s.empty()) break;
        size_t at = pick(s.size());
        s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
        break;
      }
      case 3: {  // splice in a piece of another seed
        const std::string& other = seeds[pick(seeds.size())];
        if (other.empty()) break;
        size_t from = pick(other.size());
        s.insert(pick(s.size() + 1), other.substr(from, 1 + pick(64)));
        break;
      }
      default:  // repeat a piece
        if (!s.empty()) {
          size_t at = pick(s.size());
          std::string piece = s.substr(at, 1 + pick(8));
          for (size_t k = pick(64); k > 0; --k) s.insert(at, piece);
        }
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 0;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--mutations" && i + 1 < argc) {
      mutations = std::strtol(argv[++i], nullptr, 10);
      continue;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(arg, ec)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "no such file or folder: %s\n", arg.c_str());
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> seeds;
  for (const fs::path& f : files) {
    seeds.push_back(ReadAll(f));
    Run(seeds.back());
  }
  if (seeds.empty()) seeds.push_back("");
  std::mt19937 rng(12345);
  for (long m = 0; m < mutations; ++m)
    Run(Mutate(seeds[static_cast<size_t>(m) % seeds.size()], seeds, rng));
  std::printf("%zu inputs and %ld mutations ran\n", files.size(), mutations);
  return 0;
}
