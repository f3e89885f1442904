// What the class's table makes of a pasted text (splitPaste of web/class-table.js) is what
// venus-au-class reads of that text itself: each spreadsheet's file of tests/class/, as a
// clipboard holds it (decoded), is split into the table's rows, written out as the CSV the page
// gives the command (csvOf), and run through its module by the page's own WASI calls; the
// command's JSON of that, its timings, contacts and unreadable lines, must be what it gives for
// the file itself. And a paste without a header is its fields in order; the page's CSV quotes
// what needs quoting.
// Usage: node class_paste_test.mjs MODULE CASE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {loadPageScripts, webSource} from './page_scripts.mjs';

const [modulePath, dir] = process.argv.slice(2);
const {runToEnd, classTable} = loadPageScripts(webSource, 'wasi.js', 'texts.js', 'class-table.js');
const module = await WebAssembly.compile(fs.readFileSync(modulePath));

async function json(bytes) {
  const run = await runToEnd(module, {name: 'venus-au-class', args: ['--json'], env: {LANG: 'C'},
                                      input: bytes});
  return JSON.parse(new TextDecoder().decode(run.out));
}

// The files, each as text the way a clipboard would hand it over.
const decoded = (file, encoding) => new TextDecoder(encoding).decode(fs.readFileSync(file));
const files = [
  ['the sample', path.join(dir, '..', '..', 'data', 'class-sample.csv'), 'utf-8'],
  ['timings left out', path.join(dir, 'misentered.csv'), 'utf-8'],
  ['quotes, commas in fields, another order, an extra column', path.join(dir, 'spreadsheet.csv'), 'utf-8'],
  ['cells copied: tabs, decimal commas, German names', path.join(dir, 'tabs.csv'), 'utf-8'],
  ['a German CSV: semicolons, N/S/O/W, an empty line kept', path.join(dir, 'german.csv'), 'windows-1252'],
  ['Unicode text', path.join(dir, 'utf16.csv'), 'utf-16le'],
];
const faults = [];
for (const [what, file, encoding] of files) {
  try {
    const {header, rows} = classTable.splitPaste(decoded(file, encoding));
    assert.ok(header, 'its header is found');
    const page = await json(new TextEncoder().encode(classTable.csvOf(rows)));
    const own = await json(new Uint8Array(fs.readFileSync(file)));
    const fitted = (result) => result.timings.map(({line, ...timing}) => timing);
    assert.deepEqual(fitted(page), fitted(own), 'the timings');
    assert.deepEqual(page.timings.map((t) => t.line), own.timings.map((t) => t.line), 'their lines');
    assert.deepEqual(page.contacts, own.contacts, 'the contacts');
    assert.deepEqual(page.all_contacts, own.all_contacts, 'all contacts');
    assert.deepEqual(page.unreadable, own.unreadable, 'the unreadable lines');
    console.log(`ok ${what}: ${own.timings.length} timings, ${own.unreadable.length} unreadable`);
  } catch (fault) {
    faults.push(`${what}: ${fault.message}`);
  }
}

// Unreadable lines are the same lines, each with the command's own report, but for a quote the
// command finds unclosed (line 13) or text after a closing quote (line 18): the page keeps such a
// field as it stands, and the command then says what is wrong with the field itself.
try {
  const file = path.join(dir, 'unreadable.csv');
  const page = await json(new TextEncoder().encode(
    classTable.csvOf(classTable.splitPaste(decoded(file, 'utf-8')).rows)));
  const own = await json(new Uint8Array(fs.readFileSync(file)));
  const lines = (result) => [...new Set(result.unreadable.map((u) => u.line))];
  assert.deepEqual(lines(page), lines(own), 'the lines');
  const plain = (result) => result.unreadable.filter((u) => ![13, 18].includes(u.line));
  assert.deepEqual(plain(page), plain(own), 'their reports');
  assert.deepEqual(page.timings, own.timings, 'the timings');
  console.log(`ok unreadable lines: ${lines(own).length}, reported alike`);
} catch (fault) {
  faults.push(`unreadable lines: ${fault.message}`);
}

// Pasted cells without a header, and the page's CSV of odd fields.
const cases = [
  [classTable.splitPaste('Paris\t48.86\t2.35\r\nRome\t41.9\n'),
   {header: false, rows: [['Paris', '48.86', '2.35'], ['Rome', '41.9']]}, 'cells: rows of fields'],
  [classTable.splitPaste('"a;b";"say ""hi""" ; x\n'),
   {header: false, rows: [['a;b', 'say "hi"', ' x']]}, 'quotes off a field quoted whole'],
  [classTable.splitPaste('\uFEFFOrt;Breite;Länge;Kontakt;Zeit;Notiz\n\nx;1;2;3;4;n\n;;;;;\n'),
   {header: true, rows: [{place: '', latitude: '', longitude: '', contact: '', time: ''},
                         {place: 'x', latitude: '1', longitude: '2', contact: '3', time: '4'}]},
   'a header in German: an empty line kept, none after the last'],
  [classTable.csvOf([{place: 'a, "b"', latitude: '1,5', longitude: '', contact: '1', time: 't'}]),
   'place,latitude,longitude,contact,time\n"a, ""b""","1,5",,1,t\n', 'quoted where needed'],
];
for (const [actual, expected, why] of cases) {
  try {
    assert.deepEqual(actual, expected);
    console.log(`ok ${why}`);
  } catch (fault) {
    faults.push(`${why}: ${fault.message}`);
  }
}
if (faults.length) {
  console.log(`FAILED\n${faults.join('\n')}`);
  process.exit(1);
}
