// The browser build is compiled without threads: shared memory between workers needs
// cross-origin isolation headers that phone browsers and game portals do not all give.
#include "engine/core/Threads.h"

namespace engine {

bool WorkerThreadsAvailable() { return false; }

}  // namespace engine
