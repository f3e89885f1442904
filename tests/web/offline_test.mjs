// The page as an installable app that works without the network, served from 127.0.0.1 as a
// school's server would serve the page's folder: its service worker keeps every file in a cache named after
// the build, the page then reloads with the server gone and runs the built-in example as the
// native program does, and its class part the sample class as the native venus-au-class does, a new build's worker replaces the cache, a build copied to the server file
// by file is kept by no cache until the copy is done, and opened from
// file:// the page has no worker and no error. In Chromium also: its installability check and manifest report
// nothing, every request goes to the page's own server, and the PNG icons look like icon.svg.
// The same offline checks, with the requests and script errors, run in Firefox, and the offline
// checks alone in WebKit, whose driver reports neither requests nor errors.
// Usage: node offline_test.mjs NATIVE_EXECUTABLE WEB_DIR PARTS_DIR
//   PARTS_DIR: the files the wasm build made for the page (its page-parts/), from which the test
//   assembles builds of its own.
// Status 77: cannot run here (no puppeteer-core, native program or Chromium); under CI a failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {checksInto, chromium, chromiumFlags, copyBuild, dialogueTexts, firefox, importOrSkip,
        literal, makeBuilds, nativeShowsFor, servedNames, serveFolder, skipWithout,
        watch} from './harness.mjs';
import {captions} from './figure_captions.mjs';
import {loadPageScripts} from './page_scripts.mjs';
import {nativeClassFor, sampleShown} from './class_checks.mjs';
import {launchWebKit, webKitMissing} from './webkit.mjs';

const [native, webDir, partsDir] = process.argv.slice(2).map((p) => path.resolve(p));

const [puppeteer] = await importOrSkip('puppeteer-core');
skipWithout(native, 'native program');
skipWithout(chromium, 'Chromium');
const workerFile = path.join(webDir, 'service-worker.js');
if (!fs.existsSync(workerFile)) {
  console.log(`no service worker in ${webDir}: cmake --build --preset wasm`);
  process.exit(1);
}
const nativeShows = await nativeShowsFor(native, webDir);
const {Texts} = loadPageScripts(webDir, 'texts.js');
const nativeClass = nativeClassFor(native);

// The cache a built worker fills, and the files it keeps.
const cacheOf = (text) => /const Cache='([^']+)'/.exec(text)[1];
const filesOf = (text) => Object.keys(JSON.parse(/const Files=(\{.*?\});/.exec(text)[1]));
const workerText = fs.readFileSync(workerFile, 'utf8');
const cacheName = cacheOf(workerText);
const keptFiles = filesOf(workerText);

// The page's folder as a school's server would serve it, every request recorded (see serveFolder).
const server = await serveFolder(webDir);
const origin = server.origin + '/';

const faults = [];
let engine;
const check = checksInto(faults, () => engine);

const ready = (page) => page.waitForSelector('body[data-ready="true"]', {timeout: 20000});

// The built-in example, Enter alone at every question into the second pass, and its map.
async function runExample(page) {
  const lines = Array(12).fill('');
  for (const [i, line] of lines.entries()) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, i + 1);
  }
  const [out, caption] = await page.evaluate(() => [
    [...document.querySelectorAll('#log .out')].map((s) => s.textContent).join(''),
    [...document.querySelectorAll('#caption p')].map((p) => p.textContent)]);
  assert.equal(out, nativeShows(lines));
  assert.match(out, new RegExp(` 142\\.4${literal(dialogueTexts().texts.en.unit)}\n`));
  assert.deepEqual(caption, captions.example.en, 'the map of the pass, its script kept too');
}

// The names of the page's caches, and the paths each holds.
const cachesNow = (page) => page.evaluate(async () => {
  const all = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    all[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
  }
  return all;
});

// The checks every engine can make through the common page calls.
async function offlineChecks(page) {
  await check('served: the service worker is registered, controls the page, keeps every file',
              async () => {
    server.offline = false;
    await page.goto(origin + 'index.html');
    await ready(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                               {timeout: 20000});
    const kept = await cachesNow(page);
    assert.deepEqual(Object.keys(kept), [cacheName]);
    assert.deepEqual([...kept[cacheName]].sort(), [...keptFiles].sort());
    const served = servedNames(webDir);
    for (const file of ['index.html', 'page.js', 'wasi.js', 'cp850.js', 'venus-au.css',
                        'venus-au.wasm.js', 'icon.svg', 'manifest.webmanifest',
                        'venus-au-class.wasm.js', 'class-sample.js', 'class.js']) {
      assert.ok(keptFiles.includes(served[file]), `keeps ${file}`);
    }
  });

  await check('offline: the page and the folder reload from the cache and run the example',
              async () => {
    server.offline = true;
    const before = server.seen.length;
    for (const url of [origin + 'index.html', origin]) {
      await page.goto(url);
      await ready(page);
      await runExample(page);
    }
    // Only the browser's look for a newer worker, and the worker's for the page's headers, may
    // have tried the server meanwhile.
    const tried = server.seen.slice(before).map((s) => s.pathname)
        .filter((p) => !['/service-worker.js', '/index.html'].includes(p));
    assert.deepEqual(tried, []);
  });

  await check('offline: the class part opened at #class fits the sample class as venus-au-class does',
              async () => {
    server.offline = true;
    const before = server.seen.length;
    await page.goto(origin + 'index.html#class');
    await ready(page);
    await sampleShown(page, nativeClass);
    // (as above: the worker's look for the page's headers too)
    const tried = server.seen.slice(before).map((s) => s.pathname)
        .filter((p) => !['/service-worker.js', '/index.html'].includes(p));
    assert.deepEqual(tried, []);
  });

  await check('a new build: its worker fills a cache of its own and drops the old one',
              async () => {
    server.offline = false;
    const next = cacheName.replace(/-[0-9a-f]+$/, '-0000000000000001');
    server.replaced.set('/service-worker.js', workerText.replace(cacheName, next));
    try {
      await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      await page.waitForFunction(async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      }, {timeout: 20000}, next);
      await page.goto(origin + 'index.html');
      await ready(page);
      assert.deepEqual(Object.keys(await cachesNow(page)), [next]);
    } finally {
      server.replaced.clear();
    }
  });

  await check('the server is only asked for files, never sent anything', async () => {
    assert.deepEqual([...new Set(server.seen.map((s) => s.method))], ['GET']);
  });

  await check('from file://: no service worker, and the page runs', async () => {
    await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
    await ready(page);
    const state = await page.evaluate(() => ({
      controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      fault: document.getElementById('log').textContent.includes('['),
    }));
    assert.deepEqual(state, {controlled: false, fault: false});
    await runExample(page);
  });
}

// A build copied to a server file by file, while pupils open the page: two builds made from
// this one's parts (see makeBuilds), told apart by their modules. Each step says what the server
// holds (every file of a build copied over what was there, but those in `without`: a copy under
// way), and then what the browser keeps (the cache of which build, or none), which build a reload
// and a new tab run, or `runs: null` for a page that names the file it lacks (the new index.html
// names the new module, not yet there). A half-copied build is kept by no cache: at a first visit
// the page says which file is missing, after an earlier build it runs from that build's complete
// cache. Once a new build's worker has taken over, the page that ran the old one says that a new
// version is ready, and its reload runs the new one.
const builds = makeBuilds(partsDir, ['old', 'new']);
const copies = [
  ['a first visit while the new build is half copied, then the copy done', [
    {copied: 'new', without: ['venus-au.wasm.js'], kept: null, runs: null},
    {copied: 'new', kept: 'new', runs: 'new'}]],
  ['the ordinary update: the old build, the new one half copied, then the copy done', [
    {copied: 'old', kept: 'old', runs: 'old'},
    {copied: 'new', without: ['venus-au.wasm.js'], kept: 'old', runs: 'old'},
    {copied: 'new', kept: 'new', runs: 'new', told: true}]],
];

// Once the page is open: its worker's install over, whether it took over or failed.
const installed = (page) => page.evaluate(async () => {
  let registration = await navigator.serviceWorker.getRegistration();
  if (registration) await registration.update().catch(() => {});
  else registration = await navigator.serviceWorker.register('service-worker.js').catch(() => null);
  // One that the page has only just asked for (offline.js runs after the page has started) may not
  // have its worker yet.
  for (let waited = 0; registration && waited < 5000 && !registration.installing &&
                       !registration.waiting && !registration.active; waited += 20) {
    await new Promise((done) => setTimeout(done, 20));
  }
  const worker = registration && (registration.installing || registration.waiting);
  if (!worker) return;
  await new Promise((done) => {
    const over = () => worker.state === 'activated' || worker.state === 'redundant';
    worker.addEventListener('statechange', () => over() && done());
    if (over()) done();
  });
});

// Which build the page runs, whether a worker controls it, and what it says it lacks.
const runs = (page) => page.evaluate(() => [globalThis.VenusAuBuild || null,
                                            navigator.serviceWorker.controller !== null,
                                            (document.querySelector('#log .fault') || {}).textContent || null]);
const lacking = (build) => Texts.en.incomplete.replace('{file}', builds[build].names['venus-au.wasm.js']);

async function copyChecks(browser) {
  for (const [what, steps] of copies) {
    await check(what, async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-server-'));
      const server = await serveFolder(folder);  // an origin of its own: no worker yet
      const url = server.origin + '/';
      const opened = [];
      const visit = async (where = url) => {
        const page = await browser.newPage();
        opened.push(page);
        await page.goto(where);
        await page.waitForSelector('body[data-ready="true"], #log .fault', {timeout: 20000});
        return page;
      };
      try {
        for (const [i, step] of steps.entries()) {
          const at = `step ${i + 1}`;
          copyBuild(builds[step.copied].dir, folder, step.without);
          const page = await visit();
          await installed(page);
          if (step.kept !== null) {  // some engines set the worker installing a little later
            // (a minute: on two busy cores Firefox has taken more than 20 s)
            await page.waitForFunction(async (name) => (await caches.keys()).join() === name,
                                       {timeout: 60000}, builds[step.kept].cache);
          }
          const kept = await cachesNow(page);
          if (step.kept === null) {
            assert.deepEqual(kept, {}, `${at}: nothing kept`);
          } else {
            assert.deepEqual(Object.keys(kept), [builds[step.kept].cache], `${at}: the cache`);
            assert.deepEqual(kept[builds[step.kept].cache].sort(),
                             Object.values(builds[step.kept].names).filter((n) => n !== 'service-worker.js').sort(),
                             `${at}: every file kept`);
          }
          const want = [step.runs, step.kept !== null, step.runs ? null : lacking(step.copied)];
          if (step.told) {
            // The page opened before the new build took over says so, and its reload runs it.
            // (WebKit may have the new worker take over before the page is fetched, at the
            // navigation's own update: then the page is the new build already, nothing to tell.)
            await page.waitForFunction(() => !document.getElementById('update').hidden ||
                                              globalThis.VenusAuBuild === 'new', {timeout: 60000});
            if (await page.evaluate(() => globalThis.VenusAuBuild !== 'new')) {
              assert.equal(await page.evaluate(() => document.getElementById('reload').textContent),
                           Texts.en.update, `${at}: the new version told`);
              await page.click('#reload');
              await page.waitForFunction(() => globalThis.VenusAuBuild === 'new', {timeout: 20000});
            }
          } else {
            await page.goto(url);  // the reload
            await page.waitForSelector('body[data-ready="true"], #log .fault', {timeout: 20000});
          }
          assert.deepEqual(await runs(page), want, `${at}: the reload`);
          assert.deepEqual(await runs(await visit()), want, `${at}: a new tab`);
          if (step.kept !== null) {
            server.offline = true;
            assert.deepEqual(await runs(await visit()), want, `${at}: offline`);
            server.offline = false;
          }
          if (step.runs) {
            if (page.bringToFront) await page.bringToFront();
            await page.focus('#line');
            await runExample(page);
          }
        }
      } finally {
        for (const page of opened) await page.close();
        server.close();
        fs.rmSync(folder, {recursive: true, force: true});
      }
    });
  }
}

async function noFaultNorForeignRequest(seen) {
  await check('no script error or warning, no request beyond the page folder or server',
              async () => {
    assert.deepEqual(seen.errors, []);
    const folder = pathToFileURL(webDir).href + '/';
    for (const url of seen.requests) {
      // A data: address fetches nothing (Firefox reports one of its own, a font for the marker
      // of the page's <details>).
      assert.ok(url.startsWith(origin) || url.startsWith(folder) || url.startsWith('data:'),
                `request ${url}`);
    }
    assert.ok(seen.requests.length >= keptFiles.length, `requests: ${seen.requests}`);
  });
}

// Chromium: the DevTools protocol's installability check and manifest, the requests, the icons.
async function chromiumChecks(browser) {
  const page = await browser.newPage();
  const seen = watch(page);
  await offlineChecks(page);

  await check('installable: Page.getInstallabilityErrors and the manifest report nothing',
              async () => {
    await page.goto(origin + 'index.html');
    await ready(page);
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(manifest.url, origin + 'manifest.webmanifest');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.short_name, 'venus-au');
    // An id of its own: the app is this one, not any other whose manifest is in the folder.
    assert.equal((await session.send('Page.getAppId')).appId, origin + 'venus-au');
    assert.equal(parsed.display, 'standalone');
  });

  await check('the PNG icons show what icon.svg shows', async () => {
    const page = await browser.newPage();  // one whose requests (a favicon.ico) do not count
    const served = servedNames(webDir);
    await page.goto(origin + served['icon.svg']);
    for (const size of [180, 192, 512]) {
      const difference = await page.evaluate(async (size, svg, png) => {
        const pixels = async (src) => {
          const image = new Image(size, size);
          image.src = src;
          await image.decode();
          const canvas = document.createElementNS('http://www.w3.org/1999/xhtml', 'canvas');
          canvas.width = canvas.height = size;
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0, size, size);
          return context.getImageData(0, 0, size, size).data;
        };
        const [drawn, made] = [await pixels(svg), await pixels(png)];
        let sum = 0, most = 0;
        for (let i = 0; i < drawn.length; ++i) {
          const d = Math.abs(drawn[i] - made[i]);
          sum += d;
          most = Math.max(most, d);
        }
        return {mean: sum / drawn.length, most};
      }, size, served['icon.svg'], served[`icon-${size}.png`]);
      // Edges may differ in their antialiasing; the shapes and colours may not.
      assert.ok(difference.mean < 1, `icon-${size}.png: ${JSON.stringify(difference)}`);
    }
    await page.close();
  });

  await noFaultNorForeignRequest(seen);
  await page.close();
  await copyChecks(browser);
}

const engines = [
  ['chromium', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-offline-'));
    const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                            userDataDir: profile, args: chromiumFlags()});
    try {
      await chromiumChecks(browser);
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }],
  ['firefox', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-offline-'));
    const browser = await puppeteer.launch({executablePath: firefox, browser: 'firefox',
                                            headless: true, userDataDir: profile});
    try {
      const page = await browser.newPage();
      const seen = watch(page);
      await offlineChecks(page);
      await noFaultNorForeignRequest(seen);
      await copyChecks(browser);
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }, () => (fs.existsSync(firefox) ? null : `no Firefox at ${firefox}`),
  'installability and the manifest (Chromium\'s own check, over its DevTools protocol), ' +
  'the icons (once is enough)'],
  ['webkit', async () => {
    const browser = await launchWebKit();
    try {
      await offlineChecks(await browser.newPage());
      await copyChecks(browser);
    } finally {
      await browser.close();
    }
  }, webKitMissing,
  'installability and the manifest (Chromium\'s own check, over its DevTools protocol), ' +
  'the icons (once is enough), the requests and script errors (WebKitWebDriver reports neither)'],
];
for (const [name, run, missing, notChecked] of engines) {
  engine = name;
  const why = missing && missing();
  if (why) {
    console.log(`${name} not checked: ${why}`);
    if (process.env.CI) faults.push(`${name}: ${why}`);
    continue;
  }
  const started = Date.now();
  await check('the browser starts and stops', run);
  console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s` +
              (notChecked ? `; not checked here: ${notChecked}` : ''));
}
server.http.close();
server.http.closeAllConnections();
builds.remove();
if (faults.length) {
  console.log(`${faults.length} failed`);
  process.exit(1);
}
