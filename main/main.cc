// venus-au: the Astronomical Unit from the contact times of a transit of Venus.
#include <csignal>

#include "console.h"
#include "fd_streams.h"
#include "dialogue.h"

int main() {
  // A reader that goes away is a failed write to report, not a reason to die silently.
  std::signal(SIGPIPE, SIG_IGN);
  FdStreams streams;
  Console console(streams);
  return RunDialogue(console);
}
