// The record the web page reads from the module: the question being asked, and the last pass.
#pragma once

#include "texts.h"
#include "transit.h"

// The dialogue tells the record, before each question, which question it asks and, once the
// language is chosen, its language; and after each pass what the computation received and gave:
// the contact and its coefficients, each site's angles, time and point on the unit sphere, the
// constants of the formula, the two results, and the coefficients of all four contacts. The web
// page reads it from the module's memory after each line it sends, at the address that the
// module's export `venus_au_pass_record` returns, as doubles in the order of `Slot`: so its
// language, its explanation of a refused answer and its map come from the program, and it never
// reads a figure or a question out of the dialogue's text.
//
// One file per build fills these calls, as the streams of fd_streams.h are: the WebAssembly
// module keeps the record (pass_record_wasi.cc); the console builds keep none
// (pass_record_none.cc), where the calls are empty and vanish once inlined.
//
// The page takes the layout from web/record-layout.js, which pass_record_layout.py writes from
// the three enums below (a test writes it again and compares): after changing them, run
// `python3 main/pass_record_layout.py`. Each enumerator is a name alone, or `Name = A + B` of
// names before it and whole numbers.
//
// At the language question the record holds: Length 38, Passes 0, the rest 0 (QuestionAsked 0
// is Asked::Language). The built-in example's first pass, answered in English, leaves: Length
// 38, Passes 1, DialogueLanguage 25966 ("en": 256 * 'e' + 'n'), QuestionAsked 1 (the contact of
// the next pass), ObservationAsked 0, Contact 1, coefficients 3610000, -31000 and 1614000,
// EarthRadiusKm 6364, TransitDivisor 0.398, RadiansPerDegree, the first site at latitude 51.47 *
// RadiansPerDegree, longitude -7.0 * RadiansPerDegree (west positive), time 19191 and its point
// {0.6182..., -0.0759..., 0.7822...}, the second at -26.18 and -28.0 degrees, time 19041, then
// about 142366720 km and 9.2203", then 3610000, -31000, 1614000, 3682000, ... -2936000.
namespace PassRecord {

// The slots of one site, from where it starts in the record.
enum SiteSlot : int {
  SiteLatitude,   // radians, north positive: the hemisphere letter applied
  SiteLongitude,  // radians, WEST positive: the east/west letter applied
  SiteTime,       // the contact time, seconds of the UT day
  SiteX,          // the point on the unit sphere
  SiteY,
  SiteZ,
  SiteSlots,
};

enum Slot : int {
  Length,            // the record's length in doubles (Count), so that a reader can check it
  Passes,            // passes finished in this run: 0 until the first result, then 1, 2, ...
  DialogueLanguage,  // 0 until the language is chosen, then its tag (LanguageTags of texts.h)
                     // as one number, 256 * its first letter + its second ("de": 25701)
  QuestionAsked,     // the question being asked, an Asked
  ObservationAsked,  // the observation it belongs to, 1 or 2; 0 for the language and contact
  Contact,           // of the last pass, 1 to 4; from here on all is of the last pass
  CoefficientX,
  CoefficientY,
  CoefficientZ,
  EarthRadiusKm,
  TransitDivisor,
  RadiansPerDegree,
  FirstSite,  // SiteSlots of each site, in the order of SiteSlot
  SecondSite = FirstSite + SiteSlots,
  DistanceKm = SecondSite + SiteSlots,  // as ComputeAstronomicalUnit returned it, NaN included
  ParallaxArcsec,
  ContactTable,  // X, Y and Z of each contact, 1 to 4: which contact a typed time would fit
  Count = ContactTable + 12,
};

// The dialogue's questions, in the order a run asks them.
enum class Asked : int {
  Language,
  Contact,
  Hemisphere,
  Latitude,
  EastWest,
  Longitude,
  Time,
};

// The dialogue is about to ask `question`, of observation 1 or 2, or 0 outside the observations.
void Asking(Asked question, int observation);

// The language question has chosen `language`.
void LanguageChosen(Language language);

// One site as the computation received it.
struct SiteRead {
  double latitude;   // radians, north positive: the hemisphere letter applied
  double longitude;  // radians, west positive: the east/west letter applied
  Transit::Site site;
};

// Writes the record of a finished pass of `contact` (1 to 4) and counts the pass.
void RecordPass(int contact, const SiteRead& first, const SiteRead& second, double distance_km,
                double parallax_arcsec);

}  // namespace PassRecord
