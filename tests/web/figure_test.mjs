// The map's figures under Node: the record the module keeps of its last pass (web/record.js),
// what the figure makes of it (places, curves of equal contact time and where on each the Sun was
// up, the Sun, each place's model time, Sun's altitude and night, the warnings: web/geometry.js,
// web/sun.js) and the caption in both languages (web/caption.js), against figure_reference.json
// (worked with Python's decimal, not by the program) and against the captions of
// figure_captions.mjs (the page's words, figures written out by hand).
// Usage: node figure_test.mjs MODULE REFERENCE_JSON
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {answers, captionLine, captions, differencesLine, placeLine, warningLine} from
  './figure_captions.mjs';
import {loadPageScripts, webSource} from './page_scripts.mjs';

const [modulePath, referencePath] = process.argv.slice(2);
const {record: {lastPass}, figure} = loadPageScripts(
    webSource, 'texts.js', 'record-layout.js', 'record.js', 'geometry.js', 'sun.js', 'caption.js');
const {describe, caption, subsolarPoint} = figure;
const reference = JSON.parse(fs.readFileSync(referencePath, 'utf8'));
const module = await WebAssembly.compile(fs.readFileSync(modulePath));
const faults = [];

function check(what, test) {
  try {
    test();
    console.log(`ok ${what}`);
  } catch (fault) {
    faults.push(`${what}: ${fault.message}`);
    console.log(`FAILED ${what}\n${fault.stack}`);
  }
}

function near(actual, expected, tolerance, what) {
  assert.ok(Math.abs(actual - expected) <= tolerance,
            `${what}: ${actual}, expected ${expected} within ${tolerance}`);
}

// The record after the module has read LINES to the end, as from a file (node:wasi).
async function recordAfter(lines) {
  process.removeAllListeners('warning');  // node:wasi is marked experimental
  const {WASI} = await import('node:wasi');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-figure-'));
  try {
    const inPath = path.join(scratch, 'in');
    fs.writeFileSync(inPath, lines.map((line) => `${line}\n`).join(''));
    const stdin = fs.openSync(inPath, 'r'), stdout = fs.openSync(path.join(scratch, 'out'), 'w');
    const wasi = new WASI({version: 'preview1', args: ['venus-au'], env: {}, stdin, stdout,
                           returnOnExit: true});
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    assert.equal(wasi.start(instance), 0);
    fs.closeSync(stdin);
    fs.closeSync(stdout);
    return lastPass(instance.exports);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

const passes = [
  // name in the reference and of the answers, the language, passes finished
  ['example', 'en', 1], ['example', 'de', 1], ['misread', 'en', 2], ['misread', 'de', 2],
  ...['lisbon-singapore', 'vienna', 'lagos-hong-kong', 'short'].flatMap((name) => [
    [name, 'en', 1], [name, 'de', 1]]),
];
const coefficients = [[3610000, -31000, 1614000], [3682000, 375000, 1878000],
                      [1832000, 1906000, -3199000], [1565000, 2138000, -2936000]];

const records = {};
for (const [name, lang, count] of passes) {
  const want = reference.passes[name];
  const record = await recordAfter([lang === 'de' ? 'd' : 'e', ...answers[name]]);
  records[name] = record;
  check(`${name} (${lang}): the record of the last pass`, () => {
    assert.ok(record, 'a record');
    assert.equal(record.passes, count);
    assert.equal(record.contact, want.contact);
    assert.deepEqual(record.coefficients, coefficients[want.contact - 1]);
    assert.deepEqual(record.contacts, coefficients, 'every contact\'s coefficients');
    assert.deepEqual([record.earthRadiusKm, record.transitDivisor], [6364, 0.398]);
    near(record.radiansPerDegree, Math.PI / 180, 1e-18, 'radians per degree');
    record.sites.forEach((site, i) => {
      const w = want.sites[i];
      near(site.latitude / (Math.PI / 180), w.latitude_deg, 1e-12, `site ${i + 1} latitude`);
      near(site.longitude / (Math.PI / 180), w.longitude_west_deg, 1e-12,
           `site ${i + 1} longitude`);
      assert.equal(site.time, w.time_s, `site ${i + 1} time`);
      site.point.forEach((v, k) => near(v, w.point[k], 4e-16, `site ${i + 1} point[${k}]`));
    });
    near(record.distanceKm, want.distance_km, Math.abs(want.distance_km) * 1e-12, 'distance');
    near(record.parallaxArcsec, want.parallax_arcsec, Math.abs(want.parallax_arcsec) * 1e-12,
         'parallax');
  });
  const shown = describe(record);
  check(`${name} (${lang}): places, curves, Sun and night`, () => {
    shown.places.forEach((place, i) => {
      const w = want.sites[i];
      near(place.north, w.latitude_deg, 1e-9, `place ${i + 1} north`);
      near(place.east, -w.longitude_west_deg, 1e-9, `place ${i + 1} east`);
      near(place.model, w.model_time_s, 1e-9, `place ${i + 1} model time`);
      near(place.altitude, w.sun_altitude_deg, 1e-9, `place ${i + 1} Sun's altitude`);
      assert.equal(place.night, w.night, `place ${i + 1} night`);
      assert.equal(place.fits, w.fits[0] || 0, `place ${i + 1} fits`);
    });
    near(shown.typedDifference, want.typed_difference_s, 1e-9, 'typed difference');
    near(shown.modelDifference, want.model_difference_s, 1e-9, 'the model\'s difference');
    near(shown.sensitivity, want.sensitivity_percent, 1e-12, 'per cent a second');
    assert.deepEqual(shown.warnings.map((w) => [w.kind, w.place, w.fits]),
                     want.warnings.map((w) => [w.kind, w.place, w.fits && (w.fits[0] || 0)]),
                     'the warnings');
    shown.warnings.forEach((w, i) => {
      const r = want.warnings[i];
      if (w.kind === 'time') near(w.offBy, r.off_by_s, 1e-9, `warning ${i + 1} off by`);
      if (w.kind === 'night') near(w.altitude, r.sun_altitude_deg, 1e-9, `warning ${i + 1} altitude`);
      if (w.kind === 'short') near(w.difference, r.difference_s, 0, `warning ${i + 1} difference`);
    });
    near(shown.curves.centre[1], want.curves.centre[0], 1e-9, 'curves centre north');
    near(shown.curves.centre[0], want.curves.centre[1], 1e-9, 'curves centre east');
    near(shown.curves.widest, want.curves.widest_s, 1e-9, 'widest curve');
    assert.deepEqual(shown.curves.list.map((c) => c.minutes), want.curves.minutes);
    shown.curves.list.forEach((c, i) => {
      near(c.radius, want.curves.radii_deg[i], 1e-9, `radius of ${c.minutes} min`);
      const [middle, half] = want.curves.day[i];
      near(c.day[0], middle, 1e-7, `middle of the day arc of ${c.minutes} min`);
      near(c.day[1], half, 1e-7, `half the day arc of ${c.minutes} min`);
    });
    near(shown.subsolar[1], want.subsolar[0], 1e-9, 'Sun north');
    near(shown.subsolar[0], want.subsolar[1], 1e-9, 'Sun east');
    // Each place's own contact time lies on the curve of its offset from the centre.
    shown.places.forEach((place, i) => {
      const offset = want.sites[i].offset_s;
      const p = figure.pointOf(shown.curves.centre[1], shown.curves.centre[0]);
      const q = figure.pointOf(place.north, place.east);
      const away = Math.acos(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) * 180 / Math.PI;
      near(Math.cos(away * Math.PI / 180) * shown.curves.widest, offset, 1e-7,
           `place ${i + 1} on its curve`);
    });
  });
  check(`${name} (${lang}): the caption`, () => {
    assert.deepEqual(caption(shown, lang), captions[name][lang], captionLine);
  });
}

check('the Sun at the four contacts', () => {
  for (const [contact, [north, east]] of Object.entries(reference.subsolar_by_contact)) {
    const [e, n] = subsolarPoint(figure.GeocentricContacts[contact - 1]);
    near(n, north, 1e-9, `contact ${contact} north`);
    near(e, east, 1e-9, `contact ${contact} east`);
  }
});

// Times and differences the caption must show as read: decimals, hours past the day, before
// it, equal times. The example's record with other times, worked by hand; the model's
// difference stays the example's, 142.7 s, place 2 first.
const times = [
  // first time, second time, place 1's time en and de, typed difference en and de (the place
  // first, 0 for both at once)
  [19191.5, 19041, '05:19:51.5', '05:19:51,5', ['150.5', 2], ['150,5', 2]],
  [-3600, 19041, '\u221201:00:00', '\u221201:00:00', ['22,641', 1], ['22.641', 1]],
  [90000, 90000, '25:00:00', '25:00:00', ['0', 0], ['0', 0]],
  [0.25, 1.75, '00:00:00.25', '00:00:00,25', ['1.5', 1], ['1,5', 1]],
];
for (const [t1, t2, en, de, differenceEn, differenceDe] of times) {
  check(`times ${t1} and ${t2} in the caption`, () => {
    const record = structuredClone(records.example);
    record.sites[0].time = t1;
    record.sites[1].time = t2;
    const shown = describe(record);
    const [, first, , differences] = caption(shown, 'en');
    assert.equal(first, placeLine('en', 1, ['51.47', 'north', '7.00', 'east', en, '16.0']),
                 captionLine);
    assert.equal(differences, differencesLine('en', differenceEn, ['142.7', 2], '149.6'),
                 captionLine);
    const [, erster, , unterschiede] = caption(shown, 'de');
    assert.equal(erster, placeLine('de', 1, ['51,47', 'north', '7,00', 'east', de, '16,0']),
                 captionLine);
    assert.equal(unterschiede, differencesLine('de', differenceDe, ['142,7', 2], '149,6'),
                 captionLine);
  });
}

// The same place twice gives no difference in the model: "both at once" there too.
check('the same place twice', () => {
  const record = structuredClone(records.example);
  record.sites[1].point = record.sites[0].point;
  const differences = caption(describe(record), 'en')[3];
  assert.equal(differences, differencesLine('en', ['150', 2], ['0.0', 0], '149.6'), captionLine);
});

// Equal times give no result, so no sensitivity, and are warned of as too short; a time beyond
// the day is hours from the contact and fits none. The example's places, worked by hand (their
// model times 05:19:43 and 05:17:20).
check('equal times, and times far from any contact', () => {
  const record = structuredClone(records.example);
  record.sites[0].time = record.sites[1].time = 90000;
  const lines = caption(describe(record), 'en');
  assert.deepEqual(lines.slice(4), [
    warningLine('en', ['time', 1, '25:00:00', [19, 40], 'late', 1, '05:19:43', 0]),
    warningLine('en', ['time', 2, '25:00:00', [19, 42], 'late', 1, '05:17:20', 0]),
    warningLine('en', ['short', '0'])], captionLine);
  // 3 minutes from the model's time is not yet warned of; 3 minutes and a second is.
  record.sites[0].time = 19182.775911338318 - 180;
  record.sites[1].time = 19040.02649965436 + 181;
  assert.deepEqual(describe(record).warnings.map((w) => [w.kind, w.place, w.fits]),
                   [['time', 2, 0]]);
});

if (faults.length) {
  console.log(`\n${faults.length} check(s) failed (the figure: web/record.js, web/geometry.js, ` +
              `web/sun.js, web/caption.js):\n${faults.join('\n')}`);
  process.exit(1);
}
