// Input scripts (--script, and the recorded plays of levels): parsed, then handed out over
// the run's clock the way the input service takes them.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string error;
  auto script = engine::ScriptedInput::Parse(fuzz::Text(data, size), "fuzz.txt", error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  size_t taken = 0;
  for (double clock : {0.0, script->duration() / 3, script->duration() / 2, script->duration()})
    taken += script->TakeDue(clock).size();
  taken += script->TakeDue(1e300).size();
  if (taken != script->actions().size()) std::abort();
  return 0;
}
