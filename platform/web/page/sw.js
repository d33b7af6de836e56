// Keeps this build of TORIX for offline play. Every file of the build is
// cached on the first visit under the build's version; the page asks for
// its files with that version, so a page never mixes two builds. The page
// itself comes from the network while there is one, else from the cache.
// A new build brings a new worker, which replaces the old cache.
/* eslint-env serviceworker */
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'torix-' + BUILD;
const PAGE = './';
const VERSIONED = @VERSIONED@;  // asked for as NAME?v=BUILD
const PLAIN = @PLAIN@;          // asked for by the manifest as they are

const urls = () => [PAGE, ...PLAIN,
  ...VERSIONED.map((name) => `${name}?v=${encodeURIComponent(BUILD)}`)];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(urls().map((u) => new Request(u, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((k) => k.startsWith('torix-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  if (req.mode === 'navigate') {
    event.respondWith(fetch(req).catch(() => caches.open(CACHE)
      .then((cache) => cache.match(PAGE))
      .then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.match(req).then((hit) => hit || fetch(req)));
});
