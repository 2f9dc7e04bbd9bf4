// The page around the picture on a desktop and at start: the picture placed before the first
// paint (the layout shift under 0.02 at a desktop's and at phones' sizes); a mouse-only
// desktop plays SHAPES by clicks, its "Keys" button showing and hiding the on-screen keyboard
// (the Apple equal to zubs-replay's, and sharp: no pixel a blend of two colours); F9 opens
// the parents' sum and the game never sees it; the toolbar fades while the mouse is still, a
// faded button takes no click, and with reduced motion nothing fades at all.
// usage: node page_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { compareScaled, fail, launchBrowser, readPng, shootCanvas, startServer } from "./lib.mjs";

const [site, replay, outArg] = process.argv.slice(2);
if (!site || !replay || !outArg) fail("usage: node page_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR");
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// quick-start: the sound question first; "Yes" is y and Enter, the click on "   SHAPES   "
// (where the cursor is) Enter, the on-screen A an a.
writeFileSync(join(out, "apple.script"),
              "wait 0.5\ntype y\nkey Enter\nwait 0.5\nkey Enter\nwait 0.5\nkey a\nwait 0.5\nsnap apple\n");
execFileSync(replay, ["--quick-start", join(out, "apple.script"), join(out, "replay")], { stdio: ["ignore", "ignore", "inherit"] });
const apple = readPng(readFileSync(join(out, "replay", "apple.png")));

async function expectApple(page, what) {
  let result;
  for (const t0 = Date.now(); Date.now() - t0 < 8000; await page.waitForTimeout(100)) {
    result = compareScaled((await shootCanvas(page)).shot, apple);
    if (result.count === 0) return;
  }
  await page.screenshot({ path: join(out, "apple-ACTUAL.png") });
  fail(`${what}: ${result.count} pixels differ from zubs-replay's Apple\n  ${result.wrong.join("\n  ")}`);
}

const server = await startServer(resolve(site));
const browser = await launchBrowser();
try {
  // --- The layout shift of the first second, as the browser scores it.
  for (const [width, height, touch] of [[1280, 960, false], [390, 844, true], [844, 390, true], [320, 568, true]]) {
    const page = await browser.newPage({ viewport: { width, height }, hasTouch: touch, isMobile: touch,
                                         deviceScaleFactor: touch ? 3 : 1 });
    await page.goto(`${server.url}?test`);
    await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
    await page.waitForTimeout(1000);
    const shifts = await page.evaluate(() => new Promise((done) => {
      const entries = [];
      new PerformanceObserver((list) => entries.push(...list.getEntries())).observe({ type: "layout-shift", buffered: true });
      setTimeout(() => done(entries.map((e) => ({
        value: e.value, at: e.startTime, what: e.sources.map((s) => (s.node && (s.node.id || s.node.nodeName)) || "?").join(" "),
      }))), 200);
    }));
    const total = shifts.reduce((sum, s) => sum + s.value, 0);
    const label = `${width}x${height}${touch ? " (touch)" : ""}`;
    if (total >= 0.02)
      fail(`${label}: the layout shifts by ${total.toFixed(3)} at start: ${shifts.map((s) => `${s.value.toFixed(3)} at ${s.at.toFixed(0)} ms (${s.what})`).join("; ")}`);
    console.log(`ok: ${label}: layout shift ${total.toFixed(4)} at start (under 0.02)`);
    await page.close();
  }

  // --- A mouse and a keyboard, no touch screen.
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(`${server.url}?test&quick-start=on`);
  await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
  const button = (name) => page.getByRole("button", { name, exact: true });
  const keyboardShown = () => button("A").isVisible();
  await button("Yes").waitFor({ state: "visible", timeout: 10000 }).catch(() => fail("quick-start asked no question"));
  await button("Yes").click();
  await page.waitForTimeout(500);
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + (80.5 * box.width) / 320, box.y + (35.5 * box.height) / 200);
  await page.waitForTimeout(500);
  if (await keyboardShown()) fail("the on-screen keyboard is up on a desktop without a touch screen");
  await button("Keys").click();
  if (!(await keyboardShown())) fail('"Keys" did not show the on-screen keyboard');
  if ((await button("Keys").getAttribute("aria-pressed")) !== "true") fail('"Keys" does not say it is pressed');
  await button("A").click();
  await expectApple(page, "SHAPES after a click on the on-screen A");
  // Sharp at a scale that is not whole (4 x 4.8 here): every pixel of the picture on the page
  // one of the game's own colours, none a blend of two.
  {
    const { box: shown, shot } = await shootCanvas(page);
    const colours = new Set(apple.rgb);
    const blended = shot.rgb.filter((v) => !colours.has(v)).length;
    if (blended) fail(`the picture at ${shown.width}x${shown.height} has ${blended} pixels blended between the game's colours`);
    console.log(`ok: the picture at ${shown.width}x${shown.height} CSS px is sharp: every pixel one of the game's colours`);
  }
  await button("Keys").click();
  if (await keyboardShown()) fail('"Keys" again did not hide the on-screen keyboard');
  console.log('ok: by the mouse alone: "Keys" shows the on-screen keyboard, its A plays SHAPES\' Apple, "Keys" hides it');

  // --- F9: the parents' sum; the game sees neither it nor the keys typed into the dialog
  // (SHAPES would answer any of them with a picture).
  const title = await page.locator("#settings").getAttribute("title");
  if (!/F9/.test(title)) fail(`the settings button's title "${title}" names no key`);
  await page.keyboard.press("F9");
  const dialog = page.locator("#settings-dialog");
  if (!(await dialog.isVisible())) fail("F9 did not open the parents' settings");
  if (!(await page.evaluate(() => document.activeElement && document.activeElement.id === "settings-answer")))
    fail("F9 opened the dialog without the sum's answer in focus");
  await page.keyboard.type("3");
  await page.keyboard.press("Escape");
  if (await dialog.isVisible()) fail("Escape did not close the parents' settings");
  await expectApple(page, "SHAPES after F9, a 3 and Escape in the dialog");
  console.log(`ok: F9 opens the parents' sum (the button's title: "${title}"); the game sees none of it`);

  // --- The toolbar's fade: with the mouse still for 3 s the tools go, even the one under
  // it, and a press there (no move first) does nothing.
  const menu = await button("Menu").boundingBox();
  await page.mouse.move(menu.x + menu.width / 2 - 2, menu.y + menu.height / 2);
  await page.mouse.move(menu.x + menu.width / 2, menu.y + menu.height / 2);
  await page.waitForTimeout(3800);
  const faded = await page.evaluate(() => Array.from(document.querySelectorAll("#toolbar .tool"), (b) => getComputedStyle(b).opacity));
  if (faded.some((o) => Number(o) !== 0)) fail(`the toolbar did not fade with the mouse still: opacities ${faded}`);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(500);
  await expectApple(page, "SHAPES after a press on the faded Menu button");
  console.log("ok: the toolbar fades while the mouse is still, and a click on a faded button does nothing");
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.mouse.move(20, 20);
  const seen = [];
  for (let t = 0; t < 4200; t += 150) {
    seen.push(await page.evaluate(() => [
      document.getAnimations().length,
      Math.min(...Array.from(document.querySelectorAll("#toolbar .tool"), (b) => Number(getComputedStyle(b).opacity))),
    ]));
    await page.waitForTimeout(150);
  }
  const moving = seen.filter(([animations]) => animations > 0).length;
  const least = Math.min(...seen.map(([, opacity]) => opacity));
  if (moving || least < 0.5) fail(`with reduced motion the page still fades: ${moving} looks found a fade running, the tools went down to opacity ${least}`);
  console.log(`ok: with reduced motion nothing fades (${seen.length} looks over 4.2 s: no animation, the tools at opacity ${least})`);
  if (problems.length) fail(`the page reported: ${problems.join("; ")}`);
  await page.close();
} finally {
  await browser.close();
  server.stop();
}
