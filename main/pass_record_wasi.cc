// The record the web page reads (pass_record.h), kept by the WebAssembly module.
#include "pass_record.h"

namespace PassRecord {
namespace {

// Static, so that its address stays the same for the whole run and the page can read it while
// the run waits for the next line.
double record[Count] = {Count};

// A tag as one number: its two letters, the first times 256. Every tag is two letters.
constexpr double TagNumber(std::string_view tag) {
  return 256.0 * static_cast<unsigned char>(tag[0]) + static_cast<unsigned char>(tag[1]);
}
constexpr bool TwoLetters(const std::string_view (&tags)[LanguageCount]) {
  for (std::string_view tag : tags) {
    if (tag.size() != 2) return false;
  }
  return true;
}
static_assert(TwoLetters(LanguageTags), "the record holds a language's tag of two letters");

void WriteSite(int at, const SiteRead& read) {
  record[at + SiteLatitude] = read.latitude;
  record[at + SiteLongitude] = read.longitude;
  record[at + SiteTime] = read.site.time;
  record[at + SiteX] = read.site.place.x;
  record[at + SiteY] = read.site.place.y;
  record[at + SiteZ] = read.site.place.z;
}

}  // namespace

void Asking(Asked question, int observation) {
  record[QuestionAsked] = static_cast<int>(question);
  record[ObservationAsked] = observation;
}

void LanguageChosen(Language language) {
  record[DialogueLanguage] = TagNumber(LanguageTags[static_cast<int>(language)]);
}

void RecordPass(int contact, const SiteRead& first, const SiteRead& second, double distance_km,
                double parallax_arcsec) {
  const Transit::Coefficients& c = Transit::ContactCoefficients[contact - 1];
  record[Passes] += 1;
  record[Contact] = contact;
  record[CoefficientX] = c.x;
  record[CoefficientY] = c.y;
  record[CoefficientZ] = c.z;
  record[EarthRadiusKm] = Transit::EarthRadiusKm;
  record[TransitDivisor] = Transit::TransitDivisor;
  record[RadiansPerDegree] = Transit::RadiansPerDegree;
  WriteSite(FirstSite, first);
  WriteSite(SecondSite, second);
  record[DistanceKm] = distance_km;
  record[ParallaxArcsec] = parallax_arcsec;
  int at = ContactTable;
  for (const Transit::Coefficients& each : Transit::ContactCoefficients) {
    record[at++] = each.x;
    record[at++] = each.y;
    record[at++] = each.z;
  }
}

}  // namespace PassRecord

// The record's address, for the page: an export of the module.
extern "C" __attribute__((export_name("venus_au_pass_record"))) const double* VenusAuPassRecord() {
  return PassRecord::record;
}
