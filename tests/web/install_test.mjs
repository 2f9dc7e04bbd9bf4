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

import { ROOT, compareScaled, fail, launchBrowser, pollPage, readPng, shootCanvas, startServer } from "./lib.mjs";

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
  // The app turns with the device, and keeps one identity wherever it is started from.
  if (parsed.orientation && !["any", "natural"].includes(parsed.orientation))
    fail(`the manifest locks the app to ${parsed.orientation}`);
  if (typeof parsed.id !== "string" || !parsed.id) fail("the manifest has no id");
  const plain = parsed.icons.filter((icon) => (icon.purpose || "any").split(/\s+/).includes("any"));
  const maskable = parsed.icons.filter((icon) => (icon.purpose || "").split(/\s+/).includes("maskable"));
  const sizes = plain.map((icon) => icon.sizes).sort();
  if (sizes.join(" ") !== "192x192 512x512") fail(`the manifest's icons are ${sizes.join(", ")}`);
  if (!maskable.length) fail("the manifest has no maskable icon");
  // An image of the site: its size, its corner's alpha, how many pixels are opaque, and how
  // far from the middle the farthest pixel of the picture (not black, not clear) lies, as a
  // part of the width.
  const look = (src) => page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let opaque = 0;
    let painted = 0;
    let reach = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] === 255) ++opaque;
      if (data[i + 3] && data[i] + data[i + 1] + data[i + 2]) {
        ++painted;
        const p = i / 4;
        const dx = (p % canvas.width) + 0.5 - canvas.width / 2;
        const dy = Math.floor(p / canvas.width) + 0.5 - canvas.height / 2;
        reach = Math.max(reach, Math.hypot(dx, dy) / canvas.width);
      }
    }
    return { w: image.naturalWidth, h: image.naturalHeight, corner: data[3], opaque, painted, reach, all: data.length / 4 };
  }, new URL(src, manifest.base).href);
  for (const icon of [...plain, ...maskable]) {
    const got = await look(icon.src);
    const [w, h] = icon.sizes.split("x").map(Number);
    if (got.w !== w || got.h !== h) fail(`${icon.src} is ${got.w}x${got.h}, want ${icon.sizes}`);
    if (got.opaque < got.all / 5 && plain.includes(icon)) fail(`${icon.src} is nearly empty (${got.opaque} opaque pixels)`);
    if (plain.includes(icon) && got.corner !== 0) fail(`${icon.src} has no transparent background`);
    if (maskable.includes(icon)) {
      // A mask keeps at least the middle circle of radius 0.4: the Apple must lie inside it,
      // on a background with no hole.
      if (got.opaque !== got.all) fail(`the maskable ${icon.src} has ${got.all - got.opaque} pixels that are not opaque`);
      if (got.painted < got.all / 20) fail(`the maskable ${icon.src} shows almost nothing (${got.painted} pixels)`);
      if (got.reach > 0.4) fail(`the maskable ${icon.src} reaches ${got.reach.toFixed(3)} of its width from the middle, past the safe circle of 0.4`);
    }
  }
  console.log(`ok: the manifest parses (${parsed.name}, ${parsed.display}, id ${parsed.id}, no orientation lock); its icons load ` +
              `at ${sizes.join(" and ")} with a transparent background, the maskable one with the Apple inside the safe circle`);
  // The screenshots an install offers: the menu and SHAPES, the game's pictures as zubs-replay
  // draws them.
  const shots = parsed.screenshots || [];
  if (shots.length < 2) fail(`the manifest offers ${shots.length} screenshots, want the menu and SHAPES`);
  execFileSync(replay, [join(ROOT, "docs/screenshots.replay"), join(out, "shots")], { stdio: ["ignore", "ignore", "inherit"] });
  for (const [name, pattern] of [["menu", /menu/], ["shapes", /shapes/]]) {
    const shot = shots.find((s) => pattern.test(s.src));
    if (!shot) fail(`the manifest has no screenshot of ${name}`);
    const got = await look(shot.src);
    if (`${got.w}x${got.h}` !== shot.sizes) fail(`${shot.src} is ${got.w}x${got.h}, the manifest says ${shot.sizes}`);
    // The screenshot at the centre of each game pixel, read by the browser (it is a palette PNG).
    const rgb = await page.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const centres = [];
      for (let y = 0; y < 200; ++y)
        for (let x = 0; x < 320; ++x) {
          const i = (Math.floor(((y + 0.5) * canvas.height) / 200) * canvas.width + Math.floor(((x + 0.5) * canvas.width) / 320)) * 4;
          centres.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        }
      return centres;
    }, new URL(shot.src, manifest.base).href);
    // Within 2 a channel: the image tools that scaled them round the palette a hair.
    const want = readPng(readFileSync(join(out, "shots", `${name}.png`))).rgb;
    const near = (a, b) => [16, 8, 0].every((k) => Math.abs(((a >> k) & 255) - ((b >> k) & 255)) <= 2);
    const differ = rgb.filter((v, i) => !near(v, want[i])).length;
    if (differ) fail(`${shot.src} is not the game's ${name}: ${differ} pixels differ`);
  }
  console.log(`ok: the manifest offers ${shots.length} screenshots, the menu and SHAPES as zubs-replay draws them`);

  // The service worker takes the page's files on first load.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const keptAll = await pollPage(page, async () => {
    const names = await caches.keys();
    if (!names.some((n) => n.startsWith("zubs-"))) return false;
    const cache = await caches.open(names.find((n) => n.startsWith("zubs-")));
    return (await cache.keys()).length >= 6 && navigator.serviceWorker.controller !== null;
  }, null, 15000);
  if (!keptAll) fail("the service worker did not keep the page's files");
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

  // A damaged zubs.wasm in the offline copy: offline, the page says why it cannot help; with
  // the network, the next reload drops the copy, plays, and keeps a whole one again.
  const wasmSize = readFileSync(join(site, "zubs.wasm")).length;
  const cachedWasm = () => page.evaluate(async () => {
    const name = (await caches.keys()).find((n) => n.startsWith("zubs-"));
    const hit = name && (await (await caches.open(name)).match(new URL("zubs.wasm", location.href).href));
    return hit ? (await hit.arrayBuffer()).byteLength : -1;
  });
  await page.evaluate(async () => {
    const name = (await caches.keys()).find((n) => n.startsWith("zubs-"));
    await (await caches.open(name)).put(new URL("zubs.wasm", location.href).href,
                                        new Response("not a game", { headers: { "Content-Type": "application/wasm" } }));
  });
  await page.reload();
  await page.waitForTimeout(3000);
  const offlineSays = (await page.locator("#status").isVisible()) ? await page.locator("#status").textContent() : "";
  if (!/damaged/.test(offlineSays) || !/network/.test(offlineSays)) fail(`offline with a damaged copy the page says "${offlineSays}"`);
  console.log(`ok: offline, with the kept zubs.wasm damaged, the page says: ${offlineSays}`);
  await context.setOffline(false);
  await page.reload();
  await firstFrame(page, "a reload online after the damaged copy");
  if (!(await pollPage(page, async (size) => {
    const name = (await caches.keys()).find((n) => n.startsWith("zubs-"));
    const hit = name && (await (await caches.open(name)).match(new URL("zubs.wasm", location.href).href));
    return hit && (await hit.arrayBuffer()).byteLength === size;
  }, wasmSize, 15000))) fail(`the offline copy's zubs.wasm is ${await cachedWasm()} bytes, not ${wasmSize}`);
  if (await page.locator("#status").isVisible()) fail(`the page still says "${await page.locator("#status").textContent()}"`);
  // The damaged copy's own abort is the one problem expected so far.
  problems.length = 0;
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page, "an offline reload after the repair");
  console.log(`ok: online, the next reload dropped the damaged copy and played; the kept zubs.wasm is whole again (${wasmSize} bytes), and plays offline`);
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
