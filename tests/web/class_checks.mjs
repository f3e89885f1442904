// The page's class part (#class) in a browser, for the page tests (page_test.mjs, in every
// engine), the offline and the one-file tests: what it shows must be what the native
// venus-au-class writes for the same timings, and its pictures must stand where the native
// command's --json puts their figures. The native command is the venus-au-class beside the
// native venus-au the tests are given. Every function takes a page of puppeteer or of
// webkit.mjs, so only the calls those share.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {here, skipWithout} from './harness.mjs';
import {loadPageScripts, webSource} from './page_scripts.mjs';

export const sampleCsv = fs.readFileSync(path.join(here, '..', '..', 'data', 'class-sample.csv'), 'utf8');
export const caseCsv = (name) => fs.readFileSync(path.join(here, '..', 'class', name), 'utf8');
const {Texts} = loadPageScripts(webSource, 'texts.js');

// The native venus-au-class beside NATIVE (a native venus-au): run(csv, lang, ...args) gives
// {status, out, err}, its output as text, its lines split (without their CR LF).
export function nativeClassFor(native) {
  const program = path.join(path.dirname(native), 'venus-au-class');
  skipWithout(program, 'native venus-au-class');
  return (csv, lang = 'en', ...args) => {
    const env = {...process.env, LANG: lang === 'de' ? 'de_DE.UTF-8' : 'C'};
    delete env.LC_ALL;
    delete env.LC_MESSAGES;
    const done = spawnSync(program, args, {input: Buffer.from(csv, 'utf8'), env});
    const text = (bytes) => bytes.toString('utf8');
    return {status: done.status, out: text(done.stdout), err: text(done.stderr),
            json: args.includes('--json') ? JSON.parse(text(done.stdout)) : null};
  };
}

// What the native text report shows: the table's lines as their cells (split where two blanks
// or more stand between them), and the result lines after the blank line.
export function nativeReport(out) {
  const lines = out.split('\r\n');
  const blank = lines.indexOf('');
  return {table: lines.slice(0, blank).map((line) => line.trim().split(/ {2,}/)),
          lines: lines.slice(blank + 1).filter((line) => line !== '')};
}

// The part as it stands: its result lines and table, status, the lines of the table of
// timings with their fields, and the command's reports below them.
export const classShown = (page) => page.evaluate(() => {
  const texts = (selector, root = document) => [...root.querySelectorAll(selector)].map((e) => e.textContent);
  const part = document.getElementById('class');
  return {
    shown: Number(part.dataset.shown || 0), hidden: part.hidden, hash: location.hash,
    results: !document.getElementById('class-results').hidden,
    lines: texts('#class-lines p'),
    table: [texts('#class-result-head th'),
            ...[...document.querySelectorAll('#class-result-body tr')].map((tr) => texts('th, td', tr))],
    state: document.getElementById('class-state').textContent,
    rows: [...document.querySelectorAll('#class-rows tr:not(.fault)')].map((tr) => [
      tr.querySelector('th').textContent, ...[...tr.querySelectorAll('input')].map((i) => i.value)]),
    faults: [...document.querySelectorAll('#class-rows tr.fault')].map((tr) => [
      tr.previousElementSibling.querySelector('th').textContent, ...texts('p', tr)]),
    invalid: [...document.querySelectorAll('#class-rows input[aria-invalid="true"]')].map((i) => [
      i.closest('tr').querySelector('th').textContent, i.dataset.column,
      document.getElementById(i.getAttribute('aria-describedby')).textContent]),
    captions: ['class-fit-caption', 'class-pairs-caption', 'class-map-caption'].map((id) =>
      texts(`#${id} p`)),
  };
});

// Waits until the part has shown a run after the `before`th.
export async function nextRun(page, before) {
  await page.waitForFunction((n) => Number(document.getElementById('class').dataset.shown || 0) > n,
                             {timeout: 20000}, before);
  return classShown(page);
}

// The part opened by its link from the dialogue, from the keyboard, once the part is there (its
// scripts come once the page has loaded: start.js's later): a pointer's click lands at the link's
// place as measured a moment before, which a phone's layout still settling (the map drawn in idle
// time, the log scrolled) can move, so that under load it falls beside the link.
export async function openClass(page) {
  await page.waitForFunction(() => !!(globalThis.VenusAu && VenusAu.classPart), {timeout: 20000});
  await page.focus('#to-class');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('class').hidden &&
                                   document.activeElement.id === 'class-title', {timeout: 5000});
}

// A paste of TEXT (as text/plain) into the field SELECTOR of the table, as the browser sends it
// on Ctrl+V; the clipboard data is set on the event itself, which not every engine takes from
// the constructor.
export const pasteInto = (page, selector, text) => page.evaluate((at, whole) => {
  const event = new Event('paste', {bubbles: true, cancelable: true});
  Object.defineProperty(event, 'clipboardData', {
    value: {types: ['text/plain'], getData: (type) => (type === 'text/plain' ? whole : '')}});
  document.querySelector(at).dispatchEvent(event);
}, selector, text);

// The part shows for CSV (pasted, typed or loaded) what the native command writes for it, in
// LANG: the result lines and the table, cell by cell.
export function sameAsNative(now, nativeClass, csv, lang = 'en') {
  const native = nativeClass(csv, lang);
  const {table, lines} = nativeReport(native.out);
  assert.deepEqual(now.lines, lines, 'the result lines, as the native venus-au-class writes them');
  assert.deepEqual(now.table, table, 'the table, as the native venus-au-class writes it');
  return native;
}

// The sample class loaded by its button, in the page's language: what the native command
// writes for the shipped sample.
export async function sampleShown(page, nativeClass, lang = 'en') {
  await page.waitForFunction(() => !!(globalThis.VenusAu && VenusAu.classPart), {timeout: 20000});
  const before = (await classShown(page)).shown;
  await page.click('#class-sample');
  const now = await nextRun(page, before);
  sameAsNative(now, nativeClass, sampleCsv, lang);
  assert.equal(now.rows.length, 74, 'the sample\'s 74 timings in the table');
  return now;
}

// The parts of the pictures as drawn, in the SVGs' own units.
const drawn = (page) => page.evaluate(() => {
  const numbers = (e, ...names) => names.map((name) => Number(e.getAttribute(name)));
  const ticks = (svg, kind) => [...svg.querySelectorAll(`.tick.${kind}`)].map((g) => [
    g.querySelector('text').textContent, ...numbers(g.querySelector('line'), 'x1', 'y1')]);
  return {
    panels: [...document.querySelectorAll('#class-fit-panels svg')].map((svg) => ({
      contact: Number(svg.dataset.contact),
      q: ticks(svg, 'q'), t: ticks(svg, 't'),
      frame: numbers(svg.querySelector('.frame'), 'x', 'y', 'width', 'height'),
      fit: svg.querySelector('.fit') && numbers(svg.querySelector('.fit'), 'x1', 'y1', 'x2', 'y2'),
      dots: [...svg.querySelectorAll('circle.timing')].map((c) => [
        Number(c.dataset.number), c.getAttribute('class'), ...numbers(c, 'cx', 'cy'),
        c.dataset.beyond || null])})),
    pairs: (() => {
      const svg = document.getElementById('class-pairs');
      return {
        km: ticks(svg, 'km'),
        truth: numbers(svg.querySelector('.true-mark'), 'x1')[0],
        rows: [...svg.querySelectorAll('.pair-row')].map((g) => ({
          contact: g.dataset.contact ? Number(g.dataset.contact) : null,
          dots: [...g.querySelectorAll('circle.pair')].map((c) => [
            Number(c.dataset.first), Number(c.dataset.second), c.dataset.figure, Number(c.getAttribute('cx'))]),
          below: g.querySelector('.count.below') ? g.querySelector('.count.below').textContent : null,
          above: g.querySelector('.count.above') ? g.querySelector('.count.above').textContent : null,
          fit: g.querySelector('.fit-mark') && numbers(g.querySelector('.fit-mark'), 'x1')[0]}))};
    })(),
    places: [...document.querySelectorAll('#class-map .class-place')].map((g) => {
      const [x, y] = numbers(g.querySelector('circle'), 'cx', 'cy');
      return [g.dataset.numbers, g.querySelector('text').textContent,
              VenusAu.classFigures.mapProjection().invert([x, y]), g.classList.contains('left-out')];
    }),
  };
});

// The straight line through two ticks [label, x, y] of an axis: value at a coordinate.
function axisOf(ticks, read, along) {
  assert.ok(ticks.length >= 2, `${ticks.length} ticks`);
  const [a, b] = [ticks[0], ticks[ticks.length - 1]];
  const [va, vb] = [read(a[0]), read(b[0])];
  const [ca, cb] = [a[along], b[along]];
  return {value: (c) => va + (c - ca) * (vb - va) / (cb - ca), scale: (vb - va) / (cb - ca)};
}
const signedLabel = (text) => Number(text.replace('\u2212', '-').replace('+', ''));
const clockLabel = (text) => {
  const [h, m] = text.split(':').map(Number);
  return h * 3600 + m * 60;
};

// The pictures against the native command's --json for the same timings, JSON: (a) each
// timing where its q and time put it on its panel's axes (read off the axes' own labels), on
// one scale across and up, beyond the panel at its edge, left out where the command left it
// out, and the fitted line's two ends on T0 + slope q at the least and largest q fitted;
// (b) every pair's dot at its Astronomical Unit, as many as lie on the axis, those beyond it
// counted at its ends, the fit of each contact and the true distance marked; (c) every place
// where the command read it, marked with its timings' numbers.
export async function checkPictures(page, json) {
  const now = await drawn(page);
  assert.deepEqual(now.panels.map((p) => p.contact), json.contacts.map((c) => c.contact), 'a panel a contact');
  for (const panel of now.panels) {
    const contact = json.contacts.find((c) => c.contact === panel.contact);
    const timings = json.timings.filter((t) => t.contact === panel.contact);
    const q = axisOf(panel.q, signedLabel, 1), t = axisOf(panel.t, clockLabel, 2);
    const what = `contact ${panel.contact}`;
    assert.ok(Math.abs(q.scale + t.scale) < 1e-3 * Math.abs(q.scale), `${what}: one scale across and up`);
    const [, top, , size] = panel.frame;
    const second = Math.abs(q.scale);  // seconds a unit
    assert.deepEqual(panel.dots.map((d) => d[0]), timings.map((x) => x.number), `${what}: its timings`);
    for (const [number, kind, cx, cy, beyond] of panel.dots) {
      const want = timings.find((x) => x.number === number);
      assert.ok(kind.includes(want.status), `${what}: timing ${number} is drawn ${kind}, not ${want.status}`);
      assert.ok(Math.abs(q.value(cx) - want.offset_s) < 0.2 / second + 0.6,
                `${what}: timing ${number} at q ${q.value(cx)}, not ${want.offset_s}`);
      const up = t.value(cy);
      if (beyond === 'above') {
        assert.ok(Math.abs(cy - top) < 0.1 && want.time > up, `${what}: timing ${number} above`);
      } else if (beyond === 'below') {
        assert.ok(Math.abs(cy - top - size) < 0.1 && want.time < up, `${what}: timing ${number} below`);
      } else {
        assert.ok(Math.abs(up - want.time) < 0.2 / second + 0.6,
                  `${what}: timing ${number} at ${up} s, not ${want.time}`);
      }
    }
    if (contact.slope === null) {
      assert.equal(panel.fit, null, `${what}: no line`);
      continue;
    }
    const fitted = timings.filter((x) => x.status === 'used').map((x) => x.offset_s);
    const ends = [[panel.fit[0], panel.fit[1]], [panel.fit[2], panel.fit[3]]].map(([x, y]) => [q.value(x), t.value(y)]);
    assert.ok(Math.abs(ends[0][0] - Math.min(...fitted)) < 1 && Math.abs(ends[1][0] - Math.max(...fitted)) < 1,
              `${what}: the line from q ${ends[0][0]} to ${ends[1][0]}`);
    for (const [qe, te] of ends) {
      const want = contact.t0_s + contact.slope * qe;
      assert.ok(Math.abs(te - want) < 1, `${what}: the line at q ${qe} is at ${te} s, T0 + slope q is ${want}`);
    }
  }
  const km = axisOf(now.pairs.km, (text) => Number(text) * 1e6, 1);
  const low = 100e6, high = 200e6;
  assert.ok(Math.abs(km.value(now.pairs.truth) - json.true_au_km) < 0.1e6, 'the true distance marked');
  for (const contact of json.contacts) {
    const row = now.pairs.rows.find((r) => r.contact === contact.contact);
    const what = `contact ${contact.contact}'s pairs`;
    const finite = contact.pairs.filter((p) => p[2] !== null);
    const inside = finite.filter((p) => p[2] >= low && p[2] <= high);
    assert.deepEqual(row.dots.map(([a, b, figure]) => [a, b, figure]).sort(),
                     inside.map(([a, b, , figure]) => [a, b, figure]).sort(), `${what}: a dot each`);
    for (const [a, b, , cx] of row.dots) {
      const want = inside.find((p) => p[0] === a && p[1] === b)[2];
      assert.ok(Math.abs(km.value(cx) - want) < 0.1e6, `${what}: ${a}, ${b} at ${km.value(cx)}, not ${want}`);
    }
    const below = finite.length && finite.filter((p) => p[2] < low).length;
    const above = finite.length && finite.filter((p) => p[2] > high).length;
    assert.equal(row.below, below ? `\u25c2 ${below}` : null, `${what}: those below counted`);
    assert.equal(row.above, above ? `${above} \u25b8` : null, `${what}: those above counted`);
    if (contact.au_km !== null) {
      assert.ok(Math.abs(km.value(row.fit) - contact.au_km) < 0.1e6, `${what}: the fit marked`);
    }
  }
  const all = now.pairs.rows.find((r) => r.contact === null);
  if (json.all_contacts.au_km !== null) {
    assert.ok(Math.abs(km.value(all.fit) - json.all_contacts.au_km) < 0.1e6, 'all contacts marked');
  }
  // The places, in the order of their first timing.
  const places = [];
  for (const t of json.timings) {
    let place = places.find((p) => p.north === t.latitude && p.east === t.longitude);
    if (!place) places.push(place = {north: t.latitude, east: t.longitude, numbers: [], out: false});
    place.numbers.push(t.number);
    place.out ||= t.status === 'left-out';
  }
  assert.deepEqual(now.places.map(([numbers, text, , out]) => [numbers, text, out]),
                   places.map((p) => [p.numbers.join(' '), numbersText(p.numbers), p.out]),
                   'a mark a place, its timings');
  now.places.forEach(([numbers, , [east, north]], i) => {
    assert.ok(Math.abs(east - places[i].east) < 0.2 && Math.abs(north - places[i].north) < 0.2,
              `the place of ${numbers} at ${north}, ${east}, not ${places[i].north}, ${places[i].east}`);
  });
  return now;
}

// The pictures' captions, in LANG: the words from the page's table (Texts.LANG.classPart of
// web/texts.js), their figures from the native command's --json; each says what its picture
// shows: (a) every contact's result line, those left out and those beyond the panel; (b) each
// contact's line and its pairs, from the least to the largest as the dialogue prints them, and
// how many lie beyond the axis; (c) each place, its timings' numbers and where it stands.
// Timings' numbers as the captions and marks write them: a run of three or more as its first
// and last, "1–4", the others one by one, "65, 66".
export function numbersText(numbers) {
  const runs = [];
  for (const n of numbers) {
    const run = runs[runs.length - 1];
    if (run && n === run[run.length - 1] + 1) run.push(n);
    else runs.push([n]);
  }
  return runs.map((run) => (run.length >= 3 ? `${run[0]}\u2013${run[run.length - 1]}` : run.join(', ')))
    .join(', ');
}

export function expectedCaptions(json, lang, beyond = []) {
  const words = Texts[lang].classPart, letters = Texts[lang].caption.letters;
  const reach = Math.ceil(Math.max(100, ...json.timings.map((t) => Math.abs(t.offset_s))) / 100) * 100;
  const named = (list) => list.map((t) => `${t.number} (${t.place})`).join(', ');
  const fit = [words.fitCaption.intro(reach), ...json.contacts.map((c) => {
    const out = json.timings.filter((t) => t.contact === c.contact && t.status === 'left-out');
    const off = json.timings.filter((t) => t.contact === c.contact && beyond.includes(t.number));
    return c.text + (out.length ? words.fitCaption.leftOut(named(out)) : '') +
           (off.length ? words.fitCaption.beyond(named(off)) : '');
  })];
  const point = (text) => text.replace('.', Texts[lang].numbers.point);
  const said = words.pairsCaption;
  const pairs = [said.intro(100, 200, point('149.6')), ...json.contacts.map((c) => {
    const finite = c.pairs.filter((p) => p[2] !== null).sort((a, b) => a[2] - b[2]);
    return c.text + said.pairs(finite.length, finite[0][3], finite[finite.length - 1][3],
                               finite.filter((p) => p[2] < 100e6).length,
                               finite.filter((p) => p[2] > 200e6).length, 100, 200) +
           (c.pairs.length > finite.length ? said.noResult(c.pairs.length - finite.length) : '');
  }), json.all_contacts.text];
  const places = [];
  for (const t of json.timings) {
    let place = places.find((p) => p.north === t.latitude && p.east === t.longitude);
    if (!place) places.push(place = {name: t.place, north: t.latitude, east: t.longitude, numbers: [], out: []});
    place.numbers.push(t.number);
    if (t.status === 'left-out') place.out.push(t.number);
  }
  const degrees = (v, plus, minus) => `${point(String(Math.abs(v)))}\u00b0 ${v < 0 ? minus : plus}`;
  const map = [words.mapCaption.intro, places.map((p) => words.mapCaption.place(
    numbersText(p.numbers), p.name, degrees(p.north, letters.north, letters.south),
    degrees(p.east, letters.east, letters.west)) +
    (p.out.length ? words.mapCaption.leftOut(numbersText(p.out)) : '')).join('; ') + '.'];
  return [fit, pairs, map];
}
