// The module out of memory under Node: with its memory capped at 64 MiB (1024 pages), a 16 MiB
// latitude cannot be kept. The run must end as the native program's does, with the one-line
// report after the question and status 1, not with a trap or a crash.
// Usage: node out_of_memory.mjs MODULE TRANSCRIPT_DIR
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {fileURLToPath} from 'node:url';

const Report = '\r\nvenus-au: cannot read standard input: Cannot allocate memory\r\n';

if (process.argv[2] === '--child') {
  // The module itself, its exit ending this process (a return from start would leave Node
  // holding the grown memory, which it does not always survive).
  process.removeAllListeners('warning');  // node:wasi is marked experimental
  const {WASI} = await import('node:wasi');
  const [modulePath, inputPath, outputPath] = process.argv.slice(3);
  const wasi = new WASI({version: 'preview1', args: ['venus-au'], env: {},
                         stdin: fs.openSync(inputPath, 'r'), stdout: fs.openSync(outputPath, 'w'),
                         returnOnExit: false});
  const module = await WebAssembly.compile(fs.readFileSync(modulePath));
  wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
} else {
  const [modulePath, transcripts] = process.argv.slice(2);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-memory-'));
  try {
    const input = path.join(scratch, 'in'), output = path.join(scratch, 'out');
    // Enter for the language, the contact and the hemisphere, then the latitude.
    fs.writeFileSync(input, Buffer.concat([Buffer.from('\n\n\n'), Buffer.alloc(16 << 20, '9'),
                                           Buffer.from('\n12.5\n')]));
    const run = spawnSync(process.execPath, ['--wasm-max-mem-pages=1024',
                                             fileURLToPath(import.meta.url), '--child',
                                             modulePath, input, output], {encoding: 'latin1'});
    const got = fs.readFileSync(output).toString('latin1');
    const example = fs.readFileSync(path.join(transcripts, 'english-example.out')).toString('latin1');
    const asked = example.slice(0, example.indexOf('(51.47) ') + 8);
    const faults = [];
    if (run.status !== 1) faults.push(`status ${run.status} (signal ${run.signal}), expected 1`);
    if (run.stderr !== '') faults.push(`standard error: ${JSON.stringify(run.stderr.slice(0, 300))}`);
    if (got !== asked + Report) {
      faults.push(`output (${got.length} bytes) ends ${JSON.stringify(got.slice(-120))}, expected ` +
                  `the dialogue up to the latitude question and the report`);
    }
    for (const fault of faults) console.log(fault);
    if (faults.length === 0) console.log('ok: the report and status 1');
    process.exitCode = faults.length === 0 ? 0 : 1;
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}
