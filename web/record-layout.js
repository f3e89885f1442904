// The layout of the module's record, for the page that reads it (written by
// main/pass_record_layout.py from the enums of main/pass_record.h; do not edit).
(globalThis.VenusAu = globalThis.VenusAu || {}).RecordLayout = {
  // Slot: where each figure stands, in doubles from the record's start.
  slots: {
    length: 0,
    passes: 1,
    dialogueLanguage: 2,
    questionAsked: 3,
    observationAsked: 4,
    contact: 5,
    coefficientX: 6,
    coefficientY: 7,
    coefficientZ: 8,
    earthRadiusKm: 9,
    transitDivisor: 10,
    radiansPerDegree: 11,
    firstSite: 12,
    secondSite: 18,
    distanceKm: 24,
    parallaxArcsec: 25,
    contactTable: 26,
  },
  count: 38,
  // SiteSlot: each site's figures, from where the site starts.
  site: {
    latitude: 0,
    longitude: 1,
    time: 2,
    x: 3,
    y: 4,
    z: 5,
  },
  siteSlots: 6,
  // Asked: the questions, by their number in the slot questionAsked.
  asked: ['language', 'contact', 'hemisphere', 'latitude', 'eastWest', 'longitude', 'time'],
};
