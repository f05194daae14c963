// End-to-end tests of the browser build in headless Chromium at a phone's size with touch: the
// game starts and draws, a finger's drag merges two mutants, a reload keeps the merge (IndexedDB),
// time away is paid when the page comes back after the clock moved, the service worker starts the
// game with the network cut, and a browser that refuses storage gets a notice while play goes on.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {answerStartUpQuestions, contextWithout, drag, launch, object, phone, serve, setPageVisible, slot, state, tap,
        waitForGame, waitForObject, waitForState, watchConsole} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// How much a screenshot varies: a blank or single-coloured canvas has next to no distinct colours.
async function distinctColours(page) {
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) colours.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
    return colours.size;
  }, (await page.screenshot()).toString('base64'));
}

const fieldOf = (s) => s.fields.gameField;

describe('a new player in the browser', {timeout: 240000}, () => {
  let context, page, consoleLines;
  before(async () => {
    context = await browser.newContext(phone);
    // The page's clock, so that a test can move it as a player's phone clock moves.
    await context.clock.install();
    page = await context.newPage();
    consoleLines = watchConsole(page);
    await page.goto(server.url + '?test');
  });
  after(async () => {
    if (process.exitCode) console.log(consoleLines.join('\n'));
    await context.close();
  });

  test('the game starts, draws its field and answers the start-up questions by touch', async () => {
    await waitForGame(page);
    await answerStartUpQuestions(page);
    const playing = await waitForState(page, 'two mutants of level 1 on the field', (s) =>
      fieldOf(s)[0][0] === 1 && fieldOf(s)[0][1] === 1);
    assert.ok(playing.frame > 10);
    await page.waitForTimeout(3500);  // the camera's zoom and the pop-ins
    const colours = await distinctColours(page);
    assert.ok(colours > 200, `the screenshot shows ${colours} colours: blank`);
    const canvasSize = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    // A 3x screen draws at twice its CSS pixels, the most the art's pictures can use.
    assert.deepEqual(canvasSize, [390 * 2, 844 * 2], 'the canvas draws at the screen\'s pixel density');
  });

  test('a finger dragging one mutant onto the other merges them', async () => {
    // The tutorial's bubbles first: their continue buttons, once the text is typed, until the
    // tutorial lets the player merge.
    await waitForState(page, 'the tutorial letting the player merge', async () => {
      for (const name of ['tutorialBigBtn', 'tutorialSmallBtn']) {
        const button = await object(page, name);
        if (button.shown) await tap(page, button);
      }
      return (await state(page)).fields.tutorialLetMerge;
    }, 30000);
    await drag(page, await slot(page, 0, 0), await slot(page, 0, 1));
    const merged = await waitForState(page, 'a mutant of level 2 in slot (0, 1)', (s) => fieldOf(s)[0][1] === 2, 10000);
    assert.equal(fieldOf(merged)[0][0], 0, 'the dragged mutant left its slot');
  });

  test('a reload keeps the merged mutant', async () => {
    // The tutorial keeps no save until it ends: it ends here as its last button would end it.
    await page.evaluate(() => window.vexlorn.endTutorial());
    await waitForState(page, 'the save flushed to IndexedDB', (s) => s.storage.flushes > 0 && !s.storage.pending);
    await page.reload();
    await waitForGame(page);
    const loaded = await waitForState(page, 'the saved field', (s) => fieldOf(s)[0][1] === 2);
    assert.equal(loaded.storage.problem, null);
  });

  test('coming back to the page after two hours pays the time away', async () => {
    await waitForState(page, 'play going on', (s) => s.frame > 60);
    await page.waitForTimeout(1500);
    assert.equal((await object(page, 'offline')).shown, false, 'no offline window before leaving');
    await setPageVisible(page, false);
    await page.clock.setSystemTime(Date.now() + 2 * 3600 * 1000);
    await setPageVisible(page, true);
    // The offline window opens a few seconds after the return.
    await waitForObject(page, 'offline', 15000);
  });
});

test('once loaded, the service worker starts the game with the network cut', {timeout: 120000}, async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    await page.goto(server.url + '?test');
    await waitForGame(page);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true}));
      }
    });
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    assert.equal(await page.evaluate(() => navigator.onLine), false);
  } finally {
    await context.close();
  }
});

test('a browser that refuses storage gets a notice, and play goes on', {timeout: 120000}, async () => {
  const context = await contextWithout(browser, 'window.indexedDB');
  const page = await context.newPage();
  try {
    await page.goto(server.url + '?test');
    await waitForGame(page, 1);
    const notice = page.locator('#notice');
    assert.equal(await notice.isVisible(), true, 'the notice is shown');
    assert.match(await notice.textContent(), /Progress will not be kept: the browser refused to read its storage/);
    await waitForGame(page, 60);
    assert.notEqual((await state(page)).storage.problem, null);
  } finally {
    await context.close();
  }
});
