// What the browser tests share: the built site served on 127.0.0.1, Debian's headless Chromium
// driven by playwright-core with a phone's viewport and touch, and the page's test hook
// (window.vexlorn, present with "?test" in the address) to read the game. Every wait is bounded:
// a browser that does not start, or a game that does not come up, fails with a message saying so.
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = process.env.VX_WEB_SITE || join(root, 'build', 'web', 'site');
export const chromiumPath = process.env.VX_CHROMIUM || '/usr/bin/chromium';

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each.
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// The static server of scripts/web on a free port; resolves to {url, stop}.
export function serve() {
  if (!existsSync(join(site, 'vexlorn.wasm'))) {
    throw new Error(`no browser build in ${site}: run scripts/web --build-only first`);
  }
  const server = spawn(process.execPath, [join(root, 'scripts', 'web-serve.mjs'), site, '--port', '0', '--host', '127.0.0.1'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the static server printed no address within 10 s')), 10000);
    let printed = '';
    server.stdout.on('data', (chunk) => {
      printed += chunk;
      const address = printed.match(/http:\/\/127\.0\.0\.1:[0-9]+\//);
      if (!address) return;
      clearTimeout(timer);
      resolve({url: address[0], stop: () => server.kill()});
    });
    server.on('exit', (code) => reject(new Error(`the static server ended (${code})`)));
  });
}

// Debian's Chromium, headless; audio may start without a gesture, as a player's first touch would.
export async function launch(extraArgs = []) {
  if (!existsSync(chromiumPath)) throw new Error(`no browser at ${chromiumPath}: run scripts/install-deps web`);
  try {
    return await chromium.launch({
      executablePath: chromiumPath,
      timeout: 30000,
      args: ['--autoplay-policy=no-user-gesture-required', '--no-sandbox', ...extraArgs],
    });
  } catch (e) {
    throw new Error(`headless Chromium (${chromiumPath}) did not start: ${e.message.split('\n')[0]}`);
  }
}

// Collects what the page says, to show when a test fails.
export function watchConsole(page) {
  const lines = [];
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  return lines;
}

// The page's game state (the frame, the storage's flushes, every field of the game).
// A phone's context whose pages lack a browser feature, as some browsers and settings do:
// feature is 'navigator.clipboard', 'window.indexedDB' or the like.
export async function contextWithout(browser, feature) {
  const context = await browser.newContext(phone);
  await context.addInitScript((path) => {
    const [owner, name] = path.split('.');
    Object.defineProperty(owner === 'navigator' ? navigator : window, name, {get: () => undefined});
  }, feature);
  return context;
}

export const state = (page) => page.evaluate(() => window.vexlorn.state());
export const object = (page, name) => page.evaluate((n) => window.vexlorn.object(n), name);
export const slot = (page, row, column) => page.evaluate(([r, c]) => window.vexlorn.slot(r, c), [row, column]);

// Waits until the game has run `frames` frames (it boots, draws its art and starts).
export async function waitForGame(page, frames = 10, timeout = 60000) {
  try {
    await page.waitForFunction((n) => window.vexlorn && window.vexlorn.state().frame >= n, frames, {timeout, polling: 100});
  } catch (e) {
    const notice = await page.evaluate(() => document.getElementById('notice')?.textContent || '').catch(() => '');
    throw new Error(`the game did not run ${frames} frames within ${timeout / 1000} s${notice ? ': ' + notice : ''}`);
  }
}

// Waits until check(state) holds (it may act, and be async), polling the hook; fails naming what
// was awaited.
export async function waitForState(page, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (await check(last)) return (await state(page));
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${timeout / 1000} s for ${what}; last state: frame ${last?.frame}, field ${JSON.stringify(last?.fields?.gameField)}`);
}

// Waits until the HUD object is shown and returns where it is.
export async function waitForObject(page, name, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const found = await object(page, name);
    if (found.shown) return found;
    await page.waitForTimeout(100);
  }
  throw new Error(`the HUD object ${name} was not shown within ${timeout / 1000} s`);
}

export async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
  await page.waitForTimeout(150);
}

// A finger drags from one point to another through the DevTools protocol's touch events.
export async function drag(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => ({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(0)]});
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(30);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [at(i / steps)]});
  }
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
  await page.waitForTimeout(200);
}

// A first start: the age gate (a touch at 30 % of the slider, then OK) and the consent form (Yes).
export async function answerStartUpQuestions(page) {
  const slider = await waitForObject(page, 'selectAgeSlider', 30000);
  await tap(page, {x: slider.left + slider.width * 0.3, y: slider.y});
  await tap(page, await waitForObject(page, 'selectAgeOk'));
  await tap(page, await waitForObject(page, 'consentFormYes'));
}

// The page goes hidden (another tab, the home screen) or shows again, as the browser tells it.
export async function setPageVisible(page, visible) {
  await page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (v ? 'visible' : 'hidden')});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => !v});
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
}
