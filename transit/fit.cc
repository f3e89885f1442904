// Many timings of one contact at once: the straight line of the time against the place.
#include "fit.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace Transit {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The least-squares line through the timings `in` (indices into `timings`), about the means of
// their offsets and times: the times are some 20 000 s and the residuals a few, so the sums are
// taken of what is left once the means are off.
struct Line {
  std::size_t count = 0;
  double mean_offset = 0;
  double mean_time = 0;
  double spread = 0;  // Σ (q - mean q)²
  double slope = 0;
  double squares = 0;  // Σ residual²

  bool HasSlope() const { return spread > 0; }
  double Residual(const Timing& timing) const {
    return (timing.time - mean_time) - slope * (timing.offset - mean_offset);
  }
};

Line FitLine(const std::vector<Timing>& timings, const std::vector<std::size_t>& in) {
  Line line;
  line.count = in.size();
  for (const std::size_t i : in) {
    line.mean_offset += timings[i].offset;
    line.mean_time += timings[i].time;
  }
  const auto count = static_cast<double>(line.count);
  line.mean_offset /= count;
  line.mean_time /= count;
  double products = 0;
  for (const std::size_t i : in) {
    const double offset = timings[i].offset - line.mean_offset;
    line.spread += offset * offset;
    products += offset * (timings[i].time - line.mean_time);
  }
  if (!line.HasSlope()) return line;
  line.slope = products / line.spread;
  for (const std::size_t i : in) {
    const double residual = line.Residual(timings[i]);
    line.squares += residual * residual;
  }
  return line;
}

// The timing of `in` without which the others lie closest to their line, found from the line
// of them all: leaving a timing out takes residual² / (1 - h) off the sum of the squares, where
// h = 1 / n + (q - mean q)² / spread. A timing the others could not fit a line without (they
// would all have one offset) is no candidate. Returns its position in `in`, or in.size() when
// there is none; of equals, the first.
std::size_t Worst(const std::vector<Timing>& timings, const std::vector<std::size_t>& in,
                  const Line& line) {
  const auto count = static_cast<double>(in.size());
  std::size_t worst = in.size();
  double most = -1;
  for (std::size_t k = 0; k < in.size(); ++k) {
    const Timing& timing = timings[in[k]];
    const double offset = timing.offset - line.mean_offset;
    const double rest = (count - 1) / count - offset * offset / line.spread;
    if (!(rest > 1e-12)) continue;
    const double residual = line.Residual(timing);
    const double taken = residual * residual / rest;
    if (taken > most) {
      most = taken;
      worst = k;
    }
  }
  return worst;
}

// Leaves out the worst timing of `in` if it lies far enough off the line of the others; false
// when it does not, or none can be judged.
bool LeaveOutWorst(const std::vector<Timing>& timings, std::vector<std::size_t>& in,
                   std::vector<TimingInFit>& fates) {
  if (in.size() <= static_cast<std::size_t>(FewestTimings)) return false;
  const Line line = FitLine(timings, in);
  if (!line.HasSlope()) return false;
  const std::size_t worst = Worst(timings, in, line);
  if (worst == in.size()) return false;
  std::vector<std::size_t> others = in;
  others.erase(others.begin() + static_cast<std::ptrdiff_t>(worst));
  const Line rest = FitLine(timings, others);
  if (!rest.HasSlope()) return false;
  const double distance = std::fabs(rest.Residual(timings[in[worst]]));
  const double rms = std::sqrt(rest.squares / static_cast<double>(rest.count));
  if (!(distance > FarSeconds && distance > FarRmsFactor * rms)) return false;
  fates[in[worst]] = {false, 0, distance, rms};
  in = std::move(others);
  return true;
}

}  // namespace

double ContactOffset(int contact, const Point& place) {
  if (contact < 1 || contact > 4) return NaN;
  const Coefficients& c = ContactCoefficients[contact - 1];
  const double weighted = place.x * c.x + place.y * c.y + place.z * c.z;
  return weighted * EarthRadiusKm / TransitDivisor;
}

ContactFit FitContact(const std::vector<Timing>& timings) {
  ContactFit fit;
  fit.timings.assign(timings.size(), TimingInFit{true, NaN, 0, 0});
  fit.used = static_cast<int>(timings.size());
  if (timings.size() < static_cast<std::size_t>(FewestTimings)) {
    fit.outcome = FitOutcome::TooFew;
    return fit;
  }
  std::vector<std::size_t> in(timings.size());
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = i;
  while (LeaveOutWorst(timings, in, fit.timings)) {
  }
  fit.used = static_cast<int>(in.size());
  const Line line = FitLine(timings, in);
  if (!line.HasSlope()) {
    fit.outcome = FitOutcome::NoSpread;
    return fit;
  }
  for (std::size_t i = 0; i < timings.size(); ++i) {
    fit.timings[i].residual = line.Residual(timings[i]);
  }
  fit.slope = line.slope;
  fit.t0 = line.mean_time - line.slope * line.mean_offset;
  fit.slope_error = std::sqrt(line.squares / static_cast<double>(line.count - 2) / line.spread);
  fit.au_km = 1 / line.slope;
  if (!(line.slope > 0) || !std::isfinite(fit.au_km)) {
    fit.outcome = FitOutcome::NoDistance;
    return fit;
  }
  fit.outcome = FitOutcome::Fitted;
  fit.au_error_km = fit.slope_error / (line.slope * line.slope);
  fit.parallax_arcsec = SolarParallaxArcsec(fit.au_km);
  return fit;
}

MeanFit MeanOfContacts(const std::vector<ContactFit>& fits) {
  MeanFit mean;
  double sum = 0;
  for (std::size_t i = 0; i < fits.size(); ++i) {
    if (fits[i].outcome != FitOutcome::Fitted) continue;
    ++mean.contacts;
    sum += fits[i].au_km;
    mean.alone = static_cast<int>(i);
  }
  if (mean.contacts == 0) return mean;
  const auto count = static_cast<double>(mean.contacts);
  mean.au_km = sum / count;
  if (mean.contacts == 1) {
    mean.au_error_km = fits[static_cast<std::size_t>(mean.alone)].au_error_km;
  } else {
    mean.alone = -1;
    double squares = 0;
    for (const ContactFit& fit : fits) {
      if (fit.outcome != FitOutcome::Fitted) continue;
      squares += (fit.au_km - mean.au_km) * (fit.au_km - mean.au_km);
    }
    mean.au_error_km = std::sqrt(squares / (count - 1)) / std::sqrt(count);
  }
  mean.found = std::isfinite(mean.au_km) && std::isfinite(mean.au_error_km);
  mean.parallax_arcsec = SolarParallaxArcsec(mean.au_km);
  return mean;
}

}  // namespace Transit
