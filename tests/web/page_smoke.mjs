// The page as it is handed out, in Chromium, Firefox and WebKit: the German built-in example,
// typed with Enter alone into the second pass, must show the native program's output with its
// letters right and the map's caption of the pass, keep the focus on the answer line, and start
// over afresh (once asked); its class part must fit the sample class as the native
// venus-au-class beside the native program does. TARGET is either
//   - a page folder (as a web server holds it, or a release ZIP unpacked): served from
//     127.0.0.1, then, once its service worker has kept the files, reloaded with the server gone
//     and run again; or
//   - the page in one file: copied alone into an empty folder and opened from there (file://),
//     where it must ask for no other file and its scripts and styles run under its own policy.
// Usage: node page_smoke.mjs NATIVE_EXECUTABLE TARGET
//   ENGINES=chromium,firefox limits the engines.
// Status 77: cannot run here (no puppeteer-core, native program, page or browser); under CI a
// failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {checksInto, chromium, chromiumFlags, dialogueTexts, firefox, here, importOrSkip, literal,
        nativeShowsFor, serveFolder, skipWithout, watch} from './harness.mjs';
import {launchWebKit, webKitMissing} from './webkit.mjs';
import {captions} from './figure_captions.mjs';
import {nativeClassFor, openClass, sampleShown} from './class_checks.mjs';

const [native, target] = process.argv.slice(2).map((p) => path.resolve(p));
const [puppeteer] = await importOrSkip('puppeteer-core');
skipWithout(native, 'native program');
skipWithout(target, 'page');
const oneFile = fs.statSync(target).isFile();
// The native side is decoded by the page's own code page 850 of these sources.
const nativeShows = await nativeShowsFor(native, path.join(here, '..', '..', 'web'));
const nativeClass = nativeClassFor(native);

const faults = [];
let engine;
const check = checksInto(faults, () => engine);

const german = ['d', ...Array(12).fill('')];
const {de} = dialogueTexts().texts;

// Types the German example and checks what the page shows.
async function runGerman(page) {
  await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  for (const [i, line] of german.entries()) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, i + 1);
  }
  const shown = await page.evaluate(() => ({
    out: [...document.querySelectorAll('#log .out')].map((s) => s.textContent).join(''),
    focus: document.activeElement.id,
    lang: document.documentElement.lang,
    caption: [...document.querySelectorAll('#caption p')].map((p) => p.textContent),
    curves: document.querySelectorAll('#map .curve').length,
  }));
  assert.equal(shown.out, nativeShows(german));
  assert.match(shown.out, new RegExp(`${literal(de.hemisphere)}.*${literal(de.eastwest)}`, 's'));
  assert.match(shown.out, new RegExp(`${literal(de.distance)} 142\\.4${literal(de.unit)}\n`));
  assert.deepEqual([shown.focus, shown.lang], ['line', 'de']);
  assert.deepEqual(shown.caption, captions.example.de, 'the map\'s caption');
  assert.equal(shown.curves, 15, 'the curves of the map');
  await page.click('#restart');
  await page.waitForFunction(() => document.getElementById('confirm').open, {timeout: 5000});
  await page.click('#confirm-restart');
  await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0 &&
                                   document.querySelector('#log .out') !== null, {timeout: 5000});
}

// The class part, by its link: the sample class fitted as the native venus-au-class fits it, and
// back to the dialogue.
async function runClass(page) {
  await openClass(page);
  await sampleShown(page, nativeClass);
  await page.click('#to-dialogue');
  await page.waitForFunction(() => document.activeElement.id === 'line', {timeout: 5000});
}

// What the page asked for beyond the page itself, as far as the engine can tell: every address
// its elements name (a link's only when it leads out of the page: one to a part of it, #class,
// fetches nothing), the browser's own record of the files it fetched for the page (every
// engine keeps both), and where the driver reports them, the requests themselves.
async function fetchedBeyond(page, requests, allowed) {
  const seen = await page.evaluate(() => [
    ...[...document.querySelectorAll('[src], [href]')].map((e) => e.src || e.href)
      .filter((url) => !url.includes('#') || url.split('#')[0] !== location.href.split('#')[0]),
    ...performance.getEntriesByType('resource').map((entry) => entry.name)]);
  return [...seen, ...requests].filter((url) => !url.startsWith('data:') && !allowed(url));
}

async function oneFileChecks(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-one-file-'));
  try {
    const copy = path.join(dir, path.basename(target));
    fs.copyFileSync(target, copy);
    const url = pathToFileURL(copy).href;
    const page = await browser.newPage();
    const seen = watch(page);
    await check('opened alone from an empty folder: the German example', async () => {
      await page.goto(url);
      await runGerman(page);
    });
    await check('opened alone: the class part fits the sample class', () => runClass(page));
    await check('it asks for no other file and meets no script error', async () => {
      assert.deepEqual(await fetchedBeyond(page, seen.requests, (asked) => asked === url), []);
      assert.deepEqual(seen.errors, []);
    });
    await page.close();
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function folderChecks(browser) {
  const server = await serveFolder(target);
  const origin = server.origin + '/';
  try {
    const page = await browser.newPage();
    const seen = watch(page);
    await check('served: the German example', async () => {
      await page.goto(origin);
      await runGerman(page);
    });
    await check('offline after one visit: the folder reloads from the browser and runs', async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 {timeout: 20000});
      server.offline = true;
      await page.goto(origin);
      await runGerman(page);
      await runClass(page);
    });
    await check('every request to the page\'s own server, no script error', async () => {
      assert.deepEqual(await fetchedBeyond(page, seen.requests, (asked) => asked.startsWith(origin)),
                       []);
      assert.deepEqual(seen.errors, []);
    });
    await page.close();
  } finally {
    server.http.close();
    server.http.closeAllConnections();
  }
}

const engines = {
  chromium: {
    missing: () => (fs.existsSync(chromium) ? null : `no Chromium at ${chromium}`),
    launch: (profile) => puppeteer.launch({executablePath: chromium, headless: true,
                                           userDataDir: profile, args: chromiumFlags()}),
  },
  firefox: {
    missing: () => (fs.existsSync(firefox) ? null : `no Firefox at ${firefox}`),
    launch: (profile) => puppeteer.launch({executablePath: firefox, browser: 'firefox',
                                           headless: true, userDataDir: profile}),
  },
  webkit: {missing: webKitMissing, launch: () => launchWebKit()},
};
const only = process.env.ENGINES ? process.env.ENGINES.split(',') : Object.keys(engines);
for (const name of only) {
  engine = name;
  const why = engines[name].missing();
  if (why) {
    console.log(`${name} not checked: ${why}`);
    if (process.env.CI) faults.push(`${name}: ${why}`);
    continue;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-smoke-${name}-`));
  try {
    await check('the browser starts and stops', async () => {
      const browser = await engines[name].launch(profile);
      try {
        await (oneFile ? oneFileChecks(browser) : folderChecks(browser));
      } finally {
        await browser.close();
      }
    });
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
if (faults.length) {
  console.log(`${faults.length} failed:\n${faults.join('\n')}`);
  process.exit(1);
}
