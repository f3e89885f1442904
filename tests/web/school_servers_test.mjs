// The README's examples for a school's Apache and nginx ("On a school's server"), tested as they
// stand: each block is put into a server of its own on 127.0.0.1 (Debian's apache2 and nginx),
// serving the page's folder as /venus-au/, and each answer must carry what the README promises:
// the text files compressed, the files named after their content kept a year, index.html, the
// worker and the manifest checked again at each visit, the frames allowed by frame-ancestors,
// nosniff, and the scripts as JavaScript. Then Chromium opens the page from that server, has its
// worker take over, and runs it again with the server stopped.
// Usage: node school_servers_test.mjs README WEB_DIR
// Status 77: cannot run here (no apache2 or nginx, or no Chromium); under CI a failure.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {cannotRun, checksInto, chromium, chromiumFlags, importOrSkip, servedNames,
        skipWithout} from './harness.mjs';

const [readme, webDir] = process.argv.slice(2).map((p) => path.resolve(p));
const [puppeteer] = await importOrSkip('puppeteer-core');
skipWithout(chromium, 'Chromium');
const apache = process.env.APACHE2 || '/usr/sbin/apache2', nginx = process.env.NGINX || '/usr/sbin/nginx';
for (const [file, what] of [[apache, 'apache2 (Debian\'s apache2)'], [nginx, 'nginx (Debian\'s nginx-light)']]) {
  if (!fs.existsSync(file)) cannotRun(`no ${what} at ${file}`);
}

// The README's block of this language (```apache, ```nginx).
const text = fs.readFileSync(readme, 'utf8');
const block = (language) => {
  const found = new RegExp(`\`\`\`${language}\\n([\\s\\S]*?)\`\`\``).exec(text);
  if (!found) throw new Error(`README has no \`\`\`${language} block`);
  return found[1];
};

// The page's folder where a web server's user can read it: ROOT/venus-au/.
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-www-'));
fs.chmodSync(root, 0o755);
fs.mkdirSync(path.join(root, 'venus-au'), {mode: 0o755});
for (const name of fs.readdirSync(webDir)) {
  fs.copyFileSync(path.join(webDir, name), path.join(root, 'venus-au', name));
  fs.chmodSync(path.join(root, 'venus-au', name), 0o644);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-servers-'));

const freePort = () => new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});

// The two servers: the README's block inside the least configuration each needs.
const servers = {
  apache: (port) => {
    const modules = ['mpm_event', 'authz_core', 'dir', 'mime', 'headers', 'filter', 'deflate']
      .map((m) => `LoadModule ${m}_module /usr/lib/apache2/modules/mod_${m}.so`).join('\n');
    const user = process.getuid() === 0 ? 'User nobody\nGroup nogroup\n' : '';
    fs.writeFileSync(path.join(work, 'apache2.conf'), `${modules}
ServerRoot ${work}
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
PidFile ${work}/apache2.pid
ErrorLog ${work}/error.log
${user}TypesConfig /etc/mime.types
DocumentRoot ${root}
DirectoryIndex index.html
${block('apache').replaceAll('/var/www/html', root)}`);
    return [apache, ['-X', '-f', path.join(work, 'apache2.conf')]];
  },
  nginx: (port) => {
    fs.writeFileSync(path.join(work, 'nginx.conf'), `daemon off;
master_process off;
pid ${work}/nginx.pid;
error_log stderr;
events {}
http {
  include /etc/nginx/mime.types;
  access_log off;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${root};
${block('nginx')}
  }
}
`);
    return [nginx, ['-p', work, '-c', path.join(work, 'nginx.conf')]];
  },
};

async function start(name) {
  const port = await freePort();
  const [file, args] = servers[name](port);
  const child = spawn(file, args, {stdio: ['ignore', 'ignore', 'pipe']});
  let said = '';
  child.stderr.on('data', (chunk) => { said += chunk; });
  const origin = `http://127.0.0.1:${port}`;
  for (let waited = 0; ; waited += 50) {
    const log = () => said + (fs.existsSync(path.join(work, 'error.log'))
      ? fs.readFileSync(path.join(work, 'error.log'), 'utf8') : '');
    if (child.exitCode !== null) throw new Error(`${name} ended (${child.exitCode}): ${log()}`);
    try {
      await fetch(origin + '/venus-au/');
      break;
    } catch {
      if (waited > 10000) throw new Error(`${name} did not answer within 10 s: ${log()}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  return {origin, stop: () => new Promise((done) => {
    child.on('exit', done);
    child.kill('SIGTERM');
  })};
}

// What the server answers for PATH, asked as a browser asks.
async function answer(origin, pathname) {
  const response = await fetch(origin + pathname, {headers: {'accept-encoding': 'gzip'}});
  await response.arrayBuffer();
  // fetch takes the compression off; the header says it was there
  return {status: response.status, type: response.headers.get('content-type') || '',
          encoding: response.headers.get('content-encoding'),
          cache: response.headers.get('cache-control') || '',
          policy: response.headers.get('content-security-policy') || '',
          nosniff: response.headers.get('x-content-type-options')};
}

const faults = [];
let current;
const check = checksInto(faults, () => current);
const names = servedNames(webDir);
for (const name of Object.keys(servers)) {
  current = name;
  let server;
  await check('starts with the README\'s block', async () => {
    server = await start(name);
  });
  if (!server) continue;
  try {
    await check('each file with its type, compression and caching', async () => {
      const want = {
        '/venus-au/': [/^text\/html/, 'no-cache', true],
        '/venus-au/index.html': [/^text\/html/, 'no-cache', true],
        '/venus-au/service-worker.js': [/javascript/, 'no-cache', true],
        '/venus-au/manifest.webmanifest': [/./, 'no-cache', false],
        [`/venus-au/${names['page.js']}`]: [/javascript/, 'public, max-age=31536000, immutable', true],
        [`/venus-au/${names['venus-au.wasm.js']}`]: [/javascript/, 'public, max-age=31536000, immutable', true],
        [`/venus-au/${names['venus-au.css']}`]: [/^text\/css/, 'public, max-age=31536000, immutable', true],
        [`/venus-au/${names['icon-512.png']}`]: [/^image\/png/, 'public, max-age=31536000, immutable', false],
      };
      for (const [pathname, [type, cache, compressed]] of Object.entries(want)) {
        const got = await answer(server.origin, pathname);
        assert.equal(got.status, 200, pathname);
        assert.match(got.type, type, `${pathname}: its type`);
        assert.equal(got.cache, cache, `${pathname}: Cache-Control`);
        if (compressed) assert.equal(got.encoding, 'gzip', `${pathname}: compressed`);
        assert.equal(got.policy, "frame-ancestors 'self' https://lms.school.example", `${pathname}: the frames`);
        assert.equal(got.nosniff, 'nosniff', `${pathname}: nosniff`);
      }
    });
    await check('the page runs from it, and offline from its worker', async () => {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'venus-au-school-'));
      const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                              userDataDir: profile, args: chromiumFlags()});
      try {
        const page = await browser.newPage();
        await page.goto(server.origin + '/venus-au/');
        await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        await server.stop();
        server = null;
        await page.goto(page.url());
        await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
        assert.equal(await page.evaluate(() => document.querySelector('#log .fault')), null);
      } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
      }
    });
  } finally {
    if (server) await server.stop();
  }
}
fs.rmSync(root, {recursive: true, force: true});
fs.rmSync(work, {recursive: true, force: true});
if (faults.length) {
  console.log(`${faults.length} failed:\n${faults.join('\n')}`);
  process.exit(1);
}
