// The comforts in the browser: chosen in the address, they are kept in local storage and
// taken out of the address; the game then starts with them (quick-start: the sound question
// first, as zubs-replay shows it with the same option; bright-letters: KEY CHASE's letter in
// light blue); Ctrl+S shows the speaker sign over the canvas for a second; the volume reaches
// the page's loudness. The settings button opens the parents' page only after "7 + 5 = ?" is
// answered right, its keys never reach the game, and a change is stored at once.
// usage: node comforts_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { compareScaled, fail, launchBrowser, readPng, shootCanvas, startServer } from "./lib.mjs";

const [site, replay, outArg] = process.argv.slice(2);
if (!site || !replay || !outArg) fail("usage: node comforts_test.mjs SITE_DIR ZUBS_REPLAY OUT_DIR");
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
writeFileSync(join(out, "quick.script"), "wait 0.5\nsnap question\ntype y\nkey Enter\nwait 0.5\nsnap menu\n");
execFileSync(replay, ["--quick-start", join(out, "quick.script"), join(out, "quick")], { stdio: ["ignore", "ignore", "inherit"] });
const question = readPng(readFileSync(join(out, "quick", "question.png")));
const menu = readPng(readFileSync(join(out, "quick", "menu.png")));

async function waitForPicture(page, want, what) {
  let result;
  for (const t0 = Date.now(); Date.now() - t0 < 8000; await page.waitForTimeout(100)) {
    result = compareScaled((await shootCanvas(page)).shot, want);
    if (result.count === 0) return;
  }
  fail(`${what}: ${result.count} pixels differ from zubs-replay's\n  ${result.wrong.join("\n  ")}`);
}

const server = await startServer(resolve(site));
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1760, height: 1200 }, deviceScaleFactor: 1 });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(`${server.url}?test&quick-start=on&bright-letters=on&sound-sign=on&volume=50`);
  await page.waitForFunction(() => window.zubsFirstFrameMs !== null, null, { timeout: 30000 });

  // --- Kept, and out of the address.
  const kept = await page.evaluate(() => [location.search, localStorage.getItem("zubs-settings")]);
  if (kept[0] !== "?test") fail(`the address still holds the comforts: ${kept[0]}`);
  const stored = JSON.parse(kept[1]);
  for (const [name, value] of Object.entries({ "quick-start": "on", "bright-letters": "on", "sound-sign": "on", volume: "50" }))
    if (stored[name] !== value) fail(`local storage has ${name} = ${stored[name]}, want ${value}`);
  console.log(`ok: the comforts of the address are stored (${kept[1]}) and taken out of it`);

  // --- The game started with them.
  await waitForPicture(page, question, "quick-start's first screen");
  const scale = await page.evaluate(() => window.zubsComforts.state.volumeScale);
  if (Math.abs(scale - 16445 / 6000) > 1e-9) fail(`volume 50 gives the page a factor ${scale}, want ${16445 / 6000}`);
  console.log("ok: the sound question is the first screen, as zubs-replay --quick-start shows it; volume 50 is 2.74 times the usual gain");
  await page.keyboard.type("y");
  await page.keyboard.press("Enter");
  await waitForPicture(page, menu, "the menu");

  // --- The sign: over the canvas's top-right corner, for about a second; the canvas unchanged.
  await page.keyboard.press("Control+s");
  await page.waitForTimeout(100);
  await page.screenshot({ path: join(out, "sign.png") });
  const sign = await page.evaluate(() => {
    const s = document.getElementById("sound-sign");
    const r = s.getBoundingClientRect();
    return { hidden: s.hidden, sound: s.dataset.sound, right: r.right, top: r.top };
  });
  if (sign.hidden || sign.sound !== "off") fail(`after Ctrl+S the sign is ${JSON.stringify(sign)}`);
  if (sign.right < 1600 || sign.right > 1680 || sign.top > 60) fail(`the sign is not in the canvas's top-right corner: ${JSON.stringify(sign)}`);
  await waitForPicture(page, menu, "the canvas under the sign");
  await page.waitForFunction(() => document.getElementById("sound-sign").hidden, null, { timeout: 2500 });
  console.log("ok: Ctrl+S shows the crossed-out speaker over the canvas's corner for a second; the canvas is the replay's menu");

  await page.keyboard.press("Space");
  await page.keyboard.press("Space");
  await page.keyboard.press("Space");
  await page.keyboard.press("Space");
  await page.keyboard.press("Enter");
  // Where KEY CHASE draws its capital (game pixels x 165..211, y 49..116, each 5 x 6 here).
  const letterColours = async () => {
    const { shot } = await shootCanvas(page);
    const colours = new Set();
    for (let y = 49 * 6; y < 117 * 6; ++y)
      for (let x = 165 * 5; x < 212 * 5; ++x) colours.add(shot.rgb[y * shot.width + x]);
    return colours;
  };
  let colours = new Set();
  for (const t0 = Date.now(); Date.now() - t0 < 5000; await page.waitForTimeout(100)) {
    colours = await letterColours();
    if (colours.has(0x5555ff) || colours.has(0x0000aa)) break;
  }
  if (!colours.has(0x5555ff) || colours.has(0x0000aa)) fail("KEY CHASE's letter is not light blue");
  console.log("ok: KEY CHASE's letter is light blue");

  // --- The parents' page: only after the right answer, and its keys are its own.
  await page.evaluate(() => {
    window.gameKeys = 0;
    const before = window.zubsWaits;
    window.gameWaitsBefore = before;
  });
  await page.click("#settings");
  const visible = () => page.evaluate(() => ({
    dialog: !document.getElementById("settings-dialog").hidden,
    boxes: document.querySelectorAll("#settings-body input[type=checkbox]").length,
  }));
  let seen = await visible();
  if (!seen.dialog || seen.boxes !== 0) fail(`the button should ask the sum first: ${JSON.stringify(seen)}`);
  const framesBefore = await page.evaluate(() => window.zubsFrames);
  await page.fill("#settings-answer", "11");
  await page.keyboard.press("Enter");
  seen = await visible();
  if (seen.boxes !== 0) fail("a wrong answer opened the settings");
  await page.fill("#settings-answer", "12");
  await page.keyboard.press("Enter");
  seen = await visible();
  // Eight switches: bright-letters, quick-start, calm-keys, arrow-keys, sound-sign, practice,
  // show-wrong and voice.
  if (seen.boxes !== 8) fail(`the right answer shows ${seen.boxes} switches, want 8`);
  await page.screenshot({ path: join(out, "settings.png") });
  // Typing "11", Enter, "12", Enter in KEY CHASE would have been four wrong answers.
  await page.waitForTimeout(500);
  const framesAfter = await page.evaluate(() => window.zubsFrames);
  if (framesAfter !== framesBefore) fail(`the game drew ${framesAfter - framesBefore} frames while the dialog had the keys`);
  console.log("ok: the settings open only after 7 + 5 = 12; the keys typed there never reach the game");

  await page.check("#comfort-calm-keys");
  await page.uncheck("#comfort-bright-letters");
  const after = JSON.parse(await page.evaluate(() => localStorage.getItem("zubs-settings")));
  if (after["calm-keys"] !== "on" || after["bright-letters"] !== "off") fail(`not stored at once: ${JSON.stringify(after)}`);
  // The next start takes them: the letter is dark blue again.
  await page.click("#settings-restart");
  await page.waitForFunction(() => window.zubsFirstFrameMs !== null, null, { timeout: 30000 });
  await waitForPicture(page, question, "quick-start after the restart");
  const calm = await page.evaluate(() => window.zubsComforts.state.values["calm-keys"]);
  if (calm !== "on") fail("the restarted page lost calm-keys");
  console.log("ok: a switch is stored at once and the next start takes it");
  if (problems.length) fail(`the page reported errors: ${problems.join("; ")}`);
  console.log("PASS");
} finally {
  await browser.close();
  server.stop();
}
