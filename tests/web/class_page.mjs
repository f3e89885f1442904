// The page tests' cases of the class part (#class), run by page_test.mjs in every engine on a
// page of their own, each from where the one before left it: what the part shows must be what
// the native venus-au-class writes for the same timings (pasted, loaded, typed), its pictures
// stand where the native command's --json puts their figures, in both languages; the download,
// print, the keyboard, and a missing or damaged module of the command.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {caseCsv, checkPictures, classShown, expectedCaptions, nativeClassFor, nativeReport,
        nextRun, openClass, pasteInto, sameAsNative, sampleCsv, sampleShown} from './class_checks.mjs';
import {loadPageScripts, webSource} from './page_scripts.mjs';

const {Texts} = loadPageScripts(webSource, 'texts.js');
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const Class = ['class.js', 'class-table.js', 'class-figures.js', 'wasi.js', 'texts.js'];
const first = '#class-rows tr:first-child input[data-column="place"]';

// The table cleared, then TEXT pasted into its first field; the part as shown after the run.
async function pasteWhole(page, text) {
  const before = (await classShown(page)).shown;
  await page.click('#class-clear');
  await nextRun(page, before);
  const cleared = (await classShown(page)).shown;
  await pasteInto(page, first, text);
  return nextRun(page, cleared);
}

// The timings typed with the keyboard alone from the field that has the focus: Tab from field to
// field, and from the last to the next line's first (past its remove button), which Add makes.
async function typeLines(page, lines) {
  for (const [i, fields] of lines.entries()) {
    for (const [j, text] of fields.entries()) {
      await page.keyboard.type(text);
      if (j < fields.length - 1) await page.keyboard.press('Tab');
    }
    if (i < lines.length - 1) {
      await page.keyboard.press('Enter');  // the same field of the next line, a new one
      for (let j = 0; j < fields.length - 1; ++j) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      }
    }
  }
  await page.keyboard.press('Tab');  // the last field left: the command runs
}
// The part as shown once TEST (which throws until then) holds of it, within ten seconds: for
// typing, where each field left runs the command anew.
async function settled(page, test) {
  for (const until = Date.now() + 10000; Date.now() < until; await pause(100)) {
    try {
      const now = await classShown(page);
      test(now);
      return now;
    } catch {
      // not yet
    }
  }
  const now = await classShown(page);
  test(now);
  return now;
}
const csvOf = (lines) => ['place,latitude,longitude,contact,time', ...lines.map((l) => l.join(','))]
  .join('\n') + '\n';

// Lines a class might type, three of contact 4, then one the command cannot read.
const typed = [['Lisbon', '38.72', '-9.14', '4', '11:25:18'], ['Paris', '48.86', '2.35', '4', '11:23:44'],
               ['Mumbai', '19.08 N', '72.88 E', '4', '11:21:37']];
const unreadable = [
  'place,latitude,longitude,contact,time', 'Lisbon,38.72,-9.14,4,11:25:18', 'Atlantis,95,-30,4,11:25:00',
  'Paris,48.86,2.35,4,11:23:44', 'Rome,41.90 E,12.50,4,11:23:52', '', 'Athens,37.98,23.73,4,11:23:33',
  'Riyadh,24.71,46.68,5,11:23:01', 'Mumbai,19.08,72.88,4,11:21:37',
  'Ulaanbaatar,47.89,106.91 N,4,11:19:63', 'Novosibirsk,55.01,82.93,4,11:19:40'].join('\n') + '\n';

// The CSV the download must hold, worked from what was pasted and the native command's JSON:
// the command's number, the fields, its q, residual and fit, or its reports; then the result
// lines. Fields with the delimiter or a quote quoted.
function expectedDownload(csv, json, lang) {
  const texts = Texts[lang], delimiter = lang === 'de' ? ';' : ',';
  const quote = (f) => (f.includes(delimiter) || f.includes('"') ? `"${f.replace(/"/g, '""')}"` : f);
  const [, ...rows] = csv.trimEnd().split('\n').map((line) => line.split(','));
  const h = json.headings;
  const out = [[h[0], texts.classPlace, texts.classLatitude, texts.classLongitude, texts.classContact,
                texts.classTime, h[4], h[5], h[6]]];
  rows.forEach((fields, i) => {
    if (fields.every((f) => f === '')) return;
    const t = json.timings.find((x) => x.line === i + 2);
    const faults = json.unreadable.filter((u) => u.line === i + 2).map((u) => u.text).join('; ');
    out.push(t ? [String(t.number), ...fields, t.offset_text, t.residual_text, t.status_text]
               : ['', ...fields, '', '', faults]);
  });
  out.push([], ...json.contacts.map((c) => [c.text]), [json.all_contacts.text]);
  return out.map((fields) => fields.map(quote).join(delimiter)).join('\r\n') + '\r\n';
}

export async function classPart({browser, engine, engineName, can, check, open, webDir, native,
                                 screenshot}) {
  const nativeClass = nativeClassFor(native);
  const url = pathToFileURL(path.join(webDir, 'index.html')).href;
  const {page, requests, errors} = await open(browser, url);
  const json = (csv, lang = 'en') => nativeClass(csv, lang, '--json').json;
  const step = async (name, concerns, run, needs = null) => {
    if (needs && !can(...needs)) return;
    await check(`class part: ${name}`, run, concerns);
  };

  await step('reached by its link and by #class, and back; the dialogue keeps its session',
             ['class.js', 'index.html', 'venus-au.css'], async () => {
    await page.keyboard.type('e');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 1);
    const dialogue = await page.evaluate(() => document.getElementById('log').textContent);
    const visible = () => page.evaluate(() => ['log', 'line', 'class', 'class-title', 'to-class']
      .map((id) => document.getElementById(id).getClientRects().length > 0));
    assert.equal(await page.evaluate(() => document.getElementById('to-class').textContent),
                 Texts.en.classLink);
    await openClass(page);
    assert.deepEqual(await visible(), [false, false, true, true, false], 'the part instead of the dialogue');
    assert.equal((await classShown(page)).hash, '#class');
    await page.click('#to-dialogue');
    await page.waitForFunction(() => document.getElementById('class').hidden &&
                                     document.activeElement.id === 'line', {timeout: 5000});
    assert.deepEqual(await visible(), [true, true, false, false, true], 'the dialogue again');
    assert.equal(await page.evaluate(() => document.getElementById('log').textContent), dialogue,
                 'the session kept');
    await page.evaluate(() => {
      location.hash = '#class';
    });
    await page.waitForFunction(() => !document.getElementById('class').hidden, {timeout: 5000});
    // Opened at #class, the page shows the part as soon as its scripts have come (at once).
    const {page: direct} = await open(browser, `${url}#class`);
    try {
      await direct.waitForFunction(() => !document.getElementById('class').hidden,
                                   {timeout: 5000});
      assert.deepEqual(await direct.evaluate(() => [document.getElementById('class').hidden,
                                                    document.getElementById('log').getClientRects().length]),
                       [false, 0]);
    } finally {
      await direct.close();  // even when the check fails, so that the steps after it run alone
    }
  });

  await step('the sample class pasted as a CSV: the result lines and table of the native venus-au-class',
             ['class-table.js', 'class.js', 'wasi.js'], async () => {
    const now = await pasteWhole(page, sampleCsv);
    sameAsNative(now, nativeClass, sampleCsv);
    assert.equal(now.rows.length, 74);
    assert.deepEqual(now.rows[0], ['2', 'Lisbon', '38.72', '-9.14', '1', '05:20:58'], 'the fields as pasted');
    assert.deepEqual(now.faults, []);
    assert.equal(now.state, nativeReport(nativeClass(sampleCsv).out).lines.pop(), 'the status says all contacts');
  });

  await step('the sample class by its button, its source named beside it', ['class.js', 'index.html'], async () => {
    await page.click('#class-clear');
    await sampleShown(page, nativeClass);
    assert.deepEqual(await page.evaluate(() => [
      document.getElementById('class-sample-source').textContent,
      document.getElementById('class-sample').getAttribute('aria-describedby')]),
    [Texts.en.classSampleSource, 'class-sample-source']);
  });

  await step('the pictures of the sample where the native --json puts every figure',
             ['class-figures.js'], async () => {
    await checkPictures(page, json(sampleCsv));
  });

  await step('the pictures\' captions say the same in words', ['class-figures.js', 'texts.js'], async () => {
    assert.deepEqual((await classShown(page)).captions, expectedCaptions(json(sampleCsv), 'en'));
  });

  await step('timings left out: marked, one beyond its panel at the edge, named in the captions',
             ['class-figures.js', 'class.js'], async () => {
    const csv = caseCsv('misentered.csv');
    const now = await pasteWhole(page, csv);
    sameAsNative(now, nativeClass, csv);
    const want = json(csv);
    const pictures = await checkPictures(page, want);
    const beyond = pictures.panels.flatMap((p) => p.dots.filter((d) => d[4]).map((d) => d[0]));
    assert.deepEqual(beyond, [75], 'the contact-2 time entered as contact 1 beyond its panel');
    assert.deepEqual(now.captions, expectedCaptions(want, 'en', beyond));
  });

  await step('typed with the keyboard alone: Tab and Enter from field to field, the command on leaving one',
             ['class-table.js', 'class.js'], async () => {
    const before = (await classShown(page)).shown;
    await page.click('#class-clear');
    await nextRun(page, before);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.column), 'place');
    await typeLines(page, typed);
    const now = await settled(page, (shown) => sameAsNative(shown, nativeClass, csvOf(typed)));
    assert.deepEqual(now.rows, typed.map((fields, i) => [String(i + 2), ...fields]));
    assert.equal(await page.evaluate(() => document.activeElement.className), 'remove',
                 'Tab from the last field: its line\'s remove button');
  });

  await step('a line removed by its button, the focus on the next; the command runs again',
             ['class-table.js'], async () => {
    const before = (await classShown(page)).shown;
    await page.click('#class-rows tr:nth-child(2) button.remove');
    const now = await nextRun(page, before);
    assert.deepEqual(now.rows.map((r) => r[0]), ['2', '3'], 'the lines numbered again');
    sameAsNative(now, nativeClass, csvOf([typed[0], typed[2]]));
    assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.column,
                                                document.activeElement.closest('tr').querySelector('th').textContent]),
                     ['place', '3']);
  });

  await step('cells pasted without a header fill from the field pasted into, adding lines',
             ['class-table.js'], async () => {
    const before = (await classShown(page)).shown;
    // Into the latitude of line 3: two lines of latitude and longitude, the second a new line.
    await pasteInto(page, '#class-rows tr:nth-child(2) input[data-column="latitude"]',
                    '48.86\t2.35\r\n41.90\t12.50\r\n');
    const now = await nextRun(page, before);
    const rows = [typed[0], ['Mumbai', '48.86', '2.35', '4', '11:21:37'], ['', '41.90', '12.50', '', '']];
    assert.deepEqual(now.rows, rows.map((fields, i) => [String(i + 2), ...fields]));
    sameAsNative(now, nativeClass, csvOf(rows));
    assert.equal(now.faults.length, 1, 'the line without a contact or time reported');
  });

  await step('unreadable lines: the command\'s report below each, its field marked, the rest fitted',
             ['class-table.js', 'class.js', 'venus-au.css'], async () => {
    const now = await pasteWhole(page, unreadable);
    const native = sameAsNative(now, nativeClass, unreadable);
    assert.equal(native.status, 2);
    const reports = native.err.trimEnd().split('\r\n');
    const byLine = {};
    for (const report of reports) (byLine[/^line (\d+)/.exec(report)[1]] ||= []).push(report);
    assert.deepEqual(now.faults, Object.entries(byLine).map(([line, list]) => [line, ...list]),
                     'each report below its line, as the native command writes it on standard error');
    assert.deepEqual(now.invalid.map(([line, column]) => [line, column]),
                     [['3', 'latitude'], ['5', 'latitude'], ['8', 'contact'], ['10', 'longitude'],
                      ['10', 'time']], 'the fields named marked invalid, described by their reports');
    for (const [line, , description] of now.invalid) assert.equal(description, byLine[line].join(''));
    assert.equal(now.state, Texts.en.classPart.unreadable(Object.keys(byLine).length));
    assert.deepEqual(now.rows[4], ['6', '', '', '', '', ''], 'the empty line kept, so that the lines are the file\'s');
  });

  await step('download: the table and its results as CSV from a blob: address, read back by venus-au-class',
             ['class.js', 'class-table.js'], async () => {
    const real = engineName === 'chromium' && fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-download-'));
    try {
      if (real) {
        const session = await browser.target().createCDPSession();
        await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: real});
      }
      await page.evaluate((keep) => {
        window.downloads = [];
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
          const address = make.call(URL, blob);
          window.downloads.push({address, blob});
          return address;
        };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          const last = window.downloads[window.downloads.length - 1];
          if (last) Object.assign(last, {href: this.href, name: this.download});
          if (keep) click.call(this);
        };
      }, Boolean(real));
      await page.click('#class-download');
      const waited = await page.waitForFunction(async () => {
        const last = window.downloads[0];
        if (!last || !last.href) return null;
        const bytes = [...new Uint8Array(await last.blob.arrayBuffer())];
        return {href: last.href, name: last.name, type: last.blob.type, bytes,
                note: document.getElementById('class-note').textContent};
      }, {timeout: 5000});
      const got = waited.jsonValue ? await waited.jsonValue() : waited;  // puppeteer's handle
      const name = Texts.en.classPart.fileName;
      assert.match(got.href, /^blob:/);
      assert.equal(got.name, name);
      assert.equal(got.type, 'text/csv;charset=utf-8');
      assert.equal(got.note, Texts.en.classPart.saved(name));
      const bytes = Buffer.from(got.bytes);
      assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'a UTF-8 byte-order mark');
      const text = bytes.subarray(3).toString('utf8');
      assert.equal(text, expectedDownload(unreadable, json(unreadable), 'en'));
      const again = nativeClass(text);
      assert.deepEqual(nativeReport(again.out).lines, nativeReport(nativeClass(unreadable).out).lines,
                       'venus-au-class reads the download: the same result lines');
      if (real) {
        const file = path.join(real, name);
        for (let waited = 0; !fs.existsSync(file) && waited < 10000; waited += 100) await pause(100);
        assert.deepEqual(fs.readFileSync(file), bytes, 'the file Chromium saved');
      } else {
        console.log(`not checked in ${engineName}: the file saved (a download folder is not offered by its driver)`);
      }
    } finally {
      if (real) fs.rmSync(real, {recursive: true, force: true});
    }
  });

  await step('German: the part\'s words, the result lines and table of the native venus-au-class in German',
             ['class.js', 'texts.js', 'class-figures.js'], async () => {
    await page.click('#to-dialogue');
    await page.waitForFunction(() => document.activeElement.id === 'line', {timeout: 5000});
    await page.click('#restart');
    if (await page.evaluate(() => document.getElementById('confirm').open)) await page.click('#confirm-restart');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0);
    const before = (await classShown(page)).shown;
    await page.focus('#line');
    await page.keyboard.type('d');
    await page.keyboard.press('Enter');
    const now = await nextRun(page, before);  // the command again, in German
    sameAsNative(now, nativeClass, unreadable, 'de');
    assert.equal(now.faults[0][1], nativeClass(unreadable, 'de').err.split('\r\n')[0]);
    await openClass(page);
    const words = await page.evaluate((field) => ['class-title', 'to-dialogue', 'class-sample', 'class-download']
      .map((id) => document.getElementById(id).textContent)
      .concat([...document.querySelectorAll('#class-timings thead th')].map((th) => th.textContent),
              document.querySelector(field).getAttribute('aria-label')), first);
    const de = Texts.de;
    assert.deepEqual(words, [de.classTitle, de.classBack, de.classSample, de.classDownload, de.classLine,
                             de.classPlace, de.classLatitude, de.classLongitude, de.classContact,
                             de.classTime, de.classRemoveColumn, de.classPart.cell(de.classPlace, 2)]);
    await page.click('#class-clear');
    const sample = await sampleShown(page, nativeClass, 'de');
    assert.deepEqual(sample.captions, expectedCaptions(json(sampleCsv, 'de'), 'de'));
    await checkPictures(page, json(sampleCsv, 'de'));
  });

  if (screenshot && engine.can.screenshot) {
    await step(`the German sample as ${screenshot}`, [], async () => {
      await page.setViewport({width: 1280, height: 900});
      await page.evaluate(() => document.querySelector('#class-results h3').scrollIntoView({block: 'start'}));
      await pause(200);
      await page.screenshot({path: screenshot});
      await page.setViewport({width: 960, height: 880});
    });
  }

  await step('print: the part alone, its timings, results and pictures, without buttons and links',
             ['venus-au.css'], async () => {
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => {
      const drawn = (selector) => [...document.querySelectorAll(selector)].some((e) => e.getClientRects().length > 0);
      return {drawn: ['#class-lines p', '#class-result td', '#class-fit svg', '#class-pairs', '#class-map',
                      '#class-rows input'].map(drawn),
              hidden: ['#log', '#answer', '#class .buttons', '#to-dialogue', '#class-hint',
                       '#class-rows button.remove'].map(drawn),
              box: getComputedStyle(document.querySelector('#class-rows input')).borderTopStyle,
              scroll: getComputedStyle(document.querySelector('.class-scroll')).overflowY};
    });
    await page.emulateMediaType(null);
    assert.deepEqual(shown, {drawn: [true, true, true, true, true, true],
                             hidden: [false, false, false, false, false, false], box: 'none', scroll: 'visible'});
  }, ['print', 'the print layout of the class part']);

  await step('no script error; no request beyond the page folder', ['class.js'], async () => {
    assert.deepEqual(await page.evaluate(() => window.errors), []);
    assert.deepEqual(errors, []);
    if (engine.can.fileRequests === true) {
      const folder = pathToFileURL(webDir).href + '/';
      for (const address of requests) {
        assert.ok(address.startsWith(folder) || address.startsWith('blob:'), `request ${address}`);
      }
    }
  });
  await page.close();
}

// At phone sizes the part, with the sample loaded, never scrolls sideways, nor does a table of
// it; its figures as wide as the screen allows.
export async function classOnPhone(page, native) {
  const nativeClass = nativeClassFor(native);
  await openClass(page);
  await sampleShown(page, nativeClass);
  const layout = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    boxes: [...document.querySelectorAll('.class-scroll')].map((box) => box.scrollWidth - box.clientWidth),
    figures: [...document.querySelectorAll('#class figure')].map((f) => f.getBoundingClientRect().right),
    width: document.documentElement.clientWidth,
  }));
  assert.ok(layout.page <= 0, `the page scrolls sideways by ${layout.page} px`);
  assert.deepEqual(layout.boxes.map((b) => b <= 0), [true, true], `the tables scroll sideways by ${layout.boxes}`);
  for (const right of layout.figures) assert.ok(right <= layout.width, `a figure ends at ${right} px`);
}

// The page without the command's module, or with a damaged one (hexadecimal that does not
// compile): the part names the file as an incomplete copy's, and the dialogue runs all the same.
// The third of each is the message, for the file's name.
export const brokenClassModules = [
  ['missing', null, (file) => Texts.en.incomplete.replace('{file}', file)],
  ['damaged', 'globalThis.VenusAuClassModule = "0061736d0100000001";\n',
   (file) => Texts.en.incomplete.replace('{file}', file)],
];
export async function classModuleBroken(page, message) {
  await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  await openClass(page);
  const before = (await classShown(page)).shown;
  await page.click('#class-sample');
  const now = await nextRun(page, before);
  assert.equal(now.state, message);
  assert.equal(now.results, false);
}
