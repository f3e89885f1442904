// venus-au-class: a class's timings of the transit of Venus fitted at once.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "command.h"
#include "fd_streams.h"

int main(int argc, char** argv) {
  PrepareProcessStreams();
  FdStreams streams;
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Language language = ClassCommand::LanguageOfLocale(
      std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return ClassCommand::Run(arguments, language, streams);
}
