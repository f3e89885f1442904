// The fields of a class's timing, read from their text: latitude, longitude, contact and time.
#pragma once

#include <string_view>

namespace ClassFields {

// What can be wrong with a field, a header or the input.
enum class Fault {
  None,
  Missing,         // the field is empty or the line has none
  NotANumber,      // "5l.47", "N", "51°28'"
  SignAndLetter,   // "-26.18 S": which of the two is meant cannot be told
  WrongLetter,     // "51.47 E" as a latitude, "7.0 N" as a longitude
  BeyondRange,     // a latitude beyond 90 degrees, a longitude beyond 180
  NotHhMmSs,       // "5:19", "05-19-51", "05:19:51 PM"
  NoTimeOfDay,     // "24:00:00", "05:60:00", "05:19:60"
  NotAContact,     // anything but 1, 2, 3 and 4
  UnclosedQuote,   // a quoted field that the line ends in
  TextAfterQuote,  // "\"51.47\" N"
  NoColumn,        // the header names no column for a field the fit needs
  TwoColumns,      // the header names two columns for one field
  EmptyInput,      // no line at all, not even a header
  TooManyTimings,  // beyond MostTimings
};

// `text` without blanks (and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// An angle in decimal degrees, blanks around it dropped: a number as KernDos::ParseReal reads
// it, a comma counting as the decimal point, with at least one digit; a degree sign may follow
// it, and one letter, with or without a blank, may stand before or after it, of any case.
// Without a letter the sign says it, north and east being positive, as maps and spreadsheets
// give them; with a letter the number has no sign.
//   ReadLatitude:  "51.47" 51.47   "51,47 N" 51.47   "26.18 s" -26.18   "S26.18" -26.18
//                  "-26.18" -26.18  "51.47°N" 51.47   "1.5e1" 15
//   refused:       "" Missing, "n" NotANumber, "-26.18 S" SignAndLetter, "51.47 E"
//                  WrongLetter, "95" BeyondRange, "-90.5" BeyondRange, "." NotANumber
//   ReadLongitude: "7.0" 7  "7,0 E" 7  "7.0 O" 7 (German Ost)  "9.14 W" -9.14  "-180" -180
//   refused:       "7.0 N" WrongLetter, "180.01" BeyondRange, "9.14 WW" NotANumber
// `degrees` is written only when the text is read (Fault::None).
Fault ReadLatitude(std::string_view text, double& degrees);
Fault ReadLongitude(std::string_view text, double& degrees);

// The contact, 1 to 4, as KernDos::ParseInteger reads it, blanks around it dropped:
//   "3" 3, " 3 " 3, "+3" 3; "" Missing, "5" NotAContact, "3rd" NotAContact, "3.0" NotAContact
Fault ReadContact(std::string_view text, int& contact);

// A time of the UT day, hh:mm:ss, blanks around it dropped: hours, minutes and seconds of one
// or two digits each, the seconds with decimals after a point or a comma if need be; hours up
// to 23, minutes and seconds below 60. The seconds of the day are what the dialogue reads from
// the same answer (ParseContactTime), a comma read as the point:
//   "05:19:51" 19191   "5:19:51" 19191   "05:19:51.5" 19191.5   "05:19:51,25" 19191.25
//   "00:00:00" 0       "23:59:59.9" 86399.9
//   refused: "" Missing; "05:19", "05:19:51:00", "05:19:51.", "0519", "05:19:5x", "+5:19:51",
//            "05 :19:51" NotHhMmSs; "24:00:00", "05:60:00", "05:19:60" NoTimeOfDay
Fault ReadTime(std::string_view text, double& seconds);

}  // namespace ClassFields
