#pragma once
// Whether this build can run work on other threads (the desktop can; the browser build has no
// worker threads, so work that would go to one is done when it is needed instead).

namespace engine {

bool WorkerThreadsAvailable();

}  // namespace engine
