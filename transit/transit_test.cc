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
  return {north * RadiansPerDegree, east * -RadiansPerDegree, seconds};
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

TEST(SolarParallaxArcsec, IsTheAngleOfTheEarthRadius) {
  // 6364 / 149597870.7 rad in arc seconds, worked with Python's decimal.
  EXPECT_NEAR(SolarParallaxArcsec(149597870.7), 8.774652, 1e-6);
  EXPECT_NEAR(SolarParallaxArcsec(-149597870.7), -8.774652, 1e-6);
}

}  // namespace
