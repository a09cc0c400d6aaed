#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// The log is the one process-wide channel every subsystem writes to; it is guarded because
// worker threads (HTTP, audio) may log too.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  bool info = true;
  std::string escapeBuffer;  // kept, so escaping a line allocates only when it grows
};

LogState& State() {
  static LogState state;
  return state;
}

// A byte a log line shows as it is: printable ASCII, tab, newline, or part of valid UTF-8.
bool PlainLogByte(unsigned char c) { return c >= 0x20 ? c != 0x7F : c == '\t' || c == '\n'; }

// Log lines carry texts from content, the player folder and the network: a NUL, a control
// character or a broken UTF-8 sequence is written as \xHH instead, so it can neither cut the
// line short nor confuse a terminal or the log reader.
std::string_view Escaped(std::string_view line, std::string& buffer) {
  size_t badAt = 0;
  bool plain = IsValidUtf8(line, badAt);
  for (size_t i = 0; plain && i < line.size(); ++i)
    plain = static_cast<unsigned char>(line[i]) >= 0x80 || PlainLogByte(line[i]);
  if (plain) return line;
  static const char kHex[] = "0123456789ABCDEF";
  buffer.clear();
  size_t i = 0;
  while (i < line.size()) {
    auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      if (PlainLogByte(c)) {
        buffer += static_cast<char>(c);
      } else {
        buffer += "\\x";
        buffer += kHex[c >> 4];
        buffer += kHex[c & 15];
      }
      ++i;
      continue;
    }
    // A multi-byte sequence: kept when it is valid on its own, escaped byte by byte otherwise.
    size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    size_t bad = 0;
    if (len > 1 && i + len <= line.size() && IsValidUtf8(line.substr(i, len), bad)) {
      buffer.append(line.substr(i, len));
      i += len;
    } else {
      buffer += "\\x";
      buffer += kHex[c >> 4];
      buffer += kHex[c & 15];
      ++i;
    }
  }
  return buffer;
}

}  // namespace

void Debug::Log(std::string_view line) { Write(LogLevel::Info, line); }
void Debug::LogWarning(std::string_view line) { Write(LogLevel::Warning, line); }
void Debug::LogError(std::string_view line) { Write(LogLevel::Error, line); }

int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Debug::SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Debug::SetDebugLogging(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.info = on;
}

bool Debug::DebugLogging() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.info;
}

void Debug::Write(LogLevel level, std::string_view raw) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::string_view line = Escaped(raw, s.escapeBuffer);
  if (s.echo && (s.info || level != LogLevel::Info)) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

LogCapture::LogCapture() {
  id_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

int LogCapture::CountErrors() const {
  int n = 0;
  for (auto& l : lines_) n += l.level == LogLevel::Error;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
