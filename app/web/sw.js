// Keeps the game playable offline once it has been opened: every file of this build is
// cached when the worker installs, answered from the cache first, and an older build's cache
// is dropped when this one takes over. tools/web.sh fills in the build's name and files.
const CACHE = 'ironbrick-__BUILD_ID__';
const FILES = [__FILES__];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('ironbrick-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself is looked up without its query (?seed=..., ?safe-area=...).
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? './index.html' : event.request;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(key).then((hit) => hit || fetch(event.request))));
});
