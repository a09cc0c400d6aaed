/*
 * Always reports worker threads as available, without probing the machine.
 */
#include "engine/core/Threads.h"

namespace engine {

bool WorkerThreadsAvailable() { return true; }

}  // namespace engine
