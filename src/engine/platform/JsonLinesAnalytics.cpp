#include "engine/platform/JsonLinesAnalytics.h"

#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (out_) std::fclose(out_);
}

SendResult JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  if (!out_ && !openFailed_) {
    // Opened on first use so a run that sends nothing leaves no file behind.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    auto status = std::filesystem::status(file_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      // Opening a pipe for writing would wait for a reader: refused at once.
      openFailed_ = true;
      Debug::LogError("Analytics file " + file_.string() +
                      " is not a regular file (a folder, pipe or device); no events are written");
    } else {
      out_ = std::fopen(file_.c_str(), "a+");
      if (!out_) {
        openFailed_ = true;
        Debug::LogError("Analytics file " + file_.string() + " cannot be opened for writing");
      } else if (std::fseek(out_, -1, SEEK_END) == 0 && std::fgetc(out_) != '\n') {
        // The last run ended in the middle of a line (killed, disk full): end that line, so
        // the next event starts a line of its own.
        std::fputc('\n', out_);
      }
    }
  }
  if (!out_) return SendResult::Fail("analytics file " + file_.string() + " is not writable");
  std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0)
    return SendResult::Fail("writing " + file_.string() + " failed");
  return SendResult::Ok();
}

void JsonLinesAnalytics::Flush() {
  if (out_) std::fflush(out_);
}

}  // namespace engine
