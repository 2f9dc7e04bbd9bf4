// The page's service worker: on first load it keeps every file of the page in a cache named
// for this build, and serves them from there, so that the game plays offline. A new build has
// a new name (the build writes it below), which replaces the old cache.
"use strict";

const CACHE = "zubs-@ZUBS_SITE_VERSION@";
const FILES = JSON.parse('[@ZUBS_SITE_FILES@]');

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

// Taking over from an older build (whose cache goes), the worker tells the open pages, which
// move to this build when the game has nothing to lose (web/zubs_page.js).
self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        const old = names.filter(function (name) {
          return name.startsWith("zubs-") && name !== CACHE;
        });
        return Promise.all(old.map(function (name) {
          return caches.delete(name);
        })).then(function () {
          return self.clients.claim();
        }).then(function () {
          if (!old.length) return undefined;
          return self.clients.matchAll({ type: "window", includeUncontrolled: true }).then(function (pages) {
            pages.forEach(function (page) {
              page.postMessage("zubs-new-build");
            });
          });
        });
      }),
  );
});

// The kept files' addresses, to keep one again that the page dropped as damaged.
const KEPT = new Set(FILES.map(function (file) {
  return new URL(file, self.location).href;
}));

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // A fetch past every cache (the page asking whether the network is there) goes to it.
  if (request.cache === "no-store") return;
  // The page's address with a query ("?test", "?four-colour") is still the page.
  const url = new URL(request.url);
  url.search = "";
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (hit) {
        return hit || fetch(request).then(function (response) {
          if (response.ok && KEPT.has(url.href)) cache.put(url.href, response.clone());
          return response;
        });
      });
    }),
  );
});
