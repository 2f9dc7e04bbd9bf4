// A new build deployed over an installed page. Build A is visited (its service worker keeps
// it), then B is deployed: the first visit after that starts on A's kept copy and moves to B
// at its first key wait, on the opening screen. Then C is deployed while the game asks a
// question: the page says "A new version is ready" with a button and stays (the answer and
// the menu go on in B) until the game ends, where it moves to C. Then D while the menu waits:
// its button loads D. Each build is the site with its own name in index.html and in the
// service worker's cache.
// usage: node update_test.mjs SITE_DIR OUT_DIR
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { fail, launchBrowser, pollPage, startServer } from "./lib.mjs";

const [siteArg, outArg] = process.argv.slice(2);
if (!siteArg || !outArg) fail("usage: node update_test.mjs SITE_DIR OUT_DIR");
const site = resolve(siteArg);
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
const served = join(out, "site");
mkdirSync(served, { recursive: true });
for (const file of readdirSync(site)) if (!file.startsWith(".")) copyFileSync(join(site, file), join(served, file));

// Deploys build `name`: the site's files, index.html and the worker marked with the name.
function deploy(name) {
  writeFileSync(join(served, "index.html"),
                readFileSync(join(site, "index.html"), "utf8").replace("<head>", `<head>\n<meta name="zubs-build" content="${name}">`));
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  if (!/const CACHE = "zubs-/.test(worker)) fail("the service worker names no cache");
  writeFileSync(join(served, "sw.js"), worker.replace(/const CACHE = "zubs-([^"]*)"/, `const CACHE = "zubs-$1-${name}"`));
}

const server = await startServer(served);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const build = () => page.evaluate(() => {
    const meta = document.querySelector('meta[name="zubs-build"]');
    return meta ? meta.content : "";
  });
  const playing = async (what) => {
    await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 })
      .catch(() => fail(`${what}: no first frame within 30 s`));
  };
  const noteShown = () => page.getByText("A new version is ready").isVisible();
  // Each document the page loads says its build as it starts.
  const loads = [];
  await context.addInitScript(() => addEventListener("DOMContentLoaded", () => {
    const meta = document.querySelector('meta[name="zubs-build"]');
    console.log(`zubs-build ${meta ? meta.content : ""}`);
  }));
  page.on("console", (message) => {
    const m = message.text().match(/^zubs-build (.*)$/);
    if (m) loads.push(m[1]);
  });
  const update = () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());

  deploy("A");
  await page.goto(`${server.url}?test`);
  await playing("build A");
  const kept = await pollPage(page, async () => !!navigator.serviceWorker.controller &&
    navigator.serviceWorker.controller.state === "activated" && (await caches.keys()).some((n) => n.endsWith("-A")), null, 15000);
  if (!kept) fail("build A's service worker did not take the page");
  console.log("ok: build A plays, and its service worker keeps it");

  // B deployed; the next visit starts on A's copy and moves to B on the opening screen.
  deploy("B");
  loads.length = 0;
  await page.reload();
  await page.waitForFunction(() => {
    const meta = document.querySelector('meta[name="zubs-build"]');
    return meta && meta.content === "B" && typeof window.zubsFirstFrameMs === "number";
  }, null, { timeout: 20000, polling: 200 }).catch(async () => {
    const workers = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const name = (w) => (w ? `${w.state}` : "none");
      return `installing ${name(r.installing)}, waiting ${name(r.waiting)}, active ${name(r.active)}, caches ${await caches.keys()}`;
    });
    fail(`the first visit after B was deployed stays on ${await build()} (loads: ${loads.join(", ")}; ${workers})`);
  });
  if (loads[0] !== "A") fail(`the first visit after B did not start on the kept copy: loads ${loads.join(", ")}`);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(500);
  const frames = await page.evaluate(() => window.zubsFrames);
  if (!(frames > 1)) fail("build B does not play on after its first key");
  console.log(`ok: the first visit after B was deployed started on A's kept copy and moved to B at the opening screen (loads: ${loads.join(" then ")})`);

  // C deployed while the game asks the sound question: a note, no reload, until the end.
  await page.goto(`${server.url}?test&quick-start=on`);
  await playing("build B with quick-start");
  const asked = async (what) => {
    await page.getByRole("button", { name: "Yes", exact: true }).waitFor({ state: "visible", timeout: 20000 }).catch(async () => {
      await page.screenshot({ path: join(out, "question-ACTUAL.png") });
      fail(`${what}: the sound question's buttons did not appear (build ${await build()}, loads ${loads.join(", ")}, ` +
           `the page's note: "${await page.locator("#status").textContent()}"; question-ACTUAL.png)`);
    });
  };
  await asked("build B with quick-start");
  deploy("C");
  loads.length = 0;
  await update();
  await page.getByText("A new version is ready").waitFor({ state: "visible", timeout: 15000 })
    .catch(() => fail("C's worker took over during the question, and the page said nothing"));
  if (!(await page.getByRole("button", { name: "Load it" }).isVisible())) fail("the note of a new version has no button");
  await page.keyboard.type("y");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(1500);
  if ((await build()) !== "B" || loads.length) fail(`the page left the game for ${await build()} during the question or at the menu`);
  console.log('ok: C deployed during the question: "A new version is ready" with a button, and the answer and the menu go on in B');
  await page.keyboard.press("Escape");
  await page.waitForTimeout(500);
  await page.keyboard.type("y");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => {
    const meta = document.querySelector('meta[name="zubs-build"]');
    return meta && meta.content === "C" && typeof window.zubsFirstFrameMs === "number";
  }, null, { timeout: 15000, polling: 200 }).catch(async () => fail(`at the end of the game the page stays on ${await build()}`));
  if (await noteShown()) fail("the note of a new version stays after the move");
  console.log("ok: at the end of the game (a key wait with nothing to lose) the page moved to C");

  // D deployed while the menu waits: the note's button loads it.
  await asked("build C with quick-start");
  await page.keyboard.type("y");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(500);
  deploy("D");
  await update();
  await page.getByRole("button", { name: "Load it" }).click({ timeout: 15000 })
    .catch(() => fail("no button to load D"));
  await page.waitForFunction(() => {
    const meta = document.querySelector('meta[name="zubs-build"]');
    return meta && meta.content === "D" && typeof window.zubsFirstFrameMs === "number";
  }, null, { timeout: 15000, polling: 200 }).catch(async () => fail(`the note's button left the page on ${await build()}`));
  console.log('ok: D deployed at the menu: the note\'s "Load it" plays D');
  if (problems.length) fail(`the page reported: ${problems.join("; ")}`);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
