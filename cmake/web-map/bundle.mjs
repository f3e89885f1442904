// Writes the page's world map as one plain script: the UMD builds of d3-geo and topojson-client,
// the three parts of d3-array that d3-geo takes (Adder, merge, range: the rest of d3-array, three
// quarters of its bytes, the page never ran), and Natural Earth's land at 1:110m from
// world-atlas on a grid of a tenth of a degree (a sixth of a pixel on the map at 480 px; its own
// grid is 30 times finer, and twice the bytes), with their licences, as globalThis.VenusAu.map
// = {geo, topojson, land}. A plain script, not a module, so that the page works from file://
// too; the libraries' own globals (d3, topojson) stay inside it.
// The script is kept in the repository, web/venus-au-map.js, so that the build needs no network;
// a test writes it again and compares (tests/regenerate.py). After a change of the packages
// (package.json, package-lock.json) or of this script, write it anew and commit it:
//   node cmake/web-map/bundle.mjs web/venus-au-map.js
// The packages are installed by npm ci, at the versions and integrity of package-lock.json,
// into a temporary folder that goes afterwards. Where they cannot be had (no npm, no network and
// no npm cache that holds them), it exits with status 77 and says why.
// Usage: node bundle.mjs OUTPUT
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import {minifyScript} from '../web-minify.mjs';

const CANNOT = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const [output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node bundle.mjs OUTPUT');
  process.exit(2);
}
const packages = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-map-'));
process.on('exit', () => fs.rmSync(packages, {recursive: true, force: true}));
for (const name of ['package.json', 'package-lock.json']) {
  fs.copyFileSync(path.join(here, name), path.join(packages, name));
}
const npm = spawnSync('npm', ['ci', '--prefix', packages, '--no-audit', '--no-fund',
                              '--ignore-scripts', '--prefer-offline'], {encoding: 'utf8'});
if (npm.error || npm.status !== 0) {
  const why = npm.error ? npm.error.message : (npm.stderr || npm.stdout).trim().split('\n')
      .slice(0, 3).join('\n');
  console.log(`the map's npm packages cannot be had here: npm ci failed:\n${why}`);
  process.exit(CANNOT);
}
const modules = path.join(packages, 'node_modules');
const read = (...parts) => fs.readFileSync(path.join(modules, ...parts), 'utf8');
const version = (name) => JSON.parse(read(name, 'package.json')).version;

const licences = [
  ['d3-array (its Adder, merge and range)', 'd3-array'], ['d3-geo', 'd3-geo'],
  ['topojson-client', 'topojson-client'], ['world-atlas', 'world-atlas'],
].map(([what, name]) => `${what} ${version(name)}:\n\n${read(name, 'LICENSE').trim()}`);
// A declaration of d3-array's build that starts with `start`, to its closing brace.
function declaration(text, start) {
  const from = text.indexOf(`\n${start}`);
  if (from < 0) throw new Error(`d3-array.js has no ${start}`);
  let depth = 0;
  for (let i = text.indexOf('{', from); i < text.length; ++i) {
    if (text[i] === '{') ++depth;
    else if (text[i] === '}' && --depth === 0) return text.slice(from + 1, i + 1);
  }
  throw new Error(`d3-array.js: ${start} does not end`);
}
const array = read('d3-array', 'dist', 'd3-array.js');
const arrayParts = minifyScript(['class Adder', 'function* flatten', 'function merge', 'function range']
  .map((start) => declaration(array, start)).join('\n') +
  '\nglobalThis.d3 = {Adder, merge, range};\n').trim();
const scripts = [
  arrayParts,
  read('d3-geo', 'dist', 'd3-geo.min.js'),
  read('topojson-client', 'dist', 'topojson-client.min.js'),
].map((text) => text.trim());

// The land on a grid of a tenth of a degree of longitude and a twentieth of latitude: each arc's
// points moved to the nearest point of the grid (so that arcs that meet still meet), a point that
// falls on the one before it left out.
function coarser(topology) {
  const [scale, translate] = [topology.transform.scale, topology.transform.translate];
  const step = [0.1, 0.05];
  const arcs = topology.arcs.map((arc) => {
    let x = 0, y = 0, last = null;
    const points = [];
    for (const [dx, dy] of arc) {
      x += dx;
      y += dy;
      const at = [Math.round((x * scale[0] + translate[0] + 180) / step[0]),
                  Math.round((y * scale[1] + translate[1] + 90) / step[1])];
      if (last && at[0] === last[0] && at[1] === last[1]) continue;
      points.push(last ? [at[0] - last[0], at[1] - last[1]] : at);
      last = at;
    }
    if (points.length < 2) points.push([0, 0]);
    return points;
  });
  return {...topology, transform: {scale: step, translate: [-180, -90]}, arcs};
}
const land = JSON.stringify(coarser(JSON.parse(read('world-atlas', 'land-110m.json'))));

const text = `// venus-au's world map, written by cmake/web-map/bundle.mjs: d3-geo and topojson-client, the
// parts of d3-array that d3-geo takes, and Natural Earth's land at 1:110m (public domain) as
// world-atlas has it, on a grid of a tenth of a degree.
/*!
${licences.join('\n\n').replace(/\*\//g, '* /')}
*/
(function (VenusAu, scope) {
  'use strict';
  // The libraries see neither CommonJS nor AMD and take scope for the global object, so that
  // d3 and topojson are set on scope, not on the page's global object.
  (function () {
    var exports, module, define, globalThis = scope;
${scripts.join('\n')}
  }).call(scope);
  VenusAu.map = {geo: scope.d3, topojson: scope.topojson, land: ${land}};
})(globalThis.VenusAu = globalThis.VenusAu || {}, {});
`;
fs.writeFileSync(output, text);
