// Runs a WASI module under node:wasi, standard input from INPUT (or this process's own), output
// to this process's, and ends with the module's exit status.
// Usage: node run_wasi.mjs MODULE [INPUT]
import fs from 'node:fs';
import process from 'node:process';

process.removeAllListeners('warning');  // node:wasi is marked experimental
const {WASI} = await import('node:wasi');
const [modulePath, inputPath] = process.argv.slice(2);
const stdin = inputPath ? fs.openSync(inputPath, 'r') : 0;
const wasi = new WASI({version: 'preview1', args: ['module'], env: {}, stdin, returnOnExit: true});
const module = await WebAssembly.compile(fs.readFileSync(modulePath));
process.exitCode = wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
