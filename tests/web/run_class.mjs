// Runs the module of venus-au-class on one of its cases (tests/class/cases.txt) and compares its
// standard output and standard error byte for byte, and its exit status, with what the case
// expects of the native program; the output of a --json case is checked by check_json.py. The
// language is given in the environment (LANG), as the page gives it. With --page-wasi the run is
// the page's own (runToEnd of web/wasi.js, the input given whole), else node:wasi's.
// Usage: node run_class.mjs [--page-wasi] MODULE CASE_DIR NAME STATUS LANGUAGE INPUT [ARGUMENT...]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {loadPageScripts, webSource} from './page_scripts.mjs';

process.removeAllListeners('warning');  // node:wasi is marked experimental
const {WASI} = await import('node:wasi');
const pageWasi = process.argv[2] === '--page-wasi';
const [modulePath, dir, name, statusText, language, input, ...args] =
  process.argv.slice(pageWasi ? 3 : 2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-class-'));
const faults = [];

// The run through node:wasi, on the descriptors of the files.
async function nodeWasi(module, env, inputPath, outPath, errPath) {
  const stdin = fs.openSync(inputPath, 'r');
  const stdout = fs.openSync(outPath, 'w'), stderr = fs.openSync(errPath, 'w');
  const wasi = new WASI({version: 'preview1', args: ['venus-au-class', ...args], env, stdin,
                         stdout, stderr, returnOnExit: true});
  const status = wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
  for (const fd of [stdin, stdout, stderr]) fs.closeSync(fd);
  return status;
}

// The page's run, its output written to the files.
async function page(module, env, inputPath, outPath, errPath) {
  const {runToEnd} = loadPageScripts(webSource, 'wasi.js');
  const run = await runToEnd(module, {name: 'venus-au-class', args, env,
                                      input: new Uint8Array(fs.readFileSync(inputPath))});
  fs.writeFileSync(outPath, run.out);
  fs.writeFileSync(errPath, run.err);
  return run.status;
}

try {
  const outPath = path.join(scratch, 'out'), errPath = path.join(scratch, 'err');
  const env = {LANG: language === 'de' ? 'de_DE.UTF-8' : 'C'};
  const module = await WebAssembly.compile(fs.readFileSync(modulePath));
  const status = await (pageWasi ? page : nodeWasi)(module, env, path.join(dir, input), outPath,
                                                     errPath);
  if (status !== Number(statusText)) faults.push(`exit status ${status}, expected ${statusText}`);
  const same = (what, actualPath, expectedPath) => {
    const actual = fs.readFileSync(actualPath), expected = fs.readFileSync(expectedPath);
    if (Buffer.compare(actual, expected) === 0) return;
    let at = 0;
    while (at < actual.length && at < expected.length && actual[at] === expected[at]) ++at;
    const near = (bytes) => JSON.stringify(bytes.subarray(at, at + 60).toString('utf8'));
    faults.push(`${what} differs at byte ${at} (${actual.length} bytes, expected ` +
                `${expected.length})\n  expected ${near(expected)}\n  actual   ${near(actual)}`);
  };
  const json = path.join(dir, `${name}.json`);
  if (fs.existsSync(json)) {
    try {
      execFileSync('python3', [path.join(dir, 'check_json.py'), outPath, json], {stdio: 'pipe'});
    } catch (error) {
      faults.push(`the JSON differs:\n${error.stdout}`);
    }
  } else {
    same('standard output', outPath, path.join(dir, `${name}.out`));
  }
  same('standard error', errPath, path.join(dir, `${name}.err`));
} finally {
  fs.rmSync(scratch, {recursive: true, force: true});
}
if (faults.length) {
  console.log(`${name}:\n${faults.join('\n')}`);
  process.exit(1);
}
