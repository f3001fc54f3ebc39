// What the browser build's tests and benchmarks share: a varnok-server serving the built page
// (build-web/page/) on a free port with a database of its own, Debian's chromium driven by
// playwright-core (headless, WebGL 2 in software), and the page's own calls (window.varnok).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webRoot = process.env.VARNOK_WEB_ROOT || path.join(root, 'build-web', 'page');
const serverProgram = process.env.VARNOK_SERVER || path.join(root, 'build/server/varnok-server');
const browserProgram = process.env.VARNOK_CHROMIUM || '/usr/bin/chromium';

// A varnok-server child with the page; stop() ends it, start() brings it back on the same port.
export class PageServer {
  constructor() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-web-test-'));
    this.port = 0;
    this.child = null;
  }

  async start() {
    const child = spawn(serverProgram, ['--port', String(this.port), '--db', path.join(this.dir, 'server.db')], {
      env: {...process.env, VARNOK_DATA_DIR: this.dir, VARNOK_SERVER_WEB_ROOT: webRoot, VARNOK_SERVER_THREADS: '2'},
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    this.child = child;
    let log = '';
    this.port = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('varnok-server did not start:\n' + log)), 10000);
      child.stderr.on('data', (chunk) => {
        log += chunk;
        const serving = /serving http:\/\/[^:]+:(\d+)\//.exec(log);
        if (serving) {
          clearTimeout(timer);
          resolve(Number(serving[1]));
        }
      });
      child.on('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`varnok-server exited with ${code}:\n${log}`));
      });
    });
    child.removeAllListeners('exit');
    return this;
  }

  get url() { return `http://127.0.0.1:${this.port}/`; }

  async stop() {
    const child = this.child;
    if (!child || child.exitCode !== null) return;
    const ended = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await ended;
    this.child = null;
  }

  async close() {
    await this.stop();
    fs.rmSync(this.dir, {recursive: true, force: true});
  }
}

export async function launchBrowser() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: browserProgram, headless: true, args});
}

// A phone-sized page of its own (a fresh context: its own IndexedDB, so a new player), loaded and
// running its first frames.
export async function openGame(browser, url, {context = null} = {}) {
  const ownContext = context || await browser.newContext({
    viewport: {width: 405, height: 720}, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const page = await ownContext.newPage();
  page.varnokLog = [];
  page.on('console', (m) => page.varnokLog.push(m.text()));
  page.on('pageerror', (e) => page.varnokLog.push('pageerror: ' + e.message));
  await page.goto(url);
  await waitForStart(page);
  return page;
}

export async function waitForStart(page, timeout = 30000) {
  await page.waitForFunction(() => window.varnok && window.varnok.started && window.varnok.firstFrameAt !== null,
                             null, {timeout});
}

// Runs script lines in the page as the headless runner would; returns the JSON lines printed.
export async function run(page, lines) {
  const printed = [];
  for (const line of lines.split('\n')) {
    const out = await page.evaluate((l) => window.varnok.run(l), line);
    for (const o of out) printed.push(JSON.parse(o));
  }
  return printed;
}

export async function dump(page) {
  const [state] = await run(page, 'dump');
  return state;
}

// Dumps until `wanted` holds for one (returned), or fails with the last after `timeout` ms.
export async function dumpWhen(page, wanted, what, timeout = 15000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await dump(page);
    if (wanted(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`no dump showed ${what} within ${timeout} ms; the last: ` +
                  JSON.stringify({scene: last && last.scene, popup: last && last.popup, profile: last && last.profile}));
}

export function shown(state, name) {
  return state.objects.some((o) => o.name === name && o.active);
}

// A finger's swipe between two points of the 1080 x 1920 reference canvas (y up), as touch
// events, over `seconds`.
export async function swipe(page, from, to, seconds = 0.1) {
  const box = await page.locator('#canvas').boundingBox();
  const at = ([x, y]) => ({x: box.x + x / 1080 * box.width, y: box.y + (1920 - y) / 1920 * box.height});
  const session = await page.context().newCDPSession(page);
  const steps = Math.max(2, Math.round(seconds * 60));
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(from)]});
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await page.waitForTimeout(seconds * 1000 / steps);
    await session.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: [at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])],
    });
  }
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await session.detach();
}

// What a screenshot shows, read in the page: the number of distinct colours (coarsely binned) and
// the share of the most common one. A blank or one-colour frame has one colour at 100 %.
export async function pictureColours(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    return {colours: counts.size, commonest: most / (pixels.length / 4)};
  }, png.toString('base64'));
}
