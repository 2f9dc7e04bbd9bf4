// The web page played by touch alone, as on a tablet (1024 x 768) and on a phone held upright
// (390 x 844): Chromium with a touch screen and a mobile viewport. At each screen the layout
// is measured at every size a phone or tablet gives in either orientation (kSizes), the
// picture at least as wide as the size needs. From the first screen to the
// menu by taps (the sound question answered by its "Yes" button), into SHAPES by a tap on its
// menu entry, the on-screen "A" showing the Apple (the canvas equal to zubs-replay's snapshot
// for the keys a keyboard player would press), Escape held down reaching the game once, into
// a matching game by a tap and to a right answer by tapping the choices (RightTune
// scheduled), back with the "Menu" key, and out by the quit question's buttons. At each step
// the page's layout: every control inside the window, none overlapping another or the
// picture, each at least 44 CSS px each way, every tool of the toolbar in sight; screenshots of
// every size go to OUT_DIR. Then the gestures: a pinch on the keys or beside the picture zooms
// nothing, a pull down reloads nothing, and an on-screen key is drawn pressed only while the
// finger is on it.
// usage: node touch_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import {
  compareScaled, fail, kRightTune, launchBrowser, openGame, readPng, shootCanvas, startServer, tuneEntries,
} from "./lib.mjs";

const [site, replay, outArg] = process.argv.slice(2);
if (!site || !replay || !outArg) fail("usage: node touch_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR");
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// What a keyboard player sees for the same steps: Enter for each tap on a text screen, y and
// Enter for "Yes", Enter for the tap on "   SHAPES   " (the cursor is there), a for the
// on-screen A, Escape for the held Escape.
writeFileSync(join(out, "touch.script"), [
  "key Enter Enter", "type y", "key Enter", "wait 21", "key Enter", "wait 0.5", "key a", "wait 0.5", "snap apple",
  "key Escape", "wait 0.5", "snap menu", "",
].join("\n"));
execFileSync(replay, [join(out, "touch.script"), join(out, "replay")], { stdio: ["ignore", "ignore", "inherit"] });
const want = {
  apple: readPng(readFileSync(join(out, "replay", "apple.png"))),
  menu: readPng(readFileSync(join(out, "replay", "menu.png"))),
};

// The sizes measured, upright and on the side, with the least width the picture must keep.
const kSizes = [
  { width: 320, height: 568, picture: 260 },
  { width: 568, height: 320, picture: 280 },
  { width: 390, height: 844, picture: 390 },
  { width: 844, height: 390, picture: 380 },
  { width: 768, height: 1024, picture: 768 },
  { width: 1024, height: 768, picture: 600 },
];

// Every visible control and the picture: inside the window, apart, big enough for a finger,
// the toolbar's tools in sight (a touch never fades them).
async function checkOneLayout(page, label, shot, { width: W, height: H, picture: least }) {
  const boxes = await page.evaluate(() => {
    const boxes = [];
    for (const el of document.querySelectorAll("#screen, button")) {
      if (el.closest("[hidden]")) continue;
      const r = el.getBoundingClientRect();
      const name = el.id === "screen" ? "the picture" : `"${el.textContent.trim() || el.getAttribute("aria-label")}"`;
      boxes.push({ name, x: r.x, y: r.y, w: r.width, h: r.height, button: el.tagName === "BUTTON",
                   opacity: Number(getComputedStyle(el).opacity), tool: el.classList.contains("tool") });
    }
    return boxes;
  });
  for (const b of boxes) {
    if (b.x < 0 || b.y < 0 || b.x + b.w > W + 0.5 || b.y + b.h > H + 0.5)
      fail(`${label}: ${b.name} at ${JSON.stringify(b)} is cut by the ${W}x${H} window`);
    if (b.button && (b.w < 44 || b.h < 44)) fail(`${label}: ${b.name} is ${b.w}x${b.h} CSS px, under 44`);
    if (b.tool && b.opacity < 0.5) fail(`${label}: the tool ${b.name} has faded to opacity ${b.opacity} on a touch screen`);
  }
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i];
      const b = boxes[j];
      if (a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5)
        fail(`${label}: ${a.name} and ${b.name} overlap`);
    }
  const picture = boxes.find((b) => b.name === "the picture");
  if (picture.w < least) fail(`${label}: the picture is ${picture.w} CSS px wide, under ${least}`);
  await page.screenshot({ path: join(out, `${shot}.png`) });
  const buttons = boxes.filter((b) => b.button);
  const smallest = buttons.reduce((m, b) => Math.min(m, b.w, b.h), Infinity);
  console.log(`ok: ${label}: the picture ${Math.round(picture.w)}x${Math.round(picture.h)}, ` +
              `${buttons.length} controls inside the window, none overlapping, the smallest side ${smallest} px (${shot}.png)`);
}

// The layout at every size of kSizes, then back to the size the game is played at.
async function checkLayout(page, label, shot) {
  const played = page.viewportSize();
  for (const size of kSizes) {
    await page.setViewportSize({ width: size.width, height: size.height });
    await page.waitForTimeout(150);
    const name = `${size.width}x${size.height}`;
    await checkOneLayout(page, `${label} at ${name}`, `${shot}-${name}`, size);
  }
  await page.setViewportSize(played);
  await page.waitForTimeout(100);
}

// A tap on the picture at the game's pixel (x, y).
async function tapPicture(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200);
}

async function expectPicture(page, name, label) {
  let result;
  for (const t0 = Date.now(); ;) {
    result = compareScaled((await shootCanvas(page)).shot, want[name]);
    if (result.count === 0 || Date.now() - t0 > 8000) break;
    await page.waitForTimeout(100);
  }
  if (result.count !== 0) {
    writeFileSync(join(out, `${label}-ACTUAL.png`), await page.locator("#screen").screenshot());
    fail(`${label}: ${result.count} pixels differ from zubs-replay's '${name}'\n  ${result.wrong.join("\n  ")}`);
  }
  console.log(`ok: ${label}: the picture equals zubs-replay's '${name}'${result.whole ? "" : " at the pixel centres"}`);
}

const button = (page, name) => page.getByRole("button", { name, exact: true });

async function play(browser, url, viewport, deviceScaleFactor) {
  const size = `${viewport.width}x${viewport.height}`;
  const page = await openGame(browser, url, viewport, { hasTouch: true, isMobile: true, deviceScaleFactor });
  if (!(await button(page, "A").isVisible())) fail(`${size}: no on-screen keyboard on a touch screen`);
  await checkLayout(page, `${size} first screen`, `layout-${size}`);

  // The two text screens: a tap each.
  await tapPicture(page, 160, 100);
  await page.waitForTimeout(400);
  await tapPicture(page, 160, 100);
  // Through the title tune to the sound question, answered by its button.
  await button(page, "Yes").waitFor({ state: "visible", timeout: 40000 })
    .catch(() => fail(`${size}: the sound question's buttons did not appear`));
  await checkLayout(page, `${size} sound question`, `layout-${size}-question`);
  await button(page, "Yes").tap();
  await button(page, "Yes").waitFor({ state: "hidden", timeout: 5000 })
    .catch(() => fail(`${size}: the answer buttons stayed after the answer`));
  await page.waitForTimeout(500);

  // A tap beside the entries does nothing; one on "   SHAPES   " starts it.
  await tapPicture(page, 160, 4);
  await page.waitForTimeout(300);
  await tapPicture(page, 80, 35);
  await page.waitForTimeout(400);
  await button(page, "A").tap();
  await expectPicture(page, "apple", `${size} SHAPES after the on-screen A`);

  // Escape held down (the browser's way out of the whole screen): the game sees one press,
  // which goes back to the menu, not on to the quit question.
  await page.keyboard.down("Escape");
  for (let i = 0; i < 5; ++i) {
    await page.waitForTimeout(40);
    await page.keyboard.down("Escape");
  }
  await page.keyboard.up("Escape");
  await page.waitForTimeout(600);
  if (await button(page, "Yes").isVisible()) fail(`${size}: a held Escape reached the game more than once`);
  await expectPicture(page, "menu", `${size} menu after Escape held down`);
  // The physical key put the on-screen keyboard away; a touch on the picture brings it back.
  if (await button(page, "A").isVisible()) fail(`${size}: a physical key left the on-screen keyboard up`);

  // "  SHAPES  ? " (the seventh place the cursor visits): a tap goes there and starts it.
  await tapPicture(page, 210, 115);
  await page.waitForTimeout(800);
  if (!(await button(page, "A").isVisible())) fail(`${size}: a touch on the picture did not bring the keyboard back`);
  const rightTune = tuneEntries(kRightTune);
  const isRight = (log, from) => {
    const got = log.slice(from);
    const start = got.findIndex((e) => e.frequency === rightTune[0].frequency && e.units === rightTune[0].units);
    return start >= 0 && got.length - start >= rightTune.length &&
      rightTune.every((e, i) => got[start + i].frequency === e.frequency && got[start + i].units === e.units);
  };
  let right = false;
  for (let round = 0; round < 2 && !right; ++round) {
    for (const x of [40, 153, 266]) {
      const before = await page.evaluate(() => window.zubsSoundLog.length);
      await tapPicture(page, x, 185);
      // Either tune: the wrong one is short, the right one comes with the jet. The speaker
      // reports its entries as they start: wait until the right tune is all there, or until
      // the sound has stopped.
      await page.waitForFunction((n) => window.zubsSoundLog.length > n, before, { timeout: 5000 })
        .catch(async () => {
          await page.screenshot({ path: join(out, `${size}-choice-ACTUAL.png`) });
          fail(`${size}: a tap on a choice sounded nothing (the page is in ${size}-choice-ACTUAL.png)`);
        });
      let length = 0;
      let quiet = 0;
      while (quiet < 1500) {
        await page.waitForTimeout(250);
        const log = await page.evaluate(() => window.zubsSoundLog);
        if (isRight(log, before)) {
          right = true;
          break;
        }
        quiet = log.length === length ? quiet + 250 : 0;
        length = log.length;
      }
      if (right) break;
    }
  }
  if (!right) fail(`${size}: no tap on the three choices gave RightTune`);
  console.log(`ok: ${size}: a tap on the right choice answered it: RightTune's ${rightTune.length} entries scheduled`);
  await page.waitForTimeout(3000);

  // Back to the menu with the on-screen "Menu" key, then the quit question: "No" stays,
  // "Yes" ends the game.
  await button(page, "Menu").tap();
  await page.waitForTimeout(600);
  await expectPicture(page, "menu", `${size} menu after the "Menu" key`);
  await button(page, "Menu").tap();
  await button(page, "No").waitFor({ state: "visible", timeout: 5000 })
    .catch(() => fail(`${size}: "Menu" at the menu did not ask the quit question`));
  await checkLayout(page, `${size} quit question`, `layout-${size}-quit`);
  await button(page, "No").tap();
  await page.waitForTimeout(600);
  await expectPicture(page, "menu", `${size} menu after "No"`);
  await button(page, "Menu").tap();
  await button(page, "Yes").waitFor({ state: "visible", timeout: 5000 });
  await button(page, "Yes").tap();
  await page.waitForFunction(() => !document.getElementById("ended").hidden, null, { timeout: 5000 })
    .catch(() => fail(`${size}: "Yes" at the quit question did not end the game`));
  console.log(`ok: ${size}: "Menu", the quit question's "No" and "Yes" by taps`);
  if (page.problems.length) fail(`${size}: the page reported: ${page.problems.join("; ")}`);
  await page.close();
}

// A pinch and a pull on a phone's page: no zoom, no reload. An on-screen key: drawn pressed
// while the finger is on it, and back to its rest the moment the finger lifts, slides off or
// the touch is cancelled.
async function gestures(browser, url) {
  const page = await openGame(browser, url, { width: 390, height: 844 }, { hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await page.evaluate(() => {
    window.zubsSameDocument = true;
  });
  const keys = await page.locator("#keyboard").boundingBox();
  const bar = await page.locator("#menu-button").boundingBox();
  for (const [where, cx, cy] of [["the keys", keys.x + keys.width / 2, keys.y + keys.height / 2],
    ["the toolbar", bar.x + bar.width + 3, bar.y + bar.height / 2]]) {
    await touch("touchStart", [{ x: cx - 10, y: cy, id: 1 }, { x: cx + 10, y: cy, id: 2 }]);
    for (let i = 1; i <= 10; ++i) {
      await touch("touchMove", [{ x: cx - 10 - i * 12, y: cy - i * 4, id: 1 }, { x: cx + 10 + i * 12, y: cy + i * 4, id: 2 }]);
      await page.waitForTimeout(16);
    }
    await touch("touchEnd", []);
    await page.waitForTimeout(400);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    if (scale !== 1) fail(`a pinch on ${where} zoomed the page to ${scale}`);
  }
  // A pull down from the top of the keys, as to reload.
  await touch("touchStart", [{ x: 195, y: keys.y + 8, id: 1 }]);
  for (let i = 1; i <= 20; ++i) {
    await touch("touchMove", [{ x: 195, y: keys.y + 8 + i * 15, id: 1 }]);
    await page.waitForTimeout(16);
  }
  await touch("touchEnd", []);
  await page.waitForTimeout(600);
  const after = await page.evaluate(() => [window.zubsSameDocument, window.scrollY, window.visualViewport.scale,
    getComputedStyle(document.documentElement).overscrollBehaviorY]);
  if (!after[0] || after[1] !== 0 || after[2] !== 1) fail(`a pull down moved or reloaded the page: ${after}`);
  if (after[3] !== "none") fail(`the page lets a pull past its top go to the browser (overscroll-behavior ${after[3]})`);
  console.log("ok: a pinch on the keys or the toolbar zooms nothing; a pull down moves and reloads nothing");

  const q = page.locator("#keyboard button", { hasText: /^Q$/ });
  const box = await q.boundingBox();
  const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 };
  const drawn = () => q.evaluate((b) => getComputedStyle(b).backgroundColor);
  const rest = await drawn();
  for (const [how, end] of [
    ["lifts", () => touch("touchEnd", [])],
    ["slides off", async () => {
      for (let i = 1; i <= 6; ++i) await touch("touchMove", [{ ...at, y: at.y - i * 30 }]);
      await touch("touchEnd", []);
    }],
    ["is cancelled", () => touch("touchCancel", [])],
  ]) {
    await touch("touchStart", [at]);
    await page.waitForTimeout(100);
    if ((await drawn()) === rest) fail(`the on-screen Q is not drawn pressed under the finger (${rest})`);
    await end();
    await page.waitForTimeout(300);
    if ((await drawn()) !== rest) fail(`the on-screen Q stays drawn pressed (${await drawn()}) after the finger ${how}`);
  }
  console.log(`ok: the on-screen Q is drawn pressed under the finger, and at rest (${rest}) once it lifts, slides off or is cancelled`);
  if (page.problems.length) fail(`the gestures: the page reported: ${page.problems.join("; ")}`);
  await page.close();
}

const server = await startServer(resolve(site));
const browser = await launchBrowser();
try {
  await gestures(browser, server.url);
  await play(browser, server.url, { width: 1024, height: 768 }, 2);
  await play(browser, server.url, { width: 390, height: 844 }, 3);
} finally {
  await browser.close();
  server.stop();
}
