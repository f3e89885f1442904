// Benchmark: a huge answer pasted into the page, refused (it is a latitude beyond any double) and
// shown back as the default. For each size and page, in a fresh Chromium each time: the time from
// the paste to the first task after the frame that shows it, and the memory of the page's
// renderer process (its resident set, from /proc) before the paste, once it is shown, and after
// "Start over" (garbage collected each time). Prints each figure's median and range over ROUNDS
// rounds, the pages taking turns within a round.
// Usage: node answer_bench.mjs ROUNDS PAGE_DIR... [-- SIZE...]
//   PAGE_DIR: an assembled page (the wasm build's venus-au/), or an older one to compare;
//   SIZE: characters of the answer, default 16777216 and 50000000 (16 MiB and 50 MB).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';
import {chromium, chromiumFlags, rendererMiB} from './harness.mjs';

const args = process.argv.slice(2);
const rounds = Number(args.shift());
const cut = args.indexOf('--');
const pages = (cut < 0 ? args : args.slice(0, cut)).map((dir) => path.resolve(dir));
const sizes = cut < 0 ? [1 << 24, 50e6] : args.slice(cut + 1).map(Number);

const MiB = 1 << 20;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function once(webDir, size) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-answer-bench-'));
  const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                          args: chromiumFlags(), userDataDir: profile,
                                          defaultViewport: {width: 960, height: 880}});
  try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    const settled = async () => {
      await session.send('HeapProfiler.collectGarbage');
      await pause(1000);
      return rendererMiB(browser.process().pid);
    };
    await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
    await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
    // English, contact 1, north: the next question is the latitude.
    await page.evaluate(() => {
      for (const answer of ['e', '1', 'n']) {
        document.getElementById('line').value = answer;
        document.getElementById('line').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
      }
    });
    const before = await settled();
    const shown = await page.evaluate((n) => new Promise((done) => {
      const text = '9'.repeat(n) + '\n';
      const event = new Event('paste', {bubbles: true, cancelable: true});
      Object.defineProperty(event, 'clipboardData', {value: {getData: () => text}});
      const start = performance.now();
      document.getElementById('line').dispatchEvent(event);
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now() - start);
        channel.port2.postMessage(0);
      });
    }), size);
    const after = await settled();
    await page.click('#restart');
    await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0 &&
                                     document.querySelector('#log .out') !== null);
    const startedOver = await settled();
    return {shown, before, after, startedOver};
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const figure = (list, digits, unit) =>
  `${median(list).toFixed(digits)} ${unit} (${Math.min(...list).toFixed(digits)} to ` +
  `${Math.max(...list).toFixed(digits)})`;

for (const size of sizes) {
  const results = pages.map(() => []);
  for (let round = 0; round < rounds; ++round) {
    for (const [i, webDir] of pages.entries()) results[i].push(await once(webDir, size));
  }
  console.log(`an answer of ${size} characters (${(size / MiB).toFixed(1)} MiB), ${rounds} rounds:`);
  for (const [i, webDir] of pages.entries()) {
    const of = (key) => results[i].map((r) => r[key]);
    console.log(`  ${webDir}:\n    shown after ${figure(of('shown').map((ms) => ms / 1000), 2, 's')}` +
                `\n    renderer before ${figure(of('before'), 0, 'MiB')}, shown ${figure(of('after'), 0, 'MiB')}, ` +
                `after Start over ${figure(of('startedOver'), 0, 'MiB')}`);
  }
}
