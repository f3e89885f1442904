// Writes the whole page as one file, which runs opened alone from any folder (a USB stick, an
// e-mail attachment, a learning platform that takes one file): every script and the styles
// inside it, the icon as a data: address, and a content security policy that allows exactly
// those scripts and styles by their SHA-256. It has no service worker and no manifest: opened
// from a file it is offline anyway, and nothing can be installed from one. The scripts go at the
// end of the body, in their order, where they run once the page's elements are there, as the
// served page's deferred scripts do, so that the page starts without waiting for the browser to
// lay out and paint the empty page first.
// Usage: node web-one-file.mjs PAGE_DIR OUTPUT   (PAGE_DIR: the assembled page, see web-page.mjs)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';

const [pageDir, output] = process.argv.slice(2);

function fail(why) {
  console.error(`web-one-file.mjs: ${why}`);
  process.exit(1);
}

const read = (name) => fs.readFileSync(path.join(pageDir, name), 'utf8');
const sha256 = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const scripts = [], styles = [];

// Inside a <script> or <style> element only its end tag, or the start of a comment that would
// make the parser look for one, could end it early or change how it is read.
function inline(name, kind, text) {
  if (new RegExp(`</${kind}|<!--`, 'i').test(text)) fail(`${name} cannot be inlined as it is`);
  (kind === 'script' ? scripts : styles).push(sha256(text));
  return `<${kind}>${text}</${kind}>`;
}

// What only a served page uses: the worker and manifest (offline.js), the home screen icon. The
// names are as the build serves them, NAME.HASH.EXT (see web-page.mjs).
const sourceName = (name) => name.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1');
const servedOnly = ['offline.js', 'icon-180.png'];
// Each element that names a file, on a line of its own, in one pass, so that nothing inlined is
// looked through again. Every script goes to the end of the body, in the order the page names
// them; but those the page puts in later (template#later, see start.js) stay inside the template.
const named = /^([ \t]*)<(?:script src="([^"]+)"(?: defer| data-told)?><\/script>|link rel="([a-z-]+)" href="([^"]+)"([^>]*)>)\n/gm;
const template = read('index.html');
const atEnd = [];
const later = /<template id="later">[^]*?<\/template>/.exec(template);
const inLater = (at) => later !== null && at > later.index && at < later.index + later[0].length;
let html = template.replace(named, (element, indent, script, rel, href, rest, at) => {
  const name = script || href;
  if (servedOnly.includes(sourceName(name))) return '';
  if (script && inLater(at)) return `${indent}${inline(name, 'script', read(name))}\n`;
  if (script) {
    atEnd.push(inline(name, 'script', read(name)));
    return '';
  }
  if (rel === 'stylesheet') return `${indent}${inline(name, 'style', read(name))}\n`;
  if (rel === 'icon' && rest === ' type="image/svg+xml"') {
    const data = fs.readFileSync(path.join(pageDir, name)).toString('base64');
    return `${indent}<link rel="icon" href="data:image/svg+xml;base64,${data}"${rest}>\n`;
  }
  fail(`cannot inline ${element.trim()}`);
});
if (!/\n<\/body>/.test(html)) fail('index.html has no </body> on a line of its own');
html = html.replace(/\n<\/body>/, () => `\n${atEnd.join('\n')}\n</body>`);
// Nothing may be left that the browser would ask for (a link within the page asks for nothing).
const asks = [...template.replace(named, '').matchAll(/\b(?:src|href)="([^"#][^"]*)"/g)].map((m) => m[1]);
if (asks.length) fail(`the page still names ${asks.join(', ')}`);

// The scripts index.html holds itself (start.js) are allowed as the others are.
for (const [, text] of template.matchAll(/<script>(.*?)<\/script>/gs)) scripts.push(sha256(text));
const policy = `default-src 'none'; script-src ${scripts.join(' ')} 'wasm-unsafe-eval'; ` +
               `style-src ${styles.join(' ')}; img-src data:; connect-src 'self'; base-uri 'none'; ` +
               "form-action 'none'";
const csp = /(<meta http-equiv="Content-Security-Policy"\s+content=")[^"]*(">)/;
if (!csp.test(template)) fail('index.html has no content security policy to replace');
html = html.replace(csp, (element, start, end) => start + policy + end);
fs.writeFileSync(output, html);
console.log(`${output}: ${html.length} bytes, ${scripts.length} scripts and ${styles.length} styles inside`);
