// venus-au-class as a whole: its arguments, the timings on standard input, what it writes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console.h"
#include "texts.h"

namespace ClassCommand {

// The language of the locale, as POSIX programs choose theirs: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty (nullptr: not set) decides, and it is German when it
// begins with "de".
//   ("de_DE.UTF-8", _, _) German   (nullptr, "", "de_AT") German   ("C", _, "de_DE") English
//   (nullptr, nullptr, nullptr) English   (nullptr, nullptr, "deutsch") German
Language LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang);

// The most that standard input may hold: a class's timings take a few kilobytes, the 4 550 of
// the 2004 campaign about 200 KB.
inline constexpr std::size_t MostInputBytes = 4 * 1024 * 1024;

// Runs venus-au-class with `arguments` (those after the program's name) on `streams`, in
// `language`, and returns its exit status:
// - "--help" or "--version": the help text or "venus-au-class VERSION" on standard output, 0;
// - otherwise standard input is read to its end and its timings fitted (ClassTimings,
//   ClassReport): the report of each unreadable line goes to standard error, the text report
//   (with "--json", the JSON one) to standard output; 0, or 2 when a line was unreadable;
// - an unknown argument, or input beyond MostInputBytes: a line on standard error, 2;
// - a read or write that failed: "venus-au-class: cannot read standard input: REASON" (or
//   "write standard output") on standard error, in the console's words (FailureReason), 1.
// Every line written ends in CR LF.
int Run(const std::vector<std::string_view>& arguments, Language language, ConsoleStreams& streams);

}  // namespace ClassCommand
