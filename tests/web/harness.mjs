// What the page's browser tests share: skipping, the browsers and their flags, the native output.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {hashedName, loadPageScripts, servedNames} from './page_scripts.mjs';
export {servedNames} from './page_scripts.mjs';

// tests/web, where `npm ci` puts the drivers these tests need.
export const here = path.dirname(fileURLToPath(import.meta.url));
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';

// A machine without a browser or the drivers skips the test (status 77, which CTest reports as
// skipped); CI has installed everything, so there the same gap is a failure.
export function cannotRun(why) {
  console.log(`skipped: ${why}`);
  process.exit(process.env.CI ? 1 : 77);
}

// Skips the test unless FILE exists; WHAT names it in the message ("no Chromium at ...").
export function skipWithout(file, what) {
  if (!fs.existsSync(file)) cannotRun(`no ${what} at ${file}`);
}

// The default exports of these npm modules, loaded on demand so that a missing `npm ci` skips
// the test with a hint rather than failing it on an import.
export async function importOrSkip(...names) {
  try {
    return await Promise.all(names.map(async (name) => (await import(name)).default));
  } catch {
    cannotRun(`no ${names.join(' or ')}: run npm ci in ${here}`);
  }
}

// What the native program writes for these lines, up to where it waits for the next one,
// decoded by the page's own code page 850 from WEB_DIR (so both sides use one table). The end
// of input that follows the lines adds one line end of its own, which the page, still waiting,
// does not show: it is left off.
export async function nativeShowsFor(native, webDir) {
  const {decodeCp850} = loadPageScripts(webDir, 'cp850-table.js', 'cp850.js');
  return (lines) => {
    const input = Buffer.from(lines.map((line) => line + '\n').join(''), 'latin1');
    // Room for the output of a session with an answer of 16 MiB.
    const result = spawnSync(native, [], {input, maxBuffer: 1 << 28});
    assert.equal(result.status, 0, 'native exit status');
    const out = result.stdout;
    assert.equal(out.subarray(out.length - 2).toString(), '\r\n', 'native ends on a line end');
    return decodeCp850(out.subarray(0, out.length - 2));
  };
}

// The session as a terminal shows it, with NATIVE_SHOWS from nativeShowsFor: the native output
// with each line typed where it was read.
export function sessionAsTyped(nativeShows, lines) {
  let text = '', before = '';
  for (let k = 0; k <= lines.length; ++k) {
    const now = nativeShows(lines.slice(0, k));
    text += now.slice(before.length) + (k < lines.length ? lines[k] + '\n' : '');
    before = now;
  }
  return text;
}

// Chromium without the background traffic (updates, sync, first-run pages) that would count as
// a request leaving the machine or as noise in a timing; EXTRA adds a test's own switches.
// Chromium's sandbox cannot start as root (as in a CI container), so only there is it off.
export function chromiumFlags(...extra) {
  const flags = ['--headless', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', ...extra];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

// What asks each engine for the dark colour scheme and for reduced motion at its launch (Chromium
// emulates both for a page instead): Firefox's preferences, and for WebKitGTK the GTK theme and a
// GTK settings file in the folder SETTINGS, which this writes.
export const darkFirefoxPrefs = {'layout.css.prefers-color-scheme.content-override': 0,
                                 'ui.prefersReducedMotion': 1};
export function darkWebKitEnv(settings) {
  fs.mkdirSync(path.join(settings, 'gtk-3.0'), {recursive: true});
  fs.writeFileSync(path.join(settings, 'gtk-3.0', 'settings.ini'),
                   '[Settings]\ngtk-enable-animations=false\n');
  return {GTK_THEME: 'Adwaita:dark', XDG_CONFIG_HOME: settings};
}

// Every request a page makes, and its script errors and warnings, where the driver reports them
// (puppeteer's pages for Chromium and Firefox; WebKit's driver reports neither).
export function watch(page) {
  const seen = {requests: [], errors: []};
  if (!page.on) return seen;
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) seen.errors.push(message.text());
  });
  return seen;
}

// One named check of a test that runs many: prints "ok ENGINE: WHAT", or "FAILED" with the stack
// and keeps the fault in FAULTS for the summary, so that one failing check hides none of the
// others. ENGINE() names the engine being checked at the time; CONCERNS, the files of the page
// (in web/) that a failure points at.
export function checksInto(faults, engine) {
  return async (what, test, concerns = []) => {
    const files = concerns.length ? ` [${concerns.map((name) => `web/${name}`).join(', ')}]` : '';
    try {
      await test();
      console.log(`ok ${engine()}: ${what}`);
    } catch (fault) {
      faults.push(`${engine()}: ${what}${files}: ${fault.message}`);
      console.log(`FAILED ${engine()}: ${what}${files}\n${fault.stack}`);
    }
  };
}

// The dialogue's texts as the tests write them out by hand, their one copy (tests/
// dialogue_texts.py): its TEXTS by language ({contact, hemisphere, ..., unit, banner}) and the
// texts the same in both (languageQuestion).
export function dialogueTexts() {
  const script = 'import json, dialogue_texts as d; print(json.dumps({"texts": d.TEXTS, ' +
                 '"languageQuestion": d.LANGUAGE_QUESTION}))';
  const result = spawnSync(process.env.PYTHON || 'python3', ['-c', script],
                           {cwd: path.join(here, '..'), encoding: 'utf8'});
  if (result.status !== 0) {
    throw new Error(`tests/dialogue_texts.py: ${result.stderr || result.error}`);
  }
  return JSON.parse(result.stdout);
}

// A text as a regular expression that matches it as it stands.
export const literal = (text) => text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');

// DIR served on 127.0.0.1 as a well-configured school server would: a folder itself is its
// index.html; text compressed (brotli or gzip, as the browser accepts); the files named after
// their content (NAME.HASH.EXT) kept by caches for a year, the others (index.html, the worker,
// the manifest) checked again at each use (ETag). Every request is kept in `seen`; while
// `offline` is set each connection is dropped unanswered, as with the network gone; `replaced`
// maps a path to other bytes to serve, as after a new build; `root` may be changed to serve
// another folder. A server set up otherwise, as schools' servers are, is made by the hooks:
//   redirect(pathname): an address to redirect to (301), or null;
//   headers(pathname, headers): changes the headers about to be sent (types, nosniff, ...);
//   lastModified: true for plain Last-Modified caching instead (no Cache-Control, no ETag), as an
//     ordinary server does with no configuration.
// Requests in a proxy's form (absolute addresses, any host) are served the same way, so that the
// server is also the proxy through which a browser reaches http://school.test, an origin that is
// no secure context (plain http: no service worker, no clipboard API).
// Resolves once listening, with `origin` (no slash at the end) and `http`, the server itself.
export const contentTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                             '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
                             '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
                             '.png': 'image/png', '.txt': 'text/plain; charset=utf-8'};
const compressed = new Map();
export async function serveFolder(dir, hooks = {}) {
  const server = {offline: false, replaced: new Map(), seen: [], root: path.resolve(dir),
                  redirect: () => null, headers: () => {}, lastModified: false, ...hooks};
  server.http = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    server.seen.push({pathname, method: request.method, host: request.headers.host});
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const root = server.root;
    const to = server.redirect(pathname);
    if (to) {
      response.writeHead(301, {location: to}).end();
      return;
    }
    let name = path.join(root, path.normalize(pathname));
    if (name.startsWith(root) && fs.existsSync(name) && fs.statSync(name).isDirectory()) {
      name = path.join(name, 'index.html');
    }
    if (!name.startsWith(root) || !fs.existsSync(name)) {
      response.writeHead(404, {'content-type': 'text/html; charset=utf-8'}).end('<h1>Not found</h1>');
      return;
    }
    let body = server.replaced.get(pathname) ?? fs.readFileSync(name);
    const type = contentTypes[path.extname(name)] || 'application/octet-stream';
    const headers = {'content-type': type, vary: 'accept-encoding'};
    let fresh = false;
    if (server.lastModified) {
      const modified = new Date(Math.floor(fs.statSync(name).mtimeMs / 1000) * 1000);
      headers['last-modified'] = modified.toUTCString();
      const since = request.headers['if-modified-since'];
      fresh = since !== undefined && new Date(since) >= modified;
    } else {
      headers['cache-control'] = hashedName.test(name) ? 'public, max-age=31536000, immutable'
                                                       : 'no-cache';
      headers.etag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
      fresh = request.headers['if-none-match'] === headers.etag;
    }
    server.headers(pathname, headers);
    if (fresh) {
      response.writeHead(304, headers).end();
      return;
    }
    const accepted = request.headers['accept-encoding'] || '';
    const coding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
    if (coding && body.length > 1024 &&
        /^(text\/|application\/manifest|image\/svg)/.test(headers['content-type'] || '')) {
      // Compressed once, as a server's cache of compressed files would have it.
      const key = `${coding}:${crypto.createHash('sha256').update(body).digest('hex')}`;
      if (!compressed.has(key)) {
        compressed.set(key, coding === 'br' ? zlib.brotliCompressSync(body) : zlib.gzipSync(body, {level: 9}));
      }
      body = compressed.get(key);
      headers['content-encoding'] = coding;
    }
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((done) => server.http.listen(0, '127.0.0.1', done));
  server.origin = `http://127.0.0.1:${server.http.address().port}`;
  server.close = () => {
    server.http.close();
    server.http.closeAllConnections();
  };
  return server;
}

const parentOf = (pid) => Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
function descends(pid, from) {
  for (let at = pid; at > 1; at = parentOf(at)) if (at === from) return true;
  return false;
}

// The resident set of the largest renderer process of the Chromium whose process is BROWSER_PID
// (with one page open, that page's), in MiB: Linux only, from /proc.
export function rendererMiB(browserPid) {
  let most = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number)) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      if (!descends(pid, browserPid)) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      most = Math.max(most, Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) / 1024);
    } catch {
      // gone meanwhile
    }
  }
  return most;
}

// Builds of the page made for a test by the build's own assembler (cmake/web-page.mjs), from the
// page's sources and the parts the wasm build made (PARTS_DIR: its page-parts/), each with its
// module's script marked (globalThis.VenusAuBuild = MARK), so that a test can tell which build
// runs: {MARK: {dir, cache (the name of its worker's cache), names (servedNames of dir)}}.
// remove() deletes them.
export function makeBuilds(partsDir, marks) {
  const builds = {};
  for (const mark of marks) {
    const parts = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-${mark}-parts-`));
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-${mark}-build-`));
    const sources = path.join(here, '..', '..', 'web');
    for (const name of fs.readdirSync(partsDir)) {
      // (A part the build once made and now takes from the sources is the sources'.)
      if (!fs.existsSync(path.join(sources, name))) {
        fs.copyFileSync(path.join(partsDir, name), path.join(parts, name));
      }
    }
    fs.appendFileSync(path.join(parts, 'venus-au.wasm.js'), `globalThis.VenusAuBuild = '${mark}';\n`);
    const made = spawnSync(process.execPath, [
      path.join(here, '..', '..', 'cmake', 'web-page.mjs'), sources, dir,
      ...fs.readdirSync(parts).map((name) => path.join(parts, name))], {encoding: 'utf8'});
    fs.rmSync(parts, {recursive: true, force: true});
    if (made.status !== 0) throw new Error(`web-page.mjs: ${made.stderr}`);
    const worker = fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
    builds[mark] = {dir, cache: /const Cache='([^']+)'/.exec(worker)[1], names: servedNames(dir)};
  }
  Object.defineProperty(builds, 'remove', {value: () => {
    for (const {dir} of Object.values(builds)) fs.rmSync(dir, {recursive: true, force: true});
  }});
  return builds;
}

// Copies every file of the page folder FROM into the folder TO, as an upload does (files already
// there and not in FROM stay), but those named in SKIP (as the sources name them): a copy not yet
// done. Files that change get the time now; those copied, the time MTIME if given.
export function copyBuild(from, to, skip = [], mtime = null) {
  const names = servedNames(from);
  const skipped = new Set(skip.map((name) => names[name]));
  for (const file of fs.readdirSync(from)) {
    if (skipped.has(file)) continue;
    fs.copyFileSync(path.join(from, file), path.join(to, file));
    if (mtime) fs.utimesSync(path.join(to, file), mtime, mtime);
  }
}

// A screenshot's pixels: a PNG of 8-bit RGB or RGBA, not interlaced, as the engines' drivers
// write them. Returns {width, height, at(x, y)}, at giving [r, g, b] of the pixel at x, y.
export function decodePng(png) {
  assert.equal(png.toString('latin1', 1, 4), 'PNG', 'a PNG');
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'PNG: 8 bits a channel');
      assert.equal(body[12], 0, 'PNG: not interlaced');
      channels = {2: 3, 6: 4}[body[9]];
      assert.ok(channels, `PNG: colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += length + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = row[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + i] = value & 255;
    }
  }
  return {width, height, at: (x, y) => {
    const i = y * stride + x * channels;
    return [pixels[i], pixels[i + 1], pixels[i + 2]];
  }};
}

// The contrast ratio of two colours [r, g, b] (0 to 255), as WCAG 2 defines it.
export function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, l] = rgb.map((c) => {
      const v = c / 255;
      return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * l;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}
