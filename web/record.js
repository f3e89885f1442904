// The record the module keeps for the page (main/pass_record.h): which question the dialogue asks
// and in which language, and its last pass; read from the module's memory in the layout of
// record-layout.js, which is written from the program's own.
(function (VenusAu) {
  'use strict';

  const {slots, count, site, asked} = VenusAu.RecordLayout;

  // The record's doubles, or null from a module that has ended (its memory gone) or that keeps no
  // record of this layout.
  function slotsOf(exports) {
    if (!exports || typeof exports.venus_au_pass_record !== 'function') return null;
    const record = new Float64Array(exports.memory.buffer, exports.venus_au_pass_record(), count);
    return record[slots.length] === count ? record : null;
  }

  // A language's tag from its number in the record: 256 times its first letter plus its second.
  function tagOf(number) {
    return number === 0 ? null : String.fromCharCode(Math.floor(number / 256), number % 256);
  }

  // Where the dialogue stands, or null (see slotsOf): {passes (finished in this run), language
  // (its tag, 'en' or 'de'; null until the language question is answered), question (the one
  // being asked: a name of RecordLayout.asked, such as 'contact' or 'latitude'), observation (1
  // or 2; 0 for the language and the contact)}. Cheap enough for every line sent.
  function dialogueOf(exports) {
    const record = slotsOf(exports);
    if (!record) return null;
    return {passes: record[slots.passes], language: tagOf(record[slots.dialogueLanguage]),
            question: asked[record[slots.questionAsked]],
            observation: record[slots.observationAsked]};
  }

  // The last finished pass, or null before the first result (or see slotsOf): {passes, contact,
  // coefficients: [X, Y, Z], earthRadiusKm, transitDivisor, radiansPerDegree, sites: [{latitude,
  // longitude, time, point: [x, y, z]} x 2], distanceKm, parallaxArcsec, contacts: [[X, Y, Z] of
  // each contact, 1 to 4]}, the angles in radians, north and WEST positive, as the computation
  // received them.
  function lastPass(exports) {
    const record = slotsOf(exports);
    if (!record || record[slots.passes] === 0) return null;
    const siteAt = (at) => ({
      latitude: record[at + site.latitude], longitude: record[at + site.longitude],
      time: record[at + site.time],
      point: [record[at + site.x], record[at + site.y], record[at + site.z]],
    });
    return {
      passes: record[slots.passes], contact: record[slots.contact],
      coefficients: [record[slots.coefficientX], record[slots.coefficientY],
                     record[slots.coefficientZ]],
      earthRadiusKm: record[slots.earthRadiusKm], transitDivisor: record[slots.transitDivisor],
      radiansPerDegree: record[slots.radiansPerDegree],
      sites: [siteAt(slots.firstSite), siteAt(slots.secondSite)],
      distanceKm: record[slots.distanceKm], parallaxArcsec: record[slots.parallaxArcsec],
      contacts: [0, 1, 2, 3].map((k) => [...record.subarray(slots.contactTable + 3 * k,
                                                            slots.contactTable + 3 * k + 3)]),
    };
  }

  // Whether two passes of lastPass read and worked out the same (the count of passes aside).
  function samePass(a, b) {
    const figures = (pass) => [pass.contact, pass.distanceKm, pass.parallaxArcsec,
                               ...pass.coefficients, ...pass.sites.flatMap((site) => [
                                 site.latitude, site.longitude, site.time, ...site.point])];
    const x = figures(a), y = figures(b);
    return x.every((v, i) => Object.is(v, y[i]));
  }

  VenusAu.record = {dialogueOf, lastPass, samePass};
})(globalThis.VenusAu = globalThis.VenusAu || {});
