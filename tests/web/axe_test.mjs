// Accessibility of the page by axe-core, in Chromium, Firefox and WebKit (those installed), in the
// light and the dark colour scheme, at a desktop's and a phone's size: every rule axe runs by
// default (WCAG 2 A and AA, and its best practices) must find nothing, on the page as it opens,
// with a refused answer explained, after a German session (the map of its pass drawn, its
// caption with a warning, How it works opened), while Start over asks, and in the class part
// (#class): as it opens, with the sample class fitted and its pictures drawn, and with lines it
// cannot read. Chromium emulates the scheme (and a phone); Firefox and WebKit are launched asking
// for the dark one (harness.mjs); WebKit's window cannot be made as narrow as a phone.
// Usage: node axe_test.mjs WEB_DIR
//   ENGINES=chromium,firefox limits the engines.
// Status 77: cannot run here (no puppeteer-core or axe-core, or no Chromium); under CI a failure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {classShown, nextRun, openClass, pasteInto} from './class_checks.mjs';
import {chromium, chromiumFlags, darkFirefoxPrefs, darkWebKitEnv, dialogueTexts, firefox,
        importOrSkip, literal, skipWithout} from './harness.mjs';

const webDir = path.resolve(process.argv[2]);

const [puppeteer, axe] = await importOrSkip('puppeteer-core', 'axe-core');
skipWithout(chromium, 'Chromium');

const desktop = ['desktop', {width: 1280, height: 800}];
const phone = ['phone', {width: 375, height: 667, deviceScaleFactor: 2, isMobile: true,
                         hasTouch: true}];
// Each engine: how to launch it in a scheme (null: emulated for each page), and its sizes.
const engines = {
  chromium: {
    missing: () => (fs.existsSync(chromium) ? null : `no ${chromium}`),
    launch: (profile) => puppeteer.launch({executablePath: chromium, headless: true,
                                           userDataDir: profile, args: chromiumFlags()}),
    emulates: true, sizes: [desktop, phone],
  },
  firefox: {
    missing: () => (fs.existsSync(firefox) ? null : `no ${firefox}`),
    launch: (profile, dark) => puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
      extraPrefsFirefox: dark ? darkFirefoxPrefs : {}}),
    sizes: [desktop, ['phone', {width: 375, height: 667}]],
  },
  webkit: {
    missing: async () => (await import('./webkit.mjs')).webKitMissing(),
    launch: async (profile, dark) => (await import('./webkit.mjs')).launchWebKit(
        dark ? {env: darkWebKitEnv(profile)} : {}),
    sizes: [desktop],
  },
};

// German, a refused latitude, then Enter on to the result; then a pass with a short difference,
// which the caption warns of.
const german = ['d', '', '', 'abc', '51,47', '', '', '', '', '', '', '', '', '',
                '', '', '', '', '05:19:21', '', '', '', '', '05:19:51'];
// The German result line, as the tests have the dialogue's texts.
const {de} = dialogueTexts().texts;
const results = new RegExp(`${literal(de.distance)} .*${literal(de.unit)}`);
// A class's timings, two lines of which venus-au-class cannot read.
const unreadable = 'Ort;Breite;Länge;Kontakt;Zeit\nLisbon;38,72;-9,14;4;11:25:18\n' +
                   'Atlantis;95;-30;4;11:25:00\nParis;48,86;2,35;4;11:23:44\n' +
                   'Athens;37,98;23,73;4;11:23:33\nRiyadh;24,71;46,68;5;11:23:01\n';

// The violations axe finds, one line each: rule, impact, the elements and what is wrong.
async function violations(page) {
  const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
  return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
    v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`).join('; '));
}

// axe in the page, through the driver, which the page's CSP does not govern.
async function inject(page) {
  if (typeof page.driver === 'function') await (await page.driver()).executeScript(axe.source);
  else await page.evaluate(axe.source);
}

const flashOver = (page) => page.waitForFunction(
    () => !document.getElementById('line').classList.contains('flash'), {timeout: 5000});

// The German session in one page at one size and scheme: what axe finds at each moment.
async function session(browser, [name, viewport], scheme, emulated) {
  const page = await browser.newPage();
  if (emulated) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
  }
  await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
  await page.setViewport(viewport);
  await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  const asked = await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches);
  if (asked !== (scheme === 'dark')) throw new Error(`the page is not in the ${scheme} scheme`);
  await inject(page);
  const found = {'as it opens': await violations(page)};
  await page.focus('#line');
  for (const [i, line] of german.entries()) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, i + 1);
    if (line === 'abc') {
      await flashOver(page);
      found['with a refused answer explained'] = await violations(page);
    }
  }
  // The flash of the refusal is over: its colours are not those the page rests in.
  await flashOver(page);
  const out = await page.$eval('#log', (log) => log.textContent);
  const warned = await page.evaluate(() => document.querySelectorAll('#caption .warning').length);
  if (!/\(abc\)/.test(out) || !results.test(out) || warned !== 1) {
    throw new Error(`not the German session with a refusal and a warning:\n${out}`);
  }
  await page.click('#how summary');
  if (!await page.evaluate(() => document.getElementById('how').open)) {
    throw new Error('How it works did not open');
  }
  found['after a German session with a refusal and a warning, How it works open'] =
      await violations(page);
  await page.click('#restart');
  await page.waitForFunction(() => document.getElementById('confirm').open, {timeout: 5000});
  found['while Start over asks'] = await violations(page);
  await page.keyboard.press('Escape');
  // Closed, the dialog gives the focus back to the answer line (its close event, a task later):
  // only then does the class part's link keep the focus it is given.
  await page.waitForFunction(() => !document.getElementById('confirm').open &&
                                   document.activeElement.id === 'line', {timeout: 5000});
  await openClass(page);
  found['the class part as it opens'] = await violations(page);
  let before = (await classShown(page)).shown;
  await page.click('#class-sample');
  await nextRun(page, before);
  found['the class part with the sample class fitted, its pictures drawn'] = await violations(page);
  before = (await classShown(page)).shown;
  await pasteInto(page, '#class-rows tr:first-child input', unreadable);
  const shown = await nextRun(page, before);
  if (shown.faults.length !== 2) {
    throw new Error(`not two unreadable lines: ${JSON.stringify(shown.faults)}`);
  }
  found['the class part with lines it cannot read'] = await violations(page);
  await page.close();
  const size = `${name} ${viewport.width}x${viewport.height}`;
  return Object.entries(found).map(([when, list]) => [`${size}, ${scheme} scheme, ${when}`, list]);
}

const only = process.env.ENGINES ? process.env.ENGINES.split(',') : Object.keys(engines);
let failed = 0;
for (const engineName of only) {
  const engine = engines[engineName];
  const missing = await engine.missing();
  if (missing) {
    console.log(`not run in ${engineName}: ${missing}`);
    continue;
  }
  for (const scheme of ['light', 'dark']) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `venus-au-axe-${engineName}-`));
    const browser = await engine.launch(profile, scheme === 'dark' && !engine.emulates);
    try {
      for (const size of engine.sizes) {
        for (const [what, list] of await session(browser, size, scheme, engine.emulates)) {
          if (list.length) {
            ++failed;
            console.log(`FAILED ${engineName}: ${what}:\n  ${list.join('\n  ')}`);
          } else {
            console.log(`ok ${engineName}: ${what}: no violation (axe-core ${axe.version})`);
          }
        }
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
}
process.exit(failed ? 1 : 0);
