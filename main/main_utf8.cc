// venus-au-utf8: the dialogue of venus-au at a UTF-8 terminal, converted where it meets the
// console.
#include "console.h"
#include "dialogue.h"
#include "fd_streams.h"
#include "utf8_streams.h"

int main() {
  PrepareProcessStreams();
  FdStreams streams;
  Utf8Streams utf8(streams);
  Console console(utf8);
  return RunDialogue(console);
}
