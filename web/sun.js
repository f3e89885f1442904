// The Sun for the figure's night side and each place's altitude of the Sun: where it stood in the
// zenith at any time of 8 June 2004, the day of the transit, and the times of its contacts.
(function (VenusAu) {
  'use strict';

  const figure = VenusAu.figure = VenusAu.figure || {};

  // The transit's day as a Julian date (0 h UT), and the times of the four contacts at the
  // Earth's centre as F. Espenak published them in the Observer's Handbook 2004 of the Royal
  // Astronomical Society of Canada, in seconds UT: 05:13:29, 05:32:55, 11:06:33 and 11:25:59. The
  // night side is drawn for these.
  const TransitDay = 2453164.5;
  const GeocentricContacts = [18809, 19975, 39993, 41159];

  // Where the Sun stands in the zenith at `seconds` UT on the transit's day, [east, north] in
  // degrees: the Astronomical Almanac's low-precision formula for the Sun (good to 0.01 degrees
  // from 1950 to 2050) and the Greenwich mean sidereal time. The formula is for TT; UT stands in
  // for it, the 65 s between them moving the Sun by a thousandth of a degree.
  function subsolarPoint(seconds) {
    const {Degree, degrees} = figure;
    const n = (TransitDay - 2451545.0) + seconds / 86400;  // days from J2000.0, exactly so far
    const mean = 280.460 + 0.9856474 * n;
    const anomaly = (357.528 + 0.9856003 * n) * Degree;
    const ecliptic = (mean + 1.915 * Math.sin(anomaly) + 0.020 * Math.sin(2 * anomaly)) * Degree;
    const obliquity = (23.439 - 0.0000004 * n) * Degree;
    const rightAscension = degrees(Math.atan2(Math.cos(obliquity) * Math.sin(ecliptic),
                                              Math.cos(ecliptic)));
    const declination = degrees(Math.asin(Math.sin(obliquity) * Math.sin(ecliptic)));
    const sidereal = (18.697374558 + 24.06570982441908 * n) * 15;
    let east = (rightAscension - sidereal) % 360;
    if (east > 180) east -= 360;
    if (east <= -180) east += 360;
    return [east, declination];
  }

  Object.assign(figure, {subsolarPoint, GeocentricContacts});
})(globalThis.VenusAu = globalThis.VenusAu || {});
