// The contact time of an answer such as "05:19:51", in seconds of the UT day.
#pragma once

#include <string_view>

// Hours, minutes and seconds are the text before the first ":", the text between it and the
// next ":", and the rest; a field that is missing is empty. Hours and minutes are read with
// KernDos::ParseInteger and the seconds with KernDos::ParseReal, each value used as it comes,
// that of a failed conversion included, so nothing is ever refused:
//   "05:19:51" 19191        "5:19:51.5" 19191.5     "05:19" 18019 (no minutes, 19 s)
//   "0519" 519              "05:19:51 " 19191        "05:19:51.5 " 19655 (seconds 515)
//   "05:19:51,5" 19191      "24:00:00" 86400         "-1:00:00" -3600
// No range is enforced and no day boundary is handled.
double ParseContactTime(std::string_view text);
