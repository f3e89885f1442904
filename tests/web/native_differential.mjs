// The module and the native program on answers at the edges of the number conversions (the
// range of a double, subnormals, 32-bit integers, contact-time fields): the same bytes out.
// Usage: node native_differential.mjs NATIVE_EXECUTABLE MODULE   (status 77: no native program)
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';

const [native, modulePath] = process.argv.slice(2);
if (!fs.existsSync(native)) {
  console.log(`skipped: no native program at ${native}`);
  process.exit(process.env.CI ? 1 : 77);
}
process.removeAllListeners('warning');  // node:wasi is marked experimental
const {WASI} = await import('node:wasi');
const module = await WebAssembly.compile(fs.readFileSync(modulePath));

const reals = ['1.7976931348623157e308', '1.7976931348623158e308', '1.7976931348623159e308',
               '-1e309', '4.9406564584124654e-324', '2.4703282292062327e-324',
               '2.4703282292062328e-324', '1e-320', '0.000000000000000000000000000001e330',
               '123456789012345678901234567890', '.5e-3', '7.0e+0', '0e99999999999', '1e+',
               '-.', '2.2250738585072011e-308', '9007199254740993', '0x10'];
const integers = ['2147483647', '2147483648', '-2147483648', '-2147483649', '$FFFFFFFF',
                  '$100000000', '0x00000000FF', 'x7fffffff', '99999999999999999999'];
const times = ['05:19:51.5e3', '99999999999:0:1e400', '-0:-0:-0', '$1F:x2:1,5', '::'];
// Each session answers one question with the edge value, then Enter through the rest.
const sessions = [
  ...reals.map((v) => ['e', '', '', v, '', v, '', '', '', '', '', '', '']),
  ...integers.map((v) => ['e', v, '4', '', '', '', '', '', '', '', '', '', '']),
  ...times.map((v) => ['e', '', '', '', '', '', v, '', '', '', '', '', '']),
];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-differential-'));
let differing = 0;
try {
  for (const lines of sessions) {
    const input = Buffer.from(lines.map((line) => line + '\n').join(''), 'latin1');
    const want = spawnSync(native, [], {input});
    const inPath = path.join(scratch, 'in'), outPath = path.join(scratch, 'out');
    fs.writeFileSync(inPath, input);
    const stdin = fs.openSync(inPath, 'r'), stdout = fs.openSync(outPath, 'w');
    const wasi = new WASI({version: 'preview1', args: ['venus-au'], env: {}, stdin, stdout,
                           returnOnExit: true});
    const status = wasi.start(await WebAssembly.instantiate(module, wasi.getImportObject()));
    fs.closeSync(stdin);
    fs.closeSync(stdout);
    const got = fs.readFileSync(outPath);
    if (status !== want.status || Buffer.compare(got, want.stdout) !== 0) {
      ++differing;
      console.log(`differs for ${JSON.stringify(lines)}: status ${status} / ${want.status}`);
    }
  }
} finally {
  fs.rmSync(scratch, {recursive: true, force: true});
}
console.log(`${sessions.length} sessions, ${differing} differing`);
process.exit(differing ? 1 : 0);
