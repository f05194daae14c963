// Progress carried between two browsers by a save code: exported in one browser context (the
// clipboard allowed: the code is copied and downloaded as a file), imported in a fresh context with
// empty storage whose clipboard is refused (a code pasted into the page's field, then the
// downloaded file opened), after which the page starts again with the exported progress.
import assert from 'node:assert/strict';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {answerStartUpQuestions, contextWithout, launch, object, phone, serve, state, tap, waitForGame, waitForObject,
        waitForState, watchConsole} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const progress = {currectEnemyLevel: 9, coins: 98765};

// A player past the tutorial, with the settings window open.
async function openSettings(page) {
  await page.goto(server.url + '?test');
  await waitForGame(page);
  await answerStartUpQuestions(page);
  await page.evaluate(() => window.vexlorn.endTutorial());
  await tap(page, await waitForObject(page, 'settingsBtn'));
  await waitForObject(page, 'settingsMenuExport');
}

// The page's controls beside the game's window: shown or not, and where.
const controls = (page) => page.evaluate(() => {
  const panel = document.getElementById('transfer');
  const box = panel.getBoundingClientRect();
  const shown = (id) => !panel.hidden && getComputedStyle(document.getElementById(id)).display !== 'none';
  return {
    shown: !panel.hidden,
    box: {left: box.left, top: box.top, width: box.width, height: box.height},
    field: shown('transferField'),
    editable: !document.getElementById('transferField').readOnly,
    text: document.getElementById('transferField').value,
    selected: document.activeElement?.id === 'transferField' &&
                  document.getElementById('transferField').selectionEnd > 0,
    save: shown('transferSave'),
    open: shown('transferOpen'),
    check: shown('transferCheck'),
    buttonHeight: document.getElementById('transferSave').getBoundingClientRect().height ||
                      document.getElementById('transferCheck').getBoundingClientRect().height,
  };
});

async function waitForControls(page, what, check) {
  const end = Date.now() + 15000;
  let last;
  while (Date.now() < end) {
    last = await controls(page);
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`the page's controls did not show ${what}: ${JSON.stringify(last)}`);
}

describe('a save code moves progress to a fresh browser', {timeout: 300000}, () => {
  let code, codeFile;
  const pages = [];  // what each page said, shown when a test fails
  after(async () => {
    if (process.exitCode) console.log(pages.flat().join('\n'));
    if (codeFile) await rm(dirname(codeFile), {recursive: true, force: true});
  });

  test('export copies the code and downloads it as a file named like the desktop\'s', async () => {
    const context = await browser.newContext({...phone, acceptDownloads: true});
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    const page = await context.newPage();
    pages.push(watchConsole(page));
    try {
      await openSettings(page);
      for (const [name, value] of Object.entries(progress)) await page.evaluate(([n, v]) => window.vexlorn.set(n, v), [name, value]);
      await tap(page, await object(page, 'settingsMenuExport'));
      const shown = await waitForControls(page, 'the download', (c) => c.save);
      assert.equal(shown.field, false, 'the clipboard took the code: no field to copy from');
      code = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(code, /^VX1\.[A-Za-z0-9_-]+$/);

      // The controls lie inside the game's window, and a thumb can hit them.
      const window = await object(page, 'saveTransferPanel');
      assert.ok(shown.box.left >= window.left - 1 && shown.box.left + shown.box.width <= window.left + window.width + 1,
                `controls ${JSON.stringify(shown.box)} beside the window ${JSON.stringify(window)}`);
      assert.ok(shown.box.top >= window.top && shown.box.top + shown.box.height <= window.top + window.height + 1);
      assert.ok(shown.buttonHeight >= 44, `a button ${shown.buttonHeight} CSS pixels high`);

      const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#transferSave')]);
      assert.equal(download.suggestedFilename(), 'vexlorn-save-code.txt');
      // Kept past this context, which takes its downloads with it.
      codeFile = join(await mkdtemp(join(tmpdir(), 'vexlorn-code-')), download.suggestedFilename());
      await download.saveAs(codeFile);
      assert.equal(await readFile(codeFile, 'utf8'), code + '\n');

      // The clipboard read back: the code's summary at once, with Import and Cancel.
      await tap(page, await object(page, 'saveTransferClose'));
      assert.equal((await controls(page)).shown, false, 'the controls close with the window');
      await tap(page, await object(page, 'settingsMenuImport'));
      await waitForObject(page, 'saveTransferImport');
      assert.equal((await controls(page)).shown, false);
      await tap(page, await object(page, 'saveTransferCancel'));
    } finally {
      await context.close();
    }
  });

  test('a fresh browser refusing the clipboard takes the code from its field or the file', async () => {
    assert.ok(code && codeFile, 'the export ran');
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    pages.push(watchConsole(page));
    try {
      await openSettings(page);
      const fresh = await state(page);
      assert.notEqual(fresh.fields.coins, progress.coins);

      await tap(page, await object(page, 'settingsMenuImport'));
      const paste = await waitForControls(page, 'a field to paste into', (c) => c.field && c.editable);
      assert.ok(paste.check && paste.open && !paste.save, JSON.stringify(paste));

      // A cut code is refused, and the field stays for another try.
      await page.fill('#transferField', code.slice(0, 40));
      await page.tap('#transferCheck');
      await page.waitForTimeout(300);
      assert.equal((await object(page, 'saveTransferImport')).shown, false, 'nothing to import');
      assert.equal((await controls(page)).shown, true);

      await page.setInputFiles('#transferFile', codeFile);
      await waitForObject(page, 'saveTransferImport');
      assert.equal((await controls(page)).shown, false, 'Import and Cancel stand where the controls were');

      const reloaded = page.waitForEvent('load', {timeout: 30000});
      await tap(page, await object(page, 'saveTransferImport'));
      await reloaded;
      await waitForGame(page);
      const imported = await waitForState(page, 'the exported progress', (s) =>
        s.fields.currectEnemyLevel === progress.currectEnemyLevel && s.fields.coins >= progress.coins);
      assert.equal(imported.storage.problem, null);
    } finally {
      await context.close();
    }
  });
});

test('on a page without a clipboard the code waits selected in a field to copy from', {timeout: 120000}, async () => {
  const context = await contextWithout(browser, 'navigator.clipboard');
  const page = await context.newPage();
  try {
    await openSettings(page);
    await tap(page, await object(page, 'settingsMenuExport'));
    const shown = await waitForControls(page, 'the code in a field', (c) => c.field);
    assert.equal(shown.editable, false);
    assert.match(shown.text, /^VX1\./);
    assert.equal(shown.selected, true, 'the code is selected');
    assert.equal(shown.save, true, 'and can be downloaded');
  } finally {
    await context.close();
  }
});
