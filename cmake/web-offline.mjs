// Makes what the page needs to be installed and to run without the network, at build time:
// the PNG icons drawn from web/icon.svg, and the service worker, whose cache name carries a
// version made from the bytes of every file it keeps, so that a new build replaces the old cache.
// Usage: node web-offline.mjs WEB_SOURCE WEB_BUILD   (writes into WEB_BUILD)
//
// The icon is drawn by a rasteriser of exactly the shapes icon.svg uses (<rect> and <circle>
// filled with #rrggbb, in order, within a viewBox); any other element stops the build, so that
// the PNGs never differ silently from the SVG.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [webSource, webBuild] = process.argv.slice(2);

// The square PNG sizes: the manifest's two, and the one iOS takes for its home screen.
const IconSizes = [192, 512, 180];

function fail(why) {
  console.error(`web-offline.mjs: ${why}`);
  process.exit(1);
}

// The shapes of the SVG, in painting order, and its viewBox.
function parseSvg(text) {
  const box = /<svg\b[^>]*\bviewBox="([-\d. ]+)"/.exec(text);
  if (!box) fail('icon.svg has no viewBox');
  const [x0, y0, width, height] = box[1].trim().split(/\s+/).map(Number);
  const shapes = [];
  const body = text.replace(/<\?xml[^>]*>|<svg\b[^>]*>|<\/svg>|<title>[^<]*<\/title>|\s+/g, ' ');
  for (const element of body.matchAll(/<[^>]*>/g)) {
    const tag = /^<(\w+)\s([^>]*?)\/>$/.exec(element[0]);
    if (!tag || !['rect', 'circle'].includes(tag[1])) fail(`icon.svg: cannot draw ${element[0]}`);
    const a = Object.fromEntries([...tag[2].matchAll(/(\w+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
    const fill = /^#([0-9a-f]{6})$/i.exec(a.fill || '');
    if (!fill) fail(`icon.svg: fill must be #rrggbb in ${element[0]}`);
    const colour = [0, 2, 4].map((i) => parseInt(fill[1].slice(i, i + 2), 16));
    const n = (name) => {
      const value = Number(a[name] ?? 0);
      if (!Number.isFinite(value)) fail(`icon.svg: ${name} is not a number in ${element[0]}`);
      return value;
    };
    if (tag[1] === 'rect') {
      const [x, y, w, h] = [n('x'), n('y'), n('width'), n('height')];
      shapes.push({colour, covers: (px, py) => px >= x && px < x + w && py >= y && py < y + h});
    } else {
      const [cx, cy, r] = [n('cx'), n('cy'), n('r')];
      shapes.push({colour, covers: (px, py) => (px - cx) ** 2 + (py - cy) ** 2 <= r * r});
    }
  }
  if (!shapes.length) fail('icon.svg: nothing to draw');
  return {x0, y0, width, height, shapes};
}

// RGB pixels of the drawing at `size` by `size`, each the mean of 4 x 4 samples.
function draw({x0, y0, width, height, shapes}, size) {
  const Samples = 4;
  const pixels = Buffer.alloc(size * size * 3);
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < Samples; ++sy) {
        for (let sx = 0; sx < Samples; ++sx) {
          const px = x0 + ((column + (sx + 0.5) / Samples) / size) * width;
          const py = y0 + ((row + (sy + 0.5) / Samples) / size) * height;
          let colour = [255, 255, 255];
          for (const shape of shapes) {
            if (shape.covers(px, py)) colour = shape.colour;
          }
          for (let c = 0; c < 3; ++c) sum[c] += colour[c];
        }
      }
      for (let c = 0; c < 3; ++c) {
        pixels[(row * size + column) * 3 + c] = Math.round(sum[c] / (Samples * Samples));
      }
    }
  }
  return pixels;
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// An 8-bit RGB PNG of `pixels`.
function png(pixels, size) {
  const chunk = (type, data) => {
    const length = Buffer.alloc(4), crc = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter choice, no interlace
  const rows = [];
  for (let row = 0; row < size; ++row) {
    rows.push(Buffer.from([0]), pixels.subarray(row * size * 3, (row + 1) * size * 3));
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), {level: 9})),
                        chunk('IEND', Buffer.alloc(0))]);
}

fs.mkdirSync(webBuild, {recursive: true});
const drawing = parseSvg(fs.readFileSync(path.join(webSource, 'icon.svg'), 'utf8'));
for (const size of IconSizes) {
  fs.writeFileSync(path.join(webBuild, `icon-${size}.png`), png(draw(drawing, size), size));
}

// The files the service worker keeps: the page and every file it names (its scripts, the module
// among them, its styles and icons), and the manifest and the icons that names. Each is taken
// from the build if it is made there, else from the page's folder.
const local = (name) => !/^[a-z]+:|^\/|^#/i.test(name);
const page = fs.readFileSync(path.join(webSource, 'index.html'), 'utf8');
const named = [...page.matchAll(/\b(?:src|href)="([^"]+)"/g)].map((m) => m[1]);
const manifest = JSON.parse(fs.readFileSync(path.join(webSource, 'manifest.webmanifest'), 'utf8'));
const files = [...new Set(['index.html', ...named, 'manifest.webmanifest',
                           ...manifest.icons.map((icon) => icon.src)].filter(local))];
if (!files.includes('offline.js')) fail('index.html does not load offline.js');

// The version: the first 16 hex digits of a SHA-256 over the names and bytes of the kept files
// and over the worker's own text.
const hash = crypto.createHash('sha256');
for (const name of files) {
  const file = [webBuild, webSource].map((folder) => path.join(folder, name)).find(fs.existsSync);
  if (!file) fail(`index.html or the manifest names ${name}, which is in neither ${webBuild} ` +
                  `nor ${webSource}`);
  hash.update(`${name}\0${fs.statSync(file).size}\0`).update(fs.readFileSync(file));
}
const template = fs.readFileSync(path.join(here, 'service-worker.js.in'), 'utf8');
const version = hash.update(template).digest('hex').slice(0, 16);
const worker = template
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(webBuild, 'service-worker.js'), worker);
console.log(`service worker and icons for version ${version}`);
