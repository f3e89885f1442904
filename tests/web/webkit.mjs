// WebKit for the page tests: WebKitGTK's MiniBrowser driven by WebKitWebDriver through
// selenium-webdriver, on an X server of its own (Xvfb), behind the few calls of puppeteer's
// Browser and Page that the tests use, so that one test runs unchanged in Chromium, Firefox and
// WebKit (the engine of Safari).
//
//   const browser = await launchWebKit();
//   const page = await browser.newPage();
//   await page.setViewport({width: 960, height: 880});
//   await page.goto('file:///.../venus-au/index.html');
//   await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
//   await page.keyboard.type('d');
//   await page.keyboard.press('Enter');
//   await page.waitForFunction((n) => document.querySelectorAll('.echo').length === n,
//                              {timeout: 5000}, 1);
//   const text = await page.evaluate(() => document.getElementById('log').textContent);
//   await browser.close();
//
// Page: goto(url), evaluate(fn, ...args), $eval(selector, fn, ...args),
// waitForFunction(fn, {timeout}, ...args), waitForSelector(selector, {timeout}),
// keyboard.type(text), keyboard.press(key), keyboard.down(key), keyboard.up(key),
// click(selector), focus(selector), setViewport({width, height}), screenshot({path}), reload(),
// frame(selector) (the document of a frame, with the same calls), close().
// Browser: newPage(), close(), and log(), what the driver and MiniBrowser wrote on standard error.
// Keys by puppeteer's names: 'Enter', 'Tab', 'Backspace', 'Shift', 'Escape', arrows, ' ', or any
// single character. Functions run in the page, so they must not use variables of the test; pass
// values as arguments (JSON-like values only), as with puppeteer.
//
// What WebDriver cannot give and this adapter therefore lacks: the page's requests, its console
// and uncaught errors as events (no page.on), the DevTools protocol, service-worker control.
//
// Environment: WEBKIT_WEBDRIVER (default /usr/bin/WebKitWebDriver), MINIBROWSER (default
// /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser), XVFB (default /usr/bin/Xvfb).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import process from 'node:process';

export const webKitWebDriver = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
export const miniBrowser =
  process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const xvfb = process.env.XVFB || '/usr/bin/Xvfb';

// Why WebKit cannot run here, or null when it can.
export function webKitMissing() {
  for (const file of [webKitWebDriver, miniBrowser, xvfb]) {
    if (!fs.existsSync(file)) return `no ${file}`;
  }
  return null;
}

// The driver, its browser and the X server end with this process, however it ends.
const children = new Set();
function endChildren() {
  for (const child of children) {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      // already gone
    }
  }
  children.clear();
}
process.on('exit', endChildren);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    endChildren();
    process.exit(128 + {SIGINT: 2, SIGTERM: 15, SIGHUP: 1}[signal]);
  });
}

// Starts `file` as a process group of its own (the driver's browser belongs to it).
function start(file, args, options) {
  const child = spawn(file, args, {...options, detached: true});
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Starts an X server on the first free display; resolves to the server and its display name.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const server = start(xvfb, ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten',
                                'tcp', '-noreset'], {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let said = '', complaint = '';
    server.stderr.on('data', (chunk) => { complaint += chunk; });
    server.stdio[3].on('data', (chunk) => {
      said += chunk;
      if (said.includes('\n')) resolve({server, display: `:${said.trim()}`});
    });
    server.on('error', reject);
    server.on('exit', (status) => reject(new Error(`Xvfb ended (${status}): ${complaint}`)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Waits until the driver answers on `port`.
async function driverReady(port, driver) {
  for (let waited = 0; waited < 10000; waited += 50) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode})`);
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(50);
  }
  throw new Error('WebKitWebDriver did not start within 10 s');
}

// The WebDriver key for a key name of puppeteer's.
function keyOf(Key, name) {
  const named = {
    Enter: Key.ENTER, Tab: Key.TAB, Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
    Escape: Key.ESCAPE, Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, Meta: Key.META,
    ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
    ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END, Space: ' ',
  };
  if (name in named) return named[name];
  if ([...name].length === 1) return name;
  throw new Error(`webkit.mjs: no key named '${name}'`);
}

// The script that runs the function of source text `source` in the page on the arguments given
// to the script, and hands back its (awaited) result or what it threw. The source becomes part of
// the script rather than being eval'ed in the page, which the page's CSP forbids.
function scriptFor(source) {
  return `
    const done = arguments[arguments.length - 1];
    const args = [...arguments].slice(0, -1);
    const describe = (error) => String(error) + (error && error.stack ? '\\n' + error.stack : '');
    try {
      Promise.resolve((${source})(...args)).then(
          (value) => done({value: value === undefined ? null : value}),
          (error) => done({error: describe(error)}));
    } catch (error) {
      done({error: describe(error)});
    }`;
}

class Keyboard {
  constructor(page) { this.page = page; }
  async type(text) {
    await this.page.act((actions) => {
      for (const c of text) actions.keyDown(c).keyUp(c);
    });
  }
  async press(key) {
    const k = keyOf(this.page.Key, key);
    await this.page.act((actions) => actions.keyDown(k).keyUp(k));
  }
  // A key held down stays down across later calls (Shift, then press('Tab'), is Shift+Tab).
  async down(key) {
    const k = keyOf(this.page.Key, key);
    await this.page.act((actions) => actions.keyDown(k));
  }
  async up(key) {
    const k = keyOf(this.page.Key, key);
    await this.page.act((actions) => actions.keyUp(k));
  }
}

class Page {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.Key = browser.selenium.Key;
    this.keyboard = new Keyboard(this);
  }

  // The driver, with this page's window the current one.
  async driver() {
    const b = this.browser;
    if (b.current !== this.handle) {
      await b.driver.switchTo().window(this.handle);
      b.current = this.handle;
    }
    return b.driver;
  }

  async act(build) {
    const driver = await this.driver();
    const actions = driver.actions({async: true});
    build(actions);
    await actions.perform();
  }

  async goto(url) {
    await (await this.driver()).get(url);
  }

  async reload() {
    await (await this.driver()).navigate().refresh();
  }

  // A string is an expression, as with puppeteer.
  async evaluate(fn, ...args) {
    return this.run(typeof fn === 'function' ? fn.toString() : `() => (${fn})`, args);
  }

  $eval(selector, fn, ...args) {
    return this.run(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${fn})(element, ...args);
    }`, [selector, ...args]);
  }

  async run(source, args) {
    const driver = await this.driver();
    const result = await driver.executeAsyncScript(scriptFor(source), ...args);
    if (result && 'error' in result) throw new Error(`in WebKit: ${result.error}`);
    return result.value;
  }

  // Polls `fn` in the page until it gives a truthy value, which it resolves to.
  async waitForFunction(fn, options = {}, ...args) {
    const timeout = options.timeout ?? 30000;
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > until) {
        throw new Error(`timed out after ${timeout} ms waiting for ${fn} (${args.join(', ')})`);
      }
      await sleep(20);
    }
  }

  waitForSelector(selector, options = {}) {
    return this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
  }

  // A click on what SELECTOR finds; found again if the page replaced it meanwhile.
  async click(selector) {
    const driver = await this.driver();
    for (let tries = 0; ; ++tries) {
      try {
        await driver.findElement(this.browser.selenium.By.css(selector)).click();
        return;
      } catch (error) {
        if (error.name !== 'StaleElementReferenceError' || tries === 2) throw error;
        await sleep(50);
      }
    }
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  // The document of the frame that SELECTOR finds, with evaluate, $eval, waitForFunction,
  // waitForSelector, click and focus, as puppeteer's contentFrame() gives.
  frame(selector) {
    const page = this;
    const within = async (act) => {
      const driver = await page.driver();
      await driver.switchTo().frame(await driver.findElement(page.browser.selenium.By.css(selector)));
      try {
        return await act(driver);
      } finally {
        await driver.switchTo().defaultContent();
      }
    };
    const frame = Object.create(Page.prototype);
    Object.assign(frame, {
      browser: page.browser, handle: page.handle, Key: page.Key,
      run: (source, args) => within(() => Page.prototype.run.call(page, source, args)),
      act: (build) => within(() => Page.prototype.act.call(page, build)),
      click: (inner) => within(async (driver) => {
        await driver.findElement(page.browser.selenium.By.css(inner)).click();
      }),
    });
    frame.keyboard = new Keyboard(frame);
    return frame;
  }

  // Sizes the window so that the page's viewport is `width` by `height` CSS pixels.
  async setViewport({width, height}) {
    const driver = await this.driver();
    const window = driver.manage().window();
    for (let tries = 0; tries < 3; ++tries) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const outer = await window.getRect();
      await window.setRect({width: outer.width + width - inner[0],
                            height: outer.height + height - inner[1]});
      await sleep(50);
    }
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    if (inner[0] !== width || inner[1] !== height) {
      throw new Error(`setViewport: viewport is ${inner.join('x')}, not ${width}x${height}`);
    }
  }

  async screenshot({path} = {}) {
    const png = Buffer.from(await (await this.driver()).takeScreenshot(), 'base64');
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  // Closes the window; the browser's last window is kept, emptied, for the next page.
  async close() {
    const b = this.browser;
    const driver = await this.driver();
    const handles = await driver.getAllWindowHandles();
    if (handles.length > 1) {
      await driver.close();
      b.current = null;
      await driver.switchTo().window(handles.find((h) => h !== this.handle));
      b.current = handles.find((h) => h !== this.handle);
    } else {
      await driver.get('about:blank');
      b.spare = this.handle;
    }
  }
}

class Browser {
  async newPage() {
    let handle = this.spare;
    this.spare = null;
    if (!handle) {
      await this.driver.switchTo().newWindow('window');
      handle = await this.driver.getWindowHandle();
    }
    this.current = null;
    const page = new Page(this, handle);
    await page.driver();
    return page;
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      for (const child of [this.webDriver, this.xvfb]) {
        try {
          process.kill(-child.pid, 'SIGTERM');
        } catch {
          // already gone
        }
      }
      await Promise.all([this.webDriver, this.xvfb].map((child) => new Promise((done) => {
        if (child.exitCode !== null || child.signalCode !== null) done();
        else child.on('exit', done);
      })));
    }
  }
}

// Starts Xvfb, WebKitWebDriver and a MiniBrowser session; resolves to the browser. `args` are
// more of MiniBrowser's options (such as --proxy=...); `env` adds to the browser's environment
// (GTK_THEME=Adwaita:dark asks for the dark colour scheme, a GTK settings.ini under
// XDG_CONFIG_HOME with gtk-enable-animations=false for reduced motion).
export async function launchWebKit({args = [], env: extra = {}} = {}) {
  const missing = webKitMissing();
  if (missing) throw new Error(`cannot start WebKit: ${missing}`);
  const selenium = await import('selenium-webdriver');
  const browser = new Browser();
  browser.selenium = selenium;
  const {server, display} = await startXvfb();
  browser.xvfb = server;
  try {
    const port = await freePort();
    // NO_AT_BRIDGE: no accessibility bus on a bare X server, and no warning about its absence.
    const env = {...process.env, DISPLAY: display, NO_AT_BRIDGE: '1', ...extra};
    browser.webDriver = start(webKitWebDriver, [`--port=${port}`],
                              {env, stdio: ['ignore', 'ignore', 'pipe']});
    // What the driver and the browser say on standard error (no D-Bus, no sound card on a bare
    // machine) is kept, the last 64 KiB, for a failure's report: browser.log().
    let said = '';
    browser.webDriver.stderr.on('data', (chunk) => { said = (said + chunk).slice(-65536); });
    browser.log = () => said;
    await driverReady(port, browser.webDriver);
    browser.driver = await new selenium.Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation', ...args]},
        })
        .build();
    await browser.driver.manage().setTimeouts({script: 60000, pageLoad: 30000});
    browser.spare = await browser.driver.getWindowHandle();
    browser.current = browser.spare;
  } catch (error) {
    endChildren();
    error.message += browser.log ? `\nWebKitWebDriver said:\n${browser.log()}` : '';
    throw error;
  }
  return browser;
}
