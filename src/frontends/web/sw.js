// The page's service worker: it keeps the page's files, all of one version, so that a browser
// that opened the page once can start it again without a network, and never starts it with
// the files of two versions mixed.
//
// Version is a digest of the page's files, which the build writes in, so that every build is a
// new worker with a cache of its own name. A new worker first fetches every file of its
// version into its cache, from the network; only once all of them are there does it take over
// and remove the caches of the versions before it. An install that fails for any file (a
// download cut short, say) leaves the old worker and its cache as they were, to be tried again
// at the next visit. Once a worker has taken over, the page's files come from its cache, and
// any other request goes to the network as if there were no worker. Addresses are relative to
// this file, so the page works from any folder of a server.
const Version = "@SYLLOGRID_WEB_VERSION@";
const CachePrefix = "syllogrid-";
const CacheName = CachePrefix + Version;
const Files = ["./", "index.html", "syllogrid.js", "syllogrid.wasm", "syllogrid-why.wasm",
               "manifest.webmanifest", "icon.svg"];
const OwnAddresses = new Set(Files.map((file) => new URL(file, self.location.href).href));

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    try {
      // From the network, never from the browser's own cache, which may hold another
      // version's file.
      await cache.addAll(Files.map((file) => new Request(file, {cache: "reload"})));
    } catch (error) {
      await caches.delete(CacheName);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const address = new URL(request.url);
  address.search = "";
  address.hash = "";
  if (request.method !== "GET" || !OwnAddresses.has(address.href)) return;
  event.respondWith(caches.open(CacheName)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept ?? fetch(request)));
});
