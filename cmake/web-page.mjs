// Assembles the page in a folder of the build, as a web server is to hold it: exactly the files
// the page names, index.html with its texts written in from texts.js, and its service worker,
// which knows each file it keeps by its SHA-256 and whose cache name carries a version made from
// them all, so that a new build replaces the old cache.
// Usage: node web-page.mjs WEB_SOURCE PAGE_DIR MADE...
//   WEB_SOURCE: the page's sources (web/); PAGE_DIR: the folder to fill; MADE: the names of the
//   files the build has already made in PAGE_DIR (the module's script, the icons), which are
//   not copied from WEB_SOURCE.
// The files are the page and every local file it names (scripts, styles, icons), and the
// manifest and the icons that names; anything else in PAGE_DIR (from an earlier build) goes.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const [webSource, pageDir, ...made] = process.argv.slice(2);

function fail(why) {
  console.error(`web-page.mjs: ${why}`);
  process.exit(1);
}

// The files of the page, from the names in index.html and in the manifest.
const local = (name) => !/^[a-z]+:|^\/|^#/i.test(name);
const page = fs.readFileSync(path.join(webSource, 'index.html'), 'utf8');
const named = [...page.matchAll(/\b(?:src|href)="([^"]+)"/g)].map((m) => m[1]);
const manifest = JSON.parse(fs.readFileSync(path.join(webSource, 'manifest.webmanifest'), 'utf8'));
const files = [...new Set(['index.html', ...named, 'manifest.webmanifest',
                           ...manifest.icons.map((icon) => icon.src)].filter(local))];
if (!files.includes('offline.js')) fail('index.html does not load offline.js');
for (const name of made) {
  if (!files.includes(name)) fail(`the build made ${name}, which the page does not name`);
}

// index.html with the texts of its own lang from the page's table (texts.js): each element that
// names a text, data-text="key" (empty in the sources), gets it as its text, and each one that
// names data-label="key" gets it as its aria-label; the page speaks the dialogue's language the
// same way once it is chosen. An assembled page, taken as the sources, comes out the same.
function withTexts(html) {
  const scope = {};
  vm.runInNewContext(fs.readFileSync(path.join(webSource, 'texts.js'), 'utf8'), scope);
  const lang = (/<html lang="([^"]+)"/.exec(html) || [])[1];
  const texts = scope.VenusAu.Texts[lang];
  if (!texts) fail(`texts.js has no texts for index.html's lang "${lang}"`);
  const text = (key) => {
    if (typeof texts[key] !== 'string') {
      fail(`index.html names the text ${key}, which Texts.${lang} in texts.js lacks`);
    }
    return texts[key].replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;');
  };
  let count = 0;
  const filled = html
      .replace(/(<(\w+)\b[^>]*\sdata-text="([^"]+)"[^>]*>)[^<]*(<\/\2>)/g,
               (element, start, tag, key, end) => (++count, start + text(key) + end))
      .replace(/(?:\saria-label="[^"]*")?\sdata-label="([^"]+)"/g,
               (attributes, key) => ` aria-label="${text(key)}" data-label="${key}"`);
  if (count !== (html.match(/\sdata-text="/g) || []).length) {
    fail('an element of index.html that names its text (data-text) holds other elements');
  }
  return filled;
}

const worker = 'service-worker.js';
for (const name of fs.readdirSync(pageDir)) {
  if (!files.includes(name) && name !== worker) fs.rmSync(path.join(pageDir, name), {recursive: true});
}
for (const name of files) {
  const into = path.join(pageDir, name);
  if (made.includes(name)) {
    if (!fs.existsSync(into)) fail(`${name} was to be made in ${pageDir}, and is not there`);
    continue;
  }
  const from = path.join(webSource, name);
  if (!fs.existsSync(from)) fail(`the page names ${name}, which is not in ${webSource}`);
  if (name === 'index.html') fs.writeFileSync(into, withTexts(page));
  else fs.copyFileSync(from, into);
}

// Each kept file's SHA-256, against which the worker checks what it fetches; and the version:
// the first 16 hex digits of a SHA-256 over the names and bytes of the kept files and over the
// worker's own text.
const sums = {};
const hash = crypto.createHash('sha256');
for (const name of files) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  sums[name] = crypto.createHash('sha256').update(bytes).digest('hex');
  hash.update(`${name}\0${bytes.length}\0`).update(bytes);
}
const template = fs.readFileSync(path.join(here, 'service-worker.js.in'), 'utf8');
const version = hash.update(template).digest('hex').slice(0, 16);
fs.writeFileSync(path.join(pageDir, worker),
                 template.replace('@VERSION@', version).replace('@FILES@', JSON.stringify(sums)));
console.log(`the page in ${pageDir}: ${files.length + 1} files, version ${version}`);
