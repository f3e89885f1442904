// venus-au: the Astronomical Unit from the contact times of a transit of Venus.
#include "console.h"
#include "dialogue.h"
#include "fd_streams.h"

int main() {
  PrepareProcessStreams();
  FdStreams streams;
  Console console(streams);
  return RunDialogue(console);
}
