// Keeps the whole game after a first visit, so that it starts from here and plays with the
// network off. Each version of the site has a cache of its own: its worker's install fills it
// with everything but the pictures, and the page then asks for the set of pictures it draws
// (at the layout's size or at twice it), fetched in the background; pictures of the other set
// are kept as they are first drawn. A new version waits, installed beside the one in use,
// until the page starts again and hands over to it (index.html).
// The build writes the version and the lists of files in.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;  // all but the pictures
const kSets = @SETS@;    // the pictures, by set: "1" at the layout's size, "2" at twice it
const kCache = 'threerooms-' + kVersion;
// A name with the content's hash in it: the same name is the same file in every version.
const kHashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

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

// A file of the set, from this version's cache, else from an earlier version's (the same
// hashed name is the same file), else from the server.
function keep(cache, name) {
  return cache.match(name).then((have) => have || caches.match(name).then((old) =>
      old ? cache.put(name, old) : cache.add(new Request(name, {cache: 'no-cache'}))));
}

async function keepSet(set) {
  const cache = await caches.open(kCache);
  const names = kSets[set] || [];
  for (let i = 0; i < names.length; i += 6) {
    await Promise.all(names.slice(i, i + 6).map((name) => keep(cache, name)));
  }
}

self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  } else if (event.data && event.data.keep) {
    const set = String(event.data.keep);
    const tell = (answer) => event.source && event.source.postMessage(answer);
    event.waitUntil(keepSet(set).then(() => tell({kept: set, version: kVersion}),
                                      (e) => tell({keepFailed: set, why: String(e)})));
  }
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
                        .then((kept) => kept || fetch(request).then((response) => {
                          if (response.ok && kHashed.test(new URL(request.url).pathname)) {
                            const copy = response.clone();
                            caches.open(kCache).then((cache) => cache.put(request, copy));
                          }
                          return response;
                        })));
});
