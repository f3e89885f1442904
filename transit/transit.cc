// The Astronomical Unit and the solar parallax from one contact timed at two sites.
#include "transit.h"

#include <limits>

#include "sin_cos.h"

namespace Transit {
namespace {

struct Point {
  double x, y, z;
};

// The program's own sine and cosine, so that every build puts a place at the same point.
Point OnUnitSphere(const Site& site) {
  const Trig::SinCos latitude = Trig::SinCosOf(site.latitude);
  const Trig::SinCos longitude = Trig::SinCosOf(site.longitude);
  return {latitude.cos * longitude.cos, latitude.cos * longitude.sin, latitude.sin};
}

}  // namespace

double ComputeAstronomicalUnit(int contact, const Site& first, const Site& second) {
  if (contact < 1 || contact > 4) return std::numeric_limits<double>::quiet_NaN();
  const Coefficients& c = ContactCoefficients[contact - 1];
  const Point p1 = OnUnitSphere(first);
  const Point p2 = OnUnitSphere(second);
  const double sum = (p2.x - p1.x) * c.x + (p2.y - p1.y) * c.y + (p2.z - p1.z) * c.z;
  double scale = EarthRadiusKm / (second.time - first.time);
  scale = scale / TransitDivisor;
  return sum * scale;
}

double SolarParallaxArcsec(double distance_km) {
  double parallax = EarthRadiusKm / distance_km;
  parallax = parallax / RadiansPerDegree;
  return parallax * ArcsecondsPerDegree;
}

}  // namespace Transit
