// The page as an installable, offline app: the manifest parses and names its icons, which load
// at 192 and 512 px with a transparent background; the service worker keeps the page's files
// on first load, and with the network gone a reload shows the first frame and SHAPES plays
// (the Apple equal to zubs-replay's). Also: index.html opened from the disk says in one line
// why it cannot run, and a site without zubs.wasm (or with a damaged one) says that instead
// of the toolchain's words.
// usage: node install_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { compareScaled, fail, launchBrowser, readPng, shootCanvas, startServer } from "./lib.mjs";

const [siteArg, replay, outArg] = process.argv.slice(2);
if (!siteArg || !replay || !outArg) fail("usage: node install_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR");
const site = resolve(siteArg);
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

writeFileSync(join(out, "apple.script"),
              ["key Enter Enter", "type y", "key Enter", "wait 21", "key Enter", "wait 0.5", "key a", "wait 0.5",
               "snap apple", ""].join("\n"));
execFileSync(replay, [join(out, "apple.script"), join(out, "replay")], { stdio: ["ignore", "ignore", "inherit"] });
const apple = readPng(readFileSync(join(out, "replay", "apple.png")));

const viewport = { width: 1600, height: 1200 };

async function firstFrame(page, what) {
  await page.waitForFunction(() => window.zubsFirstFrameMs !== null && window.zubsFirstFrameMs !== undefined,
                             null, { timeout: 30000 })
    .catch(() => fail(`${what}: no first frame within 30 s`));
}

// A copy of the site with one file missing or replaced.
function siteWith(name, change) {
  const dir = join(out, name);
  mkdirSync(dir, { recursive: true });
  for (const file of readdirSync(site)) if (!file.startsWith(".")) copyFileSync(join(site, file), join(dir, file));
  change(dir);
  return dir;
}

async function statusOf(browser, url) {
  const page = await browser.newPage({ viewport });
  await page.goto(url);
  await page.waitForTimeout(3000);
  const text = await page.locator("#status").textContent();
  const shown = await page.locator("#status").isVisible();
  await page.close();
  return shown ? text : "";
}

const server = await startServer(site);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(`${server.url}?test`);
  await firstFrame(page, "first load");

  // The manifest and its icons.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    return { type: response.headers.get("content-type"), text: await response.text(), base: link.href };
  });
  let parsed;
  try {
    parsed = JSON.parse(manifest.text);
  } catch (error) {
    fail(`the manifest does not parse: ${error.message}`);
  }
  for (const field of ["name", "short_name", "start_url", "display", "icons"])
    if (!parsed[field]) fail(`the manifest has no ${field}`);
  if (!["fullscreen", "standalone"].includes(parsed.display)) fail(`the manifest's display is ${parsed.display}`);
  if (parsed.background_color !== "#000000" || parsed.theme_color !== "#000000") fail("the manifest's colours are not black");
  const sizes = parsed.icons.map((icon) => icon.sizes).sort();
  if (sizes.join(" ") !== "192x192 512x512") fail(`the manifest's icons are ${sizes.join(", ")}`);
  for (const icon of parsed.icons) {
    const got = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let opaque = 0;
      for (let i = 3; i < data.length; i += 4) if (data[i] === 255) ++opaque;
      return { w: image.naturalWidth, h: image.naturalHeight, corner: data[3], opaque, all: data.length / 4 };
    }, new URL(icon.src, manifest.base).href);
    const [w, h] = icon.sizes.split("x").map(Number);
    if (got.w !== w || got.h !== h) fail(`${icon.src} is ${got.w}x${got.h}, want ${icon.sizes}`);
    if (got.corner !== 0) fail(`${icon.src} has no transparent background`);
    if (got.opaque < got.all / 5) fail(`${icon.src} is nearly empty (${got.opaque} opaque pixels)`);
  }
  console.log(`ok: the manifest parses (${parsed.name}, ${parsed.display}); its icons load at ${sizes.join(" and ")} ` +
              "with a transparent background");

  // The service worker takes the page's files on first load.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    if (!names.some((n) => n.startsWith("zubs-"))) return false;
    const cache = await caches.open(names.find((n) => n.startsWith("zubs-")));
    return (await cache.keys()).length >= 6;
  }, null, { timeout: 15000, polling: 250 }).catch(() => fail("the service worker did not keep the page's files"));
  const kept = await page.evaluate(async () => {
    const name = (await caches.keys()).find((n) => n.startsWith("zubs-"));
    const cache = await caches.open(name);
    return { name, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  for (const file of ["/", "/index.html", "/zubs.js", "/zubs.wasm", "/icon-192.png", "/icon-512.png"])
    if (!kept.files.includes(file)) fail(`the service worker's cache has no ${file}: ${kept.files.join(" ")}`);
  console.log(`ok: the service worker keeps ${kept.files.length} files in ${kept.name}`);

  // Offline, reloaded: the first frame, and SHAPES plays.
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page, "offline reload");
  for (const key of ["Enter", "Enter", "KeyY", "Enter"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(21000);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(500);
  await page.keyboard.press("KeyA");
  let result;
  for (const t0 = Date.now(); ;) {
    result = compareScaled((await shootCanvas(page)).shot, apple);
    if (result.count === 0 || Date.now() - t0 > 8000) break;
    await page.waitForTimeout(100);
  }
  if (result.count !== 0) fail(`offline, SHAPES' Apple: ${result.count} pixels differ\n  ${result.wrong.join("\n  ")}`);
  console.log("ok: offline, a reload shows the first frame and SHAPES shows the Apple as zubs-replay does");
  if (problems.length) fail(`the page reported: ${problems.join("; ")}`);
  await context.close();

  // From the disk: one line that says why not.
  const fromDisk = await statusOf(browser, pathToFileURL(join(site, "index.html")).href);
  if (!/cannot run from a file/.test(fromDisk)) fail(`index.html from the disk says "${fromDisk}"`);
  console.log(`ok: from the disk the page says: ${fromDisk}`);
  server.stop();

  // Without zubs.wasm, and with a damaged one.
  for (const [name, change] of [
    ["no-wasm", (dir) => rmSync(join(dir, "zubs.wasm"))],
    ["bad-wasm", (dir) => writeFileSync(join(dir, "zubs.wasm"), "not a game")],
  ]) {
    const other = await startServer(siteWith(name, change));
    const text = await statusOf(browser, other.url);
    other.stop();
    if (!/zubs\.wasm/.test(text) || /both async|magic|CompileError|abort/i.test(text))
      fail(`${name}: the page says "${text}"`);
    console.log(`ok: ${name}: the page says: ${text}`);
  }
} finally {
  await browser.close();
  server.stop();
}
