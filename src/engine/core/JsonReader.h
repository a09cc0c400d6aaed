#pragma once
// The one way the game turns JSON text into a Json value, whether the text comes from our
// data folder, the player folder or the network: UTF-8 without a byte-order mark, nesting no
// deeper than a cap, no key twice in one object, numbers within double range. Anything else
// is one LoadError naming the file, the JSON path where it can tell, and what is wrong.
//
// Parsing builds the tree in one pass without recursion, so a hostile text cannot exhaust the
// stack here, and the depth cap protects every recursive walk (copy, dump, merge) done on the
// result afterwards. Duplicate keys are found by a lookup in the object being built, so long
// texts cost linear time.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"

namespace engine {

// Data files besides templates (sprites, sound recipes, project settings) are capped like them.
constexpr size_t kMaxDataFileBytes = 64u << 20;

struct JsonLimits {
  static constexpr int kDefaultDepth = 128;
  int maxDepth = kDefaultDepth;  // objects and lists inside each other
};

// `file` names the text's origin in errors ("PinPullLevels/Level_1.json", "remote answer").
Result<Json> ParseJson(std::string_view text, const std::string& file, JsonLimits limits = {});

// Reads a whole regular file in one call. A directory, a pipe or a device in its place is
// refused at once (reading a pipe would block); so is a file larger than `maxBytes`.
// Errors name `file` (the path as the caller shows it).
Result<std::string> ReadTextFile(const std::filesystem::path& full, const std::string& file,
                                 size_t maxBytes);

// A file read and parsed: ReadTextFile then ParseJson.
Result<Json> ReadJsonFile(const std::filesystem::path& full, const std::string& file,
                          size_t maxBytes, JsonLimits limits = {});

// A key as one segment of a JSON pointer ("a/b" -> "a~1b").
std::string EscapeJsonPointer(std::string_view key);

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates); `badAt` is the byte
// offset of the first bad sequence otherwise.
bool IsValidUtf8(std::string_view s, size_t& badAt);

}  // namespace engine
