// The page's start, written into index.html by the build so that it is there whatever else did
// not arrive: once every file the page loads has come (or not), it checks that each arrived
// whole and starts the page's parts (VenusAu.starts: the dialogue, the class part), or says in the
// page's language which file did not, once for each, and keeps the program off. A script arrived whole if its last statement ran (the build ends
// each with a note of its name in VenusAu.arrived); the style sheet if its last rule holds (a
// custom property --arrived-NAME, 1). A missing file, one cut short, one refused for its type
// (text/plain with nosniff) or one the server answered with something else leaves no note.
//
// Each file that did not arrive is fetched again past the browser's cache, which would otherwise
// keep a server's wrong answer as long as the server said it may (a year, for a file named after
// its content): once the server is put right, the next visit finds the file as it is.
(function (root, document) {
  'use strict';

  // A file's name as the sources have it: the build's page.1f0c2a9e3b4d.js is page.js.
  const sourceName = (file) => file.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1');
  const fileOf = (url) => decodeURIComponent(new URL(url).pathname.split('/').pop());

  // The addresses of the page's files that did not arrive whole.
  function notArrived() {
    const arrived = (root.VenusAu && root.VenusAu.arrived) || [];
    const style = getComputedStyle(document.documentElement);
    // (A script loaded without waiting for it, async, is its part's own to wait for and tell.)
    const scripts = [...document.querySelectorAll('script[src]:not([async])')].map((s) => s.src)
        .filter((url) => !arrived.includes(sourceName(fileOf(url))));
    const sheets = [...document.querySelectorAll('link[rel="stylesheet"]')].map((l) => l.href)
        .filter((url) => style.getPropertyValue(
            `--arrived-${sourceName(fileOf(url)).replace(/[^A-Za-z0-9]/g, '-')}`).trim() !== '1');
    return [...sheets, ...scripts];
  }

  // A message for each file, in the words the build wrote into the page for its language (the
  // page's table of texts may be what did not arrive); the answer line and buttons off.
  function tell(files) {
    const words = document.getElementById('incomplete').textContent;
    const message = document.createElement('span');
    message.className = 'fault';
    message.textContent = files.map((file) => words.replace('{file}', file)).join('\n');
    document.getElementById('log').replaceChildren(message);
    document.getElementById('figure').hidden = true;
    for (const button of document.querySelectorAll('#answer textarea, #answer button')) {
      button.disabled = true;
    }
  }

  document.addEventListener('DOMContentLoaded', () => {
    const missing = notArrived();
    if (!missing.length) {
      for (const start of root.VenusAu.starts) start(document);
      // Opened at the class part's address, the page needs its scripts at once.
      if (root.location.hash === '#class') later(false);
      else root.addEventListener('load', () => later(true));
      return;
    }
    tell(missing.map(fileOf));
    for (const url of missing) fetch(url, {cache: 'reload'}).catch(() => {});
  });

  // The scripts the page needs only later (the map's and the class part's: template#later), put
  // into the page in their order once it has loaded and is idle, and checked as the others once
  // they have run; then the event venus-au-later.
  function later(whenIdle) {
    const template = document.getElementById('later');
    if (!template) return;
    const idle = (whenIdle && root.requestIdleCallback) || ((then) => setTimeout(then, 0));
    idle(() => {
      // New elements, not the template's: a script taken from a template some engines never run.
      const scripts = [...template.content.querySelectorAll('script')].map((held) => {
        const script = document.createElement('script');
        if (held.hasAttribute('src')) script.src = new URL(held.getAttribute('src'), document.baseURI);
        else script.textContent = held.textContent;
        script.dataset.told = held.hasAttribute('data-told') ? 'yes' : '';
        return script;
      });
      template.remove();
      let left = scripts.length;
      // (A script that its part tells of when it did not arrive, data-told, is left to its part.)
      const ran = () => {
        if (--left > 0) return;
        const arrived = root.VenusAu.arrived || [];
        const missing = scripts.filter((s) => s.src && !s.dataset.told &&
                                              !arrived.includes(sourceName(fileOf(s.src))));
        if (missing.length) tell(missing.map((s) => fileOf(s.src)));
        root.dispatchEvent(new Event('venus-au-later'));  // the map can be drawn now
      };
      for (const script of scripts) {
        script.async = false;  // run in their order
        script.addEventListener('load', ran);
        script.addEventListener('error', ran);
        document.body.appendChild(script);
        if (!script.src) ran();
      }
    }, {timeout: 2000});
  }
})(globalThis, document);
