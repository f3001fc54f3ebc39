// Offline play: the page's files are kept in a cache and served from it when the network is not
// there. Online, every file comes from the server first (a revalidation, mostly a 304), so the
// page, its script and its wasm always belong to one build. The game's requests never touch the
// cache: offline they fail as they would in the app, and the game shows its connection popup.
'use strict';

const CACHE = 'varnok-page';
const SERVICE_PATH = '/webservice52.asmx/';
const PAGE_FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'app-icon.svg',
                    'icon-192.png', 'icon-512.png', 'varnok.js', 'varnok.wasm', 'varnok.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(PAGE_FILES))
                      .catch(() => undefined)  // a file missing now is cached on its first fetch
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

function isPageFile(request) {
  const url = new URL(request.url);
  return request.method === 'GET' && url.origin === self.location.origin && !url.pathname.includes(SERVICE_PATH) &&
         !url.pathname.startsWith('/healthz') && !url.pathname.startsWith('/readyz') &&
         !url.pathname.startsWith('/metrics');
}

async function networkThenCache(request) {
  const cache = await caches.open(CACHE);
  const key = new URL(request.url);
  key.search = '';  // ?script= and the like name the same page
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  } catch (offline) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  if (isPageFile(event.request)) event.respondWith(networkThenCache(event.request));
});
