// The web page's figures: the size of zubs.wasm and zubs.js gzipped, the time from page load
// to the first frame, the depth Asyncify's waits reached, and the CPU that the page's renderer
// process takes while the game waits for a key: on the first screen (no sound yet) and on the
// menu after the title tune (the audio context asleep again). The goal for the idle CPU is
// --goal percent of one core (0.5). The game's key wait sleeps until a key comes; the
// browser's own cost of a page that wakes differs from browser to browser and from machine to
// machine, so the test fails on the game's own share: the page's idle CPU less that of a bare
// page waking ten times a second, in the same browser, over --own-limit (0.35): enough to
// catch an audio context left running, a frame drawn at every wake or a wait that spins.
// usage: node figures_test.mjs SITE_DIR [--goal PERCENT] [--own-limit PERCENT] [--seconds N]
import { readFileSync } from "node:fs";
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

const server = await startServer(resolve(site));
const browser = await launchBrowser();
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
}
if (over.length) fail(`the game's idle share is over ${ownLimit}% of one core: ${over.join("; ")}`);
console.log(`ok: the game's own share of the idle CPU is below ${ownLimit}% of one core on both screens`);
if (missed.length) console.log(`note: over the ${goal}% goal with this browser's wake-ups: ${missed.join("; ")}`);
else console.log(`ok: idle CPU below the ${goal}% goal on both screens`);
