// Tests of the transit computation against the worked figures of the built-in example.
#include "transit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Transit::ComputeAstronomicalUnit;
using Transit::RadiansPerDegree;
using Transit::Site;
using Transit::SolarParallaxArcsec;

// Degrees north and east as the dialogue turns them into a site.
Site At(double north, double east, double seconds) {
  return {Transit::OnUnitSphere(north * RadiansPerDegree, east * -RadiansPerDegree), seconds};
}

const Site Essen = At(51.47, 7.0, 19191);
const Site Pretoria = At(-26.18, 28.0, 19041);

TEST(ComputeAstronomicalUnit, GivesTheWorkedFiguresForEveryContact) {
  struct Row {
    int contact;
    double km, arcsec;
  } rows[] = {
      {1, 142366720, 9.2203},
      {2, 190410456, 6.8939},
      {3, -381040675, -3.4450},
      {4, -333242820, -3.9391},
  };
  for (const Row& row : rows) {
    const double km = ComputeAstronomicalUnit(row.contact, Essen, Pretoria);
    EXPECT_NEAR(km, row.km, 1) << row.contact;
    EXPECT_NEAR(SolarParallaxArcsec(km), row.arcsec, 5e-5) << row.contact;
    EXPECT_EQ(ComputeAstronomicalUnit(row.contact, Pretoria, Essen), km)
        << "swapping the sites with their times changes nothing, contact " << row.contact;
  }
}

TEST(ComputeAstronomicalUnit, TakesWesternLongitudesWithTheOtherSign) {
  EXPECT_NEAR(ComputeAstronomicalUnit(1, At(51.47, -7.0, 19191), Pretoria), 141864982, 1);
}

TEST(ComputeAstronomicalUnit, HasNoFiniteResultForEqualTimesOrTheSamePlace) {
  EXPECT_FALSE(std::isfinite(ComputeAstronomicalUnit(1, Essen, At(-26.18, 28.0, 19191))));
  EXPECT_EQ(ComputeAstronomicalUnit(1, Essen, At(51.47, 7.0, 19041)), 0);
  EXPECT_TRUE(std::isnan(ComputeAstronomicalUnit(1, Essen, Essen)));
  EXPECT_TRUE(std::isnan(ComputeAstronomicalUnit(5, Essen, Pretoria))) << "no contact 5";
}

TEST(OnUnitSphere, PutsNorthOnZAndWestOnY) {
  struct Row {
    double north, west;
    Transit::Point point;
    const char* why;
  } rows[] = {
      {0, 0, {1, 0, 0}, "latitude 0, longitude 0"},
      {0, 0.5, {0.8775825618903728, 0.479425538604203, 0}, "west of 0: cos 0.5 and sin 0.5"},
      {0, -0.5, {0.8775825618903728, -0.479425538604203, 0}, "east of 0: y negative"},
      {0.5, 0, {0.8775825618903728, 0, 0.479425538604203}, "north of the equator: z"},
      {-0.5, 0, {0.8775825618903728, 0, -0.479425538604203}, "south: z negative"},
  };
  for (const Row& row : rows) {
    const Transit::Point point = Transit::OnUnitSphere(row.north, row.west);
    EXPECT_EQ(point.x, row.point.x) << row.why;
    EXPECT_EQ(point.y, row.point.y) << row.why;
    EXPECT_EQ(point.z, row.point.z) << row.why;
  }
}

TEST(SolarParallaxArcsec, IsTheAngleOfTheEarthRadius) {
  // 6364 / 149597870.7 rad in arc seconds, worked with Python's decimal.
  EXPECT_NEAR(SolarParallaxArcsec(149597870.7), 8.774652, 1e-6);
  EXPECT_NEAR(SolarParallaxArcsec(-149597870.7), -8.774652, 1e-6);
}

}  // namespace
