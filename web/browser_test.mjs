// Plays the browser build in headless Chromium, as a player would: the start menu, the opening
// narration, the pledge of level 1 and level 1, first by keys and then by touches on a phone-
// sized landscape page; then reloads and checks the save came back from the browser's storage.
//
//   node web/browser_test.mjs PAGE_FOLDER SHOTS_FOLDER [DESKTOP_SAVE]
//
// DESKTOP_SAVE: the record the desktop build writes after the same play; the page's must be
// the same bytes. Exits non-zero on the first failed check.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const [folder = 'build/web', shots = 'build/web/shots', desktopSave] = process.argv.slice(2);
const ARRIVAL = 'Find you,save you,i promise';
// The record's values end it: 36 bytes of them, then the end marker. The level is the second.
const LEVEL_FROM_END = 33;

function chromiumPath() {
  if (process.env.GLIMMER_CHROMIUM) return process.env.GLIMMER_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A page whose console lines are kept, opened and waited on until the game runs.
async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none',
    null, { timeout: 60000 });
  return { page, lines };
}

async function waitForLine(game, line, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (game.lines.some((l) => l.includes(line))) return true;
    await sleep(100);
  }
  return false;
}

async function savedLevel(page) {
  return page.evaluate((back) => {
    const path = '/save/sd.save';
    if (!Module.FS.analyzePath(path).exists) return null;
    const bytes = Module.FS.readFile(path);
    return new DataView(bytes.buffer, bytes.byteOffset).getInt32(bytes.length - back, true);
  }, LEVEL_FROM_END);
}

async function savedBytes(page) {
  return page.evaluate(() => Array.from(Module.FS.readFile('/save/sd.save')));
}

// Waits until the page's storage has taken a write after `before` of them.
async function waitForKept(page, before) {
  await page.waitForFunction((n) => Module.glimmerFilesKept > n, before, { timeout: 10000 });
}

// The play by keys: Enter on 开始游戏, Space through the narration, Space held for the pledge,
// then Right, the kept solution of level 1.
async function playByKeys(game) {
  const { page } = game;
  const keys = page.keyboard;
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'keys-1-menu.png') });
  await keys.press('Enter');
  for (let i = 0; i < 3; ++i) {
    await sleep(3000);
    if (i === 0) await page.screenshot({ path: join(shots, 'keys-2-narration.png') });
    await keys.press(' ');
  }
  await sleep(2000);
  await keys.down(' ');
  await sleep(400);
  await page.screenshot({ path: join(shots, 'keys-3-pledge.png') });
  await sleep(3100);
  await keys.up(' ');
  await keys.down('ArrowRight');
  const arrived = await waitForLine(game, ARRIVAL, 30000);
  await page.screenshot({ path: join(shots, 'keys-4-level1.png') });
  await keys.up('ArrowRight');
  return arrived;
}

// The same by touch on a phone held sideways: a tap on 开始游戏, taps through the narration,
// the right half held for the pledge, then the left half dragged to the right.
async function playByTouch(game, width, height) {
  const { page } = game;
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  const tap = async (x, y) => {
    await touch('touchStart', [[x, y]]);
    await sleep(80);
    await touch('touchEnd', []);
  };
  // In the page's own pixels: the phone's would be three times as wide.
  const shot = (name) => page.screenshot({ path: join(shots, name), scale: 'css' });
  // The interface stands on a 1920 x 1080 canvas fitted into the page, centred.
  const scale = Math.min(width / 1920, height / 1080);
  const at = (x, y) => [width / 2 + (x - 960) * scale, height / 2 + (y - 540) * scale];
  await sleep(1500);
  await shot('touch-1-menu.png');
  await tap(...at(960, 600));
  for (let i = 0; i < 3; ++i) {
    await sleep(3000);
    if (i === 0) await shot('touch-2-narration.png');
    // On the left half, which does not fill the pledge.
    await tap(width * 0.25, height * 0.5);
  }
  await sleep(2000);
  await touch('touchStart', [[width * 0.8, height * 0.6]]);
  await sleep(400);
  await shot('touch-3-pledge.png');
  await sleep(3100);
  await touch('touchEnd', []);
  const start = [width * 0.15, height * 0.7];
  await touch('touchStart', [start]);
  for (let dx = 10; dx <= 80; dx += 10) {
    await touch('touchMove', [[start[0] + dx, start[1]]]);
    await sleep(16);
  }
  const arrived = await waitForLine(game, ARRIVAL, 30000);
  await shot('touch-4-level1.png');
  await touch('touchEnd', []);
  return arrived;
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await startServer(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    // Keys, on a desktop-sized page.
    // A Chinese player's browser: the game follows its language on the first run.
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'zh-CN' });
    let game = await openGame(desk, url);
    // The game writes its first record at the start; a new browser's names no level played.
    check(await savedLevel(game.page) !== 2, 'a new browser starts without progress');
    const kept = await game.page.evaluate(() => Module.glimmerFilesKept);
    check(await playByKeys(game), `keys: level 1 reached the beloved (${ARRIVAL})`);
    await waitForKept(game.page, kept);
    check(await savedLevel(game.page) === 2, 'keys: the save names level 2');
    if (desktopSave) {
      const ours = await savedBytes(game.page);
      const theirs = Array.from(readFileSync(desktopSave));
      check(JSON.stringify(ours) === JSON.stringify(theirs),
        'keys: the saved record is byte for byte the desktop build\'s');
    }
    // The save must come back from the browser's storage, not from memory.
    await game.page.reload();
    await game.page.waitForFunction(() => document.getElementById('loading').style.display === 'none');
    check(await savedLevel(game.page) === 2, 'after a reload the save still names level 2');
    await sleep(1500);
    await game.page.screenshot({ path: join(shots, 'keys-5-continue.png') });
    await game.page.keyboard.press('Enter');
    await sleep(2500);
    await game.page.screenshot({ path: join(shots, 'keys-6-level2.png') });
    check(await savedLevel(game.page) === 2, 'continuing keeps the game at level 2');
    const errors = game.lines.filter((l) => /page error|Aborted|exception/i.test(l));
    check(errors.length === 0, `no page errors (${errors.join(' | ')})`);
    await desk.close();

    // Touches, on a phone held sideways (a high pixel ratio), then upright.
    const [w, h] = [844, 390];
    const phone = await browser.newContext({
      viewport: { width: w, height: h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      locale: 'zh-CN',
    });
    game = await openGame(phone, url);
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    check(canvas.cw === w && canvas.ch === h, `the canvas fills the page (${canvas.cw}x${canvas.ch})`);
    check(canvas.w === w * 3 && canvas.h === h * 3,
      `the canvas draws at the screen's pixels (${canvas.w}x${canvas.h})`);
    check(await playByTouch(game, w, h), 'touch: level 1 reached the beloved');
    check(await game.page.evaluate(() => window.scrollY === 0 && window.visualViewport.scale === 1),
      'touch: the page neither scrolled nor zoomed');
    await game.page.setViewportSize({ width: h, height: w });
    await sleep(300);
    check(await game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
      'upright, the page asks to turn the phone');
    await game.page.screenshot({ path: join(shots, 'touch-5-portrait.png'), scale: 'css' });
    await phone.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => console.log('browser test: passed'), (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
