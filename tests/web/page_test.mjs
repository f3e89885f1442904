// The page in the system's Chromium, headless: what it shows must be the native program's output
// for the same lines, decoded from code page 850 the same way. Also the focus, the flash of a
// refusal, starting over from the keyboard, and that the page asks for nothing from a network.
// Runs once more in Firefox when it is installed (firefox-esr). Saves the German result in
// Chromium as SCREENSHOT (doc/web.png for the README).
// Usage: node page_test.mjs NATIVE_EXECUTABLE WEB_DIR [SCREENSHOT]
// Status 77: cannot run here (no puppeteer-core, native program or Chromium); under CI a failure.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [native, webDir, screenshot] = process.argv.slice(2).map((p) => path.resolve(p));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';

function cannotRun(why) {
  console.log(`skipped: ${why}`);
  process.exit(process.env.CI ? 1 : 77);
}
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  cannotRun(`no puppeteer-core: run npm ci in ${here}`);
}
if (!fs.existsSync(native)) cannotRun(`no native program at ${native}`);
if (!fs.existsSync(chromium)) cannotRun(`no Chromium at ${chromium}`);
if (!fs.existsSync(path.join(webDir, 'venus-au.wasm.js'))) {
  console.log(`no module beside the page in ${webDir}: cmake --build --preset wasm`);
  process.exit(1);
}
await import(pathToFileURL(path.join(webDir, 'venus-au.js')));
const {decodeCp850} = globalThis.VenusAu;

// What the native program writes for these lines, up to where it waits for the next one: the
// end of input that follows them adds one line end of its own, which is left off.
function nativeShows(lines) {
  const input = Buffer.from(lines.map((line) => line + '\n').join(''), 'latin1');
  const result = spawnSync(native, [], {input});
  assert.equal(result.status, 0, 'native exit status');
  const out = result.stdout;
  assert.equal(out.subarray(out.length - 2).toString(), '\r\n', 'native ends on a line end');
  return decodeCp850(out.subarray(0, out.length - 2));
}

const faults = [];
let browser, browserName;
async function check(what, test) {
  try {
    await test();
    console.log(`ok ${browserName}: ${what}`);
  } catch (fault) {
    faults.push(`${browserName}: ${what}: ${fault.message}`);
    console.log(`FAILED ${browserName}: ${what}\n${fault.message}`);
  }
}

// A page with every request it makes recorded, and the flashes of its input line counted.
async function open(url) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  await page.evaluate(() => {
    window.flashes = 0;
    const line = document.getElementById('line');
    new MutationObserver(() => {
      if (line.classList.contains('flash')) ++window.flashes;
    }).observe(line, {attributes: true, attributeFilter: ['class']});
  });
  return {page, requests, errors};
}

// A request the page may make: into its own folder or server, or the empty data: icon.
const local = (url, base) => url.startsWith(base) || url === 'data:,';

const shown = (page) => page.evaluate(() => {
  const text = (kind) => [...document.querySelectorAll(`#log .${kind}`)].map((s) => s.textContent);
  return {out: text('out').join(''), echoes: text('echo'), focus: document.activeElement.id};
});

// Types the lines one Enter at a time; `refused` holds the indexes of lines that must flash.
async function type(page, lines, refused = []) {
  for (const [i, line] of lines.entries()) {
    const before = await shown(page), flashes = await page.evaluate(() => window.flashes);
    await page.type('#line', line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, before.echoes.length + 1);
    await new Promise((done) => setTimeout(done, 30));
    const flashed = (await page.evaluate(() => window.flashes)) - flashes;
    assert.equal(flashed, refused.includes(i) ? 1 : 0, `flashes after line ${i} '${line}'`);
  }
}

async function sameAsNative(page, lines) {
  const now = await shown(page);
  assert.equal(now.out, nativeShows(lines));
  assert.deepEqual(now.echoes, lines.map((line) => line + '\n'));
  assert.equal(now.focus, 'line', 'the input line keeps the focus');
}

// Everything above, in one browser; the screenshot in Chromium only.
async function scenario() {
  const pageUrl = pathToFileURL(path.join(webDir, 'index.html')).href;
  const webUrl = pathToFileURL(webDir).href + '/';
  const {page, requests, errors} = await open(pageUrl);

  await check('the input line has the focus on load, the language question shows', async () => {
    const now = await shown(page);
    assert.equal(now.focus, 'line');
    assert.equal(now.out, nativeShows([]));
    assert.equal(await page.$eval('#log', (log) => log.getAttribute('role') +
                                                   log.getAttribute('aria-live')), 'logpolite');
    assert.equal(await page.$eval('label[for="line"]', (label) => label.textContent), 'Answer');
  });

  const example = Array(12).fill('');
  await check('the built-in example with Enter alone, into the second pass', async () => {
    await type(page, example);
    await sameAsNative(page, example);
    assert.match((await shown(page)).out, / 142\.4 Mill\. km\n.* 9\.220"\n/s);
  });

  await check('start over from the keyboard: Tab to the button, Space', async () => {
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0 &&
                                     document.activeElement.id === 'line');
    await new Promise((done) => setTimeout(done, 50));
    await sameAsNative(page, []);
  });

  // German, a refused latitude twice (typed, then Enter on the refused default), a comma answer.
  const german = ['d', '', '', 'abc', '', '51,47', '', '7,0', '', '', '', '', '', ''];
  await check('a German session with refusals flashes on each and only on them', async () => {
    await type(page, german, [3, 4]);
    await sameAsNative(page, german);
    const out = (await shown(page)).out;
    assert.match(out, /nördliche\/südliche Breite/);
    assert.match(out, /geografische  Länge in Grad/);
    assert.match(out, /Astronomische Einheit .* Mio\. km\n/);
  });

  if (screenshot && browserName === 'chromium') {
    await check(`the German result as ${screenshot}`, async () => {
      await page.screenshot({path: screenshot});
    });
  }

  await check('no script error, and no request beyond the page folder on file://', async () => {
    assert.deepEqual(errors, []);
    // Firefox reports no file:// requests to the driver; the served page below covers it there.
    if (browserName === 'chromium') assert.ok(requests.length >= 4, `requests: ${requests}`);
    for (const url of requests) assert.ok(local(url, webUrl), `request ${url}`);
  });

  // The same page from a static web server on this machine: every request goes to that server.
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};
  const server = http.createServer((request, response) => {
    const name = path.join(webDir, path.normalize(new URL(request.url, 'http://x').pathname));
    if (!name.startsWith(webDir) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const type = types[path.extname(name)] || 'application/octet-stream';
    response.writeHead(200, {'content-type': type});
    response.end(fs.readFileSync(name));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  await check('served over http: the same dialogue, requests to that server alone', async () => {
    const served = await open(origin + 'index.html');
    await type(served.page, ['e', '2']);
    await sameAsNative(served.page, ['e', '2']);
    assert.deepEqual(served.errors, []);
    for (const url of served.requests) assert.ok(local(url, origin), `request ${url}`);
  });
  server.close();
}

for (const [name, executablePath, extra] of [
  ['chromium', chromium, {args: chromiumFlags()}],
  ['firefox', firefox, {browser: 'firefox'}],
]) {
  if (name === 'firefox' && !fs.existsSync(firefox)) {
    console.log(`no Firefox at ${firefox}: run in Chromium only`);
    continue;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-${name}-`));
  browserName = name;
  browser = await puppeteer.launch({executablePath, headless: true, userDataDir: profile,
                                    defaultViewport: {width: 960, height: 880}, ...extra});
  try {
    await scenario();
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
if (faults.length) {
  console.log(`${faults.length} failed`);
  process.exit(1);
}

function chromiumFlags() {
  const flags = ['--headless', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}
