// The web page's figures: the size of zubs.wasm and zubs.js gzipped, the time from page load
// to the first frame, the depth Asyncify's waits reached, and the CPU that the page's renderer
// process takes while the game waits for a key: on the first screen (no sound yet) and on the
// menu after the title tune (the audio context asleep again). The goal for the idle CPU is
// --goal percent of one core (0.5). The game's key wait sleeps until a key comes; the
// browser's own cost of a page that wakes differs from browser to browser and from machine to
// machine, so the test fails on the game's own share: the page's idle CPU less that of a bare
// page waking ten times a second, in the same browser, over --own-limit (0.35): enough to
// catch an audio context left running, a frame drawn at every wake or a wait that spins.
// Beside a trivial page that converts, puts and scales a whole 320 x 200 frame at every
// animation frame (the yardstick, served by the same server into the same window): the first
// frame after navigation, and the renderer's CPU per presented frame while the jet flies in
// a matching game, as ratios to the yardstick's (goals: below 2x and at most 0.6x; figures,
// not failures).
// usage: node figures_test.mjs SITE_DIR [--goal PERCENT] [--own-limit PERCENT] [--seconds N]
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { cpuSeconds, fail, launchBrowser, openGame, rendererPid, startServer } from "./lib.mjs";

const args = process.argv.slice(2);
const site = args[0];
if (!site) fail("usage: node figures_test.mjs SITE_DIR [--goal PERCENT] [--own-limit PERCENT] [--seconds N]");
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i < 0 ? fallback : Number(args[i + 1]);
};
const goal = option("--goal", 0.5);
const ownLimit = option("--own-limit", 0.35);
const seconds = option("--seconds", 20);

for (const file of ["zubs.wasm", "zubs.js", "index.html", "settings.js"]) {
  const body = readFileSync(join(site, file));
  console.log(`figure: ${file} ${body.length} bytes, ${gzipSync(body, { level: 9 }).length} gzipped`);
}

// The yardstick: the frame a moving block, converted from 0xRRGGBB words, put into a 320 x 200
// canvas and drawn scaled into one of the window's size, at every animation frame.
const yardDir = mkdtempSync(join(tmpdir(), "zubs-yardstick-"));
writeFileSync(join(yardDir, "index.html"), `<!doctype html><html><head><meta charset="utf-8">
<style>html,body{margin:0;background:#000;overflow:hidden}canvas{position:absolute;left:0;top:0;width:100%;height:100%}</style>
</head><body><canvas id="c"></canvas><script>
const shown = document.getElementById("c");
shown.width = Math.ceil(innerWidth / 320) * 320;
shown.height = Math.ceil(innerHeight / 200) * 200;
const source = document.createElement("canvas");
source.width = 320;
source.height = 200;
const put = source.getContext("2d", { alpha: false });
const draw = shown.getContext("2d", { alpha: false });
const image = put.createImageData(320, 200);
const out = new Uint32Array(image.data.buffer);
const frame = new Uint32Array(64000);
window.yardFrames = 0;
window.yardFirstFrameMs = null;
function tick() {
  const n = window.yardFrames++;
  frame.fill(0);
  for (let y = 80; y < 120; ++y) for (let x = 0; x < 40; ++x) frame[y * 320 + ((x + 2 * n) % 320)] = 0xffff55;
  for (let i = 0; i < 64000; ++i) {
    const v = frame[i];
    out[i] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >>> 16) & 0xff);
  }
  put.putImageData(image, 0, 0);
  draw.imageSmoothingEnabled = false;
  draw.drawImage(source, 0, 0, shown.width, shown.height);
  if (window.yardFirstFrameMs === null) window.yardFirstFrameMs = performance.now();
  requestAnimationFrame(tick);
}
tick();
</script></body></html>
`);
const yard = await startServer(yardDir);
const server = await startServer(resolve(site));
const browser = await launchBrowser();
// The jet's flight in "  SHAPES  ? " (the menu's seventh place), reached by keys with
// quick-start: Enter on each choice in turn until one is right (its flight is a burst of
// frames). The renderer's CPU from the right Enter until the frames stop, per frame.
async function jetFlight(browser) {
  const game = await browser.newPage({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
  await game.goto(`${server.url}?test&quick-start=on`);
  await game.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
  const { pid } = await rendererPid(browser, game);
  await game.waitForTimeout(500);
  for (const key of ["KeyY", "Enter"]) await game.keyboard.press(key);
  await game.waitForTimeout(500);
  for (let i = 0; i < 6; ++i) await game.keyboard.press("Space");
  await game.keyboard.press("Enter");
  await game.waitForTimeout(1500);
  const frames = () => game.evaluate(() => window.zubsFrames);
  for (let choice = 0; choice < 3; ++choice) {
    if (choice) await game.keyboard.press("Space");
    await game.waitForTimeout(300);
    const f0 = await frames();
    const c0 = cpuSeconds(pid);
    const t0 = performance.now();
    await game.keyboard.press("Enter");
    await game.waitForTimeout(400);
    if ((await frames()) - f0 < 10) {
      await game.waitForTimeout(1200);  // the wrong tune
      continue;
    }
    let last = await frames();
    for (let still = 0; still < 3; ) {
      await game.waitForTimeout(100);
      const now = await frames();
      still = now === last ? still + 1 : 0;
      last = now;
    }
    const seconds = (performance.now() - t0) / 1000 - 0.3;
    const result = { perFrame: ((cpuSeconds(pid) - c0) * 1000) / (last - f0), frames: last - f0, seconds };
    await game.close();
    return result;
  }
  fail("no choice in the matching game set the jet flying");
}

const over = [];
const missed = [];
let bareRate = 0;
try {
  // The first frame, over three fresh loads (the server and the browser already warm).
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const page = await openGame(browser, server.url, { width: 1280, height: 960 });
    firsts.push(await page.evaluate(() => window.zubsFirstFrameMs));
    await page.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`figure: first frame ${firsts.map((t) => t.toFixed(0)).join(", ")} ms after the page began loading ` +
              `(median ${firsts[1].toFixed(0)} ms)`);
  const yardFirsts = [];
  for (let i = 0; i < 3; ++i) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
    await page.goto(yard.url);
    await page.waitForFunction(() => typeof window.yardFirstFrameMs === "number");
    yardFirsts.push(await page.evaluate(() => window.yardFirstFrameMs));
    await page.close();
  }
  yardFirsts.sort((a, b) => a - b);
  const firstRatio = firsts[1] / yardFirsts[1];
  console.log(`figure: first frame ${firstRatio.toFixed(2)}x the yardstick's (${yardFirsts.map((t) => t.toFixed(0)).join(", ")} ms, ` +
              `median ${yardFirsts[1].toFixed(0)} ms); the goal below 2x is ${firstRatio < 2 ? "met" : "missed"}`);

  // Renderer CPU per presented frame: the yardstick over 3 s, the jet over its flight.
  {
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
    await page.goto(yard.url);
    const { pid: yardPid } = await rendererPid(browser, page);
    await page.waitForTimeout(1000);
    const per = [];
    for (let i = 0; i < 3; ++i) {
      const c0 = cpuSeconds(yardPid);
      const f0 = await page.evaluate(() => window.yardFrames);
      await page.waitForTimeout(2000);
      per.push(((cpuSeconds(yardPid) - c0) * 1000) / ((await page.evaluate(() => window.yardFrames)) - f0));
    }
    await page.close();
    const yardPerFrame = per.sort((a, b) => a - b)[1];
    const jet = await jetFlight(browser);
    const ratio = jet.perFrame / yardPerFrame;
    console.log(`figure: renderer CPU per presented frame while the jet flies: ${jet.perFrame.toFixed(2)} ms ` +
                `(${jet.frames} frames in ${jet.seconds.toFixed(2)} s); the yardstick ${yardPerFrame.toFixed(2)} ms ` +
                `(${per.map((v) => v.toFixed(2)).join(", ")}); ${ratio.toFixed(2)}x, the goal of at most 0.6x is ${ratio <= 0.6 ? "met" : "missed"}`);
  }

  // For scale: what this browser takes for a page that does nothing but wake ten times a
  // second (the game's key wait once woke about that often).
  {
    const bare = await browser.newPage();
    await bare.goto("data:text/html,<script>const f = () => setTimeout(f, 100); f();</script>");
    const { pid: barePid } = await rendererPid(browser, bare);
    await bare.waitForTimeout(2000);
    const windows = [];
    for (let i = 0; i < 5; ++i) {
      const c0 = cpuSeconds(barePid);
      const t0 = performance.now();
      await bare.waitForTimeout(2500);
      windows.push(((cpuSeconds(barePid) - c0) / ((performance.now() - t0) / 1000)) * 100);
    }
    const percent = windows.sort((a, b) => a - b)[2];
    bareRate = percent;
    console.log(`figure: a bare page waking ten times a second takes ${percent.toFixed(2)}% of one core in this browser`);
    await bare.close();
  }

  const page = await openGame(browser, server.url, { width: 1280, height: 960 });
  const { pid } = await rendererPid(browser, page);
  // Idle: nothing changes on the screen, the game sleeps between its looks at the keyboard.
  // Taken over several windows: the median is the figure (a window may catch the browser's
  // own housekeeping, a garbage collection or a compilation finishing), all are shown.
  const idle = async (label) => {
    await page.waitForTimeout(5000);  // compilation in the background settles first
    // The other processes of the browser too, for the whole picture (the audio service
    // appears once sound has started).
    const { processInfo } = await (await browser.newBrowserCDPSession()).send("SystemInfo.getProcessInfo");
    const others = processInfo.filter((p) => p.id !== pid);
    const o0 = others.map((p) => cpuSeconds(p.id));
    const w0 = await page.evaluate(() => window.zubsWaits);
    const start = performance.now();
    const windows = [];
    for (let i = 0; i < 8; ++i) {
      const c0 = cpuSeconds(pid);
      const t0 = performance.now();
      await page.waitForTimeout((seconds * 1000) / 8);
      windows.push(((cpuSeconds(pid) - c0) / ((performance.now() - t0) / 1000)) * 100);
    }
    const elapsed = (performance.now() - start) / 1000;
    const waits = (await page.evaluate(() => window.zubsWaits)) - w0;
    const median = [...windows].sort((a, b) => a - b)[windows.length >> 1];
    const rest = others.map((p, i) => `${p.type} ${(((cpuSeconds(p.id) - o0[i]) / elapsed) * 100).toFixed(2)}%`);
    console.log(`figure: idle CPU of the page's renderer (pid ${pid}) ${label}: ${median.toFixed(2)}% of one core ` +
                `(median of windows of ${(seconds / 8).toFixed(1)} s: ${windows.map((w) => w.toFixed(2)).join(", ")}), ` +
                `${(waits / elapsed).toFixed(0)} waits a second`);
    console.log(`  the browser's other processes meanwhile: ${rest.join(", ")}`);
    const own = median - bareRate;
    console.log(`  the game's own share: ${own.toFixed(2)}% (the ${goal}% goal is ${median <= goal ? "met" : "missed"})`);
    if (median > goal) missed.push(`${label}: ${median.toFixed(2)}%`);
    if (own > ownLimit) over.push(`${label}: ${median.toFixed(2)}%, ${own.toFixed(2)}% more than a bare page`);
  };
  await idle("on the first screen, waiting for Enter");
  for (const key of ["Enter", "Enter", "KeyY", "Enter"]) await page.keyboard.press(key);
  await page.waitForTimeout(21000);
  await idle("on the menu, waiting for a key, after the title tune");
  const audio = await page.evaluate(() => (window.zubsWeb.audio ? window.zubsWeb.audio.state : "none"));
  console.log(`figure: the audio context is ${audio} while nothing sounds`);
  const depth = await page.evaluate(() => [window.zubsAsyncifyPeak, window.zubsAsyncifySize]);
  console.log(`figure: the deepest wait kept ${depth[0]} bytes of Asyncify's ${depth[1]}`);
  if (depth[0] * 4 > depth[1]) over.push(`Asyncify's buffer is over a quarter full (${depth[0]} of ${depth[1]})`);
  if (page.problems.length) fail(`the page reported: ${page.problems.join("; ")}`);
} finally {
  await browser.close();
  server.stop();
  yard.stop();
}
if (over.length) fail(`the game's idle share is over ${ownLimit}% of one core: ${over.join("; ")}`);
console.log(`ok: the game's own share of the idle CPU is below ${ownLimit}% of one core on both screens`);
if (missed.length) console.log(`note: over the ${goal}% goal with this browser's wake-ups: ${missed.join("; ")}`);
else console.log(`ok: idle CPU below the ${goal}% goal on both screens`);
