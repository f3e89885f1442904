// Runs the module of venus-au-class under node:wasi on one of its cases (tests/class/cases.txt)
// and compares its standard output and standard error byte for byte, and its exit status, with
// what the case expects of the native program; the output of a --json case is checked by
// check_json.py. The language is given as the page gives it, in the environment (LANG).
// Usage: node run_class.mjs MODULE CASE_DIR NAME STATUS LANGUAGE INPUT [ARGUMENT...]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';

process.removeAllListeners('warning');  // node:wasi is marked experimental
const {WASI} = await import('node:wasi');
const [modulePath, dir, name, statusText, language, input, ...args] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-class-'));
const faults = [];
try {
  const outPath = path.join(scratch, 'out'), errPath = path.join(scratch, 'err');
  const stdin = fs.openSync(path.join(dir, input), 'r');
  const stdout = fs.openSync(outPath, 'w'), stderr = fs.openSync(errPath, 'w');
  const env = {LANG: language === 'de' ? 'de_DE.UTF-8' : 'C'};
  const wasi = new WASI({version: 'preview1', args: ['venus-au-class', ...args], env, stdin,
                         stdout, stderr, returnOnExit: true});
  const module = await WebAssembly.compile(fs.readFileSync(modulePath));
  const status = wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
  for (const fd of [stdin, stdout, stderr]) fs.closeSync(fd);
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
