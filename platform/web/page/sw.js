// The service worker: keeps one build of the site in the browser, so that the game launches and
// plays with the network off after its first visit.
//
// - On install it caches every file of its build: the page and the files the build lists, whose
//   names carry their content's hash, so a list names exactly one build.
// - It answers every request of the site from that cache, and from the network only what the
//   cache lacks.
// - A new build's worker installs beside the running one and waits: it takes over only when no
//   page of the old build is open, or when a page asks it to at launch, before its game starts
//   (page.js). A game in progress never has its files changed under it. Once in charge, it
//   drops the caches of older builds.
'use strict';

// Written by the build (make-site.sh): this build's version and its files.
const SITE = { version: 'unversioned', files: [] };
const CACHE = 'glamberly-' + SITE.version;
const PAGE = './';
const scope = new URL(PAGE, self.location).pathname;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([PAGE, ...SITE.files])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((keys) =>
      Promise.all(
        keys.filter((k) => k.startsWith('glamberly-') && k !== CACHE).map((k) => caches.delete(k)),
      ),
    ),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself, however it is asked for (with a query, or by its file name).
  const page =
    request.mode === 'navigate' &&
    (url.pathname === scope || url.pathname === scope + 'index.html');
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(page ? PAGE : request, { ignoreSearch: page, ignoreVary: true }))
      .then((cached) => cached || fetch(request)),
  );
});
