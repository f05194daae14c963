// Measures the browser build in headless Chromium at a phone's size: the time from page load to
// the first drawn frame (a first visit, which draws the art, and a return visit, which reads it
// from IndexedDB), and the frame rate of a busy scene (every slot holding a throwing mutant, then
// a boss fight), with where the frames' time goes. Takes screenshots at two phone sizes.
// Usage: node bench/web/measure.mjs [--cores N] [--seconds S] [--shots DIR]   (after scripts/web --build-only)
//   --cores N   run the browser on N cores only (taskset), as a small phone or CI machine would
import {mkdtempSync, writeFileSync, chmodSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {answerStartUpQuestions, launch, serve, state, waitForGame, waitForState} from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const cores = Number(option('--cores', '0'));
const seconds = Number(option('--seconds', '10'));
const shots = option('--shots', '');

const phones = (option('--phones', '') ? JSON.parse(option('--phones')) : [
  {name: 'small phone 360x640 @2', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: 'tall phone 430x932 @3', viewport: {width: 430, height: 932}, deviceScaleFactor: 3},
]);

// Chromium on the first N cores only, all its processes included.
if (cores > 0) {
  const wrapper = join(mkdtempSync(join(tmpdir(), 'vexlorn-cores-')), 'chromium');
  const list = [...Array(cores).keys()].join(',');
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${list} /usr/bin/chromium "$@"\n`);
  chmodSync(wrapper, 0o755);
  process.env.VX_CHROMIUM = wrapper;
}

const firstFrame = (page) => page.evaluate(() => performance.getEntriesByName('vexlorn-first-frame')[0]?.startTime);

async function measure(browser, server, phone) {
  const context = await browser.newContext({...phone, hasTouch: true, isMobile: true});
  const page = await context.newPage();
  await page.goto(server.url + '?test');
  await waitForGame(page, 1, 120000);
  const firstVisit = await firstFrame(page);
  await waitForState(page, 'the art cache flushed', (s) => s.storage.flushes > 0 && !s.storage.pending, 60000);
  await page.reload();
  await waitForGame(page, 1, 120000);
  const returnVisit = await firstFrame(page);
  await answerStartUpQuestions(page);
  await page.evaluate(() => window.vexlorn.endTutorial());
  await page.waitForTimeout(4000);
  if (shots) await page.screenshot({path: join(shots, `${phone.name.split(' ')[0]}-field.png`)});

  const sample = async () => {
    const a = await state(page);
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const b = await state(page);
    const frames = b.costs.frames - a.costs.frames;
    const per = (key) => ((b.costs[key] - a.costs[key]) / frames).toFixed(2);
    return {fps: (frames / ((Date.now() - t0) / 1000)).toFixed(1), gameMs: per('gameMs'), listMs: per('listMs'), drawMs: per('drawMs')};
  };
  await page.evaluate(() => window.vexlorn.fill(3));
  await page.waitForTimeout(2000);
  const fullField = await sample();
  if (shots) await page.screenshot({path: join(shots, `${phone.name.split(' ')[0]}-busy.png`)});
  await page.evaluate(() => window.vexlorn.boss());
  await page.waitForTimeout(3000);
  const bossFight = await sample();
  if (shots) await page.screenshot({path: join(shots, `${phone.name.split(' ')[0]}-boss.png`)});
  await context.close();
  return {phone: phone.name, firstVisitMs: Math.round(firstVisit), returnVisitMs: Math.round(returnVisit), fullField, bossFight};
}

const server = await serve();
const browser = await launch();
try {
  for (const phone of phones) console.log(JSON.stringify({cores: cores || 'all', ...(await measure(browser, server, phone))}));
} finally {
  await browser.close();
  server.stop();
}
