// Runs the WebAssembly module on a transcript and compares its output byte for byte, and its
// exit status, with what the transcript expects of the native program.
// Usage: node run_transcript.mjs node-wasi|page-wasi MODULE TRANSCRIPT_DIR NAME EXPECTED_STATUS
//   node-wasi: Node's own node:wasi, standard input and output on files;
//   page-wasi: the WASI calls of the page (web/wasi.js), once reading to the end of the input as
//   from a file, and once stopping where a terminal would wait for the next line.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';
import {runModule} from './page_scripts.mjs';

const [runner, modulePath, dir, name, expectedText] = process.argv.slice(2);
const expected = Number(expectedText);
const input = fs.readFileSync(path.join(dir, `${name}.in`));
const want = fs.readFileSync(path.join(dir, `${name}.out`));
const module = await WebAssembly.compile(fs.readFileSync(modulePath));
const faults = [];

function compare(what, got, status, wantBytes, wantStatus) {
  if (status !== wantStatus) faults.push(`${what}: exit status ${status}, expected ${wantStatus}`);
  if (Buffer.compare(Buffer.from(got), wantBytes) !== 0) {
    let at = 0;
    while (at < got.length && at < wantBytes.length && got[at] === wantBytes[at]) ++at;
    faults.push(`${what}: output differs at byte ${at} (${got.length} bytes, expected ` +
                `${wantBytes.length})\n${shownDiff(wantBytes, got)}`);
  }
}

// The lines that differ, control bytes visible, and how to write the transcripts anew
// (tests/transcript_diff.py, as for the native programs).
function shownDiff(wantBytes, got) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-diff-'));
  try {
    fs.writeFileSync(path.join(scratch, 'expected'), wantBytes);
    fs.writeFileSync(path.join(scratch, 'actual'), Buffer.from(got));
    const tool = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'transcript_diff.py');
    const shown = spawnSync('python3', [tool, path.join(scratch, 'expected'),
                                        path.join(scratch, 'actual'), name], {encoding: 'utf8'});
    return shown.stdout || `(no diff: python3 ${tool} failed)`;
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

async function nodeWasi() {
  process.removeAllListeners('warning');  // node:wasi is marked experimental
  const {WASI} = await import('node:wasi');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-wasi-'));
  try {
    const inPath = path.join(dir, `${name}.in`), outPath = path.join(scratch, 'out');
    const stdin = fs.openSync(inPath, 'r'), stdout = fs.openSync(outPath, 'w');
    const wasi = new WASI({version: 'preview1', args: ['venus-au'], env: {}, stdin, stdout,
                           returnOnExit: true});
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    const status = wasi.start(instance);
    fs.closeSync(stdin);
    fs.closeSync(stdout);
    compare('node:wasi', fs.readFileSync(outPath), status, want, expected);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

async function pageWasi() {
  const webDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
  const run = (...args) => runModule(webDir, module, ...args);
  const toEnd = await run(input, true);
  compare('page, to the end', toEnd.output, toEnd.status, want, expected);
  // At a terminal the program would wait after the last whole line instead of meeting the end
  // of input, which it answers with one line end: so the waiting output lacks just that.
  const whole = input.length === 0 || input[input.length - 1] === 10;
  const tail = want.subarray(want.length - 2).toString('latin1');
  if (whole && expected === 0 && tail === '\r\n') {
    const waiting = await run(input, false);
    compare('page, waiting', waiting.output, waiting.status, want.subarray(0, want.length - 2),
            null);
    const lines = input.toString('latin1').split('\n').length - 1;
    if (waiting.reads !== lines) {
      faults.push(`page, waiting: ${waiting.reads} reads for ${lines} lines`);
    }
  }
}

await (runner === 'node-wasi' ? nodeWasi() : pageWasi());
if (faults.length) {
  console.log(`${name}:\n${faults.join('\n')}`);
  process.exit(1);
}
