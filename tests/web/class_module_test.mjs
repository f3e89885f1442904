// The module of venus-au-class stays what the page can load and run: small, and importing only
// the few WASI calls a run on one standard input needs (standard input and output, arguments,
// environment, exit, and what the C library brings), none that suspends a run.
// Usage: node class_module_test.mjs MODULE
import fs from 'node:fs';
import process from 'node:process';

const bytes = fs.readFileSync(process.argv[2]);
const module = await WebAssembly.compile(bytes);
const allowed = new Set(['args_get', 'args_sizes_get', 'environ_get', 'environ_sizes_get',
                         'fd_read', 'fd_write', 'fd_close', 'fd_seek', 'poll_oneoff',
                         'proc_exit']);
const faults = [];
const imports = WebAssembly.Module.imports(module);
for (const {module: from, name, kind} of imports) {
  if (from !== 'wasi_snapshot_preview1' || kind !== 'function' || !allowed.has(name)) {
    faults.push(`imports ${from}.${name} (${kind})`);
  }
}
const exports = WebAssembly.Module.exports(module).map((e) => e.name).sort();
if (exports.join(' ') !== '_start memory') faults.push(`exports ${exports.join(' ')}`);
if (bytes.length >= 300 * 1024) faults.push(`${bytes.length} bytes, not under 300 KiB`);
console.log(`${bytes.length} bytes; imports ${imports.map((i) => i.name).join(' ')}`);
if (faults.length) {
  console.log(faults.join('\n'));
  process.exit(1);
}
