// Benchmark of the page in Chromium and Firefox, two measures, each page given timed in turn in the
// same browser run, so that pages can be compared side by side:
//
// `node page_bench.mjs PASSES PAGE_DIR...`: what an Enter costs as the session grows, to the
// painted frame. Drives each page through PASSES passes of the built-in example (Enter alone at
// each of the 11 questions of a pass) and times each Enter of the first 100 passes (fewer if
// PASSES is under 110) and of the last ten: the Enter is sent inside an animation frame, and the
// time runs to the first task after that frame, when the page's handler, style, layout, paint and
// the hand-over to the compositor are done. The passes between are sent a pass a frame, timed the
// same way. Prints, per engine and page, the median and range of the Enters of the first ten and
// the last ten passes and the ratio of the medians, last ten to first ten; the median and range
// of the Enters among them that end a pass (the results shown and the map drawn); those of all
// the Enters timed that end a pass and of the others, and the ratio of their medians; and those
// of the frames of the passes between (where a slow one would stand out). ALTERNATE=1 types the
// second place's time at each pass, 05:17:20 and 05:17:21 in turn, so that each pass's figure is
// new, its caption drawn anew.
//
// `node page_bench.mjs start ROUNDS PAGE_DIR...`: the first question painted, in ms after the
// navigation began, each page opened ROUNDS times in a browser context of its own (nothing cached),
// in turn: served from a static server on 127.0.0.1 (PAGE_DIR), and as the one-file page beside it
// (PAGE_DIR.html, as the wasm build writes build-wasm/venus-au.html beside build-wasm/venus-au/).
// The time runs to the first task after the animation frame in which the log first holds text.
// Prints the median and range of each, and each page's median against the first page's.
//
//   PAGE_DIR: an assembled page (the wasm build's venus-au/), or an older one to compare.
//   ENGINES=chromium,firefox limits the engines.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';
import {chromium, chromiumFlags, firefox, serveFolder} from './harness.mjs';

const starting = process.argv[2] === 'start';
const alternate = process.env.ALTERNATE === '1';
const args = process.argv.slice(starting ? 3 : 2);
const count = Number(args[0] || 1000);
const pages = args.slice(1).map((dir) => path.resolve(dir));
if (!(count >= (starting ? 1 : 20)) || !pages.length) {
  console.error('usage: node page_bench.mjs PASSES PAGE_DIR... (PASSES at least 20)\n' +
                '       node page_bench.mjs start ROUNDS PAGE_DIR...');
  process.exit(2);
}

const engines = {
  chromium: (profile) => puppeteer.launch({executablePath: chromium, headless: true,
                                           args: chromiumFlags(), userDataDir: profile,
                                           defaultViewport: {width: 960, height: 880}}),
  // Firefox's clock, to the microsecond rather than to its usual millisecond.
  firefox: (profile) => puppeteer.launch({browser: 'firefox', executablePath: firefox,
                                          headless: true, userDataDir: profile,
                                          defaultViewport: {width: 960, height: 880},
                                          extraPrefsFirefox: {'privacy.reduceTimerPrecision': false}}),
};

// In the page: the language, then the passes; the times in ms of the measured Enters: each Enter
// of the first `early` passes and of the last ten, the first ten of them the `first`. With
// `alternate`, the last answer of each pass is the second place's time, 05:17:20 and 05:17:21 in
// turn, so that the figure's caption changes at every pass.
async function session(page, count, early, alternate) {
  return page.evaluate(async (count, early, alternate) => {
    const line = document.getElementById('line');
    let sent = -1;  // answers sent after the language's
    const enter = () => {
      const last = sent % 11 === 10;
      line.value = alternate && last ? (Math.floor(sent / 11) % 2 ? '05:17:21' : '05:17:20') : '';
      ++sent;
      line.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
    };
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    const taskAfter = () => new Promise((done) => {  // a task later, without a timer's clamping
      const channel = new MessageChannel();
      channel.port1.onmessage = done;
      channel.port2.postMessage(0);
    });
    const timedEnter = async () => {
      let start = 0;
      await frame().then(() => {
        start = performance.now();
        enter();
      });
      await taskAfter();
      return performance.now() - start;
    };
    enter();
    await frame();
    const first = [], last = [], between = [];
    for (let pass = 1; pass <= count; ++pass) {
      const into = pass <= early ? first : pass > count - 10 ? last : null;
      if (into) {
        for (let q = 0; q < 11; ++q) into.push(await timedEnter());
      } else {
        let start = 0;
        await frame().then(() => {
          start = performance.now();
          for (let q = 0; q < 11; ++q) enter();
        });
        await taskAfter();
        between.push(performance.now() - start);
      }
    }
    return {first, last, between, nodes: document.getElementById('log').querySelectorAll('*').length,
            characters: document.getElementById('log').textContent.length};
  }, count, early, alternate);
}

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const figure = (list) => `median ${median(list).toFixed(2)} ms, range ${Math.min(...list).toFixed(2)} ` +
                         `to ${Math.max(...list).toFixed(2)} ms`;

// The Enters of a session of PASSES passes in each page, one page after the other.
async function enters(browser, passes) {
  for (const webDir of pages) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
    await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
    const early = Math.min(100, passes - 10);
    const {first: timed, last, between, nodes, characters} = await session(page, passes, early,
                                                                           alternate);
    const first = timed.slice(0, 110);
    console.log(`${webDir}: ${passes} passes${alternate ? ', the second time alternating' : ''}, ` +
                `the log then ${characters} characters in ${nodes} elements`);
    console.log(`  Enter to the painted frame, passes 1 to 10: ${figure(first)}`);
    console.log(`  passes ${passes - 9} to ${passes}: ${figure(last)}`);
    console.log(`  last ten / first ten (medians): ${(median(last) / median(first)).toFixed(2)}`);
    const ends = (list) => list.filter((_, i) => i % 11 === 10);  // the 11th Enter of each pass
    const others = (list) => list.filter((_, i) => i % 11 !== 10);
    console.log(`  of them the Enters that end a pass, first ten: ${figure(ends(first))}; ` +
                `last ten: ${figure(ends(last))}`);
    const all = [...timed, ...last];
    console.log(`  the Enter that ends a pass, passes 1 to ${early} and the last ten: ` +
                `${figure(ends(all))}; the others: ${figure(others(all))}; ends / others ` +
                `(medians): ${(median(ends(all)) / median(others(all))).toFixed(2)}`);
    console.log(`  the passes between, a pass of 11 Enters in one frame: ${figure(between)}`);
    await page.close();
  }
}

// Before anything of the page runs: the time at which the first question is painted, kept as
// window.firstQuestion (ms from the navigation's start), once the log first holds text.
function watchFirstQuestion() {
  const seen = new MutationObserver(() => {
    const log = document.getElementById('log');
    if (!log || log.textContent === '') return;
    seen.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        window.firstQuestion = performance.now();
      };
      channel.port2.postMessage(0);
    });
  });
  seen.observe(document, {childList: true, subtree: true, characterData: true});
}

// The first question painted, ROUNDS times for each page served and in one file, in turn.
async function starts(browser, rounds) {
  const servers = await Promise.all(pages.map((dir) => serveFolder(dir)));
  const urls = pages.flatMap((dir, i) => [
    [`${dir} served`, `${servers[i].origin}/index.html`],
    [`${dir}.html`, pathToFileURL(`${dir}.html`).href]]);
  const times = urls.map(() => []);
  try {
    for (let round = 0; round < rounds; ++round) {
      for (const [i, [, url]] of urls.entries()) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(watchFirstQuestion);
        await page.goto(url);
        await page.waitForFunction(() => window.firstQuestion !== undefined, {timeout: 20000});
        times[i].push(await page.evaluate(() => window.firstQuestion));
        await context.close();
      }
    }
  } finally {
    for (const server of servers) server.http.close();
  }
  for (const [i, [name]] of urls.entries()) {
    const against = i % 2 === 0 ? times[0] : times[1];
    console.log(`${name}: the first question painted after ${figure(times[i])} (${rounds} loads); ` +
                `against the first page's: ${(median(times[i]) / median(against)).toFixed(2)}`);
  }
}

const only = process.env.ENGINES ? process.env.ENGINES.split(',') : Object.keys(engines);
for (const name of only) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-bench-'));
  const browser = await engines[name](profile);
  try {
    console.log(`${name}:`);
    await (starting ? starts(browser, count) : enters(browser, count));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
