/* The floor under venus-au's start-up: a minimal C program that writes what venus-au writes when
 * its input is empty, the language question, then one line end at the end of the input, with
 * the same three system calls (write, read, write). Nothing else: no buffer beyond the read's.
 * Usage: start_floor < /dev/null */
#include <unistd.h>

static char block[64 * 1024];

int main(void) {
  static const char question[] = "english/deutsch (e/d) ?  (e) ";
  if (write(1, question, sizeof question - 1) != (ssize_t)(sizeof question - 1)) return 1;
  if (read(0, block, sizeof block) != 0) return 1;
  return write(1, "\r\n", 2) == 2 ? 0 : 1;
}
