// Plays the browser build the way a player on a phone would, in headless Chromium with touch
// emulation: the first start is tapped through, the tank is steered on the d-pad with one
// finger while another holds fire, the tab is hidden (the level must pause and save), the
// level is won and the page reloaded (the profile must keep the level reached). Then it
// checks the page on a second phone size and in a browser that refuses storage, and saves
// screenshots of each. Figures (download size, time to the first frame, frame time) are
// printed at the end.
//
//   node tests/web/play.mjs SITE_DIR      (tools/web/test.sh sets it up)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || 'build-web');
const shotsDir = process.env.IRONBRICK_WEB_SHOTS || path.join(site, 'screenshots');
fs.mkdirSync(shotsDir, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// ---------------------------------------------------------------- a static server for the site
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.json': 'application/json' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let file = path.join(site, decodeURIComponent(url.pathname));
  if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
  if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://localhost:${server.address().port}/`;

// ---------------------------------------------------------------- the browser
const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await chromium.launch({
  executablePath: process.env.IRONBRICK_CHROMIUM || 'chromium',
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  chromiumSandbox: !isRoot,
  args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required'],
});

const phones = [
  { name: '1080x1920', viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 },
  { name: '720x1600', viewport: { width: 360, height: 800 }, deviceScaleFactor: 2 },
];

async function openPhone(phone) {
  const context = await browser.newContext({ viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  const touch = await context.newCDPSession(page);
  return { context, page, log, touch, phone };
}

const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._ironbrick_state())));
async function waitForState(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  check(false, `${what} (last state: ${JSON.stringify(last)})`);
  return last;
}
async function load(p, url) {
  await p.page.goto(url);
  await p.page.waitForFunction(() => window.ironbrickTimes && window.ironbrickTimes.firstFrame, null,
    { timeout: 30000 });
  return p.page.evaluate(() => window.ironbrickTimes.firstFrame);
}

// Fingers go through the DevTools protocol: several at once, each with its own id, in CSS pixels.
async function fingers(p, type, points) {
  await p.touch.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
}
// The centre of a control's rectangle (canvas pixels) in CSS pixels, nudged by (dx, dy) of its size.
function spot(p, rect, dx = 0, dy = 0) {
  const r = p.phone.deviceScaleFactor;
  return [(rect[0] + rect[2] * (0.5 + dx)) / r, (rect[1] + rect[3] * (0.5 + dy)) / r];
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

async function screenshot(p, name) {
  const file = path.join(shotsDir, `${name}.png`);
  await p.page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

// ---------------------------------------------------------------- the whole first session
const figures = {};
{
  const p = await openPhone(phones[0]);
  const firstFrame = await load(p, base);
  figures.firstFrameMs = Math.round(firstFrame);
  check(firstFrame < 10000, `first frame after ${Math.round(firstFrame)} ms`);

  // The first start: a tap wakes the sound and closes whatever stands before the level.
  let s = await state(p.page);
  check(s.screen[0] === 1080 && s.screen[1] === 1920, `the game draws on the whole screen (${s.screen})`);
  await p.page.touchscreen.tap(180, 320);
  s = await waitForState(p.page, (st) => st.playing && st.tank && st.dpad && st.fire, 'the first level plays');
  for (let i = 0; i < 5 && !s.playing; i++) {
    await p.page.touchscreen.tap(180, 320);
    s = await state(p.page);
  }
  const audio = await p.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(audio === 'running', `the sound runs after the first touch (${audio})`);
  check(s.level === 0, `a fresh profile starts at the first level (${s.level})`);

  // Steer: finger 1 holds the pad's upper arm, finger 2 comes down on fire meanwhile. While
  // the tank is still rolling onto the map the pad does not answer yet: then the fingers lift
  // and press again, as a player's would (at most four tries).
  const start = s.tank;
  const up = spot(p, s.dpad, 0, -0.3);
  const fire = spot(p, s.fire);
  let held = s;
  const answered = () => distance(held.tank, start) > 0.5 && held.shots > 0;
  for (let attempt = 0; attempt < 4 && !answered(); attempt++) {
    await fingers(p, 'touchStart', [[...up, 1]]);
    await p.page.waitForTimeout(200);
    await fingers(p, 'touchStart', [[...up, 1], [...fire, 2]]);
    for (let i = 0; i < 12 && !answered(); i++) {
      await p.page.waitForTimeout(100);
      await fingers(p, 'touchMove', [[up[0], up[1] - (i % 2), 1], [...fire, 2]]);
      held = await state(p.page);
    }
    if (answered()) await screenshot(p, `play-${p.phone.name}`);
    await fingers(p, 'touchEnd', []);
  }
  check(distance(held.tank, start) > 0.5, `the pad moved the tank (${start} -> ${held.tank})`);
  check(held.shots > 0, `the fire button fired while the pad was held (${held.shots} shots)`);

  // The tab goes to the background: the level pauses and the profile is saved.
  await p.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  s = await state(p.page);
  check(s.paused && !s.unsaved, `hiding the tab pauses the level and saves (paused ${s.paused}, unsaved ${s.unsaved})`);
  await p.page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  s = await waitForState(p.page, (st) => st.continue, 'the pause popup is there when the tab comes back');
  await p.page.waitForTimeout(600);
  await screenshot(p, `paused-${p.phone.name}`);
  s = await state(p.page);
  if (s.continue) await p.page.touchscreen.tap(...spot(p, s.continue));
  s = await waitForState(p.page, (st) => !st.paused && st.playing, 'continue resumes the level');

  // Win the level (through the level's own checks) and let the save reach IndexedDB.
  const won = await p.page.evaluate(() => Module._ironbrick_debug_win_level());
  check(won === 1, 'the level takes the win');
  s = await waitForState(p.page, (st) => st.level === 1 && st.levelState === 3 && !st.unsaved, 'the win is saved', 20000);
  await p.page.waitForFunction(() => !Module.ironbrickSyncing(), null, { timeout: 10000 });
  await p.page.waitForTimeout(1500);
  await screenshot(p, `win-${p.phone.name}`);

  // Reload with the network gone: the offline copy serves the page, and the level reached is
  // still there.
  const offlineReady = await p.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    const cache = await caches.open((await caches.keys()).find((k) => k.startsWith('ironbrick-')));
    return Boolean(registration.active && navigator.serviceWorker.controller && cache && await cache.match('./index.wasm'));
  }).catch((e) => String(e));
  check(offlineReady === true, `the offline copy is in place (${offlineReady})`);
  await p.context.setOffline(true);
  await p.page.reload();
  await p.page.waitForFunction(() => window.ironbrickTimes && window.ironbrickTimes.firstFrame, null, { timeout: 30000 });
  s = await waitForState(p.page, (st) => st.level >= 0, 'the profile loads after the reload');
  check(s.level === 1, `the reload (offline) keeps the level reached (${s.level})`);
  await p.context.setOffline(false);
  await p.page.waitForTimeout(2000);
  await screenshot(p, `reloaded-${p.phone.name}`);

  // Frame time: two seconds of whatever the game shows now.
  await p.page.waitForTimeout(2000);
  s = await state(p.page);
  figures.frameMs = s.frameMs;
  const intervals = await p.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => { times.push(t); if (times.length < 121) requestAnimationFrame(tick); else resolve(times); };
    requestAnimationFrame(tick);
  }));
  figures.frameIntervalMs = (intervals[intervals.length - 1] - intervals[0]) / (intervals.length - 1);
  const errors = p.log.filter((l) => /page error|Aborted|RuntimeError/.test(l));
  check(errors.length === 0, `no script errors (${errors.slice(0, 3).join(' | ')})`);
  await p.context.close();
}

// ---------------------------------------------------------------- a taller phone with a notch
{
  const p = await openPhone(phones[1]);
  await load(p, `${base}?safe-area=0,32,0,24`);
  await p.page.touchscreen.tap(180, 400);
  const s = await waitForState(p.page, (st) => st.playing && st.dpad, 'the level plays on the taller phone');
  check(s.screen[0] === 720 && s.screen[1] === 1600, `the game fills the taller screen (${s.screen})`);
  check(s.safeArea[1] === 64 && s.safeArea[3] === 48, `the page passes its safe area on (${s.safeArea})`);
  await p.page.waitForTimeout(1500);
  await screenshot(p, `play-${p.phone.name}`);

  // Turned on its side: the canvas follows.
  await p.page.setViewportSize({ width: 800, height: 360 });
  const turned = await waitForState(p.page, (st) => st.screen[0] === 1600 && st.screen[1] === 720,
    'the game follows a rotation');
  check(turned.screen[0] === 1600, `after the rotation the screen is ${turned.screen}`);
  await p.context.close();
}

// ---------------------------------------------------------------- a browser that keeps nothing
{
  const p = await openPhone(phones[0]);
  await load(p, `${base}?no-storage`);
  await p.page.touchscreen.tap(180, 320);
  const s = await waitForState(p.page, (st) => st.playing, 'the level plays without storage');
  await p.page.waitForTimeout(1500);
  const told = p.log.some((l) => l.includes('Browser storage refused'));
  check(told, 'the player is told that progress is not kept');
  await screenshot(p, `no-storage-${p.phone.name}`);
  await p.context.close();
}

await browser.close();
server.close();

// ---------------------------------------------------------------- figures
const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
let raw = 0, gz = 0;
for (const f of files) {
  const body = fs.readFileSync(path.join(site, f));
  raw += body.length;
  gz += zlib.gzipSync(body, { level: 9 }).length;
}
const mb = (n) => (n / 1048576).toFixed(1);
console.log(`figures: download ${mb(gz)} MB gzip-compressed (${mb(raw)} MB as built); first frame ` +
  `${figures.firstFrameMs} ms after the page opened; frame work median ${figures.frameMs.median.toFixed(2)} ms, ` +
  `95th percentile ${figures.frameMs.p95.toFixed(2)} ms; frame interval ${figures.frameIntervalMs.toFixed(1)} ms`);
if (failures.length) {
  console.log(`web test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('web test: passed');
