/*
 * Turns files and text into Json, or into one LoadError. ReadJsonFile reads through ReadTextFile
 * and hands the text to ParseJson, which rules out empty text, a byte-order mark and bad UTF-8
 * before parsing starts. The parser then drives CheckedBuilder event by event; a handler that
 * returns false ends the parse, with the reason kept in error_. The stack of open containers in
 * frames_ serves to place values, to enforce the depth cap and to build the path shown in
 * messages.
 */
#include "engine/core/JsonReader.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Builds the Json tree from the parser's events (nlohmann's SAX interface), checking depth and
// duplicate keys as it goes and remembering where it is for messages.
class CheckedBuilder {
 public:
  // Keeps a reference to file, so the name has to outlive the builder.
  CheckedBuilder(const std::string& file, int maxDepth) : file_(file), maxDepth_(maxDepth) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t&) {
    return Stop(LoadErrorKind::Syntax, Path(), "binary values are not JSON text");
  }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    // Checked before a value is stored under the key, so Place always makes a new slot for it. In
    // the root object the prefix is left empty, since Path(false) returns "/" there and a repeated
    // "a" would be reported as "//a".
    if (f.node->contains(k))
      return Stop(LoadErrorKind::DuplicateKey,
                  (frames_.size() > 1 ? Path(false) : std::string()) + "/" + EscapeJsonPointer(k),
                  "key \"" + k + "\" appears twice in the same object");
    f.key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    // An error already recorded by Stop wins over the parser's own.
    if (error_.message.empty()) {
      // A number the lexer could read but not hold is the value's fault, not the syntax's.
      if (e.id == 406)
        Stop(LoadErrorKind::WrongType, Path(),
             "a number beyond the range of a double (byte " + std::to_string(byte) + ")");
      else
        Stop(LoadErrorKind::Syntax, "/",
             "not valid JSON (byte " + std::to_string(byte) + "): " + e.what());
    }
    return false;
  }

  Json& result() { return root_; }
  const LoadError& error() const { return error_; }
  // The message doubles as the error flag, so Stop must be given a text that is not empty.
  bool failed() const { return !error_.message.empty(); }

 private:
  struct Frame {
    // Points into the tree under root_. It stays valid because values are added only to the
    // innermost open container, so an outer array cannot grow and move its elements while one of
    // them is open.
    Json* node;
    std::string key;  // objects: the key of the value coming next
  };

  // Where the value coming next goes; null while nothing is open yet (the root).
  Json* Place(Json&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.node->is_array()) {
      f.node->push_back(std::move(v));
      return &f.node->back();
    }
    Json& slot = (*f.node)[f.key];
    slot = std::move(v);
    return &slot;
  }
  bool Put(Json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json&& container) {
    // Counts the containers already open: with a cap of 128, the 129th nested one is refused
    // before it is placed.
    if (static_cast<int>(frames_.size()) >= maxDepth_)
      return Stop(LoadErrorKind::TooDeep, "/",
                  "nesting deeper than " + std::to_string(maxDepth_) + " levels");
    Json* placed = Place(std::move(container));
    frames_.push_back({placed, {}});
    return true;
  }
  bool Close() {
    // The container went into the tree when it was opened, so closing it only drops its frame.
    frames_.pop_back();
    return true;
  }
  // The path of the open containers; with `next`, down to the value the parser reads next.
  std::string Path(bool next = true) const {
    std::string p;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      bool last = i + 1 == frames_.size();
      if (last && !next) break;
      // An outer array already holds the open child as its last element, hence size - 1, while in
      // the innermost array the next value gets index size. After {"a":[10,{"b": the array has
      // size 2 and the path is /a/1/b.
      if (f.node->is_array())
        p += "/" + std::to_string(f.node->size() - (last ? 0 : 1));
      else
        p += "/" + EscapeJsonPointer(f.key);
    }
    return p.empty() ? "/" : p;
  }
  bool Stop(LoadErrorKind kind, std::string path, std::string message) {
    error_ = LoadError{kind, file_, std::move(path), std::move(message)};
    return false;
  }

  const std::string& file_;
  int maxDepth_;
  Json root_;
  std::vector<Frame> frames_;
  LoadError error_;
};

}  // namespace

std::string EscapeJsonPointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    // Both cases work on the input characters only, so the ~ of an inserted ~1 is not escaped
    // again.
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

bool IsValidUtf8(std::string_view s, size_t& badAt) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    // 0 marks a byte that cannot start a sequence: a continuation byte such as 0x80, or 0xF8 and
    // above.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    // Testing the length first keeps the later reads of p[i + k] inside the text.
    if (len == 0 || i + len > n) {
      badAt = i;
      return false;
    }
    for (size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) {
        badAt = i;
        return false;
      }
    // Overlong forms and surrogates.
    if ((len == 2 && c < 0xC2) || (len == 3 && c == 0xE0 && p[i + 1] < 0xA0) ||
        (len == 3 && c == 0xED && p[i + 1] >= 0xA0) || (len == 4 && c == 0xF0 && p[i + 1] < 0x90) ||
        (len == 4 && c > 0xF4) || (len == 4 && c == 0xF4 && p[i + 1] >= 0x90)) {
      // For example, C0 80 is an overlong NUL, ED A0 80 would be the surrogate U+D800, and F4 90
      // 80 80 would be 0x110000, past the last code point.
      badAt = i;
      return false;
    }
    i += len;
  }
  return true;
}

Result<Json> ParseJson(std::string_view text, const std::string& file, JsonLimits limits) {
  if (text.empty()) return LoadError{LoadErrorKind::Encoding, file, "/", "the text is empty"};
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    return LoadError{LoadErrorKind::Encoding, file, "/",
                     "the text starts with a byte-order mark; save it as UTF-8 without BOM"};
  size_t badAt = 0;
  if (!IsValidUtf8(text, badAt))
    return LoadError{LoadErrorKind::Encoding, file, "/",
                     "invalid UTF-8 at byte " + std::to_string(badAt)};
  CheckedBuilder builder(file, limits.maxDepth);
  bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
  if (builder.failed()) return builder.error();
  if (!ok) return LoadError{LoadErrorKind::Syntax, file, "/", "not valid JSON"};
  // result() returns a reference, so the move is what saves copying the whole tree.
  return std::move(builder.result());
}

Result<std::string> ReadTextFile(const std::filesystem::path& full, const std::string& file,
                                 size_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(full, ec);
  if (ec || !fs::exists(status))
    return LoadError{LoadErrorKind::MissingFile, file, "/", "no file " + full.string()};
  if (!fs::is_regular_file(status))
    return LoadError{LoadErrorKind::Invalid, file, "/",
                     full.string() + " is not a regular file (a folder, pipe or device)"};
  auto size = fs::file_size(full, ec);
  if (ec || size > maxBytes)
    return LoadError{LoadErrorKind::Invalid, file, "/",
                     "the file is larger than " + std::to_string(maxBytes >> 10) + " KiB"};
  std::FILE* f = std::fopen(full.c_str(), "rb");
  if (!f) return LoadError{LoadErrorKind::MissingFile, file, "/", "cannot open " + full.string()};
  std::string text(static_cast<size_t>(size), '\0');
  // At most size bytes are read, so a file that grew meanwhile is cut at the size that was
  // checked. An empty file yields empty text, which ParseJson then refuses.
  size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  text.resize(got);  // a file that shrank since the size was taken
  return text;
}

Result<Json> ReadJsonFile(const std::filesystem::path& full, const std::string& file,
                          size_t maxBytes, JsonLimits limits) {
  auto text = ReadTextFile(full, file, maxBytes);
  if (!text) return text.error();
  return ParseJson(text.value(), file, limits);
}

}  // namespace engine
