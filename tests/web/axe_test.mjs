// Accessibility of the page by axe-core, in the system's Chromium, at a desktop's and a phone's
// size: every rule axe runs by default (WCAG 2 A and AA, and its best practices) must find
// nothing, on the page as it opens, with a refused answer explained, after a German session
// (the map of its pass drawn), while Start over asks, and in the class part (#class): as it
// opens, with the sample class fitted and its pictures drawn, and with lines it cannot read.
// Usage: node axe_test.mjs WEB_DIR
// Status 77: cannot run here (no puppeteer-core or axe-core, or no Chromium); under CI a failure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {classShown, nextRun, openClass, pasteInto} from './class_checks.mjs';
import {chromium, chromiumFlags, dialogueTexts, importOrSkip, literal, skipWithout} from './harness.mjs';

const webDir = path.resolve(process.argv[2]);

const [puppeteer, axe] = await importOrSkip('puppeteer-core', 'axe-core');
skipWithout(chromium, 'Chromium');

const sizes = [
  ['desktop', {width: 1280, height: 800}],
  ['phone', {width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true}],
];
// German, a refused latitude, then Enter on to the result.
const german = ['d', '', '', 'abc', '51,47', '', '', '', '', '', '', '', '', ''];
// The German result line, as the tests have the dialogue's texts.
const {de} = dialogueTexts().texts;
const results = new RegExp(`${literal(de.distance)} .*${literal(de.unit)}`);
// A class's timings, two lines of which venus-au-class cannot read.
const unreadable = 'Ort;Breite;Länge;Kontakt;Zeit\nLisbon;38,72;-9,14;4;11:25:18\nAtlantis;95;-30;4;11:25:00\n' +
                   'Paris;48,86;2,35;4;11:23:44\nAthens;37,98;23,73;4;11:23:33\nRiyadh;24,71;46,68;5;11:23:01\n';

// The violations axe finds, one line each: rule, impact, the elements and what is wrong.
async function violations(page) {
  const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
  return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
    v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`).join('; '));
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-axe-'));
const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                        userDataDir: profile, args: chromiumFlags()});
let failed = 0;
try {
  for (const [name, viewport] of sizes) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
    await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
    // Through the DevTools protocol, which the page's CSP does not govern.
    await page.evaluate(axe.source);
    const found = {'as it opens': await violations(page)};
    for (const [i, line] of german.entries()) {
      await page.type('#line', line);
      await page.keyboard.press('Enter');
      await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                                 {timeout: 5000}, i + 1);
      if (line === 'abc') {
        await page.waitForFunction(() => !document.getElementById('line').classList.contains('flash'),
                                   {timeout: 5000});
        found['with a refused answer explained'] = await violations(page);
      }
    }
    // The flash of the refusal is over: its colours are not those the page rests in.
    await page.waitForFunction(() => !document.getElementById('line').classList.contains('flash'),
                               {timeout: 5000});
    const out = await page.$eval('#log', (log) => log.textContent);
    if (!/\(abc\)/.test(out) || !results.test(out)) {
      throw new Error(`not the German session with a refusal:\n${out}`);
    }
    found['after a German session with a refusal'] = await violations(page);
    await page.click('#restart');
    await page.waitForFunction(() => document.getElementById('confirm').open, {timeout: 5000});
    found['while Start over asks'] = await violations(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('confirm').open, {timeout: 5000});
    await openClass(page);
    found['the class part as it opens'] = await violations(page);
    let before = (await classShown(page)).shown;
    await page.click('#class-sample');
    await nextRun(page, before);
    found['the class part with the sample class fitted, its pictures drawn'] = await violations(page);
    before = (await classShown(page)).shown;
    await pasteInto(page, '#class-rows tr:first-child input', unreadable);
    const shown = await nextRun(page, before);
    if (shown.faults.length !== 2) throw new Error(`not two unreadable lines: ${JSON.stringify(shown.faults)}`);
    found['the class part with lines it cannot read'] = await violations(page);
    for (const [when, list] of Object.entries(found)) {
      if (list.length) {
        ++failed;
        console.log(`FAILED ${name} ${viewport.width}x${viewport.height}, ${when}:\n  ` +
                    list.join('\n  '));
      } else {
        console.log(`ok ${name} ${viewport.width}x${viewport.height}, ${when}: no violation ` +
                    `(axe-core ${axe.version})`);
      }
    }
    await page.close();
  }
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
