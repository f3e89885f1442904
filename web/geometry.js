// The figure's geometry: what the map shows of the module's record of a pass, in degrees and
// seconds (the places, the curves of equal contact time, the night), worked from the record's own
// figures: the contact's coefficients, each site's point on the unit sphere, the program's
// constants. Nothing is read out of the dialogue's text and no answer is parsed here.
//
// A place at the point p sees the contact (X, Y, Z).p * EarthRadiusKm / (TransitDivisor * AU)
// seconds after the Earth's centre would: the curves of equal contact time are circles about the
// point where (X, Y, Z).p is largest.
(function (VenusAu) {
  'use strict';

  const figure = VenusAu.figure = VenusAu.figure || {};

  // The astronomical unit as the IAU fixed it in 2012, exactly: what the caption compares with.
  const TrueAuKm = 149597870.7;

  const Degree = Math.PI / 180;
  const degrees = (radians) => radians / Degree;
  const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

  // The point on the unit sphere in the program's frame (x to latitude 0 longitude 0, y to 90
  // degrees WEST, z to the north pole) of a place given in degrees north and east.
  function pointOf(north, east) {
    const phi = north * Degree, lambda = -east * Degree;
    return [Math.cos(phi) * Math.cos(lambda), Math.cos(phi) * Math.sin(lambda), Math.sin(phi)];
  }

  // The place of a point of that frame, in degrees [east, north], as d3-geo takes it.
  function placeOf(p) {
    return [-degrees(Math.atan2(p[1], p[0])), degrees(Math.atan2(p[2], Math.hypot(p[0], p[1])))];
  }

  // What the figure shows of a record (VenusAu.record.lastPass), in degrees and seconds:
  //   contact, centreTime (UT seconds at the Earth's centre), subsolar [east, north];
  //   curves: {centre [east, north], widest (seconds), list [{minutes, radius (degrees)}]}, the
  //     curve of m minutes being the circle of that angular radius about the centre;
  //   places: [{number, east, north (where the point lies), latitude, longitude (degrees as
  //     read, north and WEST positive), time (seconds), night}];
  //   typedDifference, trueDifference: second minus first, in seconds, as typed and as the true
  //     distance would have it for these two places.
  function describe(record) {
    const c = record.coefficients;
    const perUnit = record.earthRadiusKm / (record.transitDivisor * TrueAuKm);
    const length = Math.hypot(c[0], c[1], c[2]);
    const widest = length * perUnit;
    const count = Math.floor(widest / 60);
    const list = [];
    for (let m = -count; m <= count; ++m) {
      list.push({minutes: m, radius: degrees(Math.acos(60 * m / widest))});
    }
    const centreTime = figure.GeocentricContacts[record.contact - 1];
    const subsolar = figure.subsolarPoint(centreTime);
    const sun = pointOf(subsolar[1], subsolar[0]);
    const places = record.sites.map((site, i) => {
      const [east, north] = placeOf(site.point);
      return {number: i + 1, east, north, latitude: site.latitude / record.radiansPerDegree,
              longitude: site.longitude / record.radiansPerDegree, time: site.time,
              night: dot(site.point, sun) < 0};
    });
    const [p1, p2] = record.sites.map((site) => site.point);
    const weighted = (p2[0] - p1[0]) * c[0] + (p2[1] - p1[1]) * c[1] + (p2[2] - p1[2]) * c[2];
    return {
      contact: record.contact, centreTime, subsolar,
      curves: {centre: placeOf(c.map((v) => v / length)), widest, list},
      places,
      typedDifference: record.sites[1].time - record.sites[0].time,
      trueDifference: weighted * perUnit,
    };
  }

  Object.assign(figure, {describe, pointOf, degrees, Degree, TrueAuKm});
})(globalThis.VenusAu = globalThis.VenusAu || {});
