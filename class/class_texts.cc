// Every text of venus-au-class in English and German, in UTF-8.
#include "class_texts.h"

// Copies the form piece by piece, the next part at each placeholder. Inserted text is not searched
// again, so braces in a part stay; surplus parts are dropped.
std::string Fill(std::string_view form, std::initializer_list<std::string_view> parts) {
  std::string text;
  text.reserve(form.size() + 32);
  const std::string_view* part = parts.begin();
  for (std::size_t at = 0; at < form.size();) {
    const std::size_t place = form.find("{}", at);
    if (place == form.npos || part == parts.end()) {
      text.append(form.substr(at));
      break;
    }
    text.append(form.substr(at, place - at));
    text.append(*part++);
    at = place + 2;
  }
  return text;
}
