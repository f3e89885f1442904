// The web's own checkers on the page as a school's server holds it (the folder, served as a
// well-configured server serves it: compressed, the hashed files cached for a year) and on the
// one-file page served alone:
//   - Lighthouse 12.2.3 (the last that runs on Node 20), with this machine's Chromium, as a phone
//     and as a desktop: 100 in performance, accessibility, best practices and SEO, and no audit
//     that fails (every scored audit at 0.9 or more, Lighthouse's own line for a pass);
//   - the Nu Html Checker (vnu.jar, run by this machine's Java): no error in index.html, the
//     style sheet, the icon or the one-file page;
//   - pa11y (HTML_CodeSniffer, WCAG 2 AA) in this machine's Chromium: no error.
// Usage: node checkers_test.mjs WEB_DIR ONE_FILE_PAGE
// Status 77: cannot run here (no npm packages, Java or Chromium); under CI a failure.
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {cannotRun, chromium, chromiumFlags, here, importOrSkip, serveFolder,
        skipWithout} from './harness.mjs';

const [webDir, oneFile] = process.argv.slice(2).map((p) => path.resolve(p));
const [pa11y] = await importOrSkip('pa11y');
skipWithout(chromium, 'Chromium');
const lighthouse = path.join(here, 'node_modules', 'lighthouse', 'cli', 'index.js');
const vnu = path.join(here, 'node_modules', 'vnu-jar', 'build', 'dist', 'vnu.jar');
skipWithout(lighthouse, `Lighthouse (npm ci in ${here})`);
skipWithout(vnu, `vnu.jar (npm ci in ${here})`);
const java = process.env.JAVA || 'java';
if (spawnSync(java, ['-version']).status !== 0) cannotRun(`no Java (${java}) for the Nu Html Checker`);

const faults = [];
const report = (what, problems) => {
  if (problems.length) {
    faults.push(what);
    console.log(`FAILED ${what}:\n  ${problems.join('\n  ')}`);
  } else {
    console.log(`ok ${what}`);
  }
};

// The one-file page alone in a folder of its own.
const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-alone-'));
fs.copyFileSync(oneFile, path.join(alone, path.basename(oneFile)));
const pages = [['the served folder', webDir, '/'], ['the one-file page', alone, `/${path.basename(oneFile)}`]];

// Lighthouse's report of URL as FORM ('mobile' or 'desktop').
async function lighthouseOf(url, form) {
  const output = path.join(alone, `lighthouse-${form}.json`);
  const args = [lighthouse, url, '--quiet', '--output=json', `--output-path=${output}`,
                `--chrome-flags=${chromiumFlags().join(' ')}`];
  if (form === 'desktop') args.push('--preset=desktop');
  const status = await new Promise((done) => {
    const child = spawn(process.execPath, args, {env: {...process.env, CHROME_PATH: chromium},
                                                 stdio: ['ignore', 'inherit', 'inherit']});
    child.on('exit', done);
  });
  if (status !== 0) throw new Error(`lighthouse ended with status ${status}`);
  return JSON.parse(fs.readFileSync(output, 'utf8'));
}

function lighthouseProblems(result) {
  const problems = [];
  for (const [name, category] of Object.entries(result.categories)) {
    if (Math.round(category.score * 100) !== 100) problems.push(`${name}: ${Math.round(category.score * 100)}`);
  }
  for (const audit of Object.values(result.audits)) {
    if (audit.score === null || ['informative', 'manual', 'notApplicable'].includes(audit.scoreDisplayMode)) continue;
    if (audit.score < 0.9) problems.push(`${audit.id}: ${audit.score} ${audit.displayValue || ''} ${audit.title}`);
  }
  return problems;
}

for (const [what, dir, at] of pages) {
  const server = await serveFolder(dir);
  try {
    // The server compresses each file once: first for every file, as a server with its
    // compressed copies ready.
    for (const name of fs.readdirSync(dir)) {
      await fetch(`${server.origin}/${name}`, {headers: {'accept-encoding': 'br'}}).then((r) => r.arrayBuffer());
    }
    for (const form of ['mobile', 'desktop']) {
      const result = await lighthouseOf(server.origin + at, form);
      const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                       'cumulative-layout-shift', 'speed-index']
        .map((id) => `${id.replace(/-/g, ' ')} ${result.audits[id].displayValue}`).join(', ');
      report(`Lighthouse ${result.lighthouseVersion}, ${what}, ${form}: ` +
             `${Object.values(result.categories).map((c) => Math.round(c.score * 100)).join('/')}; ${metrics}`,
             lighthouseProblems(result));
    }
    const results = await pa11y(server.origin + at, {
      chromeLaunchConfig: {executablePath: chromium, args: chromiumFlags()}, timeout: 60000});
    report(`pa11y, ${what}: ${results.issues.length} issues`, results.issues
      .filter((issue) => issue.type === 'error')
      .map((issue) => `${issue.code}: ${issue.message} (${issue.selector})`));
  } finally {
    server.close();
  }
}

// The Nu Html Checker on the page's files, as a browser gets them.
const names = fs.readdirSync(webDir);
const checked = [path.join(webDir, 'index.html'), oneFile,
                 ...names.filter((n) => /\.(css|svg)$/.test(n)).map((n) => path.join(webDir, n))];
const nu = spawnSync(java, ['-jar', vnu, '--format', 'json', '--also-check-css', '--also-check-svg',
                            ...checked], {encoding: 'utf8'});
const messages = JSON.parse(nu.stderr || '{"messages": []}').messages;
report(`the Nu Html Checker on ${checked.map((f) => path.basename(f)).join(', ')}: ` +
       `${messages.filter((m) => m.type === 'error').length} errors`,
       messages.filter((m) => m.type === 'error' || m.type === 'non-document-error')
         .map((m) => `${path.basename(m.url || '')}:${m.lastLine || ''}: ${m.message}`));

fs.rmSync(alone, {recursive: true, force: true});
if (faults.length) {
  console.log(`${faults.length} failed`);
  process.exit(1);
}
