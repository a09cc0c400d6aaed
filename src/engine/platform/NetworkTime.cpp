/*
 * Turns the Date header of an HTTP answer into an offset from the system clock and adds it
 * whenever the time is asked for. Fetch sends the request, its callback reads the date through
 * ParseHttpDate and stores the difference, and Now applies it once fromNetwork_ is set. An answer
 * without a readable date leaves offset_ and loaded_ as they were.
 */
#include "engine/platform/NetworkTime.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/platform/HttpClient.h"

namespace engine {

namespace {
int MonthIndex(const char* m) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(m, kMonths[i], 3) == 0 && m[3] == '\0') return i;
  return -1;
}
}  // namespace

// Tries the three date forms in turn. %n records how much was read, and it must equal the whole
// length, so trailing text fails the match. The weekday is read but not compared with the date.
std::optional<NetworkTime::TimePoint> NetworkTime::ParseHttpDate(std::string_view text) {
  if (text.size() > 64) return std::nullopt;
  std::string s(text);
  char weekday[16] = {}, month[4] = {}, zone[4] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  bool ok = false;
  // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
  if (std::sscanf(s.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3[A-Z]%n", weekday, &day,
                  month, &year, &hour, &minute, &second, zone, &used) == 8 &&
      used == static_cast<int>(s.size()))
    ok = true;
  // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"
  else if (std::sscanf(s.c_str(), "%15[A-Za-z], %2d-%3[A-Za-z]-%2d %2d:%2d:%2d %3[A-Z]%n", weekday,
                       &day, month, &year, &hour, &minute, &second, zone, &used) == 8 &&
           used == static_cast<int>(s.size())) {
    // Two-digit years pivot at 70: 94 becomes 1994 and 69 becomes 2069.
    year += year < 70 ? 2000 : 1900;
    ok = true;
  }
  // asctime: "Sun Nov  6 08:49:37 1994"
  else if (std::sscanf(s.c_str(), "%3[A-Za-z] %3[A-Za-z] %2d %2d:%2d:%2d %4d%n", weekday, month,
                       &day, &hour, &minute, &second, &year, &used) == 7 &&
           used == static_cast<int>(s.size())) {
    // This form carries no zone, so GMT is filled in to pass the shared check below.
    std::strcpy(zone, "GMT");
    ok = true;
  }
  if (!ok || std::strcmp(zone, "GMT") != 0) return std::nullopt;
  int mon = MonthIndex(month);
  // Second 60 is let through for leap seconds; timegm carries it into the next minute.
  if (mon < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1970 ||
      year > 9999)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = mon;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, where mktime would apply the local time zone.
  time_t t = timegm(&tm);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

void NetworkTime::Fetch(const std::string& url) {
  if (url.empty() || !http_) {
    loaded_ = true;
    fromNetwork_ = false;
    offset_ = {};
    Debug::Log("Network time: no time server configured; using the system clock");
    return;
  }
  fetching_ = true;
  // The callback uses this object, which must still exist when the answer arrives; url is captured
  // by value because the caller's string may be gone by then.
  http_->Get(url, [this, url](const HttpResponse& r) {
    fetching_ = false;
    // Any answer with a Date header tells the time, even an error page.
    auto date = ParseHttpDate(r.date);
    if (!date) {
      Debug::LogWarning("Network time from " + url + " unavailable (" +
                        (r.error.empty() ? std::string("no Date header") : r.error) +
                        "); using the system clock");
      return;
    }
    // A server date ten seconds ahead of System() gives an offset of +10 s.
    offset_ = *date - System();
    loaded_ = true;
    fromNetwork_ = true;
    Debug::Log("Network time loaded from " + url);
  });
}

NetworkTime::TimePoint NetworkTime::Now() const {
  return System() + (fromNetwork_ ? offset_ : std::chrono::system_clock::duration{});
}

}  // namespace engine
