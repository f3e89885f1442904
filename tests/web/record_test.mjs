// The record the module keeps for the page, read the page's way (web/record.js) after each line
// of a session run by the page's WASI calls (web/wasi.js): the language once chosen, the question
// being asked and its observation, and the passes done. The expected course is the dialogue's
// order of questions, written out by hand.
// Usage: node record_test.mjs MODULE
import assert from 'node:assert/strict';
import fs from 'node:fs';
import process from 'node:process';
import {loadPageScripts, webSource} from './page_scripts.mjs';

const [modulePath] = process.argv.slice(2);
const {Program, record} = loadPageScripts(webSource, 'wasi.js', 'record-layout.js', 'record.js');
const module = await WebAssembly.compile(fs.readFileSync(modulePath));

// [line typed, where the dialogue then stands: question, observation, passes]; null: the start.
const observation = (n) => [['', 'latitude', n], ['', 'eastWest', n], ['', 'longitude', n],
                            ['', 'time', n]];
const pass = (passes) => [
  ['', 'hemisphere', 1], ...observation(1), ['', 'hemisphere', 2], ...observation(2),
  ['', 'contact', 0, passes]];
const sessions = [
  // name, the language answer and its tag, the lines after it
  ['English, the example twice', 'e', 'en', [...pass(1), ...pass(2)]],
  ['German, refusals asked again', 'd', 'de', [
    ['7', 'contact', 0], ['x', 'contact', 0], ['3', 'hemisphere', 1], ['s', 'latitude', 1],
    ['abc', 'latitude', 1], ['1e999', 'latitude', 1], ['12,5', 'eastWest', 1],
    ['o', 'longitude', 1], ['-', 'longitude', 1], ['7', 'time', 1], ['junk', 'hemisphere', 2],
    ['', 'latitude', 2], ['', 'eastWest', 2], ['', 'longitude', 2], ['', 'time', 2],
    ['', 'contact', 0, 1]]],
];

const faults = [];
for (const [name, answer, tag, lines] of sessions) {
  const program = await Program.start(module);
  const stands = () => record.dialogueOf(program.exports);
  try {
    assert.deepEqual(stands(), {passes: 0, language: null, question: 'language', observation: 0},
                     'at the start');
    program.feed(Buffer.from(`${answer}\n`));
    assert.deepEqual(stands(), {passes: 0, language: tag, question: 'contact', observation: 0},
                     `after the language answer '${answer}'`);
    let passes = 0;
    for (const [i, [line, question, n, done]] of lines.entries()) {
      program.feed(Buffer.from(`${line}\n`, 'latin1'));
      passes = done ?? passes;
      assert.deepEqual(stands(), {passes, language: tag, question, observation: n},
                       `after line ${i + 1} of the pass, '${line}'`);
    }
    console.log(`ok ${name}`);
  } catch (fault) {
    faults.push(`${name}: ${fault.message}`);
    console.log(`FAILED ${name}\n${fault.stack}`);
  }
}

if (faults.length) {
  console.log(`\n${faults.length} failed (the record: main/pass_record.h, web/record.js):\n` +
              faults.join('\n'));
  process.exit(1);
}
