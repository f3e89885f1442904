// The page's own plain scripts run in this Node process, and one run of the module through them:
// for the tests of the page's code page 850 and WASI calls outside a browser.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

// The page's sources, web/.
export const webSource = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');

// A name the build gave a file after its content: page.1f0c2a9e3b4d.js (cmake/web-page.mjs).
export const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

// The files of a page folder by the names of the sources: {'page.js': 'page.1f0c2a9e3b4d.js',
// 'index.html': 'index.html', ...}; in web/ itself each is its own.
export function servedNames(webDir) {
  const names = {};
  for (const file of fs.readdirSync(webDir)) {
    names[hashedName.test(file) ? file.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1') : file] = file;
  }
  return names;
}

// Runs the scripts NAMES (as the sources name them) of the page folder WEB_DIR (web/, or one the
// build assembled) in order, as the page's <script> tags do (each a plain script, not a module);
// returns what they hang off globalThis.VenusAu.
export function loadPageScripts(webDir, ...names) {
  const served = servedNames(webDir);
  for (const name of names) {
    const file = path.join(webDir, served[name] || name);
    vm.runInThisContext(fs.readFileSync(file, 'utf8'), {filename: file});
  }
  return globalThis.VenusAu;
}

// Runs `module` once through the page's WASI calls (loaded from WEB_DIR) with `input` as standard
// input: past the input the run waits (status null), or with `endOfInput` the read sees the end,
// as from a file. Returns {output, error, reads, status}, `reads` being the number of lines read.
export async function runModule(webDir, module, input, endOfInput = false) {
  const {Program} = loadPageScripts(webDir, 'wasi.js');
  const program = await Program.start(module, input, endOfInput);
  if (program.state === 'stopped') throw program.fault;
  const pieces = program.drain();
  const of = (kind) => Buffer.concat(pieces.filter((p) => p.kind === kind).map((p) => p.bytes));
  return {output: of('out'), error: of('err'), reads: pieces.filter((p) => p.kind === 'echo').length,
          status: program.state === 'exited' ? program.status : null};
}
