#include "app/StopSignal.h"

namespace app {

namespace {
volatile std::sig_atomic_t stopRequest = 0;

extern "C" void OnStopSignal(int signal) { stopRequest = signal; }
}  // namespace

// A request that arrives before the loop starts still counts; it is cleared when a guard goes.
StopSignal::StopSignal() {
  previousTerm_ = std::signal(SIGTERM, OnStopSignal);
  previousInt_ = std::signal(SIGINT, OnStopSignal);
}

StopSignal::~StopSignal() {
  stopRequest = 0;
  std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
  std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
}

int StopSignal::Received() { return static_cast<int>(stopRequest); }

}  // namespace app
