// The shapes of the printed figures, as the fuzz targets check them.
#pragma once

#include <cstddef>
#include <string_view>

namespace forms {

inline bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "-"? digits ("." and exactly `decimals` digits)?, the integer digits without a leading zero.
inline bool FixedForm(std::string_view text, int decimals) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  if (!AllDigits(integer) || (integer.size() > 1 && integer[0] == '0')) return false;
  if (decimals == 0) return point == std::string_view::npos;
  if (point == std::string_view::npos) return false;
  const std::string_view fraction = text.substr(point + 1);
  return fraction.size() == static_cast<std::size_t>(decimals) && AllDigits(fraction);
}

// " d.dE+dddd" or "-d.dE+dddd", the first digit not 0.
inline bool ScientificForm(std::string_view text) {
  return text.size() == 10 && (text[0] == ' ' || text[0] == '-') && text[1] >= '1' &&
         text[1] <= '9' && text[2] == '.' && AllDigits(text.substr(3, 1)) && text[4] == 'E' &&
         text[5] == '+' && AllDigits(text.substr(6));
}

// A figure in a field of `width`: blanks only to fill the field, then the fixed form with
// `decimals` decimals or the scientific form.
inline bool FieldForm(std::string_view text, int width, int decimals) {
  const auto wide = static_cast<std::size_t>(width);
  if (text.size() >= 10 && ScientificForm(text.substr(text.size() - 10))) {
    const std::string_view blanks = text.substr(0, text.size() - 10);
    return blanks.find_first_not_of(' ') == std::string_view::npos &&
           text.size() == (wide > 10 ? wide : 10);
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view core = text.substr(first);
  return FixedForm(core, decimals) && text.size() == (wide > core.size() ? wide : core.size());
}

}  // namespace forms
