// Assembles the page in a folder of the build, as a web server is to hold it: exactly the files
// the page names, each script and style sheet minified and in ASCII (web-minify.mjs), each named
// after its content, index.html with its texts written in from texts.js, and its service worker,
// which knows each file by its SHA-256 and type and whose cache name carries a version made from
// them all, so that a new build replaces the old cache.
// Usage: node web-page.mjs WEB_SOURCE PAGE_DIR MADE...
//   WEB_SOURCE: the page's sources (web/); PAGE_DIR: the folder to fill; MADE: the files the build
//   has made elsewhere (the modules' scripts, the map, the icons), each under the name the page
//   gives it, which are not taken from WEB_SOURCE.
//
// The files are the page and every local file it names (scripts, styles, icons), and the
// manifest and the icons that names. Each but index.html, the manifest and the worker is named
// NAME.HASH.EXT, HASH the first 12 hex digits of the SHA-256 of what is served (page.js becomes
// page.1f0c2a9e3b4d.js), and index.html and the manifest name them so: no cache, proxy or reload
// can pair one build's page with another build's scripts. A script named with data-inline
// (start.js, which tells a file that did not arrive) is written into index.html itself, whose
// policy allows it by its hash. Each script ends by noting that it arrived whole, and the style
// sheet with a custom property that says so (start.js reads both). Anything else in PAGE_DIR
// (from an earlier build) goes.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';
import {minifyScript, minifyStyle} from './web-minify.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [webSource, pageDir, ...madeFiles] = process.argv.slice(2);
const made = new Map(madeFiles.map((file) => [path.basename(file), file]));

function fail(why) {
  console.error(`web-page.mjs: ${why}`);
  process.exit(1);
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest();
// The types the worker serves each file with, whatever a server said.
const Types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
               '.css': 'text/css; charset=utf-8', '.svg': 'image/svg+xml', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.json': 'application/json'};
const typeOf = (name) => Types[path.extname(name)] || fail(`no type known for ${name}`);

// The files of the page, from the names in index.html and in the manifest.
const local = (name) => !/^[a-z]+:|^\/|^#/i.test(name);
const source = fs.readFileSync(path.join(webSource, 'index.html'), 'utf8');
const inlined = [...source.matchAll(/<script src="([^"]+)" data-inline><\/script>/g)].map((m) => m[1]);
const named = [...source.matchAll(/\b(?:src|href)="([^"]+)"/g)].map((m) => m[1]);
const manifest = JSON.parse(fs.readFileSync(path.join(webSource, 'manifest.webmanifest'), 'utf8'));
const files = [...new Set([...named, ...manifest.icons.map((icon) => icon.src)].filter(local))]
    .filter((name) => !['index.html', 'manifest.webmanifest'].includes(name));
if (!files.includes('offline.js')) fail('index.html does not load offline.js');
for (const name of made.keys()) {
  if (!files.includes(name)) fail(`the build made ${name}, which the page does not name`);
}

// What a file of the page is served as: a script or style sheet minified, marked as arrived.
// The mark's name for a style sheet, --arrived-venus-au-css for venus-au.css, is the one start.js
// looks for.
const arrivedProperty = (name) => `--arrived-${name.replace(/[^A-Za-z0-9]/g, '-')}`;
function served(name) {
  const from = made.get(name) || path.join(webSource, name);
  if (!fs.existsSync(from)) fail(`the page names ${name}, which is not in ${webSource}`);
  const bytes = fs.readFileSync(from);
  try {
    if (name.endsWith('.js')) {
      return Buffer.from(minifyScript(bytes.toString('utf8')) +
                         `;((v)=>{(v.arrived=v.arrived||[]).push(${JSON.stringify(name)})})` +
                         '(globalThis.VenusAu=globalThis.VenusAu||{});\n');
    }
    if (name.endsWith('.css')) {
      return Buffer.from(`${minifyStyle(bytes.toString('utf8'))}:root{${arrivedProperty(name)}:1}\n`);
    }
  } catch (error) {
    fail(`${name}: ${error.message}`);
  }
  if (name.endsWith('.svg') && /[^\x00-\x7f]/.test(bytes.toString('latin1'))) {
    fail(`${name} holds a character beyond ASCII`);
  }
  return bytes;
}

// Every file under its hashed name: page.js -> page.1f0c2a9e3b4d.js.
const output = new Map();  // served name -> bytes
const renamed = new Map();  // source name -> served name
for (const name of files.filter((n) => !inlined.includes(n))) {
  const bytes = served(name);
  const extension = path.extname(name);
  const hashed = `${name.slice(0, -extension.length)}.${sha256(bytes).toString('hex').slice(0, 12)}${extension}`;
  renamed.set(name, hashed);
  output.set(hashed, bytes);
}

// The texts of index.html's own lang from the page's table (texts.js): each element that names a
// text, data-text="key" (empty in the sources), gets it as its text, each one that names
// data-label="key" gets it as its aria-label, and data-content="key" as its content (the meta
// description). A key may name a text in a group (refused.number). The page speaks the
// dialogue's language the same way once it is chosen.
function withTexts(html) {
  const scope = {};
  vm.runInNewContext(fs.readFileSync(path.join(webSource, 'texts.js'), 'utf8'), scope);
  const lang = (/<html lang="([^"]+)"/.exec(html) || [])[1];
  const texts = scope.VenusAu.Texts[lang];
  if (!texts) fail(`texts.js has no texts for index.html's lang "${lang}"`);
  const text = (key) => {
    const value = key.split('.').reduce((group, part) => group && group[part], texts);
    if (typeof value !== 'string') {
      fail(`index.html names the text ${key}, which Texts.${lang} in texts.js lacks`);
    }
    return value.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;');
  };
  let count = 0;
  const filled = html
      .replace(/(<(\w+)\b[^>]*\sdata-text="([^"]+)"[^>]*>)[^<]*(<\/\2>)/g,
               (element, start, tag, key, end) => (++count, start + text(key) + end))
      .replace(/(?:\saria-label="[^"]*")?\sdata-label="([^"]+)"/g,
               (attributes, key) => ` aria-label="${text(key)}" data-label="${key}"`)
      .replace(/(?:\scontent="[^"]*")?\sdata-content="([^"]+)"/g,
               (attributes, key) => ` content="${text(key)}" data-content="${key}"`);
  if (count !== (html.match(/\sdata-text="/g) || []).length) {
    fail('an element of index.html that names its text (data-text) holds other elements');
  }
  return filled;
}

// index.html: its texts, its files by their served names, its inline scripts in it and allowed
// by the policy by their SHA-256, every character beyond ASCII as a character reference.
function page() {
  const hashes = [];
  let html = withTexts(source).replace(
      /\b(src|href)="([^"]+)"/g, (attribute, kind, name) => `${kind}="${renamed.get(name) || name}"`);
  html = html.replace(/<script src="([^"]+)" data-inline><\/script>/g, (e, name) => {
    const text = served(name).toString('utf8').trimEnd();
    if (/<\/script|<!--/i.test(text)) fail(`${name} cannot be written into index.html as it is`);
    hashes.push(`'sha256-${sha256(text).toString('base64')}'`);
    return `<script>${text}</script>`;
  });
  const policy = /(<meta http-equiv="Content-Security-Policy"\s+content="[^"]*script-src [^;"]*'self')/;
  if (!policy.test(html)) fail('index.html\'s policy has no script-src \'self\'');
  html = html.replace(policy, (start) => `${start} ${hashes.join(' ')}`);
  return html.replace(/[^\x00-\x7f]/gu, (c) => `&#x${c.codePointAt(0).toString(16)};`);
}
output.set('index.html', Buffer.from(page()));
manifest.icons = manifest.icons.map((icon) => ({...icon, src: renamed.get(icon.src) || icon.src}));
output.set('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2).replace(
    /[^\x00-\x7f]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`) + '\n'));

const worker = 'service-worker.js';
fs.mkdirSync(pageDir, {recursive: true});
for (const name of fs.readdirSync(pageDir)) {
  if (!output.has(name) && name !== worker) fs.rmSync(path.join(pageDir, name), {recursive: true});
}
for (const [name, bytes] of output) {
  const into = path.join(pageDir, name);
  if (!fs.existsSync(into) || !fs.readFileSync(into).equals(bytes)) fs.writeFileSync(into, bytes);
}

// Each kept file's SHA-256 and type, against which the worker checks what it fetches and with
// which it serves it; and the version: the first 16 hex digits of a SHA-256 over the names and
// bytes of the kept files and over the worker's own text.
const list = {};
const hash = crypto.createHash('sha256');
for (const [name, bytes] of [...output].sort(([a], [b]) => (a < b ? -1 : 1))) {
  list[name] = [sha256(bytes).toString('hex'), typeOf(name)];
  hash.update(`${name}\0${bytes.length}\0`).update(bytes);
}
const template = fs.readFileSync(path.join(here, 'service-worker.js.in'), 'utf8');
const version = hash.update(template).digest('hex').slice(0, 16);
const workerText = minifyScript(template.replace('@VERSION@', version)
                                    .replace('@FILES@', JSON.stringify(list)));
fs.writeFileSync(path.join(pageDir, worker), workerText);
console.log(`the page in ${pageDir}: ${output.size + 1} files, version ${version}`);
