// Keeps the whole game after a first visit, so that it starts from here and plays with the
// network off. Each version of the site has a cache of its own, filled when its worker is
// installed; a new version waits, installed beside the one in use, until the page starts
// again and hands over to it (index.html).
// The build writes the version and the list of files in.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'threerooms-' + kVersion;

self.addEventListener('install', (event) => {
  // Fetched past the browser's own cache: the page and the worker's script are the ones the
  // server has now, and the hashed files are what their names say.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(
      kFiles.map((name) => new Request(name, {cache: 'no-cache'})))));
});

// The version before stays, for a tab still open on it that has pictures yet to read;
// older ones go. (The browser lists caches in the order they were made.)
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => {
                        const others = keys.filter(
                            (key) => key.startsWith('threerooms-') && key !== kCache);
                        return Promise.all(others.slice(0, -1).map((key) => caches.delete(key)));
                      })
                      .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page by any of its addresses ("./", "index.html", with a query) is the one cached.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(kCache)
                        .then((cache) => cache.match(page ? './' : request,
                                                     {ignoreSearch: page}))
                        .then((kept) => kept || caches.match(request))
                        .then((kept) => kept || fetch(request)));
});
