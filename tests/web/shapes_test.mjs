// The web page in a real browser, against the headless replay: the keys of a replay script
// (the opening screens, the sound question, the menu and SHAPES) are pressed on the page, and
// at each of the script's snapshots a screenshot of the canvas, scaled back, must equal what
// zubs-replay snaps for the same keys, pixel for pixel. Also: the first screen in the text
// mode, the page's 4:3 area with black borders, a new game after quitting, and no errors.
// The browser's own keys (F1 here) go to the browser and not to the game.
// usage: node shapes_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR [SCRIPT]
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import {
  ROOT, compareScaled, fail, hex, launchBrowser, openGame, parseScript, readPng, shootCanvas, startServer,
} from "./lib.mjs";

const [site, replay, outArg, scriptArg] = process.argv.slice(2);
if (!site || !replay || !outArg) fail("usage: node shapes_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR [SCRIPT]");
const script = resolve(scriptArg || join(ROOT, "tests/replay/shapes.script"));
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// What the desktop game shows for the same keys, on the replay's virtual clock.
const expected = join(out, "replay");
execFileSync(replay, [script, expected], { stdio: ["ignore", "ignore", "inherit"] });
// And the first screen, the text mode's 640 x 400, before any key.
writeFileSync(join(out, "opening.script"), "snap opening\n");
execFileSync(replay, [join(out, "opening.script"), join(out, "opening")], { stdio: ["ignore", "ignore", "inherit"] });
const steps = parseScript(readFileSync(script, "utf8"));
const snaps = steps.filter((s) => s.snap).length;
if (snaps === 0) fail(`${script} takes no snapshot`);

// A window wider than 4:3: the picture fills its height, with black bars at both sides.
const viewport = { width: 1760, height: 1200 };
const server = await startServer(resolve(site));
const browser = await launchBrowser();
let passed = 0;
try {
  const page = await openGame(browser, server.url, viewport);
  const { box } = await shootCanvas(page);
  if (box.x !== 80 || box.y !== 0 || box.width !== 1600 || box.height !== 1200)
    fail(`the canvas is at ${JSON.stringify(box)}, want 1600x1200 at (80,0) in a 1760x1200 window`);
  console.log("ok: in a 1760x1200 window the picture is 1600x1200 at x=80, at 4:3");

  const opening = readPng(readFileSync(join(out, "opening", "opening.png")));
  let first;
  for (const t0 = Date.now(); ;) {
    first = compareScaled((await shootCanvas(page)).shot, opening);
    if (first.count === 0 || Date.now() - t0 > 6000) break;
    await page.waitForTimeout(100);
  }
  if (first.count !== 0) fail(`the first screen: ${first.count} pixels differ from zubs-replay's\n  ${first.wrong.join("\n  ")}`);
  console.log(`ok: the first screen (${opening.width}x${opening.height} text) equals zubs-replay's at every pixel centre`);

  // Which presses the browser was kept from acting on, as a listener after the page's sees them.
  await page.evaluate(() => {
    window.keptFromBrowser = {};
    document.addEventListener("keydown", (e) => {
      const name = `${e.ctrlKey ? "Control+" : ""}${e.code}`;
      window.keptFromBrowser[name] = e.defaultPrevented;
    });
  });

  const start = Date.now();
  let late = 0;  // how far the run has fallen behind the script (snapshots that took a while)
  let previousAt = -1;
  for (const step of steps) {
    const due = start + step.at * 1000 + late;
    const now = Date.now();
    if (due > now) await page.waitForTimeout(due - now);
    // Keys named together follow each other as a quick typist's would.
    else if (step.press && step.at === previousAt) await page.waitForTimeout(60);
    previousAt = step.at;
    if (step.press) {
      await page.keyboard.press(step.press);
      continue;
    }
    const want = readPng(readFileSync(join(expected, `${step.snap}.png`)));
    const t0 = Date.now();
    let result;
    let shot;
    // The page draws in real time; give it a moment to settle on the picture.
    for (;;) {
      ({ shot } = await shootCanvas(page));
      result = compareScaled(shot, want);
      if (result.count === 0 || Date.now() - t0 > 6000) break;
      await page.waitForTimeout(100);
    }
    late += Date.now() - t0;
    if (result.count !== 0) {
      writeFileSync(join(out, `${step.snap}-ACTUAL.png`), await page.locator("#screen").screenshot());
      fail(`snapshot '${step.snap}': ${result.count} pixels differ from zubs-replay's\n  ${result.wrong.join("\n  ")}` +
           `\n  (the page's picture is in ${out}/${step.snap}-ACTUAL.png)`);
    }
    ++passed;
    console.log(`ok: '${step.snap}' (${want.width}x${want.height}) equals zubs-replay's, every one of ` +
                `${shot.width * shot.height} screen pixels${result.whole ? "" : " at the pixel centres"}`);
    if (passed === 1) {
      // The bars beside the picture are black, but for the toolbar's buttons.
      const page_shot = readPng(await page.screenshot());
      const buttons = [];
      for (const b of await page.locator("#toolbar button:visible").all()) buttons.push(await b.boundingBox());
      const onButton = (x, y) => buttons.some((b) => x >= b.x - 2 && x <= b.x + b.width + 2 && y >= b.y - 2 &&
                                                    y <= b.y + b.height + 2);
      for (const x of [0, 40, 79, 1680, 1720, 1759]) {
        for (let y = 0; y < viewport.height; y += 7) {
          if (onButton(x, y)) continue;
          const v = page_shot.rgb[y * page_shot.width + x];
          if (v !== 0) fail(`the border at (${x},${y}) is ${hex(v)}, not black`);
        }
      }
      console.log("ok: the bars on both sides are black");
    }
  }
  const kept = await page.evaluate(() => window.keptFromBrowser);
  for (const key of ["Control+KeyS", "Space", "Enter", "Backspace", "Escape", "KeyA", "ArrowUp"])
    if (kept[key] !== true) fail(`the browser was not kept from acting on ${key} (${kept[key]})`);
  // F1 (pressed by the script) is the browser's help: it goes to the browser, not to the game.
  if (kept.F1 !== false) fail(`F1 was kept from the browser (${kept.F1})`);
  console.log("ok: the browser was kept from acting on Ctrl+S, Space, Enter, Backspace, Escape, letters and arrows; F1 is the browser's");

  // Quitting ends the game on the page; a key starts a new one at its first screen.
  for (const key of ["Escape", "KeyY", "Enter"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(300);
  }
  await page.waitForFunction(() => !document.getElementById("ended").hidden, null, { timeout: 5000 })
    .catch(() => fail("answering the quit question with Y did not end the game"));
  await page.keyboard.press("Space");
  let again;
  for (const t0 = Date.now(); ;) {
    again = compareScaled((await shootCanvas(page)).shot, opening);
    if (again.count === 0 || Date.now() - t0 > 6000) break;
    await page.waitForTimeout(100);
  }
  if (again.count !== 0) fail(`after the game ended a key did not bring back the first screen: ${again.wrong[0]}`);
  console.log("ok: quitting ends the game, and a key starts a new one at the first screen");
  if (page.problems.length) fail(`the page reported: ${page.problems.join("; ")}`);
  console.log(`ok: ${passed} snapshots of ${script.replace(`${ROOT}/`, "")} are exact in the browser`);
} finally {
  await browser.close();
  server.stop();
}
