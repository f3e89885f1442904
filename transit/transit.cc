// The Astronomical Unit and the solar parallax from one contact timed at two sites.
#include "transit.h"

#include <limits>

#include "sin_cos.h"

namespace Transit {

Point OnUnitSphere(double latitude, double longitude) {
  const Trig::SinCos north = Trig::SinCosOf(latitude);
  const Trig::SinCos west = Trig::SinCosOf(longitude);
  return {north.cos * west.cos, north.cos * west.sin, north.sin};
}

double ComputeAstronomicalUnit(int contact, const Site& first, const Site& second) {
  if (contact < 1 || contact > 4) return std::numeric_limits<double>::quiet_NaN();
  const Coefficients& c = ContactCoefficients[contact - 1];
  const Point& p1 = first.place;
  const Point& p2 = second.place;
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
