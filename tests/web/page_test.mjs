// The page in real browsers: what it shows must be the native program's output for the same
// lines, decoded from code page 850 the same way; and the page's own behaviour around it: focus
// and the keyboard alone, a refusal's flash, tone, aria-invalid, explanation and spoken cue, the
// page's texts and lang in both languages, the figure of each pass (its caption and warnings, the
// curves where the Sun was up and their labels, places and night side against
// figure_reference.json, worked with Python's decimal), a paste of several lines, long answers,
// the phone and print layouts, both colour schemes (the map's width, its colours measured in a
// screenshot, reduced motion), the copied session, Start over asking first, a missing or damaged
// module, and no request leaving the folder; and its class part (#class, tests/web/class_page.mjs),
// against the native venus-au-class beside the native venus-au.
// The checks are named cases in tables (onePage below, then the class part, the phones, the
// colour schemes, the served page, the broken modules and the capped memory): a failure names its
// case, the engine and the files of the page it concerns. The page's own texts come from its
// table (Texts of web/texts.js), the dialogue's from tests/dialogue_texts.py.
// Runs in every engine of the table below that is installed: Chromium and Firefox through
// puppeteer-core, WebKit through tests/web/webkit.mjs. What an engine's driver cannot do is
// printed as "not checked in ENGINE: ... (reason)". Saves the German result in Chromium in both
// colour schemes as SCREENSHOTS-dark.png and SCREENSHOTS-light.png, at 1280 px with the map
// beside the log, the phone layout scrolled down to the map as SCREENSHOTS-phone-dark.png and
// SCREENSHOTS-phone-light.png, and the German sample class as SCREENSHOTS-class.png
// (SCREENSHOTS doc/web for the README's).
// Usage: node page_test.mjs NATIVE_EXECUTABLE WEB_DIR [SCREENSHOTS]
//   ENGINES=chromium,firefox limits the engines.
// Status 77: cannot run here (no puppeteer-core, native program or Chromium); under CI a failure.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {brokenClassModules, classModuleBroken, classOnPhone, classPart} from './class_page.mjs';
import {captionLine, captions, misread, passes, warningsOf} from './figure_captions.mjs';
import {checksInto, chromium, chromiumFlags, contrast, darkFirefoxPrefs, darkWebKitEnv, decodePng,
        dialogueTexts, firefox, here, importOrSkip, literal, nativeShowsFor, rendererMiB,
        servedNames, serveFolder, sessionAsTyped, skipWithout} from './harness.mjs';
import {loadPageScripts} from './page_scripts.mjs';

const [native, webDir, screenshots] = process.argv.slice(2).map((p) => path.resolve(p));
const screenshot = (name) => screenshots && `${screenshots}-${name}.png`;

const [puppeteer] = await importOrSkip('puppeteer-core');
skipWithout(native, 'native program');
skipWithout(chromium, 'Chromium');
if (!servedNames(webDir)['venus-au.wasm.js']) {
  console.log(`no module beside the page in ${webDir}: cmake --build --preset wasm`);
  process.exit(1);
}
const nativeShows = await nativeShowsFor(native, webDir);

// The session as a terminal shows it.
const nativeSession = (lines) => sessionAsTyped(nativeShows, lines);

// The session as the native venus-au-utf8 (beside NATIVE) writes it, with each typed line and its
// CR LF where it was read, less the BEL of each refusal, which the page shows as the console
// does, as nothing (a cue): what Save must give, byte for byte.
const nativeUtf8 = path.join(path.dirname(native), 'venus-au-utf8');
function nativeSessionBytes(lines) {
  const outputOf = (count) => {
    const input = Buffer.from(lines.slice(0, count).map((line) => line + '\n').join(''), 'latin1');
    const result = spawnSync(nativeUtf8, [], {input, maxBuffer: 1 << 30});
    assert.equal(result.status, 0, 'native exit status');
    const out = result.stdout.subarray(0, result.stdout.length - 2);  // less the end of input's CR LF
    const pieces = [];
    for (let at = 0; at <= out.length;) {
      const bel = out.indexOf(7, at);
      const end = bel < 0 ? out.length : bel;
      pieces.push(out.subarray(at, end));
      at = end + 1;
    }
    return Buffer.concat(pieces);
  };
  const parts = [];
  let before = 0;
  for (let k = 0; k <= lines.length; ++k) {
    const now = outputOf(k);
    parts.push(now.subarray(before));
    if (k < lines.length) parts.push(Buffer.from(lines[k] + '\r\n', 'latin1'));
    before = now.length;
  }
  return Buffer.concat(parts);
}

// Clicks Save with the page's download caught: what it offered, {name, type, size, ends (its
// first and last 200 characters, as text), and sha256 (with `hash`) or bytes in base64 (with
// `whole`)}.
const saveNow = (page, hash, whole = false) => page.evaluate(async (hash, whole) => {
  const offered = new Promise((done) => {
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      URL.createObjectURL = create;
      done(blob);
      return create(blob);
    };
  });
  const click = HTMLAnchorElement.prototype.click;
  let name = null;
  HTMLAnchorElement.prototype.click = function () {
    name = this.download;
    HTMLAnchorElement.prototype.click = click;  // the download itself is the browser's
  };
  document.getElementById('save').click();
  const blob = await offered;
  const text = (from, to) => blob.slice(from, to).text();
  const result = {name, type: blob.type, size: blob.size,
                  ends: [await text(0, 200), await text(Math.max(0, blob.size - 200), blob.size)]};
  if (hash) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await blob.arrayBuffer()));
    result.sha256 = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  }
  if (whole) {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    result.bytes = btoa(binary);
  }
  return result;
}, hash, whole);

// The page's texts, from the table of the page under test; the dialogue's, as the tests have them.
const {Texts} = loadPageScripts(webDir, 'texts.js');
const {texts: dialogue, languageQuestion} = dialogueTexts();
// Any refusal's explanation, in any language.
const refusalTexts = new RegExp(Object.values(Texts).flatMap((texts) => Object.values(texts.refused))
  .map(literal).join('|'));


// The engines, and what each one's driver can do beyond the common calls (goto, evaluate,
// waitForFunction, waitForSelector, keyboard, click, focus, setViewport, screenshot): true, or
// why not.
const noBidi = 'not offered over WebDriver BiDi';
const noWebDriver = 'not offered over WebDriver';
const engines = {
  chromium: {
    missing: () => (fs.existsSync(chromium) ? null : `no ${chromium}`),
    launch: (profile, args = []) => puppeteer.launch({
      executablePath: chromium, headless: true, userDataDir: profile,
      defaultViewport: {width: 960, height: 880},
      args: chromiumFlags('--autoplay-policy=no-user-gesture-required', ...args)}),
    // The dark scheme and reduced motion are emulated for a page, in the same browser.
    dark: null,
    can: {events: true, fileRequests: true, clipboard: true, mobile: true, narrow: true,
          print: true, memoryCap: true, memory: true, accessibility: true, screenshot: true},
  },
  firefox: {
    missing: () => (fs.existsSync(firefox) ? null : `no ${firefox}`),
    launch: (profile, args = [], prefs = {}) => puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
      defaultViewport: {width: 960, height: 880}, extraPrefsFirefox: prefs}),
    dark: (profile) => engines.firefox.launch(profile, [], darkFirefoxPrefs),
    can: {events: true, fileRequests: 'Firefox reports no file:// requests to the driver',
          clipboard: `a clipboard permission is ${noBidi}`,
          mobile: `touch and mobile emulation are ${noBidi}`, narrow: true,
          print: `print media emulation is ${noBidi}`,
          memoryCap: 'no cap on WebAssembly memory can be set through the driver',
          memory: 'no forced garbage collection over WebDriver BiDi',
          accessibility: `the accessibility tree is ${noBidi}`},
  },
  webkit: {
    missing: async () => {
      if (!fs.existsSync(path.join(here, 'webkit.mjs'))) return 'no tests/web/webkit.mjs';
      return (await import('./webkit.mjs')).webKitMissing();
    },
    launch: async () => (await import('./webkit.mjs')).launchWebKit(),
    dark: async (profile) => (await import('./webkit.mjs')).launchWebKit({env: darkWebKitEnv(profile)}),
    can: {events: `request and error events are ${noWebDriver}`,
          fileRequests: `request events are ${noWebDriver}`,
          clipboard: `a clipboard permission is ${noWebDriver}`,
          mobile: `touch and mobile emulation are ${noWebDriver}`,
          narrow: 'its window cannot be made narrower than 447 CSS px',
          print: `print media emulation is ${noWebDriver}`,
          memoryCap: 'no cap on WebAssembly memory can be set through the driver',
          memory: `no forced garbage collection over WebDriver`,
          accessibility: `the accessibility tree is ${noWebDriver}`},
  },
};

const faults = [];
let engine, engineName;
const check = checksInto(faults, () => engineName);
// Whether this engine can check `what`; if not, says so.
function can(capability, what) {
  const answer = engine.can[capability];
  if (answer === true) return true;
  console.log(`not checked in ${engineName}: ${what} (${answer})`);
  return false;
}
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// A page loaded and ready, with its flashes and tones counted and its uncaught errors kept, and
// where the driver offers them, its requests and console errors too.
async function open(browser, url, {ready = true} = {}) {
  const page = await browser.newPage();
  const requests = [], errors = [];
  if (engine.can.events === true) {
    page.on('request', (request) => requests.push(request.url()));
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
  }
  await page.goto(url);
  if (ready) await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  await page.evaluate(() => {
    window.flashes = 0;
    window.tones = 0;
    window.errors = [];
    window.addEventListener('error', (event) => window.errors.push(String(event.message)));
    const line = document.getElementById('line');
    new MutationObserver(() => {
      if (line.classList.contains('flash')) ++window.flashes;
    }).observe(line, {attributes: true, attributeFilter: ['class']});
    if (window.OscillatorNode) {
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function (...args) {
        ++window.tones;
        return start.apply(this, args);
      };
    }
  });
  return {page, requests, errors};
}

const shown = (page) => page.evaluate(() => {
  const text = (kind) => [...document.querySelectorAll(`#log .${kind}`)].map((s) => s.textContent);
  const line = document.getElementById('line');
  return {out: text('out').join(''), echoes: text('echo'), all: document.getElementById('log').textContent,
          focus: document.activeElement.id, flashes: window.flashes, tones: window.tones,
          invalid: line.getAttribute('aria-invalid'), status: document.getElementById('status').textContent,
          refusal: document.getElementById('refusal').hidden ? null
                                                             : document.getElementById('refusal').textContent,
          lang: [document.documentElement.lang, document.getElementById('log').lang],
          texts: ['hint', 'line-label', 'restart', 'copy', 'save', 'tone'].map((id) => document.getElementById(id).textContent)
            .concat([document.getElementById('log').getAttribute('aria-label')]),
          disabled: line.disabled};
});

// Types the lines one Enter at a time; `refused` holds the indexes of lines the program refuses:
// each of them, and only they, flash the line, sound the tone (when `tone`), set aria-invalid and
// show what the question takes beside the answer line, which the status line says too; an
// answer taken clears both.
async function type(page, lines, refused = [], tone = true) {
  for (const [i, text] of lines.entries()) {
    const before = await shown(page);
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, before.echoes.length + 1);
    await pause(20);
    const after = await shown(page), no = refused.includes(i);
    const why = `after line ${i} '${text}'`;
    assert.equal(after.flashes - before.flashes, no ? 1 : 0, `flashes ${why}`);
    if (before.tones !== undefined && audio) {
      assert.equal(after.tones - before.tones, no && tone ? 1 : 0, `tones ${why}`);
    }
    assert.equal(after.invalid, no ? 'true' : null, `aria-invalid ${why}`);
    assert.equal(after.refusal !== null, no, `the refusal's line ${why}`);
    if (no) assert.equal(after.status.trim(), after.refusal, `the spoken refusal ${why}`);
    else assert.doesNotMatch(after.status, refusalTexts, `the status line ${why}`);
    assert.equal(after.focus, 'line', `focus ${why}`);
  }
}
let audio = true;

async function sameAsNative(page, lines) {
  const now = await shown(page);
  assert.equal(now.out, nativeShows(lines));
  assert.deepEqual(now.echoes, lines.map((line) => line + '\n'));
  assert.equal(now.focus, 'line', 'the answer line keeps the focus');
}

// The page's own texts in each language: hint, label, the four buttons, the log's name.
const pageTexts = (lang) => ['hint', 'answer', 'restart', 'copy', 'save', 'toneOn', 'log']
  .map((key) => Texts[lang][key]);
function speaks(now, lang) {
  assert.deepEqual(now.lang, [lang, lang], 'lang of the page and of the log');
  assert.deepEqual(now.texts, pageTexts(lang), `the page texts: Texts.${lang} of web/texts.js`);
}

// Start over; once a pass has finished the page asks first, and this says yes.
async function startOver(page) {
  await page.click('#restart');
  if (await page.evaluate(() => document.getElementById('confirm').open)) {
    await page.click('#confirm-restart');
  }
  await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0 &&
                                   document.querySelector('#log .out') !== null);
}

const reference = JSON.parse(fs.readFileSync(path.join(here, 'figure_reference.json'), 'utf8'));

// The figure as drawn: its caption's lines, and in degrees (through the map's own projection,
// d3-geo's, inverted) where each curve runs, each place stands and whether points lie in the
// night: the curves sampled at every vertex, as [minutes, [[east, north]...], [[x, y]...]], their
// labels with where they stand ([east, north] and [x, y]), their boxes in CSS px, their font in
// CSS px as shown and whether a corner of the box lies in the night, the places' centres, and
// for `probes` ([east, north]) whether the night side holds them.
const figureShown = (page, probes = []) => page.evaluate((points) => {
  const projection = VenusAu.figure.projection();
  const svg = document.getElementById('map');
  const night = svg.querySelector('.night');
  const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  const inNightXY = ([x, y]) => {
    const point = svg.createSVGPoint();
    point.x = x;
    point.y = y;
    return night.isPointInFill(point);
  };
  const curves = [...svg.querySelectorAll('.curve')].map((curve) => {
    const numbers = (curve.getAttribute('d').match(/-?\d+(\.\d+)?/g) || []).map(Number);
    const vertices = [], xy = [];
    for (let i = 0; i + 1 < numbers.length; i += 2) {
      xy.push([numbers[i], numbers[i + 1]]);
      vertices.push(projection.invert([numbers[i], numbers[i + 1]]));
    }
    return [Number(curve.dataset.minutes), vertices, xy];
  });
  return {
    caption: [...document.querySelectorAll('#caption p')].map((p) => p.textContent),
    warned: [...document.querySelectorAll('#caption p.warning')].map((p) => p.textContent),
    curves,
    labels: [...svg.querySelectorAll('.curve-label')].map((t) => {
      const xy = [Number(t.getAttribute('x')), Number(t.getAttribute('y'))];
      const box = t.getBBox();
      return {minutes: Number(t.dataset.minutes), text: t.textContent, xy, at: projection.invert(xy),
              box: [box.x, box.y, box.x + box.width, box.y + box.height],
              font: parseFloat(getComputedStyle(t).fontSize) * scale,
              inNight: [[box.x, box.y], [box.x + box.width, box.y], [box.x, box.y + box.height],
                        [box.x + box.width, box.y + box.height]].some(inNightXY)};
    }),
    places: [...svg.querySelectorAll('.place')].map((g) => {
      const c = g.querySelector('circle');
      return [g.dataset.place, g.textContent,
              projection.invert([Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))])];
    }),
    night: points.map((place) => inNightXY(projection(place))),
    drawing: svg.querySelector('.pass').innerHTML,
    width: svg.getBoundingClientRect().width,
  };
}, probes);

// The angle in degrees between two places [east, north], and the bearing of the second seen from
// the first (degrees from north through east).
const Rad = Math.PI / 180;
function apart([e1, n1], [e2, n2]) {
  const c = Math.sin(n1 * Rad) * Math.sin(n2 * Rad) + Math.cos(n1 * Rad) * Math.cos(n2 * Rad) *
            Math.cos((e1 - e2) * Rad);
  return Math.acos(Math.min(1, Math.max(-1, c))) / Rad;
}
function bearing([e1, n1], [e2, n2]) {
  const d = (e2 - e1) * Rad;
  return (Math.atan2(Math.sin(d) * Math.cos(n2 * Rad), Math.cos(n1 * Rad) * Math.sin(n2 * Rad) -
                     Math.sin(n1 * Rad) * Math.cos(n2 * Rad) * Math.cos(d)) / Rad + 360) % 360;
}
// How far in degrees of bearing `b` lies outside the arc [middle, half] (0 inside it).
const outside = (b, [middle, half]) => Math.max(0, Math.abs(((b - middle + 540) % 360) - 180) - half);
const overlapping = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

// The figure of the pass NAME of figure_reference.json, in LANG: its caption as written out by
// hand, its warnings marked; every vertex of each curve at the curve's angle from the curves'
// centre and on the arc of it where the Sun was up, only curves with such an arc drawn; each
// labelled with its minutes, the label on its curve's day arc (or just beside it), no corner of
// it in the night, at least 12 px, no two overlapping; the places where the program's points put
// them; and the night side holding the point opposite the Sun, the places and the probes that were
// in the night (each judged at its own time), not the Sun's own.
async function checkFigure(page, name, lang) {
  const want = reference.passes[name];
  const [sunNorth, sunEast] = want.subsolar;
  const placesWanted = want.sites.map((site) => [-site.longitude_west_deg, site.latitude_deg]);
  const probes = Object.values(reference.probes[want.contact]);
  const now = await figureShown(page, [[sunEast, sunNorth], [sunEast + 180, -sunNorth],
                                       ...placesWanted, ...probes.map((p) => [p.at[1], p.at[0]])]);
  assert.deepEqual(now.caption, captions[name][lang], captionLine);
  assert.deepEqual(now.warned, warningsOf(name, lang), 'the warnings marked');
  const centre = [want.curves.centre[1], want.curves.centre[0]];
  const dayOf = (minutes) => want.curves.day[want.curves.minutes.indexOf(minutes)];
  const lit = want.curves.minutes.filter((m) => dayOf(m)[1] > 0);
  assert.deepEqual(now.curves.map(([m]) => m), lit, 'a curve a minute, where the Sun was up');
  for (const [minutes, vertices] of now.curves) {
    const radius = want.curves.radii_deg[want.curves.minutes.indexOf(minutes)];
    assert.ok(vertices.length >= 4, `the curve of ${minutes} min is drawn`);
    for (const vertex of vertices) {
      const off = Math.abs(apart(vertex, centre) - radius);
      assert.ok(off < 0.3, `the curve of ${minutes} min runs ${off.toFixed(2)} degrees off`);
      const dark = outside(bearing(centre, vertex), dayOf(minutes)) * Math.sin(radius * Rad);
      assert.ok(dark < 0.3, `the curve of ${minutes} min runs ${dark.toFixed(2)} degrees into the night`);
    }
  }
  const labelText = (m) => (m > 0 ? `+${m}` : m < 0 ? `\u2212${-m}` : '0');
  assert.deepEqual(now.labels.map((l) => [l.minutes, l.text]), lit.map((m) => [m, labelText(m)]),
                   'the labels, one a curve');
  for (const label of now.labels) {
    const {minutes} = label;
    const [, , xy] = now.curves.find(([m]) => m === minutes);
    const near = Math.min(...xy.map(([x, y]) => Math.hypot(x - label.xy[0], y - label.xy[1])));
    assert.ok(near <= 2 * label.font, `the label of ${minutes} min is ${near.toFixed(1)} px from its curve`);
    const dark = outside(bearing(centre, label.at), dayOf(minutes));
    assert.ok(dark < 1, `the label of ${minutes} min stands ${dark.toFixed(2)} degrees of bearing in the night`);
    assert.ok(!label.inNight, `the label of ${minutes} min reaches into the night`);
    assert.ok(label.font >= 12, `the label of ${minutes} min is ${label.font.toFixed(1)} px`);
    for (const other of now.labels) {
      assert.ok(other === label || !overlapping(label.box, other.box),
                `the labels of ${minutes} and ${other.minutes} min overlap`);
    }
  }
  assert.deepEqual(now.places.map(([n, text]) => [n, text]), [['1', '1'], ['2', '2']]);
  now.places.forEach(([n, , at], i) => {
    const off = apart(at, placesWanted[i]);
    assert.ok(off < 0.2, `place ${n} stands ${off.toFixed(2)} degrees off`);
  });
  assert.deepEqual(now.night, [false, true, ...want.sites.map((site) => site.night),
                               ...probes.map((p) => p.night)],
                   'in the night: the Sun, the point opposite, the places, the probes');
  return now.drawing;
}

// Sends a paste event with this text to the answer line, as the browser does on Ctrl+V. Its
// clipboard data is set on the event itself: not every engine takes it from the constructor.
const paste = (page, text, repeat = 1, end = '') => page.evaluate((part, n, tail) => {
  const whole = part.repeat(n) + tail;
  const event = new Event('paste', {bubbles: true, cancelable: true});
  Object.defineProperty(event, 'clipboardData', {
    value: {types: ['text/plain'], getData: (type) => (type === 'text/plain' ? whole : '')}});
  document.getElementById('line').dispatchEvent(event);
}, text, repeat, end);

// Answers too long for a screen, and the folds of the lines in the log: the first and last
// characters they show, the button's words, and whether the whole line or the fold is laid out.
const longLanguage = 'e'.repeat(4999) + 'd', longLatitude = '1' + '2'.repeat(4998) + '3';
const folds = (page) => page.evaluate(() => [...document.querySelectorAll('#log .folded')].map((f) => ({
  head: f.querySelector('.fold').dataset.head, tail: f.querySelector('.fold').dataset.tail,
  label: f.querySelector('.unfold').getAttribute('aria-label'),
  wholeShown: f.querySelector('.whole').getClientRects().length > 0,
  foldShown: f.querySelector('.fold').getClientRects().length > 0})));

// The sessions the cases type: the built-in example into its second pass; German with a refused
// latitude twice (typed, then Enter on the refused default) and a comma answer; pastes of
// several lines (what is sent, what stays in the answer line); and answers longer than a
// screenful.
const example = Array(12).fill('');
const german = ['d', '', '', 'abc', '', '51,47', '', '7,0', '', '', '', '', '', ''];
const pastes = [
  ['d\n2\ns\n10', ['d', '2', 's'], '10'],
  ['e\r\n3\r\n', ['e', '3'], ''],
];
const longLines = [longLanguage, '1', 'n', longLatitude];

// Sessions with refused answers, each line with what the page then explains: the key of its
// text in Texts.LANG.refused, or null for none. A latitude that looks like the contact's choices
// is a number question's refusal all the same.
const refusals = [
  ['de', [['d', null], ['abc', 'contact'], ['7', 'contact'], ['1', null], ['', null],
          ['5:19', 'number'], ['51,47', null]]],
  ['en', [['e', null], ['0', 'contact'], ['2', null], ['s', null], ['(1/2/3/4)', 'number'],
          ['', 'number'], ['10', null], ['', null], ['abc', 'number'], ['7', null]]],
];

// The program's own end with a report and status 1, as on running out of memory: here a read
// after the first `lines` lines fails (EIO, errno 29 of WASI), which the program reports the
// same way. Until plainReads(page), every new run of the program reads so.
const failReadsAfter = (page, lines) => page.evaluate((taken) => {
  const program = VenusAu.Program.prototype;
  program.plainImports = program.plainImports || program.imports;
  program.imports = function (module) {
    const imports = this.plainImports(module), wasi = imports.wasi_snapshot_preview1;
    const read = wasi.fd_read;
    let lines = 0;  // the reads that took a line, not those that suspended the run
    wasi.fd_read = (...args) => {
      if (lines >= taken) return 29;
      const result = read(...args);
      if (!this.suspending) ++lines;
      return result;
    };
    return imports;
  };
}, lines);
const plainReads = (page) => page.evaluate(() => {
  VenusAu.Program.prototype.imports = VenusAu.Program.prototype.plainImports;
});
const readReport = 'venus-au: cannot read standard input: Input/output error\n';

// A named case: NAME, the page's files it CONCERNS (in web/), and RUN(t), t being {browser,
// page, requests, errors, pageUrl, webUrl}; it runs `when` that holds, and where the engine
// `needs` [capability, what] (else it says that is not checked).
const step = (name, concerns, run, {when = () => true, needs = null} = {}) =>
  ({name, concerns, run, when, needs});
const Figure = ['record.js', 'geometry.js', 'sun.js', 'caption.js', 'drawing.js'];

// The cases on one page, in this order, each from where the one before left it.
const onePage = [
  step('on load: the focus on the answer line, the language question, English',
       ['index.html', 'page.js', 'texts.js'], async ({page}) => {
    const now = await shown(page);
    assert.equal(now.focus, 'line');
    assert.equal(now.out, nativeShows([]));
    speaks(now, 'en');
    assert.equal(await page.evaluate(() => document.getElementById('log').getAttribute('role') +
                                            document.getElementById('log').getAttribute('aria-live')),
                 'logpolite');
  }),
  step('the built-in example with Enter alone, into the second pass',
       ['page.js', 'wasi.js', 'cp850.js'], async ({page}) => {
    await type(page, example);
    await sameAsNative(page, example);
    assert.match((await shown(page)).out,
                 new RegExp(` 142\\.4${literal(dialogue.en.unit)}\n.* 9\\.220"\n`, 's'));
    speaks(await shown(page), 'en');
  }),
  step('the figure of the example: caption, curves, places and night side',
       Figure, async (t) => {
    t.drawing = await checkFigure(t.page, 'example', 'en');
  }),
  step('a pass read otherwise than meant: the figure shows it as read',
       Figure, async (t) => {
    await type(t.page, misread);
    await sameAsNative(t.page, [...example, ...misread]);
    const drawing = await checkFigure(t.page, 'misread', 'en');
    assert.notEqual(drawing, t.drawing, 'the drawing changed');
  }),
  step('keyboard alone: Tab order, and the focus after Enter and after every button',
       ['page.js', 'index.html'], async ({page}) => {
    const focused = () => page.evaluate(() => document.activeElement.id);
    const order = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, ['restart', 'copy', 'save', 'tone'], 'Tab from the answer line');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
    const back = await focused();
    await page.keyboard.press('Tab');
    const log = await focused();
    await page.keyboard.up('Shift');
    assert.deepEqual([back, log], ['line', 'log'], 'Shift+Tab back to the line, then the log');
    // The tone switch keeps the focus (its new state is read out); Enter and Space toggle it.
    const toneNow = () => page.evaluate(() => {
      const tone = document.getElementById('tone');
      return `${document.activeElement.id} ${tone.getAttribute('aria-pressed')} ${tone.textContent}`;
    });
    await page.focus('#tone');
    await page.keyboard.press('Enter');
    assert.equal(await toneNow(), `tone false ${Texts.en.toneOff}`);
    await page.keyboard.press(' ');
    assert.equal(await toneNow(), `tone true ${Texts.en.toneOn}`);
    // Copy sends the focus back to the answer line.
    await page.focus('#copy');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'line', {timeout: 5000});
    // Start over, from the keyboard, once a pass has finished: Tab to the button, Space, and the
    // page asks, the focus on keeping the session. Escape keeps it; Space on "Start over"
    // begins afresh. Either way the focus is back on the line.
    const asked = () => page.evaluate(() => [document.getElementById('confirm').open,
                                             document.activeElement.id]);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'restart');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('confirm').open, {timeout: 5000});
    assert.deepEqual(await asked(), [true, 'confirm-keep']);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('confirm').open &&
                                     document.activeElement.id === 'line', {timeout: 5000});
    await sameAsNative(page, [...example, ...misread]);
    await page.keyboard.press('Tab');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('confirm').open, {timeout: 5000});
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await asked(), [true, 'confirm-restart']);
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0 &&
                                     document.activeElement.id === 'line', {timeout: 5000});
    await pause(50);
    await sameAsNative(page, []);
  }),
  step('German: the page speaks German, each refusal and only they flash, sound and are marked',
       ['page.js', 'texts.js', 'record.js', 'caption.js'], async ({page}) => {
    await type(page, german.slice(0, 1));
    speaks(await shown(page), 'de');
    await type(page, german.slice(1), [2, 3]);
    await sameAsNative(page, german);
    const now = await shown(page);
    assert.match(now.out, new RegExp(literal(dialogue.de.hemisphere)));
    assert.match(now.out, new RegExp(`${literal(dialogue.de.distance)}.*${literal(dialogue.de.unit)}\n`));
    speaks(now, 'de');
    await checkFigure(page, 'example', 'de');
  }),
  step(`the German result as ${screenshot('dark')} and ${screenshot('light')}`,
       [], async ({page}) => {
    await pause(500);  // the flash of the last refusal over
    // At a laptop's width, where the map stands beside the log.
    await page.setViewport({width: 1280, height: 800});
    for (const scheme of ['dark', 'light']) {
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      await page.evaluate(() => {
        const log = document.getElementById('log');
        log.scrollTop = log.scrollHeight;
      });
      await pause(200);
      await page.screenshot({path: screenshot(scheme)});
    }
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: ''}]);
    await page.setViewport({width: 960, height: 880});
  }, {when: () => screenshots && engine.can.screenshot}),
  step('passes of real places: neither called night where the Sun was up, the warnings shown and said',
       Figure, async ({page}) => {
    const [lang] = (await shown(page)).lang;
    for (const [name, lines] of Object.entries(passes)) {
      await type(page, lines);
      const status = await page.evaluate(() => document.getElementById('status').textContent);
      const warned = warningsOf(name, lang);
      if (warned.length) assert.equal(status.trim(), warned.join(' '), `said after ${name}`);
      else assert.doesNotMatch(status, new RegExp(literal(Texts[lang].caption.warning)), `said after ${name}`);
      await checkFigure(page, name, lang);
    }
  }),
  step('the tone switched off: a refusal still flashes and is marked, but sounds no tone',
       ['page.js'], async ({page}) => {
    await page.click('#tone');
    await page.focus('#line');
    await type(page, ['x', '1'], [0], false);
    await page.click('#tone');
    await page.focus('#line');
  }),
  ...refusals.map(([lang, lines]) => step(
      `a refusal explained in ${lang}: what a contact and what a number question take`,
      ['page.js', 'record.js', 'texts.js'], async ({page}) => {
        await startOver(page);
        for (const [text, explained] of lines) {
          await type(page, [text], explained ? [0] : []);
          assert.equal((await shown(page)).refusal, explained && Texts[lang].refused[explained],
                       `after '${text}': Texts.${lang}.refused.${explained} of web/texts.js`);
        }
      })),
  step('start over: the language question again, and the page in English',
       ['page.js', 'texts.js'], async ({page}) => {
    await startOver(page);
    const now = await shown(page);
    assert.equal(now.out, nativeShows([]));
    speaks(now, 'en');
    assert.equal(now.invalid, null);
  }),
  step('a paste of several lines is several answers; a last line without end stays',
       ['page.js'], async ({page}) => {
    for (const [text, sent, left] of pastes) {
      await startOver(page);
      await page.focus('#line');
      await paste(page, text);
      assert.equal(await page.evaluate(() => document.getElementById('line').value), left);
      await sameAsNative(page, sent);
    }
  }),
  step('a 1 MiB paste as one answer, and the dialogue goes on after it',
       ['page.js', 'wasi.js'], async ({page}) => {
    await startOver(page);
    await type(page, ['e', '1', 'n']);
    await page.focus('#line');
    await paste(page, '7', 1 << 20, '\n');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 4,
                               {timeout: 20000});
    await type(page, ['51.5', ''], [], true);
    const lines = ['e', '1', 'n', '7'.repeat(1 << 20), '51.5', ''];
    const now = await shown(page);
    const want = nativeShows(lines);
    assert.equal(now.out.length, want.length, 'length of what is shown');
    assert.ok(now.out === want, 'the same as the native program');
  }),
  step('a line longer than a screenful: folded, its count in the page\'s language, shown whole on request',
       ['page.js', 'venus-au.css'], async ({page}) => {
    await startOver(page);
    await page.focus('#line');
    for (const text of longLines) await paste(page, text, 1, '\n');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 4);
    const question = nativeSession(longLines).split('\n').pop();  // the latitude asked again
    const folded = (head, tail, hidden) => ({
      head, tail, label: Texts.de.folded(hidden),
      wholeShown: false, foldShown: true});
    assert.deepEqual(await folds(page), [
      folded('e'.repeat(240), 'e'.repeat(239) + 'd', '4.520'),
      folded('1' + '2'.repeat(239), '2'.repeat(239) + '3', '4.520'),
      folded(question.slice(0, 240), question.slice(-240), (question.length - 480).toLocaleString('de'))]);
    assert.ok(question.endsWith(`(${longLatitude}) `), 'the refused latitude is the default');
    assert.equal((await shown(page)).all, nativeSession(longLines), 'the log\'s text, whole');
    await page.click('#copy');
    await page.waitForFunction((copied) => document.getElementById('status').textContent.trim() ===
                                           copied, {timeout: 5000}, Texts.de.copied);
    // Show all: that line whole, the others still folded, the focus back on the answer line.
    await page.click('#log .unfold');
    const after = await folds(page);
    assert.deepEqual(after.map((f) => [f.wholeShown, f.foldShown]),
                     [[true, false], [false, true], [false, true]]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
  }),
  step('print: a folded line printed whole',
       ['venus-au.css'], async ({page}) => {
    await page.emulateMediaType('print');
    const printed = await folds(page);
    await page.emulateMediaType(null);
    assert.deepEqual(printed.map((f) => [f.wholeShown, f.foldShown]),
                     [[true, false], [true, false], [true, false]]);
  }, {needs: ['print', 'that print shows folded lines whole']}),
  step('a 16 MiB answer is taken and shown back, folded',
       ['page.js', 'venus-au.css'], async ({browser, page}) => {
    // Folded, a refused answer of 16 MiB costs the renderer far less than the 1.5 GiB it took to
    // lay out whole, and Start over gives that back (where the driver tells the memory).
    const rendererNow = engine.can.memory === true && (async () => {
      await (await page.createCDPSession()).send('HeapProfiler.collectGarbage');
      await pause(500);
      return rendererMiB(browser.process().pid);
    });
    if (!rendererNow) can('memory', 'the renderer\'s memory for a 16 MiB answer');
    await startOver(page);
    await type(page, ['e', '1', 'n']);
    const before = rendererNow && await rendererNow();
    await page.evaluate(() => {
      const line = document.getElementById('line');
      line.value = '9'.repeat(1 << 24);
      document.getElementById('line').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
    });
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 4,
                               {timeout: 60000});
    const tail = await page.evaluate(() => {
      const out = [...document.querySelectorAll('#log .out')];
      const last = out[out.length - 1].textContent;
      return {length: last.length, end: last.slice(-60), echo: document.querySelectorAll('#log .echo')[3].textContent.length,
              invalid: document.getElementById('line').getAttribute('aria-invalid')};
    });
    const want = nativeShows(['e', '1', 'n', '9'.repeat(1 << 24)]);
    const question = want.slice(nativeShows(['e', '1', 'n']).length);
    assert.equal(tail.echo, (1 << 24) + 1, 'the echo');
    assert.equal(tail.invalid, 'true', 'refused');
    assert.equal(tail.length, question.length, 'the question with the answer as its default');
    assert.equal(tail.end, question.slice(-60));
    assert.deepEqual((await folds(page)).map((f) => [f.wholeShown, f.foldShown]),
                     [[false, true], [false, true]], 'the echo and the question folded');
    const shownMiB = rendererNow && await rendererNow();
    // Too large to copy: said so, with its size. Saved: whole.
    const sessionText = nativeSession(['e', '1', 'n', '9'.repeat(1 << 24)]);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('note').textContent !== '', {timeout: 10000});
    assert.equal(await page.evaluate(() => document.getElementById('note').textContent),
                 Texts.en.tooLarge(sessionText.length.toLocaleString('en')), 'Copy says it is too large');
    const saved = await saveNow(page, false);
    assert.equal(saved.size, sessionText.length + sessionText.split('\n').length - 1, 'the size saved');
    const asSaved = sessionText.replace(/\n/g, '\r\n');
    assert.deepEqual(saved.ends, [asSaved.slice(0, 200), asSaved.slice(-200)], 'its beginning and end');
    // Show all, in pieces, one a frame: no task takes 200 ms, and the first 2 MiB are shown, and
    // a button that says how many more (and saves them).
    const longest = await page.evaluate(() => new Promise((done) => {
      const channel = new MessageChannel();
      let last = performance.now(), longest = 0, over = false;
      channel.port1.onmessage = () => {
        const now = performance.now();
        longest = Math.max(longest, now - last);
        last = now;
        if (!over) channel.port2.postMessage(0);
      };
      channel.port2.postMessage(0);
      document.querySelector('#log .unfold').click();
      const wait = () => {
        if (document.querySelector('#log .more')) {
          over = true;
          setTimeout(() => done(longest), 50);
        } else {
          setTimeout(wait, 20);
        }
      };
      wait();
    }));
    assert.ok(longest < 200, `the longest task while showing all: ${longest.toFixed(0)} ms`);
    const more = await page.evaluate(() => {
      const box = document.querySelector('#log .folded.open');
      const shown = [...box.querySelectorAll('.whole > .shown')];
      return {shown: shown.reduce((n, piece) => n + piece.textContent.length, 0),
              drawn: shown.every((piece) => piece.getClientRects().length > 0),
              label: box.querySelector('.more').getAttribute('aria-label'),
              text: document.getElementById('log').textContent.length};
    });
    assert.ok(more.shown >= 2 << 20 && more.shown < (2 << 20) + 32768, `shown: ${more.shown} characters`);
    assert.ok(more.drawn, 'every piece shown is drawn');
    assert.equal(more.label, Texts.en.more(((1 << 24) - more.shown).toLocaleString('en')));
    assert.equal(more.text, sessionText.length, 'the log\'s text still the session');
    if (rendererNow) {
      const showing = await rendererNow();
      await startOver(page);
      const startedOver = await rendererNow();
      const mib = (n) => n.toFixed(0);
      assert.ok(shownMiB - before < 400, `the renderer from ${mib(before)} to ${mib(shownMiB)} MiB`);
      assert.ok(showing - before < 600, `the renderer from ${mib(before)} to ${mib(showing)} MiB, shown`);
      assert.ok(startedOver - before < 150,
                `the renderer from ${mib(before)} to ${mib(startedOver)} MiB after Start over`);
    }
  }),
  step('a session with a 64 MiB answer saved whole: its size and SHA-256 as the native program writes it',
       ['page.js'], async ({page}) => {
    await startOver(page);
    await type(page, ['e', '1', 'n']);
    await page.evaluate(() => {
      const line = document.getElementById('line');
      line.value = '9'.repeat(1 << 26);
      line.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
    });
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 4,
                               {timeout: 120000});
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 5,
                               {timeout: 120000});
    const saved = await saveNow(page, true);
    const want = nativeSessionBytes(['e', '1', 'n', '9'.repeat(1 << 26), '']);
    assert.equal(saved.size, want.length, 'the size');
    assert.equal(saved.sha256, crypto.createHash('sha256').update(want).digest('hex'), 'the bytes');
    await startOver(page);
  }, {needs: ['memory', 'a session of 200 MB saved whole (its memory)']}),
  // A long session: 1 000 passes of the built-in example, Enter alone, a frame drawn every ten
  // passes. What a new line lays out and paints anew is its block's part and group, each at most
  // 64 elements and each a box of its own for layout and paint, however long the session grows;
  // a finished group is one box, its parts none of their own, so that the boxes a browser visits
  // at every Enter are the groups and the last group's parts, not one a pass; and the whole
  // session is still drawn, to copy, to find in the page, to print and, where the driver shows
  // the accessibility tree, for a screen reader.
  step('pass 1 000: a new line lays out a bounded part; copy, find and screen readers reach all',
       ['page.js', 'venus-au.css'], async ({page}) => {
    await startOver(page);
    const lines = Array(1 + 11 * 1000).fill('');
    const bannerLine = dialogue.en.banner[0].trim();
    const state = await page.evaluate(async (count, banner) => {
      const line = document.getElementById('line');
      const enter = () => line.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
      const frame = () => new Promise((done) => requestAnimationFrame(done));
      for (let i = 0; i < count; ++i) {
        line.value = '';
        enter();
        if (i % 110 === 0) await frame();
      }
      await frame();
      const log = document.getElementById('log');
      const blocks = [...new Set([...log.querySelectorAll('span')].map((s) => s.parentElement))];
      const last = blocks[blocks.length - 1];
      // The log's boxes of their own: which groups and parts are, and whether anything else is.
      const groups = [...log.children], open = [...log.lastElementChild.children];
      const finished = groups.slice(0, -1).flatMap((group) => [...group.children]);
      const boxed = (list) => list.filter((e) => getComputedStyle(e).contain === 'content').length;
      const inside = [...log.querySelectorAll(':scope > div > div > *')];
      // Find-in-page from the top of the log: the banner, in the second block.
      document.activeElement.blur();
      getSelection().collapse(log, 0);
      const found = window.find(banner, true, false, false);
      const at = getSelection().anchorNode;
      return {blocks: blocks.length, echoes: log.querySelectorAll('.echo').length,
              along: [log, last.parentElement.parentElement, last.parentElement].map((e) => e.childElementCount),
              boxes: {groups: [groups.length, boxed(groups)], open: [open.length, boxed(open)],
                      finished: [finished.length, boxed(finished)],
                      inside: inside.filter((e) => getComputedStyle(e).contain !== 'none').length},
              drawn: blocks.filter((b) => b.getClientRects().length > 0).length,
              found: found && blocks[1].contains(at), length: log.textContent.length,
              out: [...log.querySelectorAll('.out')].map((s) => s.textContent).join('')};
    }, lines.length, bannerLine);
    await page.focus('#line');
    assert.equal(state.echoes, lines.length);
    assert.ok(Math.max(...state.along) <= 64, `elements along the last block's path: ${state.along}`);
    const {groups, open, finished} = state.boxes;
    assert.deepEqual(state.boxes, {groups: [groups[0], groups[0]], open: [open[0], open[0]],
                                   finished: [finished[0], 0], inside: 0},
                     'each group and each part of the last group a box of its own, nothing else');
    assert.ok(groups[0] > 1 && finished[0] > 0, `groups and their parts: ${JSON.stringify(state.boxes)}`);
    assert.equal(state.drawn, state.blocks, 'every block drawn');
    assert.ok(state.out === nativeShows(lines), 'the output, whole');
    assert.equal(state.length, state.out.length + lines.length, 'the log\'s text: output and answers');
    assert.ok(state.found, 'the banner found in the page');
    if (can('accessibility', 'the accessibility tree of the first passes of a long session')) {
      const banner = await page.evaluateHandle(() => [...new Set([...document.querySelectorAll('#log span')]
        .map((s) => s.parentElement))][1]);
      const tree = JSON.stringify(await page.accessibility.snapshot({root: banner, interestingOnly: false}));
      assert.match(tree, new RegExp(literal(bannerLine)));
    }
  }),
  step('the copied session is the native dialogue, answers where they were typed',
       ['page.js'], async ({page}) => {
    await startOver(page);
    const lines = ['d', '', '', 'abc', '', '51,47'];
    await type(page, lines, [3, 4]);
    await page.click('#copy');
    await pause(200);
    const copied = await page.evaluate(() => [document.getElementById('status').textContent.trim(),
                                              document.getElementById('note').textContent]);
    assert.deepEqual(copied, [Texts.de.copied, Texts.de.copied], 'said, and shown');
    assert.equal((await shown(page)).all, nativeSession(lines), 'what the log shows');
  }),
  step('Save session: the native program\'s bytes (UTF-8, CR LF), named by the date and time',
       ['page.js'], async ({page}) => {
    await startOver(page);
    const lines = ['d', '', '', 'abc', '', '51,47', '  7,0 ', ...Array(8).fill('')];
    await type(page, lines, [3, 4]);
    const saved = await saveNow(page, false, true);
    assert.match(saved.name, /^venus-au-session-\d{4}-\d\d-\d\d-\d{6}\.txt$/);
    assert.equal(saved.type, 'text/plain;charset=utf-8');
    assert.deepEqual(Buffer.from(saved.bytes, 'base64'), nativeSessionBytes(lines));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'line');
  }),
  step('the program ends with its report and status 1: shown, the line off, Start over',
       ['page.js', 'wasi.js'], async ({page}) => {
    await failReadsAfter(page, 2);
    await startOver(page);
    await page.focus('#line');
    await page.keyboard.type('e');
    await page.keyboard.press('Enter');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('line').disabled, {timeout: 5000});
    const log = await page.evaluate(() => document.getElementById('log').textContent);
    assert.match(log, new RegExp(`\n${literal(dialogue.en.contact)} \\(1\\) 1\n`));
    assert.match(log, new RegExp(`\n${literal(readReport)}\n${literal(Texts.en.ended(1))}\n$`));
    await page.keyboard.press('Enter');  // nothing more is taken
    assert.equal(await page.evaluate(() => document.getElementById('log').textContent), log);
    await plainReads(page);
    await startOver(page);
    await page.focus('#line');
    await type(page, ['e', '1']);
    await sameAsNative(page, ['e', '1']);
  }),
  step('the end said once: Start over and an Enter in the same task, the run ending at once',
       ['page.js', 'wasi.js'], async ({page}) => {
    await failReadsAfter(page, 0);
    try {
      await page.evaluate(() => {
        document.getElementById('restart').click();
        document.getElementById('line').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
      });
      await page.waitForFunction(() => document.getElementById('line').disabled, {timeout: 5000});
      await pause(100);
      assert.equal(await page.evaluate(() => document.getElementById('log').textContent),
                   `${nativeShows([])}\n${readReport}\n${Texts.en.ended(1)}\n`);
    } finally {
      await plainReads(page);
      await startOver(page);
      await page.focus('#line');
    }
  }),
  step('no script error',
       [], async ({page, errors}) => {
    assert.deepEqual(await page.evaluate(() => window.errors), []);
    assert.deepEqual(errors, []);
  }),
  step('no request beyond the page folder on file://',
       ['index.html'], async ({requests, webUrl}) => {
    assert.ok(requests.length >= 4, `requests: ${requests}`);
    for (const url of requests) assert.ok(local(url, webUrl), `request ${url}`);
  }, {needs: ['fileRequests', 'that file:// requests stay in the page folder']}),
  step('print: the whole session without the scroll box and the buttons',
       ['venus-au.css'], async ({page}) => {
    await startOver(page);
    await type(page, Array(40).fill(''));
    await page.emulateMediaType('print');
    const layout = await page.evaluate((unit) => {
      const log = document.getElementById('log');
      const figure = document.getElementById('figure').getBoundingClientRect();
      // Each part of the log: how it starts, whether it holds a result, if it may break.
      const parts = [...log.querySelectorAll('.part')].map((group) => [
        group.textContent.slice(0, 11), group.textContent.includes(unit),
        getComputedStyle(group).breakInside]);
      return {clipped: log.scrollHeight - log.clientHeight, overflow: getComputedStyle(log).overflowY,
              form: getComputedStyle(document.getElementById('answer')).display,
              figure: [getComputedStyle(document.getElementById('figure')).breakInside,
                       figure.height > 100, figure.top >= log.getBoundingClientRect().bottom],
              parts};
    }, dialogue.en.unit);
    await page.emulateMediaType(null);
    const pass = dialogue.en.contact.slice(0, 11);
    assert.deepEqual(layout, {
      clipped: 0, overflow: 'visible', form: 'none', figure: ['avoid', true, true],
      // The language question and banner, then a part a pass: three whole and the fourth begun.
      parts: [[languageQuestion.slice(0, 11), false, 'avoid'], [pass, true, 'avoid'], [pass, true, 'avoid'],
               [pass, true, 'avoid'], [pass, false, 'avoid']]});
  }, {needs: ['print', 'the print layout']}),
];

// Everything on one page, in one engine; then the phones, the colour schemes, the served page and
// the broken modules, each on pages of their own.
async function scenario(browser, profile) {
  const pageUrl = pathToFileURL(path.join(webDir, 'index.html')).href;
  const webUrl = pathToFileURL(webDir).href + '/';
  const {page, requests, errors} = await open(browser, pageUrl);
  audio = await page.evaluate(() => typeof OscillatorNode === 'function');
  if (!audio) console.log(`not checked in ${engineName}: the tone (no Web Audio here)`);
  const t = {browser, page, requests, errors, pageUrl, webUrl};
  for (const {name, concerns, run, when, needs} of onePage) {
    if (!when() || (needs && !can(...needs))) continue;
    await check(name, () => run(t), concerns);
  }
  await page.close();
  await classPart({browser, engine, engineName, can, check, open, webDir, native,
                   screenshot: screenshot('class')});
  await phones(browser, pageUrl);
  await schemes(browser, profile, pageUrl);
  await served(browser);
  await broken(browser);
  await startOverEarly(browser);
}

// A request the page may make: into its own folder or server. A data: address fetches nothing
// (Firefox reports one of its own, a font for the marker of the page's <details>).
const local = (url, base) => url.startsWith(base) || url.startsWith('data:');

// At phone sizes every line of a pass, results included, inside the width (the log's lines wrap
// rather than scroll sideways), its text and the map's at least 12 px, the map the whole width
// below the answer line, its labels apart and out of the night, and each button on one line.
async function phones(browser, pageUrl) {
  if (!can('narrow', 'the phone layout at 360 and 390 px')) return;
  const mobile = can('mobile', 'the phone sizes with touch and mobile emulation (checked as plain ' +
                               'narrow windows instead)');
  for (const [width, height] of [[360, 740], [390, 844]]) {
    await check(`phone ${width}x${height}: the pass readable without scrolling sideways`, async () => {
      const unit = dialogue.de.unit.trim();
      const page = await browser.newPage();
      await page.setViewport(mobile ? {width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2}
                                    : {width, height});
      await page.goto(pageUrl);
      await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
      await page.focus('#line');
      for (const text of ['d', ...Array(12).fill('')]) {
        await page.keyboard.type(text);
        await page.keyboard.press('Enter');
      }
      await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 13);
      const layout = await page.evaluate((unit) => {
        const log = document.getElementById('log');
        const range = document.createRange();
        const results = [...document.querySelectorAll('#log .out')].find((s) => s.textContent.includes(unit));
        const at = results.textContent.indexOf(unit), parallax = results.textContent.indexOf('"');
        range.setStart(results.firstChild, at);
        range.setEnd(results.firstChild, parallax + 1);
        const lines = (element) => {
          const r = document.createRange();
          r.selectNodeContents(element);
          return [...r.getClientRects()].length;
        };
        return {
          sideways: log.scrollWidth - log.clientWidth,
          right: Math.max(...[...range.getClientRects()].map((r) => r.right)),
          width: document.documentElement.clientWidth,
          page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          font: parseFloat(getComputedStyle(log).fontSize),
          face: getComputedStyle(log).fontFamily,
          buttons: ['restart', 'copy', 'save', 'tone'].map((id) => lines(document.getElementById(id))),
          figure: [document.getElementById('figure').getBoundingClientRect().right,
                   document.getElementById('map').getBoundingClientRect().width,
                   document.querySelectorAll('#caption p').length],
        };
      }, unit);
      assert.ok(layout.sideways <= 0, `the log scrolls sideways by ${layout.sideways} px`);
      assert.ok(layout.page <= 0, `the page scrolls sideways by ${layout.page} px`);
      assert.ok(layout.right <= layout.width, `results end at ${layout.right} of ${layout.width} px`);
      assert.ok(layout.font >= 12, `font ${layout.font} px`);
      assert.match(layout.face, /monospace/);
      assert.deepEqual(layout.buttons, [1, 1, 1, 1], 'lines of each button');
      assert.ok(layout.figure[0] <= layout.width, `the figure ends at ${layout.figure[0]} px`);
      assert.ok(layout.figure[1] >= layout.width - 40, `the map ${layout.figure[1]} px wide`);
      assert.equal(layout.figure[2], captions.example.de.length, 'the lines of the caption');
      const text = await page.evaluate(() => [...document.querySelectorAll('#log .out')].map((s) => s.textContent).join(''));
      assert.equal(text, nativeShows(['d', ...Array(12).fill('')]));
      await checkFigure(page, 'example', 'de');
      if (screenshots && width === 360 && engine.can.screenshot) {
        // Scrolled down to the map, below the answer line.
        for (const scheme of ['dark', 'light']) {
          await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
          await page.evaluate(() => document.getElementById('figure').scrollIntoView({block: 'end'}));
          await pause(100);
          await page.screenshot({path: screenshot(`phone-${scheme}`)});
        }
      }
      await page.close();
    }, ['venus-au.css']);
    await check(`phone ${width}x${height}: the class part with the sample never scrolls sideways`, async () => {
      const page = await browser.newPage();
      await page.setViewport(mobile ? {width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2}
                                    : {width, height});
      await page.goto(pageUrl);
      await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
      await classOnPhone(page, native);
      await page.close();
    }, ['venus-au.css', 'class-figures.js']);
  }
}

// The colours of the map as drawn, from screenshots of the page: for each probe of the reference
// at the pass's contact (a point inside a land or a sea, by day or in the night), the colour most
// pixels around it have, with all but the land, the sea and the night hidden; and the curves'
// colour, the one most of the pixels along them have that are neither land nor sea, with the
// curves shown again.
async function drawnColours(page, contact) {
  const probes = Object.entries(reference.probes[contact]);
  const hide = (what, hidden) => page.evaluate((selector, value) => {
    for (const e of document.querySelectorAll(selector)) e.style.visibility = value;
  }, what, hidden ? 'hidden' : '');
  const shot = async () => {
    await pause(150);
    return decodePng(Buffer.from(await page.screenshot()));
  };
  const where = await page.evaluate((points) => {
    window.scrollTo(0, 0);
    const map = document.getElementById('map'), box = map.getBoundingClientRect();
    const scale = box.width / map.viewBox.baseVal.width;
    const {projection} = VenusAu.figure, toPage = ([x, y]) => [box.x + x * scale, box.y + y * scale];
    return {probes: points.map(([north, east]) => toPage(projection()([east, north]))),
            curves: [...map.querySelectorAll('.curve')].flatMap((curve) =>
              (curve.getAttribute('d').match(/-?\d+(\.\d+)?/g) || []).map(Number)
                .flatMap((v, i, all) => (i % 2 ? [] : [toPage([v, all[i + 1]])]))),
            width: innerWidth};
  }, probes.map(([, p]) => p.at));
  const mostOf = (pixels) => {
    const counts = new Map();
    for (const p of pixels) counts.set(p.join(), (counts.get(p.join()) || 0) + 1);
    return [...counts].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
  };
  const around = (png, [x, y], reach) => {
    const k = png.width / where.width, pixels = [];
    for (let dy = -reach; dy <= reach; ++dy) {
      for (let dx = -reach; dx <= reach; ++dx) {
        pixels.push(png.at(Math.round(x * k) + dx, Math.round(y * k) + dy));
      }
    }
    return pixels;
  };
  const above = '#map .graticule, #map .curve, #map .curve-label, #map .label-halo, #map .place';
  await hide(above, true);
  const areas = await shot();
  const colours = {};
  probes.forEach(([name, probe], i) => {
    colours[`${name.split(', ')[1]} ${probe.night ? 'night' : 'day'}`] = mostOf(around(areas, where.probes[i], 3));
  });
  await hide('#map .curve', false);
  const curves = await shot();
  await hide(above, false);
  const far = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) > 40;
  colours.curve = mostOf(where.curves.flatMap((xy) => around(curves, xy, 2))
    .filter((p) => far(p, colours['land day']) && far(p, colours['sea day'])));
  return colours;
}

// The page at a laptop's width in each colour scheme, the dark one with reduced motion asked for
// too (Chromium emulates both for a page; Firefox and WebKit are launched asking for them): the
// map at least 60 % of the page's width, its figure as the reference has it at that width, its
// colours as drawn at least 3:1 apart (night against day, land against sea, the curves against
// both), and no flash of a refused answer where less motion is asked for.
async function schemes(browser, profile, pageUrl) {
  for (const scheme of ['light', 'dark']) {
    const dark = scheme === 'dark';
    const own = dark && engine.dark ? await engine.dark(`${profile}-dark`) : null;
    try {
      await check(`${scheme} scheme at 1280 px: the map 60 % of the page, its colours 3:1 apart as drawn` +
                  (dark ? ', no flash with reduced motion' : ''), async () => {
        const page = await (own || browser).newPage();
        if (!engine.dark) {
          await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme},
                                           {name: 'prefers-reduced-motion', value: dark ? 'reduce' : 'no-preference'}]);
        }
        await page.goto(pageUrl);
        await page.setViewport({width: 1280, height: 800});
        await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
        assert.deepEqual(await page.evaluate(() => ['(prefers-color-scheme: dark)', '(prefers-reduced-motion: reduce)']
          .map((query) => matchMedia(query).matches)), [dark, dark], 'the scheme and the motion asked for');
        await page.focus('#line');
        for (const text of Array(12).fill('')) {
          await page.keyboard.type(text);
          await page.keyboard.press('Enter');
        }
        await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 12);
        await pause(200);
        const now = await page.evaluate(() => ({map: document.getElementById('map').getBoundingClientRect().width,
                                                page: document.documentElement.scrollWidth, width: innerWidth}));
        assert.ok(now.map >= 768 && now.map >= 0.6 * now.width, `the map ${now.map} of ${now.width} px`);
        assert.ok(now.page <= now.width, `the page ${now.page} px wide`);
        await checkFigure(page, 'example', 'en');
        const colours = await drawnColours(page, 1);
        const apartBy = (a, b) => {
          const ratio = contrast(colours[a], colours[b]);
          assert.ok(ratio >= 3, `${a} (${colours[a]}) against ${b} (${colours[b]}): ${ratio.toFixed(2)}:1`);
        };
        apartBy('land day', 'sea day');
        apartBy('land day', 'land night');
        apartBy('sea day', 'sea night');
        apartBy('curve', 'land day');
        apartBy('curve', 'sea day');
        if (dark) {
          await page.focus('#line');
          await page.keyboard.type('x');
          await page.keyboard.press('Enter');
          await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 13);
          const line = await page.evaluate(() => [document.getElementById('line').getAttribute('aria-invalid'),
                                                  document.getElementById('line').classList.contains('flash'),
                                                  document.getAnimations().length]);
          assert.deepEqual(line, ['true', false, 0], 'refused: marked, not flashed, nothing moving');
        }
        await page.close();
      }, ['venus-au.css', 'drawing.js', 'page.js']);
    } finally {
      if (own) {
        await own.close();
        fs.rmSync(`${profile}-dark`, {recursive: true, force: true});
      }
    }
  }
}

// The same page from a static web server on this machine: every request goes to that server.
async function served(browser) {
  const server = await serveFolder(webDir);
  const origin = server.origin;
  try {
    await check('served over http: the same dialogue, requests to that server alone', async () => {
      const {page, requests, errors} = await open(browser, origin + '/index.html');
      await type(page, ['e', '2']);
      await sameAsNative(page, ['e', '2']);
      assert.deepEqual(errors, []);
      for (const url of requests) assert.ok(local(url, origin + '/'), `request ${url}`);
      await page.close();
    }, ['page.js', 'index.html']);
    if (can('clipboard', 'the text the copy button puts on the clipboard')) {
      await check('the clipboard holds the session as text, German letters decoded; Ctrl+V pastes lines', async () => {
        const context = browser.defaultBrowserContext();
        await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                   'clipboard-sanitized-write']);
        const {page} = await open(browser, origin + '/index.html');
        // A refused latitude of 5 000 digits among them, shown folded, copied whole.
        const lines = ['d', '', '', longLatitude, '', '51,47', 'o'];
        await type(page, lines.slice(0, 3));
        await paste(page, longLatitude, 1, '\n');
        await type(page, lines.slice(4), [0]);
        assert.equal((await folds(page)).length, 3, 'the answer, and the default after each refusal');
        await page.click('#copy');
        await page.waitForFunction(() => document.getElementById('status').textContent !== '');
        const text = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(text, nativeSession(lines));
        assert.match(text, new RegExp(literal(dialogue.de.eastwest)));
        // And pasted back with Ctrl+V from the clipboard: lines as answers, the last one kept.
        await startOver(page);
        await page.evaluate(() => navigator.clipboard.writeText('d\r\n2\r\nn\r\n12,5'));
        await page.focus('#line');
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyV', {commands: ['paste']});
        await page.keyboard.up('Control');
        await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 3);
        assert.equal(await page.evaluate(() => document.getElementById('line').value), '12,5');
        await sameAsNative(page, ['d', '2', 'n']);
        await page.close();
      }, ['page.js']);
    }
  } finally {
    server.http.close();
  }
}

// A copy of the page that did not arrive whole: each file missing, cut short, or refused for its
// type, and a module's script that holds no module this page can run. Each gives one message, in
// the page's language, that names the file and says that the server's copy is incomplete; the
// answer line and buttons are off, and no script error comes but the browser's own about that
// file. Each case: [what, the file (as the sources name it), how it is broken: 'missing',
// 'cut' (its first half) or the bytes to serve instead, served over http with headers of its own
// or null for file://].
const arrivalMark = (name) => `;((v)=>{(v.arrived=v.arrived||[]).push(${JSON.stringify(name)})})` +
                              '(globalThis.VenusAu=globalThis.VenusAu||{});\n';
const heldModule = (hex) => `globalThis.VenusAuModule = "${hex}";\n${arrivalMark('venus-au.wasm.js')}`;
const plainText = (name) => (pathname, headers) => {
  if (path.basename(pathname) === servedNames(webDir)[name]) headers['content-type'] = 'text/plain';
  headers['x-content-type-options'] = 'nosniff';
};
const incompleteCases = [
  ...['texts.js', 'wasi.js', 'venus-au-map.js', 'drawing.js', 'page.js', 'venus-au.wasm.js',
      'venus-au.css'].map((name) => [`${name} missing`, name, 'missing', null]),
  ['venus-au.wasm.js cut short', 'venus-au.wasm.js', 'cut', null],
  ['page.js cut short', 'page.js', 'cut', null],
  ['page.js sent as text/plain with nosniff', 'page.js', 'served', plainText('page.js')],
  ['venus-au.css sent as text/plain', 'venus-au.css', 'served', plainText('venus-au.css')],
  ['a module that does not compile', 'venus-au.wasm.js', heldModule('0061736d0100000001'), null],
  // A valid module with memory and _start but no way to suspend it at a read.
  ['a module built without asyncify', 'venus-au.wasm.js', heldModule(Buffer.from(
      'AGFzbQEAAAABBAFgAAADAgEABQMBAAEHEwIGbWVtb3J5AgAGX3N0YXJ0AAAKBAECAAs=', 'base64').toString('hex')),
   null],
];
async function broken(browser) {
  for (const [what, name, how, headers] of incompleteCases) {
    await check(`${what}: one message naming it, the answer line and buttons off`, async () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-page-'));
      const served = servedNames(webDir)[name];
      let server = null;
      try {
        for (const file of fs.readdirSync(webDir)) {
          if (file === served && how === 'missing') continue;
          const bytes = fs.readFileSync(path.join(webDir, file));
          fs.writeFileSync(path.join(dir, file), file !== served ? bytes
            : how === 'cut' ? bytes.subarray(0, bytes.length >> 1)
            : typeof how === 'string' && how !== 'served' ? how : bytes);
        }
        if (headers) server = await serveFolder(dir, {headers});
        const url = server ? `${server.origin}/index.html` : pathToFileURL(path.join(dir, 'index.html')).href;
        const {page, errors} = await open(browser, url, {ready: false});
        await page.waitForSelector('#log .fault', {timeout: 20000});
        await page.keyboard.press('Enter');
        await pause(50);
        const now = await page.evaluate(() => ({
          log: document.getElementById('log').textContent,
          disabled: ['line', 'restart', 'copy', 'save'].map((id) => document.getElementById(id).disabled),
          errors: window.errors}));
        assert.equal(now.log, Texts.en.incomplete.replace('{file}', served),
                     'one message, Texts.en.incomplete of web/texts.js');
        assert.deepEqual(now.disabled, [true, true, true, true]);
        assert.deepEqual(now.errors, []);
        const aboutIt = new RegExp(`Failed to load resource|${literal(served)}|MIME|nosniff|SyntaxError|` +
                                   'Unexpected end|unterminated|missing \\}', 'i');
        assert.deepEqual(errors.filter((e) => !aboutIt.test(e)), [], 'no other script error');
        await page.close();
      } finally {
        if (server) server.close();
        fs.rmSync(dir, {recursive: true, force: true});
      }
    }, ['index.html', 'start.js', 'page.js', 'wasi.js']);
  }
  for (const [what, script, message] of brokenClassModules) {
    await check(`a ${what} module of venus-au-class: the class part says so, the dialogue runs`, async () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-page-'));
      const served = servedNames(webDir)['venus-au-class.wasm.js'];
      try {
        for (const name of fs.readdirSync(webDir).filter((name) => name !== served)) {
          fs.copyFileSync(path.join(webDir, name), path.join(dir, name));
        }
        if (script !== null) fs.writeFileSync(path.join(dir, served), script);
        const {page, errors} = await open(browser, pathToFileURL(path.join(dir, 'index.html')).href);
        await classModuleBroken(page, message(served));
        await page.click('#to-dialogue');
        await page.waitForFunction(() => document.activeElement.id === 'line', {timeout: 5000});
        await type(page, ['e', '1']);
        await sameAsNative(page, ['e', '1']);
        assert.deepEqual(await page.evaluate(() => window.errors), []);
        assert.deepEqual(errors.filter((e) => !/Failed to load resource|venus-au-class\.wasm\./.test(e)), []);
        await page.close();
      } finally {
        fs.rmSync(dir, {recursive: true, force: true});
      }
    }, ['class.js']);
  }
}

// Start over clicked before the module has compiled: the run waits for the module, and the page
// is as usable as ever. The module's compiling is held back by a script of the test's own (in a
// copy of the folder, marked as arrived), until the test lets it go.
async function startOverEarly(browser) {
  await check('Start over before the module compiled: the page runs, every button usable', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-early-'));
    try {
      for (const file of fs.readdirSync(webDir)) fs.copyFileSync(path.join(webDir, file), path.join(dir, file));
      fs.writeFileSync(path.join(dir, 'hold.js'), `(() => {
        const compile = WebAssembly.compile;
        let release;
        const held = new Promise((done) => { release = done; });
        globalThis.releaseCompile = release;
        WebAssembly.compile = (bytes) => held.then(() => compile(bytes));
      })();\n${arrivalMark('hold.js')}`);
      const index = path.join(dir, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
          /(\n\s*<script src="venus-au\.wasm)/, '\n  <script src="hold.js" defer></script>$1'));
      const {page} = await open(browser, pathToFileURL(index).href, {ready: false});
      // Started (the focus on the answer line), the module held.
      await page.waitForFunction(() => typeof globalThis.releaseCompile === 'function' &&
                                       document.activeElement.id === 'line', {timeout: 20000});
      await page.click('#restart');
      await page.click('#restart');
      await page.evaluate(() => globalThis.releaseCompile());
      await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
      const state = await page.evaluate(() => ['line', 'restart', 'copy', 'save'].map(
          (id) => document.getElementById(id).disabled));
      assert.deepEqual(state, [false, false, false, false], 'the answer line and buttons');
      await page.focus('#line');
      await type(page, example);
      await sameAsNative(page, example);
      await page.close();
    } finally {
      fs.rmSync(dir, {recursive: true, force: true});
    }
  }, ['page.js']);
}

// The module's own memory, in pages of 64 KiB: the size it asks for, before its first allocation,
// read from the module beside the page.
function modulePages() {
  const script = fs.readFileSync(path.join(webDir, servedNames(webDir)['venus-au.wasm.js']), 'utf8');
  const module = new WebAssembly.Module(Buffer.from(script.match(/"([^"]*)"/)[1], 'hex'));
  const imports = {};
  for (const {module: from, name} of WebAssembly.Module.imports(module)) {
    (imports[from] ??= {})[name] = () => 0;
  }
  return new WebAssembly.Instance(module, imports).exports.memory.buffer.byteLength / 65536;
}

// The module's memory capped, in pages of 64 KiB. At 1024 pages (64 MiB) a 48 MiB answer cannot
// be kept: the program writes its one-line report and ends with status 1, the page shows both and
// takes no more answers, and Start over begins afresh. At its own size its first allocation fails,
// so every run ends at once: Start over with an Enter sent in the same task says that end once. A
// page less, and the browser will not give the module its memory: the page says so, not that the
// program is damaged.
const ownPages = modulePages();
const memoryReport = 'venus-au: cannot read standard input: Cannot allocate memory\n';
const memoryCaps = [
  [1024, 'out of memory: the report shown, the session ended, Start over afresh', async (page) => {
    await type(page, ['e', '1', 'n']);
    await page.evaluate(() => {
      document.getElementById('line').value = '9'.repeat(48 << 20);
      document.getElementById('line').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
    });
    await page.waitForFunction(() => document.getElementById('line').disabled, {timeout: 60000});
    const log = await page.evaluate(() => document.getElementById('log').textContent);
    assert.match(log.slice(-200), new RegExp(`\n${literal(memoryReport)}\n${literal(Texts.en.ended(1))}\n$`));
    await startOver(page);
    await page.focus('#line');
    await type(page, Array(12).fill(''));
    await sameAsNative(page, Array(12).fill(''));
  }],
  [ownPages, 'out of memory at the first allocation: Start over and an Enter in one task, the end once',
   async (page) => {
     const ended = `${nativeShows([])}\n${memoryReport}\n${Texts.en.ended(1)}\n`;
     const log = () => page.evaluate(() => document.getElementById('log').textContent);
     assert.equal(await log(), ended, 'at load');
     await page.evaluate(() => {
       document.getElementById('restart').click();
       document.getElementById('line').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
     });
     await page.waitForFunction(() => document.getElementById('line').disabled, {timeout: 5000});
     await pause(100);
     assert.equal(await log(), ended, 'after Start over');
   }],
  [ownPages - 1, 'no memory for the module at all: the browser\'s refusal, not a damaged program',
   async (page) => {
     const now = await page.evaluate(() => ({
       log: document.getElementById('log').textContent,
       disabled: ['line', 'restart', 'copy'].map((id) => document.getElementById(id).disabled)}));
     const [before, after] = Texts.en.notRun('\0').split('\0');
     assert.match(now.log, new RegExp(`^${literal(before)}RangeError: .*memory.*${literal(after)}$`, 'i'));
     assert.deepEqual(now.disabled, [true, true, true]);
   }],
];
async function memoryCapped(profile) {
  if (!can('memoryCap', 'the module with its memory capped (out of memory, no memory at all)')) return;
  for (const [pages, what, run] of memoryCaps) {
    await check(`${pages} pages: ${what}`, async () => {
      const browser = await engine.launch(`${profile}-capped-${pages}`,
                                          [`--js-flags=--wasm-max-mem-pages=${pages}`]);
      try {
        const url = pathToFileURL(path.join(webDir, 'index.html')).href;
        const {page} = await open(browser, url, {ready: pages >= ownPages});
        if (pages < ownPages) await page.waitForSelector('#log .fault', {timeout: 20000});
        await run(page);
      } finally {
        await browser.close();
        fs.rmSync(`${profile}-capped-${pages}`, {recursive: true, force: true});
      }
    }, ['wasi.js', 'page.js']);
  }
}

const only = process.env.ENGINES ? process.env.ENGINES.split(',') : Object.keys(engines);
for (const name of only) {
  engine = engines[name];
  engineName = name;
  const missing = await engine.missing();
  if (missing) {
    console.log(`not run in ${name}: ${missing}`);
    continue;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-${name}-`));
  const started = Date.now();
  const browser = await engine.launch(profile);
  try {
    await scenario(browser, profile);
  } finally {
    await browser.close();
  }
  await memoryCapped(profile);
  fs.rmSync(profile, {recursive: true, force: true});
  console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
}
if (faults.length) {
  console.log(`${faults.length} failed:\n${faults.join('\n')}`);
  process.exit(1);
}
