// venus-au for use without the network: served over https (or from localhost), the page names
// its manifest and has a service worker keep its files, so that it can be installed as an app and
// opens and runs offline. Opened straight from a folder (file://) it has neither (a browser would
// refuse to read the manifest there), and nothing changes.
'use strict';
if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn(`venus-au: no offline use here (${error})`);
  });
}
