#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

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
};

LogState& State() {
  static LogState state;
  return state;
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

void Debug::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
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
