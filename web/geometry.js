// The figure's geometry: what the map shows of the module's record of a pass, in degrees and
// seconds (the places, the curves of equal contact time, the night, the warnings), worked from the
// record's own figures: the contact's coefficients, each site's point on the unit sphere, the
// program's constants. Nothing is read out of the dialogue's text and no answer is parsed here.
//
// A place at the point p sees the contact (X, Y, Z).p * EarthRadiusKm / (TransitDivisor * AU)
// seconds after the Earth's centre would: the curves of equal contact time are circles about the
// point where (X, Y, Z).p is largest. Each place is judged at its own time, the model's: the Sun's
// altitude there at the centre's time plus that offset.
(function (VenusAu) {
  'use strict';

  const figure = VenusAu.figure = VenusAu.figure || {};

  // The astronomical unit as the IAU fixed it in 2012, exactly: what the model is taken at.
  const TrueAuKm = 149597870.7;
  // Night where the Sun's centre stands lower than this, in degrees: the refraction at the
  // horizon (34') and the Sun's radius (16') lift it into sight until then.
  const NightAltitude = -0.833;
  // A typed time this many seconds or more from the model's time of the contact at that place is
  // warned of, and so is a difference of the two times shorter than ShortDifference seconds.
  const TimeLeeway = 180, ShortDifference = 60;
  // The curves are drawn through places this many degrees apart along them.
  const LineStep = 2;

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

  // The point `distance` degrees from the point `from` towards `bearing` (degrees from north
  // through east), with `north` and `east` the unit vectors of those directions at `from`.
  function along({from, north, east}, bearing, distance) {
    const d = distance * Degree, b = bearing * Degree;
    const c = Math.cos(d), s = Math.sin(d) * Math.cos(b), t = Math.sin(d) * Math.sin(b);
    return [0, 1, 2].map((k) => c * from[k] + s * north[k] + t * east[k]);
  }

  // The local directions at the unit vector p of the program's frame, for along().
  function directionsAt(p) {
    const across = Math.hypot(p[0], p[1]);
    return {from: p, north: [-p[2] * p[0] / across, -p[2] * p[1] / across, across],
            east: [p[1] / across, -p[0] / across, 0]};
  }

  // The Sun's direction at `seconds` UT, a unit vector of the program's frame (sun.js).
  function sunAt(seconds) {
    const [east, north] = figure.subsolarPoint(seconds);
    return pointOf(north, east);
  }

  // The Sun's altitude in degrees at the point p at `seconds` UT.
  function altitudeOf(p, seconds) {
    return degrees(Math.asin(Math.max(-1, Math.min(1, dot(p, sunAt(seconds))))));
  }

  // The arc of a curve where the Sun is up at the curve's own time: the circle of `radius`
  // degrees about the directions `at`, the Sun at `sun`. [middle, half]: the bearing of the arc's
  // middle and its half width, in degrees (half 180: all of it; 0: none).
  function dayArc(at, radius, sun) {
    const a = Math.cos(radius * Degree) * dot(at.from, sun);
    const n = dot(at.north, sun), e = dot(at.east, sun);
    const b = Math.sin(radius * Degree) * Math.hypot(n, e);
    const middle = (degrees(Math.atan2(e, n)) + 360) % 360;
    const limit = (Math.sin(NightAltitude * Degree) - a) / b;
    if (!(limit > -1)) return [middle, limit <= -1 ? 180 : 0];
    return [middle, limit >= 1 ? 0 : degrees(Math.acos(limit))];
  }

  // The night at a contact: where the contact came with the Sun below NightAltitude, each point
  // judged at its own time. Its edge, found along 180 bearings from the point below the Sun at
  // the centre's time, as a ring of [east, north] that goes round the night (d3-geo's winding).
  function nightRing(centreTime, offsetOf) {
    const below = directionsAt(sunAt(centreTime));
    const ring = [];
    for (let bearing = 360; bearing > 0; bearing -= 2) {
      let distance = 90 - NightAltitude, edge = null;
      // Farther from the Sun is lower: three steps of the height still to go settle the edge
      // to well under a hundredth of a degree, the Sun moving 0.25 degrees a minute.
      for (let step = 0; step < 3; ++step) {
        edge = along(below, bearing, distance);
        distance += altitudeOf(edge, centreTime + offsetOf(edge)) - NightAltitude;
      }
      ring.push(placeOf(along(below, bearing, distance)));
    }
    ring.push(ring[0]);
    return ring;
  }

  // One curve of equal contact time, `minutes` after the centre's time: the circle of `radius`
  // degrees about the directions `centre`, the Sun at `sun` then. Its day arc, that arc as a line
  // of places LineStep degrees apart, and the places for its label.
  function curveOf(centre, minutes, radius, sun) {
    const day = dayArc(centre, radius, sun);
    const [middle, half] = day;
    // The change of bearing that moves `step` degrees along the circle (at most 10).
    const bearingStep = (step) => Math.min(10, step / Math.max(Math.sin(radius * Degree), 1e-3));
    // The place at `bearing`, `aside` degrees off the circle on the side away from the point it
    // circles closely (outside a small circle).
    const at = (bearing, aside = 0) => placeOf(along(centre, bearing,
                                                     radius + (minutes > 0 ? aside : -aside)));
    const n = Math.ceil(2 * half / bearingStep(LineStep));
    return {
      minutes, radius, day,
      // Where the Sun was up: a line from one end of the arc to the other (the whole circle
      // closed on itself), or none.
      dayLine: half > 0
        ? Array.from({length: n + 1}, (_, k) => at(middle - half + 2 * half * k / n)) : [],
      // Places for a label, every `every` degrees along the day arc, from its middle outwards;
      // `aside` degrees beside it, for a curve too small to hold its label.
      labelPlaces(every, aside = 0) {
        const by = bearingStep(every), places = [at(middle, aside)];
        for (let k = 1; k * by < Math.min(half, 180); ++k) {
          places.push(at(middle + k * by, aside), at(middle - k * by, aside));
        }
        return places;
      },
    };
  }

  // What is the same for every pass of a contact, kept once worked: the time at the Earth's
  // centre, the Sun there, the curves with the arc of each where the Sun was up, the night.
  const contacts = new Map();
  function contactOf(record) {
    const c = record.coefficients;
    const key = [record.contact, ...c, record.earthRadiusKm, record.transitDivisor].join(' ');
    if (contacts.has(key)) return contacts.get(key);
    const perUnit = record.earthRadiusKm / (record.transitDivisor * TrueAuKm);
    const length = Math.hypot(c[0], c[1], c[2]);
    const widest = length * perUnit;
    const count = Math.floor(widest / 60);
    const centreTime = figure.GeocentricContacts[record.contact - 1];
    const centre = directionsAt(c.map((v) => v / length));
    const list = [];
    for (let m = -count; m <= count; ++m) {
      const radius = degrees(Math.acos(60 * m / widest));
      list.push(curveOf(centre, m, radius, sunAt(centreTime + 60 * m)));
    }
    const offsetOf = (p) => dot(c, p) * perUnit;
    const worked = {
      contact: record.contact, contactKey: key, centreTime,
      subsolar: figure.subsolarPoint(centreTime), perUnit,
      curves: {centre: placeOf(centre.from), widest, list},
      night: nightRing(centreTime, offsetOf), offsetOf,
      // Whether the contact came in the night at [east, north], judged at that place's own time.
      isNight([east, north]) {
        const p = pointOf(north, east);
        return altitudeOf(p, centreTime + offsetOf(p)) < NightAltitude;
      },
    };
    contacts.set(key, worked);
    return worked;
  }

  // When the model has each contact seen at the point p, in UT seconds.
  function modelTimes(record, p, perUnit) {
    return record.contacts.map((c, k) => figure.GeocentricContacts[k] + dot(c, p) * perUnit);
  }

  // What the figure shows of a record (VenusAu.record.lastPass), in degrees and seconds:
  //   contact, centreTime (UT seconds at the Earth's centre), subsolar [east, north];
  //   contactKey: the same for every pass of the contact;
  //   curves: {centre [east, north], widest (seconds), list [{minutes, radius (degrees), day
  //     [middle, half]: the arc where the Sun was up, its bearings from the centre, dayLine
  //     (that arc as [east, north]...), labelPlaces(step)}]}, the curve of m minutes being the
  //     circle of that angular radius about the centre;
  //   night: the ring [[east, north]...] round the night side, and isNight([east, north]);
  //   places: [{number, east, north (where the point lies), latitude, longitude (degrees as
  //     read, north and WEST positive), time (seconds), model (the model's time of the contact
  //     there), altitude (the Sun's there then, degrees), night, fits (the contact whose model
  //     time lies within TimeLeeway of the time typed, or 0)}];
  //   typedDifference, modelDifference: second minus first, in seconds, as typed and as the
  //     model at the true distance has it for these two places;
  //   sensitivity: by how many per cent one second more or less changes the result (null
  //     without a result);
  //   warnings: [{kind: 'time', place, offBy (typed minus model), model, contact, fits} |
  //     {kind: 'night', place, altitude} | {kind: 'short', difference}], in that order.
  function describe(record) {
    const worked = contactOf(record);
    const places = record.sites.map((site, i) => {
      const [east, north] = placeOf(site.point);
      const model = worked.centreTime + worked.offsetOf(site.point);
      const altitude = altitudeOf(site.point, model);
      const times = modelTimes(record, site.point, worked.perUnit);
      const fits = times.findIndex((t) => Math.abs(site.time - t) <= TimeLeeway) + 1;
      return {number: i + 1, east, north, latitude: site.latitude / record.radiansPerDegree,
              longitude: site.longitude / record.radiansPerDegree, time: site.time, model,
              altitude, night: altitude < NightAltitude, fits};
    });
    const [p1, p2] = record.sites.map((site) => site.point);
    const typedDifference = record.sites[1].time - record.sites[0].time;
    const warnings = [];
    for (const place of places) {
      const offBy = place.time - place.model;
      if (!(Math.abs(offBy) <= TimeLeeway)) {
        warnings.push({kind: 'time', place: place.number, offBy, model: place.model,
                       contact: record.contact, fits: place.fits});
      }
    }
    for (const place of places) {
      if (place.night) {
        warnings.push({kind: 'night', place: place.number, altitude: place.altitude});
      }
    }
    if (!(Math.abs(typedDifference) >= ShortDifference)) {
      warnings.push({kind: 'short', difference: Math.abs(typedDifference)});
    }
    return {
      contact: record.contact, contactKey: worked.contactKey, centreTime: worked.centreTime,
      subsolar: worked.subsolar, curves: worked.curves, night: worked.night,
      isNight: worked.isNight, places, typedDifference,
      modelDifference: worked.offsetOf(p2) - worked.offsetOf(p1),
      sensitivity: typedDifference === 0 ? null : 100 / Math.abs(typedDifference),
      warnings,
    };
  }

  Object.assign(figure, {describe, pointOf, placeOf, degrees, Degree, TrueAuKm, NightAltitude});
})(globalThis.VenusAu = globalThis.VenusAu || {});
