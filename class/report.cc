// A class's timings fitted contact by contact, and what venus-au-class writes of them.
#include "report.h"

#include <cmath>

#include "class_texts.h"
#include "format_fixed.h"
#include "shortest_text.h"

namespace ClassReport {

namespace {

using ClassFields::Fault;
using ClassTimings::ClassInput;
using ClassTimings::Column;
using ClassTimings::Timing;
using ClassTimings::Unreadable;

// Both reports end their lines this way, the JSON one too; its literals below spell out the same
// two characters and must change together with this.
constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t MostShown = 40;  // characters of a field quoted in a report

std::string_view Text(Language language, ClassText id) { return ClassTextOf(language, id); }

// The table's columns: number, place, contact, time, offset, residual, status.
constexpr int TableColumns = 7;
// Works by arithmetic on the enum: the seven headings must follow one another in ClassText, in the
// order of the columns, starting at NumberHeading. An id inserted among them would shift the
// headings after it in both reports.
ClassText TableHeading(int column) {
  return static_cast<ClassText>(static_cast<int>(ClassText::NumberHeading) + column);
}

std::string Number(std::size_t value) { return std::to_string(value); }

// The bytes after the first of a UTF-8 character have the form 10xxxxxx. In "ü", C3 BC, the first
// byte masks to C0 and the second to 80, so only the second is a continuation.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of UTF-8 text, as a terminal counts its columns (one a character).
std::size_t Width(std::string_view text) {
  // Counting first bytes only makes "Zürich" 6 wide, though it has 7 bytes; padding by bytes would
  // push the columns after it out of line.
  std::size_t width = 0;
  for (const char c : text) width += IsContinuation(c) ? 0 : 1;
  return width;
}

// `text` with every control character (C0, DEL and C1) as "?", so that a place or field cannot
// move the cursor or change the colours of the terminal it is shown on; cut to `most`
// characters and "…" when longer.
std::string Printable(std::string_view text, std::size_t most = static_cast<std::size_t>(-1)) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The count is compared before it goes up, so a text of exactly `most` characters stays whole
    // and the next one brings the "…". Continuation bytes are not counted, so the cut cannot fall
    // inside a character. The default for `most` is the largest size_t, in effect no limit.
    if (!IsContinuation(text[i]) && characters++ == most) {
      shown += "\u2026";
      break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      shown += '?';
    } else if (byte == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      shown += '?';  // U+0080 to U+009F
      // A C1 control is two bytes, C2 and then 80 to 9F. Both must go: the second left alone would
      // make the output malformed UTF-8. From C2 A0, the no-break space, characters are kept.
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

ClassText FieldName(Column column) {
  switch (column) {
    case Column::Place:
      return ClassText::Place;
    case Column::Latitude:
      return ClassText::Latitude;
    case Column::Longitude:
      return ClassText::Longitude;
    case Column::Contact:
      return ClassText::Contact;
    case Column::Time:
      return ClassText::Time;
    // Column::None ends here, so a fault that belongs to no one column still gets a name in its
    // sentence.
    default:
      return ClassText::SomeField;
  }
}

// The fault of a field, without "line N: ".
std::string FieldFault(const Unreadable& unreadable, Language language) {
  const std::string_view name = Text(language, FieldName(unreadable.column));
  const std::string shown = Printable(unreadable.text, MostShown);
  // The common case, a sentence with the field's name and its text; the faults that need other
  // values call Fill themselves.
  const auto form = [&](ClassText id) { return Fill(Text(language, id), {name, shown}); };
  switch (unreadable.fault) {
    case Fault::Missing:
      return Fill(Text(language, ClassText::Missing), {name});
    case Fault::NotANumber:
      return form(ClassText::NotANumber);
    case Fault::SignAndLetter:
      return form(ClassText::SignAndLetter);
    case Fault::WrongLetter:
      return form(unreadable.column == Column::Latitude ? ClassText::WrongLatitudeLetter
                                                        : ClassText::WrongLongitudeLetter);
    case Fault::BeyondRange:
      // The limits are given as text and must agree with those that ReadLatitude and ReadLongitude
      // pass to ReadAngle.
      return Fill(Text(language, ClassText::BeyondRange),
                  {name, shown, unreadable.column == Column::Latitude ? "90" : "180"});
    case Fault::NotHhMmSs:
      return form(ClassText::NotHhMmSs);
    case Fault::NoTimeOfDay:
      return form(ClassText::NoTimeOfDay);
    case Fault::NotAContact:
      return form(ClassText::NotAContact);
    case Fault::UnclosedQuote:
      return form(ClassText::UnclosedQuote);
    case Fault::TextAfterQuote:
      return form(ClassText::TextAfterQuote);
    case Fault::NoColumn:
      return Fill(Text(language, ClassText::NoColumn), {name});
    case Fault::TwoColumns:
      // Names the two rival columns instead of the field: `other` first, then `text`, both cut and
      // made printable because they come from the input.
      return Fill(Text(language, ClassText::TwoColumns),
                  {Printable(unreadable.other, MostShown), shown});
    case Fault::TooManyTimings:
      return Fill(Text(language, ClassText::TooManyTimings), {Number(ClassTimings::MostTimings)});
    // Reached for None and for EmptyInput; FaultText answers the latter itself before it calls
    // this.
    default:
      return "";
  }
}

std::string Timings(int count, Language language) {
  // Only 1 takes the singular, so a count of 0 uses the plural sentence.
  return count == 1 ? std::string(Text(language, ClassText::OneTiming))
                    : Fill(Text(language, ClassText::Timings), {std::to_string(count)});
}

// ---- JSON

// `text` as a JSON string: quotes, backslashes and control characters escaped, the rest as it
// is (UTF-8).
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Quote and backslash would end or distort the string, so each gets a backslash before it.
    // Bytes of UTF-8 beyond ASCII fall through to the last branch unchanged.
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char Hex[] = "0123456789abcdef";
      json += "\\u00";
      json += Hex[byte >> 4];
      json += Hex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The shortest text that reads back as `value`, the same on every build; null when it is not
// finite, which JSON cannot hold.
std::string JsonNumber(double value) { return std::isfinite(value) ? ShortestText(value) : "null"; }

// The overload is chosen by the argument's type. Counts and line numbers are size_t and contacts
// int; another integer type, such as long, is ambiguous and must be cast.
std::string JsonNumber(std::size_t value) { return Number(value); }
std::string JsonNumber(int value) { return std::to_string(value); }

std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  // The separator depends on `joined` being empty, so an empty first item would get none after it.
  // JSON values, as passed here, have at least one character.
  for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
  return joined;
}

// One JSON object on one line: "name": value pairs, each value already JSON.
class JsonObject {
 public:
  // The name is escaped here, but `json` goes in as it stands: a plain text must pass through
  // JsonString first or the object is broken. Returning the object lets the calls be chained, and
  // the pairs come out in the order of the calls.
  JsonObject& Add(std::string_view name, std::string_view json) {
    // A size of 1 is the opening brace alone, so the first pair gets no comma before it.
    text_ += text_.size() > 1 ? ", " : "";
    text_ += JsonString(name);
    text_ += ": ";
    text_ += json;
    return *this;
  }
  // Gives a closed copy; `text_` itself stays open.
  std::string Close() { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

// These codes are the same in each language and meant for programs; the translated sentence goes
// beside them as "status_text". Changing one changes the output's format for whoever reads it.
std::string_view StatusCode(Status status) {
  switch (status) {
    case Status::Used:
      return "used";
    case Status::LeftOut:
      return "left-out";
    default:
      return "no-result";
  }
}

std::string_view OutcomeCode(Transit::FitOutcome outcome) {
  switch (outcome) {
    case Transit::FitOutcome::Fitted:
      return "fitted";
    case Transit::FitOutcome::TooFew:
      return "too-few";
    case Transit::FitOutcome::NoSpread:
      return "no-spread";
    // Stands for NoDistance, the outcome in which JsonContact still gives a line but no
    // Astronomical Unit.
    default:
      return "no-distance";
  }
}

// Has a code for EmptyInput too, unlike FieldFault, since JsonReport asks for the code of whatever
// fault is listed. Only None falls to the default.
std::string_view FaultCode(Fault fault) {
  switch (fault) {
    case Fault::Missing:
      return "missing";
    case Fault::NotANumber:
      return "not-a-number";
    case Fault::SignAndLetter:
      return "sign-and-letter";
    case Fault::WrongLetter:
      return "wrong-letter";
    case Fault::BeyondRange:
      return "beyond-range";
    case Fault::NotHhMmSs:
      return "not-hh-mm-ss";
    case Fault::NoTimeOfDay:
      return "no-time-of-day";
    case Fault::NotAContact:
      return "not-a-contact";
    case Fault::UnclosedQuote:
      return "unclosed-quote";
    case Fault::TextAfterQuote:
      return "text-after-quote";
    case Fault::NoColumn:
      return "no-column";
    case Fault::TwoColumns:
      return "two-columns";
    case Fault::EmptyInput:
      return "empty-input";
    case Fault::TooManyTimings:
      return "too-many-timings";
    default:
      return "none";
  }
}

std::string_view ColumnCode(Column column) {
  // Indexed by the enum's value, so the codes must stand in the order of Column, with Place as 0.
  // None has no entry and is answered before the index is used; a new column needs its code here,
  // or the index runs past the end.
  static constexpr std::string_view Codes[] = {"place", "latitude", "longitude", "contact", "time"};
  return column == Column::None ? "" : Codes[static_cast<int>(column)];
}

// A list of JSON values, one a line, as the value of `name`, and a comma after it unless it is
// the last of the object.
void AddList(std::string& json, std::string_view name, const std::vector<std::string>& items,
             bool last = false) {
  json += "  " + JsonString(name) + ": [";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The line end comes before each item, with a comma from the second on, so no comma follows
    // the last. An empty list closes at once as "[]".
    json += i == 0 ? LineEnd : std::string_view(",\r\n");
    json += "    " + items[i];
  }
  json += items.empty() ? "]" : "\r\n  ]";
  json += last ? "" : ",";
  json += LineEnd;
}

// The residual as the table shows it: "-" without a line.
std::string ResidualText(const TimingResult& result, Language language) {
  // A residual that is not finite means that there was no line to measure from. The table then
  // shows "-", and JsonNumber gives null for the same value.
  return std::isfinite(result.fit.residual) ? Figure(result.fit.residual, 1, language) : "-";
}

std::string JsonTiming(const Timing& timing, const TimingResult& result, std::size_t number,
                       Language language) {
  // Distance and the others' spread explain why a timing was left out, so for the other statuses
  // they are null. Most measured values come twice: as a full number for programs, and as the text
  // of the table, which has a decimal comma in German.
  const bool left_out = result.status == Status::LeftOut;
  return JsonObject()
      .Add("number", JsonNumber(number))
      .Add("line", JsonNumber(timing.line))
      .Add("place", JsonString(timing.place))
      .Add("latitude", JsonNumber(timing.latitude))
      .Add("longitude", JsonNumber(timing.longitude))
      .Add("contact", JsonNumber(timing.contact))
      .Add("time", JsonNumber(timing.time))
      .Add("time_text", JsonString(timing.time_text))
      .Add("offset_s", JsonNumber(result.offset_seconds))
      .Add("offset_text", JsonString(Figure(result.offset_seconds, 1, language)))
      .Add("residual_s", JsonNumber(result.fit.residual))
      .Add("residual_text", JsonString(ResidualText(result, language)))
      .Add("status", JsonString(StatusCode(result.status)))
      .Add("status_text", JsonString(StatusText(timing, result, language)))
      .Add("distance_s", left_out ? JsonNumber(result.fit.distance) : "null")
      .Add("others_rms_s", left_out ? JsonNumber(result.fit.others_rms) : "null")
      .Close();
}

// Every two timings of the contact not left out, with the dialogue's Astronomical Unit for
// them, or null for too many.
std::string JsonPairs(const ContactResult& contact, const ClassResult& result) {
  // Holds positions in `result.timings`, not within the contact, so that they can be given as the
  // timings' numbers.
  std::vector<std::size_t> kept;
  for (const std::size_t i : contact.members) {
    if (result.timings[i].status != Status::LeftOut) kept.push_back(i);
  }
  // The pairs grow with the square of the timings: 10 give 45, 100 give 4950. Beyond the limit the
  // value is null, which a reader can tell from "[]", the answer for fewer than two timings.
  if (kept.size() > MostPairedTimings) return "null";
  std::string json = "[";
  for (std::size_t a = 0; a < kept.size(); ++a) {
    // Starting after `a` gives each pair once, the earlier timing first, and none of a timing with
    // itself.
    for (std::size_t b = a + 1; b < kept.size(); ++b) {
      const double km = Transit::ComputeAstronomicalUnit(
          contact.contact, result.timings[kept[a]].site, result.timings[kept[b]].site);
      // The dialogue shows a distance that is finite and not zero.
      const bool shown = std::isfinite(km) && km != 0;
      // A size of 1 is the opening bracket alone, so only later pairs get a comma.
      json += json.size() > 1 ? ", [" : "[";
      // Each pair is an array of four: both timings' numbers, counted from 1 as in "timings", the
      // distance in km, and its text in millions of km with one decimal, 149600000 being "149.6".
      // The text does not go through Figure, so it has a point in German too.
      json += JsonNumber(kept[a] + 1) + ", " + JsonNumber(kept[b] + 1) + ", " + JsonNumber(km) +
              ", " + (shown ? JsonString(FormatFixed(km * 1e-6, 0, 1)) : "null") + "]";
    }
  }
  return json + "]";
}

std::string JsonContact(const ContactResult& contact, const ClassResult& result,
                        Language language) {
  const Transit::ContactFit& fit = contact.fit;
  const bool fitted = fit.outcome == Transit::FitOutcome::Fitted;
  // The line exists in two outcomes, with a distance and without. The distance and its error go
  // out only when fitted, but the line's own values also for NoDistance, so that a reader can
  // still draw it.
  const bool line = fitted || fit.outcome == Transit::FitOutcome::NoDistance;
  const auto figure = [fitted](double value) { return fitted ? JsonNumber(value) : "null"; };
  return JsonObject()
      .Add("contact", JsonNumber(contact.contact))
      .Add("timings", JsonNumber(contact.members.size()))
      .Add("used", JsonNumber(fit.used))
      .Add("outcome", JsonString(OutcomeCode(fit.outcome)))
      .Add("au_km", figure(fit.au_km))
      .Add("au_error_km", figure(fit.au_error_km))
      .Add("t0_s", line ? JsonNumber(fit.t0) : "null")
      .Add("slope", line ? JsonNumber(fit.slope * Transit::TrueAstronomicalUnitKm) : "null")
      .Add("parallax_arcsec", figure(fit.parallax_arcsec))
      .Add("text", JsonString(ContactLine(contact, language)))
      .Add("pairs", JsonPairs(contact, result))
      .Close();
}

std::string JsonAllContacts(const Transit::MeanFit& mean, Language language) {
  const auto figure = [&mean](double value) { return mean.found ? JsonNumber(value) : "null"; };
  // "alone" means that a single contact gave the result, so there was nothing to average. The
  // count below is written as 0 when nothing was found, whatever the fit holds.
  const std::string_view outcome = !mean.found ? "none" : mean.contacts == 1 ? "alone" : "mean";
  return JsonObject()
      .Add("outcome", JsonString(outcome))
      .Add("contacts", JsonNumber(mean.found ? mean.contacts : 0))
      .Add("au_km", figure(mean.au_km))
      .Add("au_error_km", figure(mean.au_error_km))
      .Add("parallax_arcsec", figure(mean.parallax_arcsec))
      .Add("text", JsonString(AllContactsLine(mean, language)))
      .Close();
}

}  // namespace

// Sorts the timings by contact, fits each contact by itself, then hands each timing its part of
// the fit and combines the four. `result.timings` runs parallel to `timings`, on which both
// reports rely. The contact of each timing must be 1 to 4, as ReadContact ensures, because it is
// used as an index without a check.
ClassResult FitClass(const std::vector<Timing>& timings) {
  ClassResult result;
  result.timings.resize(timings.size());
  std::array<std::vector<Transit::Timing>, 4> of_contact;
  for (std::size_t i = 0; i < timings.size(); ++i) {
    const Timing& timing = timings[i];
    TimingResult& seen = result.timings[i];
    // The longitude changes its sign on the way: the input counts east as positive, the geometry
    // west. A place at 7 degrees east goes in as -7, turned into radians.
    seen.site = {Transit::OnUnitSphere(timing.latitude * Transit::RadiansPerDegree,
                                       timing.longitude * -Transit::RadiansPerDegree),
                 timing.time};
    const double offset = Transit::ContactOffset(timing.contact, seen.site.place);
    // Divided for the reports only; the fit below gets the undivided offset.
    seen.offset_seconds = offset / Transit::TrueAstronomicalUnitKm;
    ContactResult& contact = result.contacts[static_cast<std::size_t>(timing.contact - 1)];
    // This and the next line must stay together: the k-th member and the k-th timing given to the
    // fit are the same timing, which is how the results find their way back.
    contact.members.push_back(i);
    of_contact[static_cast<std::size_t>(timing.contact - 1)].push_back({offset, timing.time});
  }
  std::vector<Transit::ContactFit> fits;
  // Runs over all four contacts, even those without timings, so that each has its number and
  // outcome and `fits` keeps one entry per contact.
  for (std::size_t c = 0; c < 4; ++c) {
    ContactResult& contact = result.contacts[c];
    contact.contact = static_cast<int>(c + 1);
    contact.fit = Transit::FitContact(of_contact[c]);
    for (std::size_t k = 0; k < contact.members.size(); ++k) {
      TimingResult& seen = result.timings[contact.members[k]];
      // The fit returns its timings in the order given, so k leads through `members` back to the
      // place in the input.
      seen.fit = contact.fit.timings[k];
      // Being left out is asked first and holds whatever the outcome. A timing that was kept
      // counts as Used only if the contact gave a distance; otherwise it is NoResult.
      seen.status = !seen.fit.used                                       ? Status::LeftOut
                    : contact.fit.outcome == Transit::FitOutcome::Fitted ? Status::Used
                                                                         : Status::NoResult;
    }
    // Pushed in the order of the contacts: AllContactsLine adds 1 to the position of the one that
    // stands alone to get its number.
    fits.push_back(contact.fit);
  }
  result.mean = Transit::MeanOfContacts(fits);
  return result;
}

// For people only: in German 149.6 becomes "149,6", which JSON would not take as a number. Values
// for programs go through JsonNumber.
std::string Figure(double value, int decimals, Language language) {
  std::string text = FormatFixed(value, 0, decimals);
  if (language == Language::German) {
    for (char& c : text) c = c == '.' ? ',' : c;
  }
  return text;
}

std::string FaultText(const Unreadable& unreadable, Language language) {
  // Without any line there is no number to name, so this sentence goes without the "line N" that
  // the others get.
  if (unreadable.fault == Fault::EmptyInput) {
    return std::string(Text(language, ClassText::EmptyInput));
  }
  return Fill(Text(language, ClassText::Line),
              {Number(unreadable.line), FieldFault(unreadable, language)});
}

std::string ContactLine(const ContactResult& contact, Language language) {
  const Transit::ContactFit& fit = contact.fit;
  const std::string number = Number(static_cast<std::size_t>(contact.contact));
  // All timings of the contact, those left out included; `fit.used` beside it in the sentence
  // tells how many the result rests on.
  const auto count = static_cast<int>(contact.members.size());
  if (fit.outcome == Transit::FitOutcome::Fitted) {
    // The factor 1e-6 turns km into millions of km, so 149600000 is shown as 149.6. The parallax
    // gets three decimals because it is a matter of a few arc seconds.
    return Fill(Text(language, ClassText::ContactFitted),
                {number, Figure(fit.au_km * 1e-6, 1, language),
                 Figure(fit.au_error_km * 1e-6, 1, language), std::to_string(fit.used),
                 std::to_string(count), Figure(fit.parallax_arcsec, 3, language)});
  }
  // Fitted has returned above, so the last case can only be NoDistance.
  const ClassText why = fit.outcome == Transit::FitOutcome::TooFew     ? ClassText::TooFew
                        : fit.outcome == Transit::FitOutcome::NoSpread ? ClassText::NoSpread
                                                                       : ClassText::NoDistance;
  return Fill(Text(language, ClassText::ContactNoResult),
              {number, Timings(count, language), Text(language, why)});
}

std::string AllContactsLine(const Transit::MeanFit& mean, Language language) {
  if (!mean.found) return std::string(Text(language, ClassText::AllContactsNone));
  const std::string au = Figure(mean.au_km * 1e-6, 1, language);
  const std::string error = Figure(mean.au_error_km * 1e-6, 1, language);
  const std::string parallax = Figure(mean.parallax_arcsec, 3, language);
  // With one contact there is no mean to speak of, so the sentence names that contact instead of a
  // count. `alone` counts from 0: a 2 there is contact 3.
  if (mean.contacts > 1) {
    return Fill(Text(language, ClassText::AllContactsMean),
                {au, error, std::to_string(mean.contacts), parallax});
  }
  return Fill(Text(language, ClassText::AllContactsAlone),
              {au, error, std::to_string(mean.alone + 1), parallax});
}

std::string StatusText(const Timing& timing, const TimingResult& result, Language language) {
  switch (result.status) {
    case Status::Used:
      return std::string(Text(language, ClassText::Used));
    case Status::LeftOut:
      // Gives the reason in figures: how far the timing lies from the others' line, and how much
      // those others scatter.
      return Fill(Text(language, ClassText::LeftOut), {Figure(result.fit.distance, 1, language),
                                                       Figure(result.fit.others_rms, 1, language)});
    default:
      return Fill(Text(language, ClassText::NoResultForContact), {std::to_string(timing.contact)});
  }
}

// `result` must be FitClass's answer for the same `input.timings`, since the two are read by the
// same index. Without timings a sentence replaces the table, but the closing line on all contacts
// is still written.
std::string TextReport(const ClassInput& input, const ClassResult& result, Language language) {
  std::string text;
  if (input.timings.empty()) {
    text += Text(language, ClassText::NoTimings);
    text += LineEnd;
  } else {
    // The table: its cells, then each column as wide as its widest cell.
    constexpr std::size_t Columns = TableColumns;
    // Numbers are set to the right so that their digits line up, texts to the left; the order is
    // that of the headings.
    constexpr bool Right[Columns] = {true, false, true, false, true, true, false};
    std::vector<std::array<std::string, Columns>> rows;
    rows.push_back({});
    for (int c = 0; c < TableColumns; ++c) {
      // The headings are row 0, so they count towards the widths and are padded like any other
      // row.
      rows[0][static_cast<std::size_t>(c)] = Text(language, TableHeading(c));
    }
    for (std::size_t i = 0; i < input.timings.size(); ++i) {
      const Timing& timing = input.timings[i];
      const TimingResult& seen = result.timings[i];
      // Place and time are the cells copied from the input, so they go through Printable before
      // their width is taken; the others are built here from numbers and fixed texts.
      rows.push_back({Number(i + 1), Printable(timing.place), std::to_string(timing.contact),
                      Printable(timing.time_text), Figure(seen.offset_seconds, 1, language),
                      ResidualText(seen, language), StatusText(timing, seen, language)});
    }
    std::array<std::size_t, Columns> widths{};
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < Columns; ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < Columns; ++c) {
        // Cannot wrap below zero, since the width is the largest over these same rows.
        const std::string padding(widths[c] - Width(row[c]), ' ');
        if (c > 0) text += "  ";
        if (Right[c]) text += padding;
        text += row[c];
        // The last column gets no padding, so lines do not end in blanks.
        if (!Right[c] && c + 1 < Columns) text += padding;
      }
      text += LineEnd;
    }
  }
  text += LineEnd;
  for (const ContactResult& contact : result.contacts) {
    // A contact nobody timed is passed over here and in the JSON report, though FitClass gave it
    // an entry.
    if (contact.members.empty()) continue;
    text += ContactLine(contact, language);
    text += LineEnd;
  }
  text += AllContactsLine(result.mean, language);
  text += LineEnd;
  return text;
}

std::string JsonReport(const ClassInput& input, const ClassResult& result, Language language,
                       int exit_status) {
  std::string json = "{\r\n";
  // Writes a comma after each pair, so something must always follow. That is why "all_contacts",
  // the last, is written by hand at the end.
  const auto add = [&json](std::string_view name, const std::string& value) {
    json += "  " + JsonString(name) + ": " + value + ",\r\n";
  };
  add("program", JsonString("venus-au-class"));
  add("version", JsonString(VENUS_AU_VERSION));
  add("language", JsonString(language == Language::German ? "de" : "en"));
  add("true_au_km", JsonNumber(Transit::TrueAstronomicalUnitKm));
  // The status is the caller's to decide; it is only repeated here, so that the output alone tells
  // how the run ended.
  add("exit_status", JsonNumber(exit_status));
  std::vector<std::string> headings;
  for (int c = 0; c < TableColumns; ++c) {
    headings.push_back(JsonString(Text(language, TableHeading(c))));
  }
  add("headings", "[" + Join(headings) + "]");
  std::vector<std::string> items;
  for (const Unreadable& unreadable : input.unreadable) {
    items.push_back(JsonObject()
                        .Add("line", unreadable.line > 0 ? JsonNumber(unreadable.line) : "null")
                        .Add("field", unreadable.column == Column::None
                                          ? "null"
                                          : JsonString(ColumnCode(unreadable.column)))
                        .Add("fault", JsonString(FaultCode(unreadable.fault)))
                        .Add("text", JsonString(FaultText(unreadable, language)))
                        .Close());
  }
  AddList(json, "unreadable", items);
  items.clear();
  for (std::size_t i = 0; i < input.timings.size(); ++i) {
    // The number counts from 1, as in the table's first column and in "pairs", so the three can be
    // matched.
    items.push_back(JsonTiming(input.timings[i], result.timings[i], i + 1, language));
  }
  AddList(json, "timings", items);
  items.clear();
  for (const ContactResult& contact : result.contacts) {
    if (!contact.members.empty()) items.push_back(JsonContact(contact, result, language));
  }
  AddList(json, "contacts", items);
  // The one value without a comma after it; a pair added to the object belongs before this line.
  json += "  \"all_contacts\": " + JsonAllContacts(result.mean, language) + "\r\n}\r\n";
  return json;
}

}  // namespace ClassReport
