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
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) {
      openFailed_ = true;
      Debug::LogError("Analytics file " + file_.string() + " cannot be opened for writing");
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
