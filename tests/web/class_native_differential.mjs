// The module of venus-au-class writes the bytes the native program writes, on every case of
// tests/class/ and with --json on each case's input too: standard output, standard error and
// the exit status. The JSON's numbers are the shortest that give back each double, so this
// shows the two builds' doubles to be the same bits.
// Usage: node class_native_differential.mjs NATIVE_PROGRAM MODULE CASE_DIR
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';

process.removeAllListeners('warning');  // node:wasi is marked experimental
const {WASI} = await import('node:wasi');
const [native, modulePath, dir] = process.argv.slice(2);
const module = await WebAssembly.compile(fs.readFileSync(modulePath));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-class-'));

async function runModule(input, args, lang) {
  const outPath = path.join(scratch, 'out'), errPath = path.join(scratch, 'err');
  const stdin = fs.openSync(input, 'r');
  const stdout = fs.openSync(outPath, 'w'), stderr = fs.openSync(errPath, 'w');
  const wasi = new WASI({version: 'preview1', args: ['venus-au-class', ...args], env: {LANG: lang},
                         stdin, stdout, stderr, returnOnExit: true});
  const status = wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
  for (const fd of [stdin, stdout, stderr]) fs.closeSync(fd);
  return {status, out: fs.readFileSync(outPath), err: fs.readFileSync(errPath)};
}

function runNative(input, args, lang) {
  const env = {...process.env, LANG: lang};
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const done = spawnSync(native, args, {input: fs.readFileSync(input), env});
  return {status: done.status, out: done.stdout, err: done.stderr};
}

const faults = [];
let runs = 0;
try {
  for (const line of fs.readFileSync(path.join(dir, 'cases.txt'), 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [name, , language, input, ...args] = line.replace(/ *#.*$/, '').split(/ +/);
    const lang = language === 'de' ? 'de_DE.UTF-8' : 'C';
    const variants = args.includes('--json') ? [args] : [args, [...args, '--json']];
    for (const variant of variants) {
      const file = path.join(dir, input);
      const [a, b] = [runNative(file, variant, lang), await runModule(file, variant, lang)];
      ++runs;
      const what = `${name} ${variant.join(' ')}`;
      if (a.status !== b.status) faults.push(`${what}: status ${a.status} natively, ${b.status}`);
      if (Buffer.compare(a.out, b.out) !== 0) faults.push(`${what}: standard output differs`);
      if (Buffer.compare(a.err, b.err) !== 0) faults.push(`${what}: standard error differs`);
    }
  }
} finally {
  fs.rmSync(scratch, {recursive: true, force: true});
}
console.log(`${runs} runs compared`);
if (faults.length) {
  console.log(faults.join('\n'));
  process.exit(1);
}
