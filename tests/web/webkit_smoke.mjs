// The WebKit adapter at work: the built-in example typed into the page in WebKitGTK (Enter alone
// at every question, into the second pass, then Tab and Shift+Tab around the answer line, and
// a click on Start over) must
// show the native program's output for the same lines, decoded from code page 850.
// Usage: node webkit_smoke.mjs NATIVE_EXECUTABLE WEB_DIR
// Status 77: cannot run here (no selenium-webdriver, WebKitWebDriver, MiniBrowser, Xvfb or
// native program); under CI a failure.
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {pathToFileURL} from 'node:url';
import {cannotRun, importOrSkip, nativeShowsFor, skipWithout} from './harness.mjs';
import {launchWebKit, webKitMissing} from './webkit.mjs';

const [native, webDir] = process.argv.slice(2).map((p) => path.resolve(p));

await importOrSkip('selenium-webdriver');
if (webKitMissing()) cannotRun(webKitMissing());
skipWithout(native, 'native program');
const nativeShows = await nativeShowsFor(native, webDir);

const lines = Array(12).fill('');
const expected = nativeShows(lines);

const started = Date.now();
const browser = await launchWebKit();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 960, height: 880});
  await page.goto(pathToFileURL(path.join(webDir, 'index.html')).href);
  await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
  for (const [i, line] of lines.entries()) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#log .echo').length === n,
                               {timeout: 5000}, i + 1);
  }
  const shown = await page.evaluate(() => ({
    out: [...document.querySelectorAll('#log .out')].map((s) => s.textContent).join(''),
    focus: document.activeElement.id,
  }));
  assert.equal(shown.out, expected);
  assert.match(shown.out, / 142\.4 Mill\. km\n/);
  assert.equal(shown.focus, 'line', 'the answer line keeps the focus');

  await page.keyboard.press('Tab');
  const afterTab = await page.evaluate(() => document.activeElement.id);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const afterShiftTab = await page.evaluate(() => document.activeElement.id);
  assert.notEqual(afterTab, 'line', 'Tab leaves the answer line');
  assert.equal(afterShiftTab, 'line', 'Shift+Tab comes back to it');

  await page.click('#restart');
  await page.waitForFunction(() => document.querySelectorAll('#log .echo').length === 0,
                             {timeout: 5000});
  await page.focus('#restart');
  assert.equal(await page.$eval('#restart', (button, what) => button === document.activeElement &&
                                                            what, 'focused'), 'focused');
  await page.close();
} finally {
  await browser.close();
}
console.log(`ok webkit: the built-in example as the native program shows it (${Date.now() - started} ms)`);
