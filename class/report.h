// A class's timings fitted contact by contact, and what venus-au-class writes of them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fit.h"
#include "texts.h"
#include "timings.h"

namespace ClassReport {

// What became of one timing.
enum class Status {
  Used,      // in its contact's line
  LeftOut,   // far off the line of the others (Transit::FitContact)
  NoResult,  // its contact has no result: too few timings, no spread or no positive distance
};

struct TimingResult {
  Transit::Site site{};  // the place on the unit sphere (west positive) and the time
  // The place's ContactOffset as seconds at the true Astronomical Unit: how much later than
  // the Earth's centre it would see the contact if the Sun stood at that distance.
  double offset_seconds = 0;
  Status status = Status::Used;
  Transit::TimingInFit fit;  // residual, and for one left out its distance and the others' RMS
};

struct ContactResult {
  int contact = 0;
  std::vector<std::size_t> members;  // the contact's timings, indices in the input's order
  Transit::ContactFit fit;
};

struct ClassResult {
  std::vector<TimingResult> timings;      // in the input's order
  std::array<ContactResult, 4> contacts;  // contacts 1 to 4
  Transit::MeanFit mean;                  // of the contacts fitted
};

// Each contact's timings fitted by Transit::FitContact, and the mean of the contacts fitted.
// A place is put on the unit sphere as the dialogue puts it (Transit::OnUnitSphere of the
// latitude and of the longitude, east turned west, times RadiansPerDegree).
ClassResult FitClass(const std::vector<ClassTimings::Timing>& timings);

// A number as the command writes it: FormatFixed with `decimals` decimals, unpadded, and with a
// decimal comma in German: Figure(150.9363, 1, German) == "150,9".
std::string Figure(double value, int decimals, Language language);

// The report of an unreadable line, without a line end, the field's text as written (a control
// character as "?", more than 40 characters cut to 40 and "…"):
//   line 7: latitude "95" is beyond 90 degrees
//   Zeile 7: Breite "95" liegt jenseits von 90 Grad
//   line 1: no column "time" in the header: the first line names the columns, such as ...
std::string FaultText(const ClassTimings::Unreadable& unreadable, Language language);

// The result line of a contact that has timings ("Contact 3: 150.9 ± 0.4 million km from 19 of
// 20 timings, solar parallax 8.697\"", or "Contact 2: no result from 2 timings (fewer than
// 3)"), and of all contacts ("All contacts: 149.7 ± 0.7 million km, the mean of 4 contacts,
// solar parallax 8.768\""), `mean` being that of contacts 1 to 4 in order.
std::string ContactLine(const ContactResult& contact, Language language);
std::string AllContactsLine(const Transit::MeanFit& mean, Language language);

// What a timing's status says in the table: "used", "left out: 1168.4 s from the line of the
// others (over 60 s and 4 × their RMS of 3.1 s)", "no result for contact 2".
std::string StatusText(const ClassTimings::Timing& timing, const TimingResult& result,
                       Language language);

// The text on standard output, every line ended by CR LF: the table of the timings (number,
// place, contact, time as written, offset in seconds, residual, status), each column as wide
// as its widest entry (counting characters, not bytes), two blanks apart, numbers to the
// right; then a blank line and a line for each contact that has timings, and the line of all
// contacts. Without timings, "No timings." stands for the table.
std::string TextReport(const ClassTimings::ClassInput& input, const ClassResult& result,
                       Language language);

// The same as one JSON object, for the web page and other programs, every line ended by CR LF:
//   "program", "version", "language" ("en" or "de"), "true_au_km", "exit_status", "headings"
//     (the table's, in its language);
//   "unreadable": each {"line", "field" (place, latitude, longitude, contact, time, or null),
//     "fault" (a code such as "beyond-range"), "text" (as on standard error)};
//   "timings": each {"number" (from 1, as in the table), "line", "place", "latitude",
//     "longitude" (degrees, north and east positive), "contact", "time" (s), "time_text",
//     "offset_s" (seconds at the true distance), "offset_text", "residual_s" (null without a
//     line), "residual_text" (the two as the table shows them), "status" ("used",
//     "left-out", "no-result"), "status_text", "distance_s" and "others_rms_s" (for
//     one left out, else null)};
//   "contacts": each contact that has timings {"contact", "timings", "used", "outcome"
//     ("fitted", "too-few", "no-spread", "no-distance"), "au_km", "au_error_km", "t0_s",
//     "slope" (s per second of offset: the true distance over au_km), "parallax_arcsec" (null
//     unless fitted, t0_s and slope null without a line), "text" (the result line), "pairs"};
//     "pairs" holds, for every two of its timings not left out, [first, second, au_km, figure]:
//     the numbers of the two timings in the table, the Astronomical Unit that the dialogue's
//     formula gives for them (Transit::ComputeAstronomicalUnit, null where not finite) and what
//     the dialogue prints for it ("146.5", null for "no result"); null instead for a contact of
//     more than MostPairedTimings such timings;
//   "all_contacts": {"outcome" ("mean", "alone", "none"), "contacts", "au_km", "au_error_km",
//     "parallax_arcsec", "text"}.
// Numbers are the shortest that read back as the same double; a figure that is not finite is
// null.
inline constexpr std::size_t MostPairedTimings = 200;
std::string JsonReport(const ClassTimings::ClassInput& input, const ClassResult& result,
                       Language language, int exit_status);

}  // namespace ClassReport
