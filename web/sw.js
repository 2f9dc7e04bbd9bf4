// The page's service worker: on first load it keeps every file of the page in a cache named
// for this build, and serves them from there, so that the game plays offline. A new build has
// a new name (the build writes it below), which replaces the old cache.
"use strict";

const CACHE = "zubs-@ZUBS_SITE_VERSION@";
const FILES = [@ZUBS_SITE_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        // Past the browser's own cache: the files of this build, not an older copy.
        return cache.addAll(FILES.map(function (file) {
          return new Request(file, { cache: "reload" });
        }));
      })
      .then(function () {
        return self.skipWaiting();
      }),
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(names.filter(function (name) {
          return name.startsWith("zubs-") && name !== CACHE;
        }).map(function (name) {
          return caches.delete(name);
        }));
      })
      .then(function () {
        return self.clients.claim();
      }),
  );
});

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address with a query ("?test", "?four-colour") is still the page.
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (hit) {
        return hit || fetch(request);
      });
    }),
  );
});
