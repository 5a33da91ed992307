// The service worker: keeps every file of this build in a cache named by the
// build, so that the game plays with the network off after the first visit;
// a language pack's set or a pack's (LATER) only once the game has fetched it.
// scripts/web.sh fills in the build's name and its files.
'use strict';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var LATER = @LATER@;
var CACHE = 'fennrow-' + BUILD;

self.addEventListener('install', function (event) {
  // Past the browser's own cache, which may still hold the build before's
  // page under the same name.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

// A new build's worker takes over and drops the caches of the builds before.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('fennrow-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// This build's files from the cache (the content sets are named by their
// contents, so a cached one is never stale); anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      var later = LATER.indexOf(new URL(event.request.url).pathname.split('/').pop()) >= 0;
      return fetch(event.request).then(function (r) {
        if (later && r.ok) cache.put(event.request, r.clone());
        return r;
      });
    });
  }));
});
