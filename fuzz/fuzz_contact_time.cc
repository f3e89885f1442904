// ParseContactTime: the fields split at the first and the second colon, hours and minutes read
// as integers and the seconds as a real, each value used even when its reading failed, and
// hours * 3600 + minutes * 60 + seconds, the first two terms added first.
//
// Two checks: the sum of the fields as KernDos reads them (the splitting and the sum), and the
// sum of the fields as the independent readings give them (the whole result).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "contact_time.h"
#include "fuzz_check.h"
#include "kern_dos.h"
#include "number_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::Begin(data, size);

  const double seconds = ParseContactTime(text);
  FUZZ_CHECK(std::isfinite(seconds), "ParseContactTime gives %a", seconds);

  const oracle::TimeFields fields = oracle::SplitTime(text);
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  double rest = 0;
  KernDos::ParseInteger(fields.hours, hours);
  KernDos::ParseInteger(fields.minutes, minutes);
  KernDos::ParseReal(fields.seconds, rest);
  const double composed = oracle::Seconds(hours, minutes, rest);
  FUZZ_CHECK(fuzz::SameBits(seconds, composed),
             "ParseContactTime gives %.17g; the fields %s %s %s read %d %d %.17g, sum %.17g",
             seconds, fuzz::Quote(fields.hours).c_str(), fuzz::Quote(fields.minutes).c_str(),
             fuzz::Quote(fields.seconds).c_str(), hours, minutes, rest, composed);

  const double expected = oracle::ContactTime(text);
  FUZZ_CHECK(fuzz::SameBits(seconds, expected),
             "ParseContactTime gives %.17g, the independent readings of the fields %.17g", seconds,
             expected);
  return 0;
}
