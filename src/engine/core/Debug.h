#pragma once
// The engine's diagnostic log: one free-text line per call, information or error.
// Lines go to stderr and to any sinks attached (tests attach one to read what was logged).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);

  // Attaches a sink and returns its id; the sink is called on the logging thread.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // When false, lines reach only the sinks (quiet test runs).
  static void SetEchoToStderr(bool echo);
  // The debug log switch (the ad settings' IsEnableDebug): when off, information lines are
  // no longer printed; warnings and errors always are, and sinks see everything.
  static void SetDebugLogging(bool on);
  static bool DebugLogging();

 private:
  static void Write(LogLevel level, std::string_view line);
};

// Collects every line logged while it is alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  int CountErrors() const;
  bool Contains(std::string_view fragment) const;

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
