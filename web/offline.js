// venus-au for use without the network: served over https (or from localhost), the page names
// its manifest and has a service worker keep its files, so that it can be installed as an app and
// opens and runs offline. Opened straight from a folder (file://) it has neither (a browser would
// refuse to read the manifest there), and nothing changes; nor in a frame, where the page is a
// part of another site. Once a new build's worker has taken over a page
// that ran the one before, the page says that a new version is ready ("reload").
(function (document) {
  'use strict';
  // Only a page of its own: not from a folder, not in a frame (a learning platform's, whose
  // origin and storage are not the page's), not sandboxed (no origin of its own at all).
  if (!/^https?:$/.test(location.protocol) || self.origin === 'null' || self !== top) return;
  let workers = null;
  try {
    workers = navigator.serviceWorker || null;
  } catch {
    // a sandboxed frame: no worker here
  }
  if (!workers) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  // A new version is ready once a new build's worker takes over a page that ran before (a new
  // worker is a new build), or has taken over already, before this script ran: the worker in
  // charge then keeps other files than this page's own.
  const tell = () => {
    document.getElementById('update').hidden = false;
  };
  const ranBefore = workers.controller !== null;
  workers.addEventListener('controllerchange', () => ranBefore && tell());
  if (ranBefore) {
    (async () => {
      for (const script of document.querySelectorAll('script[src]')) {
        if (!(await caches.match(script.src))) return tell();
      }
    })().catch(() => {});
  }
  workers.register('service-worker.js').catch((error) => {
    console.warn(`venus-au: no offline use here (${error})`);
  });
})(document);
