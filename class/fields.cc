// The fields of a class's timing, read from their text: latitude, longitude, contact and time.
#include "fields.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "contact_time.h"
#include "kern_dos.h"

namespace ClassFields {

namespace {

// Two bytes long, so ReadAngle compares and removes it by its size, not as one char.
constexpr std::string_view DegreeSign = "\xC2\xB0";  // °, in UTF-8

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Plain ASCII comparisons do not depend on the locale and are defined for the bytes of UTF-8 text,
// which may be negative as char; those of <cctype> are not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One hemisphere letter of an angle: the sign it gives, or 0 for a letter that names none.
using LetterSign = int (*)(char letter);
// A 0 makes ReadAngle answer WrongLetter, so "51.47 E" is refused as a latitude although E is a
// letter of longitudes.
int LatitudeSign(char letter) {
  switch (Upper(letter)) {
    case 'N':
      return 1;
    case 'S':
      return -1;
    default:
      return 0;
  }
}
int LongitudeSign(char letter) {
  switch (Upper(letter)) {
    case 'E':
    case 'O':  // Ost
      return 1;
    case 'W':
      return -1;
    default:
      return 0;
  }
}

// Strips the text from the outside in: blanks, one letter, the degree sign; what is left must be a
// number. `degrees` is written in the last step only, so a fault leaves the caller's value alone.
Fault ReadAngle(std::string_view text, double limit, LetterSign sign_of, double& degrees) {
  text = TrimBlanks(text);
  if (text.empty()) return Fault::Missing;
  char letter = 0;
  // One letter is taken at most, the front one first. "N 51.47 N" keeps its last N, which then
  // fails as a number, and a lone "N" leaves an empty text that the digit test refuses.
  if (IsLetter(text.front())) {
    letter = text.front();
    text = TrimBlanks(text.substr(1));
  } else if (IsLetter(text.back())) {
    letter = text.back();
    text = TrimBlanks(text.substr(0, text.size() - 1));
  }
  // Comes after the letter, since in "51.47° N" the sign is at the end only once " N" is gone. The
  // size test keeps the subtraction from wrapping below zero for a text of one byte.
  if (text.size() >= DegreeSign.size() &&
      text.substr(text.size() - DegreeSign.size()) == DegreeSign) {
    text.remove_suffix(DegreeSign.size());
  }
  // Requiring a digit refuses "." and "-" here, and also means that the text is not empty when its
  // front is looked at below.
  bool digit = false;
  for (const char c : text) digit = digit || IsDigit(c);
  double value = 0;
  if (!digit || !KernDos::ParseReal(text, value, true)) return Fault::NotANumber;
  if (letter != 0) {
    // Tested before the letter itself, so "-26.18 E" as a latitude is SignAndLetter, not
    // WrongLetter.
    if (text.front() == '+' || text.front() == '-') return Fault::SignAndLetter;
    const int sign = sign_of(letter);
    if (sign == 0) return Fault::WrongLetter;
    value *= sign;
  }
  // Written as a negation so that a NaN, for which every comparison is false, would be refused
  // too. The limit itself passes: 90 is a latitude.
  if (!(std::fabs(value) <= limit)) return Fault::BeyondRange;
  degrees = value;
  return Fault::None;
}

// One to two digits of a time, read; false for anything else.
bool ReadTwoDigits(std::string_view field, int& value) {
  // With at most two characters, front and back are all there are, so testing both covers the
  // whole field.
  if (field.empty() || field.size() > 2 || !IsDigit(field.front()) || !IsDigit(field.back())) {
    return false;
  }
  value = field.size() == 1 ? field[0] - '0' : (field[0] - '0') * 10 + (field[1] - '0');
  return true;
}

}  // namespace

// The result is a view into the caller's text, valid only as long as that is. Text of blanks alone
// gives an empty view, which the readers below report as Missing.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

Fault ReadLatitude(std::string_view text, double& degrees) {
  return ReadAngle(text, 90, LatitudeSign, degrees);
}

Fault ReadLongitude(std::string_view text, double& degrees) {
  return ReadAngle(text, 180, LongitudeSign, degrees);
}

Fault ReadContact(std::string_view text, int& contact) {
  text = TrimBlanks(text);
  if (text.empty()) return Fault::Missing;
  std::int32_t value = 0;
  // The range is looked at only if the text was read as an integer; `contact` keeps its old value
  // on any fault.
  if (!KernDos::ParseInteger(text, value) || value < 1 || value > 4) return Fault::NotAContact;
  contact = value;
  return Fault::None;
}

// The form is checked first, then the range, so "24:00:00" is NoTimeOfDay but "24:00" is
// NotHhMmSs.
Fault ReadTime(std::string_view text, double& seconds) {
  text = TrimBlanks(text);
  if (text.empty()) return Fault::Missing;
  const std::size_t first = text.find(':');
  const std::size_t second = first == text.npos ? first : text.find(':', first + 1);
  if (second == text.npos) return Fault::NotHhMmSs;
  int hours = 0, minutes = 0, whole = 0;  // `whole`: only its form is checked
  const std::string_view rest = text.substr(second + 1);
  const std::size_t point = rest.find_first_of(".,");
  // A third colon needs no test of its own: in "05:19:51:00" the last part is "51:00", too long
  // for two digits. Without a point, `point` is npos and the substr takes all of `rest`.
  if (!ReadTwoDigits(text.substr(0, first), hours) ||
      !ReadTwoDigits(text.substr(first + 1, second - first - 1), minutes) ||
      !ReadTwoDigits(rest.substr(0, point), whole)) {
    return Fault::NotHhMmSs;
  }
  // `point` is the first point or comma, so a second one, as in "05:19:51.5.2", is found among the
  // decimals and refused as no digit.
  if (point != rest.npos) {
    const std::string_view decimals = rest.substr(point + 1);
    if (decimals.empty()) return Fault::NotHhMmSs;
    for (const char c : decimals) {
      if (!IsDigit(c)) return Fault::NotHhMmSs;
    }
  }
  // The dialogue's reading of the same text, its comma a point: "05:19:51,5" as "05:19:51.5".
  std::string answer(text);
  // `point` counts from the start of `rest`: in "05:19:51,5" `second` is 5 and `point` 2, so the
  // comma is at 5 + 1 + 2 = 8.
  if (point != rest.npos) answer[second + 1 + point] = '.';
  double of_minute = 0;
  // The seconds are compared as the double they become, not as `whole`: 59.9999999999999999 has 59
  // before its point but rounds to 60, which is no second of a minute.
  KernDos::ParseReal(std::string_view(answer).substr(second + 1), of_minute);
  if (hours > 23 || minutes > 59 || !(of_minute < 60)) return Fault::NoTimeOfDay;
  seconds = ParseContactTime(answer);
  return Fault::None;
}

}  // namespace ClassFields
