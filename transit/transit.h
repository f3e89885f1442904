// The Astronomical Unit and the solar parallax from one contact timed at two sites.
#pragma once

namespace Transit {

// A place on the unit sphere: z towards the north pole, x towards latitude 0 and longitude 0,
// y towards latitude 0 and 90 degrees west.
struct Point {
  double x, y, z;
};

// The point of the place at `latitude` (radians, north positive) and `longitude` (radians, WEST
// positive, so 7 degrees east is -7 * RadiansPerDegree), by the program's own sine and cosine,
// so that every build puts a place at the same point: {cos lat cos lon, cos lat sin lon, sin lat}.
Point OnUnitSphere(double latitude, double longitude);

// One observation: the place (OnUnitSphere) and the contact time in seconds of the UT day.
struct Site {
  Point place;
  double time;
};

inline constexpr double RadiansPerDegree = 0.017453292519943295769;
inline constexpr double EarthRadiusKm = 6364;  // also the radius behind the parallax
inline constexpr double TransitDivisor = 0.398;
inline constexpr double ArcsecondsPerDegree = 3600;

// The weights of the site difference for contacts 1 to 4, in that order.
struct Coefficients {
  double x, y, z;
};
inline constexpr Coefficients ContactCoefficients[4] = {
    {3610000, -31000, 1614000},
    {3682000, 375000, 1878000},
    {1832000, 1906000, -3199000},
    {1565000, 2138000, -2936000},
};

// The Astronomical Unit in km from `contact` (1 to 4) seen at `first` and then at `second`:
// the difference second - first of the two points on the unit sphere, weighted by the contact's
// coefficients, times EarthRadiusKm / (second.time - first.time) / TransitDivisor. The built-in
// example (51.47 N 7.0 E at 05:19:51, 26.18 S 28.0 E at 05:17:21, contact 1) gives about
// 142366720 km. The result may be negative, and is not finite when the two times are equal.
// A contact outside 1 to 4 has no coefficients and gives NaN.
double ComputeAstronomicalUnit(int contact, const Site& first, const Site& second);

// The solar parallax in arc seconds of a distance in km: the angle EarthRadiusKm subtends there.
// 142366720 km gives about 9.2203"; a negative distance gives a negative parallax.
double SolarParallaxArcsec(double distance_km);

}  // namespace Transit
