// The service worker of the game's page: it keeps every file of this build in a cache named after
// the build, so that once loaded the game starts with no network. A new build (another version)
// fills a new cache while the old one still serves, then takes over and deletes the old cache.
'use strict';
const VERSION = '@VX_SITE_VERSION@';
const CACHE = 'vexlorn-' + VERSION;
const FILES = [
  './',
@VX_SITE_FILES@];

self.addEventListener('install', (event) => {
  // A file missing from the cache would break offline play: the install fails whole instead.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('vexlorn-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The game's own files come from the cache (the address's query, such as ?test, ignored); the
  // network only for what the cache lacks.
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((cached) => cached || fetch(request)));
});
