// The service worker: keeps the site's build in the browser, so that the game launches and plays
// with the network off after its first visit.
//
// - On install it caches every file of its build: the page and the files the build lists. Those
//   names carry their content's hash, so a name means the same bytes in every build.
// - The dense pictures (SITE.dense) only a screen that shows them fetches: the page asks for
//   them to be kept once it has them ({ keep: [names] }), and they are cached then, from the
//   browser's own cache where the page's fetches left them.
// - It answers each request from the caches, and from the network only what they lack: the page
//   from its own build's cache, any other file from whichever build's cache holds it.
// - A new build's worker takes charge as soon as it has cached its build, even while a game of
//   the old build is being played: that game goes on with its own page and files, which stay
//   cached, and the next launch opens the new page. So a build changes only at a launch. The
//   caches of builds before the one it replaces are dropped then.
'use strict';

// Written by the build (make-site.sh): this build's version and its files.
const SITE = { version: 'unversioned', files: [], dense: [] };
const PREFIX = 'glamberly-';
const CACHE = PREFIX + SITE.version;
const PAGE = './';
const scope = new URL(PAGE, self.location).pathname;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll([PAGE, ...SITE.files]))
      .then(() => self.skipWaiting()),
  );
});

// The builds are told apart by when their caches were made: the newest two stay (this one and the
// one whose games may still be running), older ones go. In charge, the worker also takes the
// first visit's page, whose game then keeps playing from the cache if the network drops.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const builds = (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE);
      // caches.keys() lists caches in the order they were made
      const previous = builds.at(-1);
      await Promise.all(builds.filter((k) => k !== previous).map((k) => caches.delete(k)));
      await self.clients.claim();
    })(),
  );
});

// Only the build's own dense files are kept, each once.
self.addEventListener('message', (event) => {
  const names = Array.isArray(event.data?.keep) ? event.data.keep : [];
  const wanted = names.filter((n) => SITE.dense.includes(n));
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(
        wanted.map((n) =>
          cache.match(n).then((hit) => hit || cache.add(n).catch(() => {})),
        ),
      ),
    ),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself, however it is asked for (with a query, or by its file name).
  const page =
    request.mode === 'navigate' &&
    (url.pathname === scope || url.pathname === scope + 'index.html');
  const cached = page
    ? caches.open(CACHE).then((cache) => cache.match(PAGE, { ignoreSearch: true }))
    : caches.match(request, { ignoreVary: true });
  event.respondWith(cached.then((response) => response || fetch(request)));
});
