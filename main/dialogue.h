// The whole dialogue: language, banner, and one pass after another over two observations.
#pragma once

#include "console.h"

// Runs the program on `console` until the input ends or the console fails: the language
// question, the banner, then passes of the contact question, two observations of five
// questions each and the result block, every answer the next pass's default. Returns the exit
// status: 0 at the end of input, 1 after a failed read or write or when the memory runs out
// (the console has reported it).
int RunDialogue(Console& console);
