#pragma once
// SIGTERM and SIGINT end a run cleanly: the frame loop sees the request at the end of the
// frame it is in, leaves the loop, and the world shuts down as after any run, so progress the
// game saved stays saved. The run's exit code then says it was stopped (128 + the signal).
//
// A signal is delivered to the process, not to a world, so the request is the one process-wide
// flag a signal handler may set; only the frame loops of src/app read it.

#include <csignal>

namespace app {

class StopSignal {
 public:
  // Installs the handlers for as long as this object lives; the previous ones come back after.
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // The signal that asked the run to stop, or 0.
  static int Received();
  // The exit code of a run the signal stopped.
  static int ExitCode(int signal) { return 128 + signal; }

 private:
  using Handler = void (*)(int);
  Handler previousTerm_ = SIG_DFL;
  Handler previousInt_ = SIG_DFL;
};

}  // namespace app
