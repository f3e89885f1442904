// Tests of the fit of many timings of one contact, against lines worked by hand.
#include "fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Transit::ContactFit;
using Transit::FitContact;
using Transit::FitOutcome;
using Transit::MeanOfContacts;
using Transit::Timing;

// Degrees north and east as the dialogue turns them into a place.
Transit::Point At(double north, double east) {
  return Transit::OnUnitSphere(north * Transit::RadiansPerDegree,
                               east * -Transit::RadiansPerDegree);
}

TEST(ContactOffset, OverTwoPlacesGivesTheTwoSiteFormula) {
  const Transit::Point essen = At(51.47, 7.0), pretoria = At(-26.18, 28.0);
  for (int contact = 1; contact <= 4; ++contact) {
    const double km = Transit::ComputeAstronomicalUnit(contact, {essen, 19191}, {pretoria, 19041});
    const double fitted =
        (Transit::ContactOffset(contact, pretoria) - Transit::ContactOffset(contact, essen)) /
        (19041 - 19191);
    EXPECT_NEAR(fitted / km, 1, 1e-12) << contact;
  }
  // (3610000 cos 51.47° cos 7° + 31000 cos 51.47° sin 7° + 1614000 sin 51.47°) · 6364 / 0.398
  EXPECT_NEAR(Transit::ContactOffset(1, essen), 55916080455.16, 0.1);
  EXPECT_TRUE(std::isnan(Transit::ContactOffset(0, essen)));
  EXPECT_TRUE(std::isnan(Transit::ContactOffset(5, essen)));
}

// Four timings on t = 100 + q / 2e8 (offsets 0 to 3e10 km s), the times off it by +1, -1, -1
// and +1 s: the line keeps its slope, and Σ residual² = 4 over a spread of 5e20.
std::vector<Timing> FourTimings(double off = 1) {
  return {{0, 100 + off}, {1e10, 150 - off}, {2e10, 200 - off}, {3e10, 250 + off}};
}

TEST(FitContact, FitsTheLineWithItsStandardError) {
  const ContactFit fit = FitContact(FourTimings());
  ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
  EXPECT_EQ(fit.used, 4);
  EXPECT_NEAR(fit.au_km, 2e8, 1e-4);
  EXPECT_NEAR(fit.t0, 100, 1e-9);
  // sqrt(4 / 2 / 5e20) = 6.32456e-11; over slope² = 2.5e-17: 2.529822e6 km.
  EXPECT_NEAR(fit.slope_error, 6.324555320e-11, 1e-19);
  EXPECT_NEAR(fit.au_error_km, 2529822.128, 1e-3);
  EXPECT_NEAR(fit.parallax_arcsec, Transit::SolarParallaxArcsec(2e8), 1e-12);
  const double residuals[] = {1, -1, -1, 1};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(fit.timings[i].used);
    EXPECT_NEAR(fit.timings[i].residual, residuals[i], 1e-9) << i;
  }
}

TEST(FitContact, FitsThreeTimingsOnALineExactly) {
  const ContactFit fit = FitContact({{0, 100}, {1.5e10, 200}, {3e10, 300}});
  ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
  EXPECT_NEAR(fit.au_km, 1.5e8, 1e-4);
  EXPECT_EQ(fit.au_error_km, 0);
  EXPECT_NEAR(fit.t0, 100, 1e-9);
}

// Eight timings on t = 100 + q / 2e8 (offsets 0 to 7e10 km s), off it by ±`spread` s (+ - - + +
// - - +, so that the line keeps its slope and `spread` is their RMS), and a ninth at the mean
// offset, 3.5e10 km s, `off` seconds from their line.
struct NinthCase {
  double off, spread;
  bool left_out;
  const char* why;
};

TEST(FitContact, LeavesOutATimingFarOffTheLineOfTheOthers) {
  const NinthCase cases[] = {
      {1000, 1, true, "a contact's worth of minutes off"},
      {-1000, 1, true, "as far early"},
      {61, 1, true, "just beyond 60 s, and beyond 4 RMS"},
      {59, 1, false, "within 60 s, though beyond 4 RMS"},
      {159, 40, false, "beyond 60 s, but within 4 RMS of 40 s"},
      {161, 40, true, "beyond both"},
  };
  const double signs[] = {1, -1, -1, 1, 1, -1, -1, 1};
  for (const NinthCase& c : cases) {
    std::vector<Timing> timings;
    for (int i = 0; i < 8; ++i) timings.push_back({i * 1e10, 100 + 50 * i + signs[i] * c.spread});
    timings.push_back({3.5e10, 275 + c.off});
    const ContactFit fit = FitContact(timings);
    ASSERT_EQ(fit.outcome, FitOutcome::Fitted) << c.why;
    EXPECT_EQ(fit.timings[8].used, !c.left_out) << c.why;
    EXPECT_EQ(fit.used, c.left_out ? 8 : 9) << c.why;
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_TRUE(fit.timings[i].used) << c.why << ", timing " << i;
    }
    if (c.left_out) {
      EXPECT_NEAR(fit.timings[8].distance, std::fabs(c.off), 1e-9) << c.why;
      EXPECT_NEAR(fit.timings[8].others_rms, c.spread, 1e-9) << c.why;
      EXPECT_NEAR(fit.timings[8].residual, c.off, 1e-9) << c.why << ": about the final line";
      EXPECT_NEAR(fit.au_km, 2e8, 1e-3) << c.why;
    }
  }
}

TEST(FitContact, LeavesOutOneAfterAnotherButKeepsThree) {
  // Two timings far off: both go, the worst first.
  std::vector<Timing> timings = FourTimings();
  timings.push_back({1.5e10, 175 + 1170});
  timings.push_back({2.5e10, 225 - 300});
  ContactFit fit = FitContact(timings);
  EXPECT_EQ(fit.used, 4);
  EXPECT_FALSE(fit.timings[4].used);
  EXPECT_FALSE(fit.timings[5].used);
  EXPECT_NEAR(fit.timings[5].residual, -300, 1e-9);

  // Three on a line and one far off: the fourth goes, leaving three. (The first is as far from
  // the line of the other three, but they do not lie on one.)
  fit = FitContact({{0, 100}, {1e10, 150}, {2e10, 200}, {1e10, 900}});
  EXPECT_EQ(fit.used, 3);
  EXPECT_FALSE(fit.timings[3].used);
  // Three, one far off: none can go, since a line needs three.
  fit = FitContact({{0, 100}, {1e10, 150}, {2e10, 900}});
  ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
  EXPECT_EQ(fit.used, 3);
}

TEST(FitContact, GivesNoResultWithoutALineOrAPositiveDistance) {
  struct Row {
    std::vector<Timing> timings;
    FitOutcome outcome;
    const char* why;
  } rows[] = {
      {{}, FitOutcome::TooFew, "no timing"},
      {{{0, 100}, {1e10, 150}}, FitOutcome::TooFew, "two timings"},
      {{{1e10, 100}, {1e10, 150}, {1e10, 120}}, FitOutcome::NoSpread, "one place three times"},
      {{{0, 300}, {1e10, 200}, {2e10, 100}}, FitOutcome::NoDistance, "later where q is smaller"},
      {{{0, 100}, {1e10, 100}, {2e10, 100}}, FitOutcome::NoDistance, "the same time everywhere"},
  };
  for (const Row& row : rows) {
    const ContactFit fit = FitContact(row.timings);
    EXPECT_EQ(fit.outcome, row.outcome) << row.why;
    EXPECT_EQ(fit.timings.size(), row.timings.size()) << row.why;
    for (const auto& timing : fit.timings) EXPECT_TRUE(timing.used) << row.why;
  }
}

ContactFit Fitted(double au_km, double au_error_km) {
  ContactFit fit;
  fit.outcome = FitOutcome::Fitted;
  fit.au_km = au_km;
  fit.au_error_km = au_error_km;
  return fit;
}

TEST(MeanOfContacts, TakesTheMeanAndItsStandardError) {
  ContactFit none;
  none.outcome = FitOutcome::TooFew;
  // Worked by hand: the mean 149.675, the squares 5.5475 over 3, the root over 2: 0.679920...
  Transit::MeanFit mean = MeanOfContacts({Fitted(148.4e6, 0.8e6), Fitted(148.6e6, 0.7e6), none,
                                          Fitted(150.9e6, 0.4e6), Fitted(150.8e6, 0.5e6)});
  ASSERT_TRUE(mean.found);
  EXPECT_EQ(mean.contacts, 4);
  EXPECT_EQ(mean.alone, -1);
  EXPECT_NEAR(mean.au_km, 149.675e6, 1e-6);
  EXPECT_NEAR(mean.au_error_km, 679920.34, 0.01);
  EXPECT_NEAR(mean.parallax_arcsec, Transit::SolarParallaxArcsec(149.675e6), 1e-12);

  mean = MeanOfContacts({none, Fitted(150.9e6, 0.4e6)});
  ASSERT_TRUE(mean.found);
  EXPECT_EQ(mean.contacts, 1);
  EXPECT_EQ(mean.alone, 1);
  EXPECT_EQ(mean.au_km, 150.9e6);
  EXPECT_EQ(mean.au_error_km, 0.4e6) << "one contact alone: its own standard error";

  EXPECT_FALSE(MeanOfContacts({none}).found);
  EXPECT_FALSE(MeanOfContacts({}).found);
  EXPECT_FALSE(MeanOfContacts({Fitted(1e308, 0), Fitted(1e308, 0)}).found) << "no finite mean";
}

}  // namespace
