// KernDos::ParseReal against an independent reading: a state machine for the form, strtod in the
// "C" locale for the value, bit for bit (so the sign of a zero counts too). With a comma taken
// for the point, as a number question reads its answer, it must read the text as it reads the
// copy with points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "kern_dos.h"
#include "number_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::Begin(data, size);

  double value = 12345.678;  // "always written": a value left over would show
  const bool ok = KernDos::ParseReal(text, value);
  const oracle::Real expected = oracle::ReadReal(text);

  FUZZ_CHECK(std::isfinite(value), "ParseReal gives %a", value);
  FUZZ_CHECK(ok == expected.ok, "ParseReal says %s (%.17g), the form and strtod say %s (%.17g)",
             ok ? "a number" : "not a number", value, expected.ok ? "a number" : "not a number",
             expected.value);
  FUZZ_CHECK(fuzz::SameBits(value, expected.value),
             "ParseReal (%s) gives %.17g (%a), expected %.17g (%a)", ok ? "success" : "failure",
             value, value, expected.value, expected.value);
  if (!ok) {
    FUZZ_CHECK(!std::signbit(value), "a failed reading gives a magnitude, not %g", value);
  }

  std::string points(text);
  std::replace(points.begin(), points.end(), ',', '.');
  double with_commas = 12345.678;
  double with_points = 12345.678;
  const bool commas_ok = KernDos::ParseReal(text, with_commas, /*comma_is_point=*/true);
  const bool points_ok = KernDos::ParseReal(points, with_points);
  FUZZ_CHECK(commas_ok == points_ok && fuzz::SameBits(with_commas, with_points),
             "with commas as points: %s %.17g, the copy with points: %s %.17g",
             commas_ok ? "a number" : "not a number", with_commas,
             points_ok ? "a number" : "not a number", with_points);
  return 0;
}
