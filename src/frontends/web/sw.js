// The page's service worker: it keeps the page's own files in a cache, so that a browser that
// opened the page once can start it again without a network. Each file comes from the network
// while there is one (and the cache is brought up to date from it), from the cache otherwise.
// Addresses are relative to this file, so the page works from any folder of a server.
const CacheName = "syllogrid-2.1";
const Files = ["./", "index.html", "syllogrid.js", "syllogrid.wasm", "manifest.webmanifest",
               "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CacheName)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true})
          .then((kept) => kept ?? Promise.reject(new Error(`offline: ${request.url}`)))));
});
