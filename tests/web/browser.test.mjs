// The browser build in headless Chromium, as a phone player meets it: the menu drawn, an arcade
// game won by finger swipes, progress kept over a reload, a pause while the tab is hidden, a duel
// opened on the server that served the page, the phone's keyboard for the name field, the server
// gone and back (the connection popup, then its retry), and the page started offline once seen.
// One browser and one server for all; each test has a fresh context (its own player).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {PageServer, dump, dumpWhen, launchBrowser, openGame, pictureColours, run, shown, swipe, webRoot} from './harness.mjs';

const shots = process.env.VARNOK_WEB_SHOTS || path.join(webRoot, '..', 'shots');
let server, browser;

before(async () => {
  fs.mkdirSync(shots, {recursive: true});
  server = await new PageServer().start();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// The rating prompt stays away, as for a player who answered it.
const kNoRatingPrompt = 'pref RATEUS 1';
// The first start's intro, then the main menu with its buttons.
const kIntro = 'wait 3.2';

test('the menu draws on the canvas', async () => {
  const page = await openGame(browser, server.url);
  await run(page, kNoRatingPrompt + '\n' + kIntro);
  const png = await page.locator('#canvas').screenshot({path: path.join(shots, 'menu.png')});
  const picture = await pictureColours(page, png);
  assert.ok(picture.colours >= 20 && picture.commonest < 0.9, `the menu looks blank: ${JSON.stringify(picture)}`);
  const state = await dump(page);
  assert.ok(shown(state, 'BtnMultiplayer'), 'the main menu is up');
  assert.deepEqual(page.varnokLog.filter((l) => l.startsWith('pageerror')), []);
  await page.context().close();
});

test('an arcade game is won with finger swipes', async () => {
  const page = await openGame(browser, server.url);
  // Into the first cup's first game as the stored winning line does, then the throws by touch.
  await run(page, kNoRatingPrompt + '\nwait 1.2\ncall utilityEngine.startGame\ncall navigationEngine.actionPlayAgain\nwait 3.3');
  let state = null;
  for (let throwNo = 0; throwNo < 5; throwNo++) {
    await swipe(page, [540, 360], [540, 710], 0.1);
    if (throwNo === 1) await page.locator('#canvas').screenshot({path: path.join(shots, 'game.png')});
    await page.waitForTimeout(2600);
    state = await dump(page);
    if (state.board.score >= state.board.target) break;
  }
  assert.ok(state.board.score >= state.board.target, `the swipes scored ${state.board.score} of ${state.board.target}`);
  await dumpWhen(page, (s) => shown(s, 'PanelEndWin'), 'the win panel', 10000);
  await page.context().close();
});

test('progress kept in the browser survives a reload, also one in the middle of a store', async () => {
  const page = await openGame(browser, server.url);
  await run(page, 'pref webKept 42');
  assert.equal(await page.evaluate(() => window.varnok.dataStored()), true);
  await page.reload();
  await page.waitForFunction(() => window.varnok && window.varnok.started);
  let [prefs] = await run(page, 'prefs');
  assert.equal(prefs.webKept, 42);

  // Reloaded before the store could reach IndexedDB: the old value or the new, never damage.
  await page.evaluate(() => window.varnok.run('pref webKept 43'));
  await page.reload();
  await page.waitForFunction(() => window.varnok && window.varnok.started);
  [prefs] = await run(page, 'prefs');
  assert.ok(prefs.webKept === 42 || prefs.webKept === 43, `after the cut store: ${prefs.webKept}`);
  assert.deepEqual(page.varnokLog.filter((l) => /damaged|not JSON/.test(l)), []);
  await page.context().close();
});

test('the game pauses while the tab is hidden and goes on once it is back', async () => {
  const page = await openGame(browser, server.url);
  // What the browser does when the player switches apps: the page is hidden, then shown.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const frames = () => page.evaluate(() => window.varnok.frameWork.length);
  await setHidden(true);
  const hiddenAt = await frames();
  await page.waitForTimeout(800);
  assert.equal(await frames(), hiddenAt, 'no frame runs while hidden');
  await setHidden(false);
  await page.waitForTimeout(800);
  assert.ok(await frames() > hiddenAt + 5, 'the frames go on once shown');
  await page.context().close();
});

test('a duel opens on the server that served the page', async () => {
  const page = await openGame(browser, server.url);
  await run(page, kNoRatingPrompt + '\n' + kIntro + '\nclick BtnMultiplayer');
  const home = await dumpWhen(page, (s) => s.profile && s.profile.username && !s.popup.open, 'the online home');
  assert.match(home.profile.username, /^Player\d+$/);
  await page.locator('#canvas').screenshot({path: path.join(shots, 'online-home.png')});
  await run(page, 'click BtnNewGame\nclick BtnNewGameStart');
  const opened = await dumpWhen(page, (s) => s.popup.open && s.popup.title === 'SUCCESS', 'the duel opened');
  assert.equal(opened.popup.button, 'MY GAMES');
  await page.context().close();
});

test('a touch on the name field opens the page\'s keyboard, and what is typed there reaches the game', async () => {
  const page = await openGame(browser, server.url);
  await run(page, kNoRatingPrompt + '\n' + kIntro + '\nclick BtnMultiplayer');
  await dumpWhen(page, (s) => s.profile && s.profile.username && !s.popup.open, 'the online home');
  await run(page, 'click BtnRename\nsettle');
  // Where the field lies, as the page itself asks the game on a touch.
  const field = await page.evaluate(() => {
    const hits = [];
    for (let y = 0; y < 1920; y += 20) {
      for (let x = 0; x < 1080; x += 20) {
        if (Module.ccall('varnok_text_field_at', 'number', ['number', 'number'], [x, y])) hits.push([x, y]);
      }
    }
    const xs = hits.map((h) => h[0]), ys = hits.map((h) => h[1]);
    return hits.length ? [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2] : null;
  });
  assert.ok(field, 'the settings panel shows a text field');
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + field[0] / 1080 * box.width, box.y + (1920 - field[1]) / 1920 * box.height);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'keyboard');
  await page.keyboard.type('Zoë_1x');
  await page.keyboard.press('Backspace');
  const typed = await dumpWhen(page, (s) => s.objects.some((o) => o.name === 'SettingsField' && o.text === 'Zoë_1'),
                               'the typed name in the field', 5000);
  assert.ok(shown(typed, 'PanelSettings'));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.id !== 'keyboard');
  await page.context().close();
});

test('the page lives through the server going away: the connection popup, then its retry', async () => {
  const page = await openGame(browser, server.url);
  await run(page, kNoRatingPrompt + '\n' + kIntro);
  await server.stop();
  try {
    await run(page, 'click BtnMultiplayer');
    const failed = await dumpWhen(page, (s) => s.popup.open, 'the connection popup', 20000);
    assert.deepEqual(failed.popup, {open: true, title: 'Error', text: 'Check internet connection.', button: 'Try Again',
                                    canClose: false});
  } finally {
    await server.start();
  }
  await run(page, 'click ButtonPopupCenter');
  const healed = await dumpWhen(page, (s) => !s.popup.open && s.profile && s.profile.username, 'the profile after the retry');
  assert.match(healed.profile.username, /^Player\d+$/);
  assert.deepEqual(page.varnokLog.filter((l) => l.startsWith('pageerror')), []);
  await page.context().close();
});

test('the page installs and, once seen, starts without the server', async () => {
  const page = await openGame(browser, server.url);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'fullscreen');
  for (const icon of manifest.icons) {
    const status = await page.evaluate(async (src) => (await fetch(src)).status, icon.src);
    assert.equal(status, 200, icon.src);
  }
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await (await caches.open('varnok-page')).keys()).length >= 10);
  await server.stop();
  try {
    await page.reload();
    await page.waitForFunction(() => window.varnok && window.varnok.started && window.varnok.firstFrameAt !== null);
    await run(page, kNoRatingPrompt + '\n' + kIntro);
    assert.ok(shown(await dump(page), 'BtnMultiplayer'), 'the menu is up offline');
  } finally {
    await server.start();
  }
  await page.context().close();
});
