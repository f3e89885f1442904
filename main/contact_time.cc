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

// The common answer, "05:19:51": two digits each for hours, minutes and seconds, read in one go.
// Every field is a whole number, so the sum is an exact integer, the very value the reading
// field by field gives. False for every other text, which that reading then takes.
bool ReadPlainTime(std::string_view text, double& time) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  const auto two_digits = [text](std::size_t at, unsigned& value) {
    const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
    value = tens * 10 + ones;
    return tens <= 9 && ones <= 9;
  };
  unsigned hours = 0, minutes = 0, seconds = 0;
  if (!two_digits(0, hours) || !two_digits(3, minutes) || !two_digits(6, seconds)) return false;
  time = hours * 3600 + minutes * 60 + seconds;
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
