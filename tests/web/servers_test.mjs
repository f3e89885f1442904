// The page on the servers schools have, and inside the pages that embed it, in Chromium, Firefox
// and WebKit: each sequence is a school's server as it is found and then put right, with an old
// build and then a new one copied to it (builds of this one's parts, told apart by their modules),
// and each must end with the new build running, online and (where a worker keeps it) offline.
//   - a server that redirects index.html to the folder (as many static hosts do);
//   - a server that sends the style sheet as text/plain, the scripts under a wrong charset and
//     everything with nosniff, and then the scripts as text/plain too, and then is put right;
//   - a server whose frame-ancestors changes: the worker's copy of the page follows it, online,
//     and keeps the last one offline;
//   - plain http (no secure context: no worker, no clipboard API) with a server's ordinary
//     Last-Modified caching, where a reload after an update once ran the new index.html with the
//     old build's scripts;
//   - Copy over plain http, and in a frame sandboxed without allow-forms and allow-same-origin,
//     must put the native program's session text on the clipboard exactly (read back by a paste);
//     answers work in that frame and in a frame of another origin.
// Plain http is http://school.test, reached through this test's own server as the browser's
// proxy (no name is looked up, nothing leaves the machine).
// Usage: node servers_test.mjs NATIVE_EXECUTABLE WEB_DIR PARTS_DIR
//   ENGINES=chromium,firefox limits the engines.
// Status 77: cannot run here (no puppeteer-core, native program or browser); under CI a failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {checksInto, chromium, chromiumFlags, copyBuild, firefox, importOrSkip, makeBuilds,
        nativeShowsFor, sessionAsTyped, serveFolder, skipWithout} from './harness.mjs';
import {loadPageScripts} from './page_scripts.mjs';
import {launchWebKit, webKitMissing} from './webkit.mjs';

const [native, webDir, partsDir] = process.argv.slice(2).map((p) => path.resolve(p));
const [puppeteer] = await importOrSkip('puppeteer-core');
skipWithout(native, 'native program');
skipWithout(chromium, 'Chromium');
const nativeShows = await nativeShowsFor(native, webDir);
const {Texts} = loadPageScripts(webDir, 'texts.js');

// The session as a terminal shows it.
const nativeSession = (lines) => sessionAsTyped(nativeShows, lines);

const faults = [];
let engine;
const check = checksInto(faults, () => engine);
const builds = makeBuilds(partsDir, ['old', 'new']);

// The plain-http server: http://school.test/ through it as the proxy, its folder changed per test.
const plainFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-plain-'));
const plain = await serveFolder(plainFolder, {lastModified: true});
const proxyPort = plain.http.address().port;
const plainUrl = 'http://school.test/';

const ready = (page) => page.waitForSelector('body[data-ready="true"], #log .fault', {timeout: 20000});

// Which build a page runs, whether a worker controls it, whether its style sheet holds, what it
// says it lacks (or null), and whether the whole page came from one build (every script it names
// is that build's).
const state = (page) => page.evaluate(() => ({
  build: globalThis.VenusAuBuild || null,
  controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
  // (the page's own background, #10141c dark or #f4f5f7 light, as the browser's scheme is)
  styled: ['rgb(16, 20, 28)', 'rgb(244, 245, 247)'].includes(getComputedStyle(document.body).backgroundColor),
  fault: (document.querySelector('#log .fault') || {}).textContent || null,
  scripts: [...document.querySelectorAll('script[src]')].map((s) => s.src.split('/').pop()),
}));
function runsBuild(now, build, at) {
  assert.equal(now.fault, null, `${at}: no file missing`);
  assert.equal(now.build, build, `${at}: the build`);
  assert.ok(now.styled, `${at}: styled`);
  const names = Object.values(builds[build].names);
  assert.deepEqual(now.scripts.filter((s) => !names.includes(s)), [], `${at}: every script ${build}'s`);
}

// The built-in example into its second pass, typed: what the page shows is the native output.
async function runExample(page, frame = page) {
  await frame.focus('#line');
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Enter');
    await frame.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                                {timeout: 5000}, i + 1);
  }
  const out = await frame.evaluate(() => [...document.querySelectorAll('#log .out')]
    .map((s) => s.textContent).join(''));
  assert.equal(out, nativeShows(Array(12).fill('')));
}

// Once the page is open: the worker's install over, the cache of `build` in place.
// With `active`, until the worker is active too: the cache is there from its install on, and
// the next visit comes from the worker only once it has activated.
async function kept(page, build, active = false) {
  await page.waitForFunction(async (name, whenActive) => (await caches.keys()).join() === name &&
                                 (!whenActive || (await navigator.serviceWorker.getRegistration())
                                     ?.active?.state === 'activated'),
                             {timeout: 20000}, builds[build].cache, active);
}

async function visit(browser, url, opened) {
  const page = await browser.newPage();
  opened.push(page);
  await page.goto(url);
  await ready(page);
  return page;
}

// A server of its own (an origin with no worker yet) holding what `steps` copy in turn; each step
// runs with the server's hooks of that step.
async function sequence(browser, what, steps) {
  await check(what, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-server-'));
    const server = await serveFolder(folder);
    const opened = [];
    try {
      for (const [i, step] of steps.entries()) {
        Object.assign(server, {redirect: () => null, headers: () => {}}, step.server);
        if (step.copied) copyBuild(builds[step.copied].dir, folder);
        await step.run({browser, server, url: server.origin + '/', at: `step ${i + 1}`,
                        visit: (url) => visit(browser, url, opened)});
      }
    } finally {
      for (const page of opened) await page.close();
      server.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}

// The page, its folder and, offline, both again: all run `build`.
async function everywhere({server, url, visit, at}, build) {
  for (const where of [url + 'index.html', url]) runsBuild(await state(await visit(where)), build, `${at} ${where}`);
  server.offline = true;
  try {
    for (const where of [url + 'index.html', url]) {
      runsBuild(await state(await visit(where)), build, `${at} offline ${where}`);
    }
  } finally {
    server.offline = false;
  }
}

// A new build on the server: the open page runs the old one from the cache until the new worker
// has kept the new one, then says a new version is ready; its reload runs the new one. (The new
// worker may also take over at the navigation itself, before the page is fetched: then the page
// is the new build already, with nothing to tell.)
async function update(t, build) {
  const page = await t.visit(t.url + 'index.html');
  await kept(page, build);
  await page.waitForFunction((b) => !document.getElementById('update').hidden ||
                                    globalThis.VenusAuBuild === b, {timeout: 60000}, build);
  if (await page.evaluate((b) => globalThis.VenusAuBuild !== b, build)) {
    await page.click('#reload');
    await page.waitForFunction((b) => globalThis.VenusAuBuild === b, {timeout: 20000}, build);
  }
  await ready(page);
  runsBuild(await state(page), build, `${t.at}: reloaded`);
}

const toFolder = (pathname) => (pathname === '/index.html' ? '/' : null);
const wrongTypes = (scriptsToo) => (pathname, headers) => {
  headers['x-content-type-options'] = 'nosniff';
  if (pathname.endsWith('.css')) headers['content-type'] = 'text/plain';
  if (pathname.endsWith('.js')) {
    headers['content-type'] = scriptsToo ? 'text/plain' : 'text/javascript; charset=iso-8859-1';
  }
  if (pathname.endsWith('.html') || pathname === '/') headers['content-type'] = 'text/html; charset=iso-8859-1';
};

async function serverChecks(browser) {
  await sequence(browser, 'a server that redirects index.html to the folder: runs, offline too, and updates', [
    {copied: 'old', server: {redirect: toFolder}, run: async (t) => {
      await kept(await t.visit(t.url + 'index.html'), 'old');
      await everywhere(t, 'old');
    }},
    {copied: 'new', server: {redirect: toFolder}, run: async (t) => {
      await update(t, 'new');
      await everywhere(t, 'new');
    }},
    {server: {}, run: (t) => everywhere(t, 'new')},
  ]);

  await sequence(browser, 'a server with the wrong types and charsets, then put right: each file named, then the page runs', [
    {copied: 'old', server: {headers: wrongTypes(true)}, run: async (t) => {
      // Nothing runs but start.js, which names every file refused.
      const now = await state(await t.visit(t.url));
      const named = [...now.fault.matchAll(/incomplete: (\S+) is missing/g)].map((m) => m[1]);
      const sheets = Object.values(builds.old.names).filter((n) => n.endsWith('.css'));
      assert.ok(sheets.every((n) => named.includes(n)), `the style sheet named: ${named}`);
      assert.ok(named.some((n) => n.startsWith('page.')), `page.js named: ${named}`);
      assert.equal(now.controlled, false);
    }},
    {server: {headers: wrongTypes(false)}, run: async (t) => {
      // The scripts run (under a wrong charset, which no ASCII file minds): the style sheet is
      // named; the worker keeps every file, and from it the page runs whole, styled, its German
      // texts right, before the server is put right.
      const first = await state(await t.visit(t.url));
      assert.match(first.fault, /venus-au\.[0-9a-f]{12}\.css is missing/);
      await kept(await t.visit(t.url), 'old', true);
      const page = await t.visit(t.url);
      runsBuild(await state(page), 'old', `${t.at}: from the worker`);
      await page.focus('#line');
      await page.keyboard.type('d');
      await page.keyboard.press('Enter');
      await page.waitForFunction((hint) => document.getElementById('hint').textContent === hint,
                                 {timeout: 5000}, Texts.de.hint);
    }},
    {copied: 'new', server: {}, run: async (t) => {
      await update(t, 'new');
      await everywhere(t, 'new');
    }},
  ]);

  // The worker keeps, of the server's headers, those that guard the page, and takes them again at
  // the next visit once the server says otherwise; offline, the last ones stay.
  const framing = (policy) => (pathname, headers) => {
    headers['content-security-policy'] = policy;
  };
  const guardOf = (page) => page.evaluate(async () => (await fetch('index.html'))
    .headers.get('content-security-policy'));
  await sequence(browser, 'the server\'s frame-ancestors kept by the worker, and followed when changed', [
    {copied: 'old', server: {headers: framing("frame-ancestors 'none'")}, run: async (t) => {
      await kept(await t.visit(t.url), 'old');
      assert.equal(await guardOf(await t.visit(t.url)), "frame-ancestors 'none'");
    }},
    {server: {headers: framing("frame-ancestors 'self'")}, run: async (t) => {
      await t.visit(t.url);  // the visit that takes the headers again
      const page = await t.visit(t.url);
      await page.waitForFunction(async () => (await fetch('index.html')).headers
        .get('content-security-policy') === "frame-ancestors 'self'", {timeout: 10000});
      t.server.offline = true;
      try {
        assert.equal(await guardOf(await t.visit(t.url)), "frame-ancestors 'self'", 'offline');
      } finally {
        t.server.offline = false;
      }
    }},
  ]);

  await check('plain http with Last-Modified caching: a reload after an update runs the new build whole', async () => {
    const opened = [];
    try {
      fs.rmSync(plainFolder, {recursive: true, force: true});
      fs.mkdirSync(plainFolder);
      const weekAgo = new Date(Date.now() - 7 * 86400e3);
      copyBuild(builds.old.dir, plainFolder, [], weekAgo);
      const page = await visit(browser, plainUrl + 'index.html', opened);
      const before = await state(page);
      runsBuild(before, 'old', 'before');
      assert.equal(await page.evaluate(() => isSecureContext), false, 'plain http');
      copyBuild(builds.new.dir, plainFolder);
      await page.reload();
      await ready(page);
      runsBuild(await state(page), 'new', 'the reload');
      await runExample(page);
    } finally {
      for (const page of opened) await page.close();
    }
  });
}

// What the clipboard holds, as a paste (Ctrl+V) into a text area of the test's own gives it.
async function clipboardText(page) {
  await page.evaluate(() => {
    const area = document.createElement('textarea');
    area.id = 'paste-here';
    document.body.appendChild(area);
    window.pasted = null;
    area.addEventListener('paste', (event) => {
      window.pasted = event.clipboardData.getData('text/plain');
      event.preventDefault();
    });
    area.focus();
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('v', {commands: ['paste']});
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.pasted !== null, {timeout: 5000});
  return page.evaluate(() => {
    document.getElementById('paste-here').remove();
    return window.pasted;
  });
}

// Answers with runs of blanks and a refused one among them, as the copy lost them.
const spaced = ['d', '  1', '', ' n ', 'abc', '51,47', '', '   7,0', ''];

async function copyAndFrameChecks(browser) {
  await check('Copy over plain http: the native session text exactly, blanks and line ends kept', async () => {
    fs.rmSync(plainFolder, {recursive: true, force: true});
    fs.mkdirSync(plainFolder);
    copyBuild(webDir, plainFolder);
    const opened = [];
    try {
      const page = await visit(browser, plainUrl, opened);
      await page.focus('#line');
      for (const line of spaced) {
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
      }
      await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                                 {timeout: 5000}, spaced.length);
      await page.click('#copy');
      await page.waitForFunction(() => document.getElementById('note').textContent !== '', {timeout: 5000});
      assert.equal(await page.evaluate(() => document.getElementById('note').textContent), Texts.de.copied);
      assert.equal(await clipboardText(page), nativeSession(spaced));
    } finally {
      for (const page of opened) await page.close();
    }
  });

  // The page in frames of a page from another origin: sandboxed with scripts alone (no forms, no
  // origin of its own), and plain.
  const host = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-host-'));
  const pageServer = await serveFolder(webDir);
  const hostServer = await serveFolder(host);
  try {
    for (const [what, sandbox] of [['sandboxed with allow-scripts alone', ' sandbox="allow-scripts"'],
                                   ['of another origin', '']]) {
      await check(`in a frame ${what}: answers work, Copy gives the session exactly`, async () => {
        fs.writeFileSync(path.join(host, 'index.html'), '<!doctype html><title>A learning platform</title>' +
          `<iframe id="venus" src="${pageServer.origin}/index.html"${sandbox} width="900" height="700"></iframe>`);
        const page = await browser.newPage();
        try {
          await page.goto(hostServer.origin + '/');
          const frame = page.frame ? page.frame('#venus')
            : await (await page.waitForSelector('#venus')).contentFrame();
          await frame.waitForSelector('body[data-ready="true"]', {timeout: 20000});
          await frame.click('#line');  // the frame focused as a click focuses it
          const keys = frame.keyboard || page.keyboard;  // puppeteer's go to the focused frame
          for (const line of spaced) {
            await keys.type(line);
            await keys.press('Enter');
          }
          await frame.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                                      {timeout: 5000}, spaced.length);
          assert.equal(await frame.evaluate(() => document.getElementById('log').textContent),
                       nativeSession(spaced), 'what the frame shows');
          await frame.click('#copy');
          await frame.waitForFunction(() => document.getElementById('note').textContent !== '',
                                      {timeout: 5000});
          assert.equal(await frame.evaluate(() => document.getElementById('note').textContent),
                       Texts.de.copied);
          assert.equal(await clipboardText(page), nativeSession(spaced), 'the clipboard');
        } finally {
          await page.close();
        }
      });
    }
  } finally {
    pageServer.close();
    hostServer.close();
    fs.rmSync(host, {recursive: true, force: true});
  }
}

const engines = {
  chromium: {
    missing: () => (fs.existsSync(chromium) ? null : `no Chromium at ${chromium}`),
    launch: (profile) => puppeteer.launch({
      executablePath: chromium, headless: true, userDataDir: profile,
      args: chromiumFlags(`--proxy-server=http://127.0.0.1:${proxyPort}`)}),
  },
  firefox: {
    missing: () => (fs.existsSync(firefox) ? null : `no Firefox at ${firefox}`),
    launch: (profile) => puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
      extraPrefsFirefox: {'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1',
                          'network.proxy.http_port': proxyPort}}),
  },
  webkit: {
    missing: webKitMissing,
    launch: () => launchWebKit({args: [`--proxy=http://127.0.0.1:${proxyPort}`,
                                       '--ignore-host=127.0.0.1', '--ignore-host=localhost']}),
  },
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
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-servers-${name}-`));
  const started = Date.now();
  try {
    await check('the browser starts and stops', async () => {
      const browser = await engines[name].launch(profile);
      try {
        await serverChecks(browser);
        await copyAndFrameChecks(browser);
      } finally {
        await browser.close();
      }
    });
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
}
plain.close();
builds.remove();
fs.rmSync(plainFolder, {recursive: true, force: true});
if (faults.length) {
  console.log(`${faults.length} failed:\n${faults.join('\n')}`);
  process.exit(1);
}
