// Writes the page's world map as one plain script: the UMD builds of d3-array, d3-geo and
// topojson-client and Natural Earth's land at 1:110m from world-atlas, with their licences, as
// globalThis.VenusAu.map = {geo, topojson, land}. A plain script, not a module, so that the page
// works from file:// too; the libraries' own globals (d3, topojson) stay inside it.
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

// d3-array's build carries internmap inside it, so its licence comes too.
const licences = [
  ['d3-array', 'd3-array'], ['internmap (inside d3-array)', 'internmap'], ['d3-geo', 'd3-geo'],
  ['topojson-client', 'topojson-client'], ['world-atlas', 'world-atlas'],
].map(([what, name]) => `${what} ${version(name)}:\n\n${read(name, 'LICENSE').trim()}`);
const scripts = [
  read('d3-array', 'dist', 'd3-array.min.js'),
  read('d3-geo', 'dist', 'd3-geo.min.js'),
  read('topojson-client', 'dist', 'topojson-client.min.js'),
].map((text) => text.trim());
const land = JSON.stringify(JSON.parse(read('world-atlas', 'land-110m.json')));

const text = `// venus-au's world map, written by cmake/web-map/bundle.mjs: d3-array, d3-geo and
// topojson-client, and Natural Earth's land at 1:110m (public domain) as world-atlas has it.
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
