// The contact time of an answer such as "05:19:51", in seconds of the UT day.
#include "contact_time.h"

#include <cstdint>

#include "kern_dos.h"

namespace {

// Cuts the field before the first colon, and the colon, off `text`. Without a colon the field
// is empty and `text` stays whole.
std::string_view TakeField(std::string_view& text) {
  // The fields are a few bytes long: a plain loop finds the colon sooner than a library search.
  for (std::size_t colon = 0; colon < text.size(); ++colon) {
    if (text[colon] != ':') continue;
    const std::string_view field(text.data(), colon);
    text = std::string_view(text.data() + colon + 1, text.size() - colon - 1);
    return field;
  }
  return {};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The common answer, "05:19:51": two digits each for hours, minutes and seconds, read in one go.
// Every field is a whole number, so the sum is an exact integer, the very value the reading
// field by field gives. False for every other text, which that reading then takes.
bool ReadPlainTime(std::string_view text, double& time) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  int fields[3];
  for (int i = 0; i < 3; ++i) {
    const char tens = text[3 * i];
    const char ones = text[3 * i + 1];
    if (!IsDigit(tens) || !IsDigit(ones)) return false;
    fields[i] = (tens - '0') * 10 + (ones - '0');
  }
  time = fields[0] * 3600 + fields[1] * 60 + fields[2];
  return true;
}

}  // namespace

double ParseContactTime(std::string_view text) {
  if (double time = 0; ReadPlainTime(text, time)) return time;
  const std::string_view hours_field = TakeField(text);
  const std::string_view minutes_field = TakeField(text);
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  double seconds = 0;
  KernDos::ParseInteger(hours_field, hours);
  KernDos::ParseInteger(minutes_field, minutes);
  KernDos::ParseReal(text, seconds);
  return (static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60) + seconds;
}
