// KernDos::ParseInteger against an independent reading: a state machine for the form, strtoll
// and strtoul for the value.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "kern_dos.h"
#include "number_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::Begin(data, size);

  std::int32_t value = 0x5A5A5A5A;  // "always written": a value left over would show
  const bool ok = KernDos::ParseInteger(text, value);
  const oracle::Integer expected = oracle::ReadInteger(text);

  FUZZ_CHECK(ok == expected.ok, "ParseInteger says %s, the form says %s",
             ok ? "an integer" : "not an integer", expected.ok ? "an integer" : "not an integer");
  FUZZ_CHECK(value == expected.value, "ParseInteger (%s) gives %d, expected %d",
             ok ? "success" : "failure", value, expected.value);

  // Leading blanks are skipped, so more of them change nothing.
  std::string padded = "  " + std::string(text);
  std::int32_t padded_value = 0;
  const bool padded_ok = KernDos::ParseInteger(padded, padded_value);
  FUZZ_CHECK(padded_ok == ok && padded_value == value,
             "two more leading blanks give %s %d instead of %s %d",
             padded_ok ? "success" : "failure", padded_value, ok ? "success" : "failure", value);

  // A byte after an integer always breaks the form; the value is then the magnitude read.
  if (ok) {
    std::int32_t broken_value = 0;
    const std::string broken = std::string(text) + "g";
    FUZZ_CHECK(!KernDos::ParseInteger(broken, broken_value), "%s is read as an integer",
               fuzz::Quote(broken).c_str());
  }
  return 0;
}
