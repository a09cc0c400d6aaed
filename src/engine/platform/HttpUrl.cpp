// The URL rules every HTTP request of the game follows, on the desktop and in the browser.
#include <cctype>

#include "engine/platform/HttpClient.h"

namespace engine {

namespace {
// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool ParseHttpUrl(std::string_view url, HttpUrl* out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  size_t colon = url.find("://");
  if (colon == std::string_view::npos) return fail("not an http or https URL");
  std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https")
    return fail("only http and https URLs are fetched, not " + scheme);
  std::string_view rest = url.substr(colon + 3);
  size_t slash = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, slash);
  std::string path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  if (!path.empty() && path[0] != '/') path.insert(path.begin(), '/');
  // The fragment is for the client alone, so it is not kept. The slash was put in front first, so
  // a URL with only a fragment after its host still gets the path "/".
  if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  if (authority.find('@') != std::string_view::npos)
    return fail("URLs with user names are not fetched");
  int port = scheme == "https" ? 443 : 80;
  std::string_view host = authority;
  if (size_t c = authority.rfind(':');
      c != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    host = authority.substr(0, c);
    std::string_view digits = authority.substr(c + 1);
    // At most five digits keeps the sum at 99999 or less, so port cannot overflow before the range
    // check.
    if (digits.empty() || digits.size() > 5) return fail("bad port in URL");
    port = 0;
    for (char d : digits) {
      if (d < '0' || d > '9') return fail("bad port in URL");
      port = port * 10 + (d - '0');
    }
    if (port < 1 || port > 65535) return fail("bad port in URL");
  }
  if (host.empty()) return fail("no host in URL");
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
          c == '[' || c == ']' || c == ':'))
      return fail("bad host in URL");
  // Spaces and control characters, CR and LF among them, are refused. The unsigned comparison lets
  // bytes from 0x80 up, such as UTF-8, pass.
  for (char c : path)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
      return fail("bad character in URL path");
  if (out) *out = {scheme, std::string(host), port, path};
  return true;
}

}  // namespace engine
