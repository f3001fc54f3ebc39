// The browser build's figures in headless Chromium (scripts/web-test --bench):
//   - every file of the page, gzip as the server sends it (the build's .gz, else gzip -9 here);
//   - the first menu frame after navigation (performance.now() of the first frame drawn, median of
//     three cold loads, each in a fresh context: no cache, no IndexedDB);
//   - the frame work (the main loop's own time a frame) during play: median and 99th percentile
//     over a game in flight with throws;
//   - the longest frame after the first menu frame: the most work in one frame, and the longest gap
//     between two frames, from the menu on.
// One line of JSON at the end for docs/performance.md. Software WebGL (SwiftShader) on a shared
// machine: the frame figures are the worst a phone's GPU would see, not what it shows.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {PageServer, launchBrowser, openGame, run, swipe, webRoot} from '../../tests/web/harness.mjs';

function pageBytes() {
  let plain = 0, gzip = 0;
  const files = [];
  for (const name of fs.readdirSync(webRoot)) {
    const file = path.join(webRoot, name);
    if (name.endsWith('.gz') || !fs.statSync(file).isFile()) continue;
    const size = fs.statSync(file).size;
    const gz = fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size : zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    const sent = Math.min(size, gz);
    plain += size;
    gzip += sent;
    files.push({name, bytes: size, sent});
  }
  return {plain, gzip, files};
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

const round = (x) => Math.round(x * 100) / 100;

async function firstMenuFrames(browser, url, times) {
  const results = [];
  for (let i = 0; i < times; i++) {
    const page = await openGame(browser, url);
    results.push(await page.evaluate(() => window.varnok.firstFrameAt));
    await page.context().close();
  }
  return results;
}

// Frame gaps seen by the page itself (requestAnimationFrame times), from now on.
async function watchGaps(page) {
  await page.evaluate(() => {
    window.varnokGaps = [];
    let last = performance.now();
    const tick = (now) => {
      window.varnokGaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

async function play(browser, url) {
  const page = await openGame(browser, url);
  const fromFrame = await page.evaluate(() => window.varnok.frameWork.length);
  await watchGaps(page);
  await run(page, 'pref RATEUS 1\nwait 3.2');  // the menu's intro
  const menuFrames = await page.evaluate((n) => window.varnok.frameWork.slice(n), fromFrame);
  await run(page, 'call utilityEngine.startGame\ncall navigationEngine.actionPlayAgain\nwait 3.3');
  const playFrom = await page.evaluate(() => window.varnok.frameWork.length);
  for (let i = 0; i < 3; i++) {
    await swipe(page, [540, 360], [540, 710], 0.1);
    await page.waitForTimeout(2600);
  }
  const playFrames = await page.evaluate((n) => window.varnok.frameWork.slice(n), playFrom);
  const allFrames = await page.evaluate((n) => window.varnok.frameWork.slice(n), fromFrame);
  const gaps = await page.evaluate(() => window.varnokGaps.slice(1));
  await page.context().close();
  return {menuFrames, playFrames, allFrames, gaps};
}

const server = await new PageServer().start();
const browser = await launchBrowser();
try {
  const bytes = pageBytes();
  const firsts = await firstMenuFrames(browser, server.url, 3);
  const frames = await play(browser, server.url);
  const figures = {
    pageGzipMB: round(bytes.gzip / 1e6),
    pagePlainMB: round(bytes.plain / 1e6),
    firstMenuFrameMs: round(percentile(firsts, 0.5)),
    firstMenuFrameEachMs: firsts.map(round),
    playFrameWorkMedianMs: round(percentile(frames.playFrames, 0.5)),
    playFrameWorkP99Ms: round(percentile(frames.playFrames, 0.99)),
    playFrames: frames.playFrames.length,
    longestFrameWorkMs: round(Math.max(...frames.allFrames)),
    longestFrameGapMs: round(Math.max(...frames.gaps)),
    // Which frames after the first were long: [frame number after the first, ms of work].
    framesOver50Ms: frames.allFrames.map((ms, i) => [i + 1, round(ms)]).filter(([, ms]) => ms > 50),
    // And which gaps: [frame number after the first, ms], the same numbering. A long gap after a
    // frame of little work is the browser's own time (the GPU process, or another program).
    gapsOver50Ms: frames.gaps.map((ms, i) => [i + 1, round(ms)]).filter(([, ms]) => ms > 50),
  };
  for (const f of bytes.files.sort((a, b) => b.sent - a.sent)) {
    console.log(`page file ${f.name}: ${f.bytes} bytes, ${f.sent} sent`);
  }
  console.log(JSON.stringify(figures));
} finally {
  await browser.close();
  await server.close();
}
