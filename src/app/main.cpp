// tumbletown: the game, windowed or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tumbletown: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("tumbletown %s\n", TT_VERSION);
    return 0;
  }
  // Listing the stored reminders needs the player's data, not a window.
  if (parsed.options.listNotifications) parsed.options.headless = true;
  parsed.options.readAhead = true;
  app::Application application(parsed.options);
  return application.Run();
}
