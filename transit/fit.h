// Many timings of one contact at once: the straight line of the time against the place.
#pragma once

#include <vector>

#include "transit.h"

namespace Transit {

// The Astronomical Unit as the IAU fixed it in 2012, in km: the yardstick the fit is shown
// against, never a part of it.
inline constexpr double TrueAstronomicalUnitKm = 149597870.7;

// A place at `place` sees `contact` (1 to 4) q / AU seconds after the Earth's centre would, for
// an Astronomical Unit of AU km; this is q = (X, Y, Z)·place · EarthRadiusKm / TransitDivisor,
// in km s, the contact's ContactCoefficients weighting the point. So the time seen there is
// t = T0 + q / AU, and the difference of two places' q over the difference of their times is
// the Astronomical Unit that ComputeAstronomicalUnit gives for them. Contact 1 at 51.47 N 7.0 E
// gives about 5.5916e10 km s, 373.8 s at the true distance, and at 26.18 S 28.0 E 3.4561e10;
// over the built-in example's times, 05:19:51 and 05:17:21, that is 142366720 km. NaN outside
// 1 to 4.
double ContactOffset(int contact, const Point& place);

// One timing of a contact: its place's ContactOffset and the time seen there, in seconds of the
// UT day.
struct Timing {
  double offset;
  double time;
};

// Timings far off the line are left out of it, one at a time. The worst timing is the one
// without which the others still in lie closest to their own line (the smallest RMS, the root
// of the mean of the squares of their residuals about it); it is left out while it lies more
// than FarSeconds and more than FarRmsFactor times that RMS from that line, and while that
// leaves FewestTimings in the fit at least. A contact-2 time entered as contact 1 lies 1 100
// to 1 200 s off; a place with its hemisphere lost tens to hundreds of seconds; the method's own
// error is a few seconds.
inline constexpr int FewestTimings = 3;
inline constexpr double FarSeconds = 60;
inline constexpr double FarRmsFactor = 4;

// What came of a contact's fit.
enum class FitOutcome {
  Fitted,      // a line, and a finite positive Astronomical Unit from it
  TooFew,      // fewer than FewestTimings timings
  NoSpread,    // the timings still in all have the same offset: no slope can be found
  NoDistance,  // the line's slope gives no finite positive Astronomical Unit
};

// What the fit made of one timing.
struct TimingInFit {
  bool used = true;  // false: left out as far off the line
  // The time less the line's time at the timing's offset, in s, for the timings left out too;
  // NaN where there is no line (TooFew, NoSpread).
  double residual = 0;
  // For a timing left out: its distance from the line of the others still in when it was left
  // out, and the RMS of their residuals about that line, in s.
  double distance = 0;
  double others_rms = 0;
};

// The line t = t0 + slope · q through the used timings by ordinary least squares, the offsets
// and times taken about their means before they are summed, and what it gives:
//   au_km = 1 / slope, its standard error au_error_km = slope_error / slope²,
//   slope_error = sqrt(Σ residual² / (used - 2) / Σ (q - mean q)²) over the used timings,
//   parallax_arcsec = SolarParallaxArcsec(au_km).
// Only a Fitted outcome carries the figures; `timings` is in the order of the timings given.
struct ContactFit {
  FitOutcome outcome = FitOutcome::TooFew;
  int used = 0;  // timings in the line
  double slope = 0;
  double slope_error = 0;
  double t0 = 0;  // s, the time at the Earth's centre (q = 0)
  double au_km = 0;
  double au_error_km = 0;
  double parallax_arcsec = 0;
  std::vector<TimingInFit> timings;
};

// Fits the timings of one contact. Three timings on the line t = 100 + q / 1.5e8 (offsets 0,
// 1.5e10 and 3e10 km s at 100, 200 and 300 s) give au_km 1.5e8, au_error_km 0 and t0 100; a
// fourth at offset 1.5e10 and 1 400 s lies 1 200 s off the line of the other three, whose RMS
// is 0, and is left out, its residual 1 200 s. Two timings are TooFew; three at the same place
// NoSpread; three whose times fall as q grows NoDistance.
ContactFit FitContact(const std::vector<Timing>& timings);

// The Astronomical Unit from the contacts that were fitted: the mean of their au_km, with the
// standard error of that mean (the sample standard deviation, over contacts - 1, divided by
// the root of contacts), or, with one contact alone, that contact's own au_error_km. `found`
// is false when no contact was fitted, or the mean is not finite.
//   fits of 148.4e6, 148.6e6, 150.9e6 and 150.8e6 km give 149.675e6 km and 0.67992e6 km.
struct MeanFit {
  bool found = false;
  int contacts = 0;
  int alone = -1;  // with one contact fitted, its place in `fits`
  double au_km = 0;
  double au_error_km = 0;
  double parallax_arcsec = 0;
};
MeanFit MeanOfContacts(const std::vector<ContactFit>& fits);

}  // namespace Transit
