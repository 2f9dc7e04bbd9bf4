// KEY CHASE played to a right answer in a real browser: the asked capital is read off the
// canvas (matched against zubs-render's drawing of each of the 26 on the writing lines), its
// key is pressed, and the speaker must have scheduled RightTune on the page: every entry's
// frequency and length as the tune string gives them, back to back on the speaker's clock,
// and each sounded one started and stopped on the audio clock exactly that far apart, the
// audio context woken from its idle sleep in time for the first.
// usage: node key_chase_test.mjs SITE_DIR ZUBS_RENDER OUT_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { fail, kRightTune, launchBrowser, openGame, readPng, shootCanvas, startServer, tuneEntries } from "./lib.mjs";

const [site, render, outArg] = process.argv.slice(2);
if (!site || !render || !outArg) fail("usage: node key_chase_test.mjs SITE_DIR ZUBS_RENDER OUT_DIR");
const out = resolve(outArg);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// The 26 capitals as KEY CHASE draws them: writing lines about (215,100), the glyph at (190,100).
const refs = join(out, "capitals");
mkdirSync(refs);
let lines = "mode ega\n";
for (let n = 1; n <= 26; ++n)
  lines += `clear\ndraw BM215,100\nlines medium\ndraw BM190,100\nupper ${n}\npng ${refs}/${n}.png\n`;
writeFileSync(join(out, "capitals.txt"), lines);
execFileSync(render, [join(out, "capitals.txt")], { stdio: ["ignore", "ignore", "inherit"] });
const capitals = [];
for (let n = 1; n <= 26; ++n) capitals.push(readPng(readFileSync(join(refs, `${n}.png`))));

// Which capital the canvas shows: the rows between the message lines must equal one drawing.
function askedLetter(shot) {
  const fx = shot.width / 320;
  const fy = shot.height / 200;
  for (let n = 1; n <= 26; ++n) {
    const want = capitals[n - 1];
    let same = true;
    for (let y = 30; y < 170 && same; ++y)
      for (let x = 0; x < 320; ++x)
        if (shot.rgb[Math.floor((y + 0.5) * fy) * shot.width + Math.floor((x + 0.5) * fx)] !== want.rgb[y * 320 + x]) {
          same = false;
          break;
        }
    if (same) return n;
  }
  return 0;
}

const server = await startServer(resolve(site));
const browser = await launchBrowser();
try {
  const page = await openGame(browser, server.url, { width: 1600, height: 1200 });
  // The whole screen: on with the button, off with Alt+Enter, which the game never sees.
  const fullscreen = () => page.evaluate(() => !!document.fullscreenElement);
  await page.click("#fullscreen");
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 })
    .catch(() => fail("the button did not switch to the whole screen"));
  await page.keyboard.press("Alt+Enter");
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 })
    .catch(() => fail("Alt+Enter did not leave the whole screen"));
  console.log("ok: the button switches to the whole screen and Alt+Enter back");

  // Past the opening screens, sound on, and through the title tune to the menu.
  for (const key of ["Enter", "Enter", "KeyY", "Enter"]) await page.keyboard.press(key);
  await page.waitForTimeout(21000);
  for (const key of ["Space", "Space", "Space", "Space", "Enter"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(60);
  }
  // Space and Enter went to the game, not to the button clicked before.
  if (await fullscreen()) fail("a key pressed the fullscreen button again");
  let letter = 0;
  for (let tries = 0; tries < 60 && !letter; ++tries) {
    await page.waitForTimeout(100);
    letter = askedLetter((await shootCanvas(page)).shot);
  }
  if (!letter) {
    writeFileSync(join(out, "ACTUAL.png"), await page.locator("#screen").screenshot());
    fail(`no capital on the writing lines (the page's picture is in ${out}/ACTUAL.png)`);
  }
  const name = String.fromCharCode(64 + letter);
  console.log(`ok: KEY CHASE asks for ${name}`);

  const before = await page.evaluate(() => window.zubsSoundLog.length);
  const titleNotes = await page.evaluate(() => window.zubsSoundLog.filter((e) => e.frequency > 0).length);
  if (titleNotes !== 42) fail(`the title tune sounded ${titleNotes} notes, want 42`);
  console.log("ok: the title tune's 42 notes were scheduled");
  // A child takes a while to find the key; meanwhile the quiet audio context is put to sleep,
  // and the right answer's tune must wake it in time.
  await page.waitForFunction(() => window.zubsWeb.audio && window.zubsWeb.audio.state === "suspended", null,
                             { timeout: 10000 })
    .catch(() => fail("the audio context was not suspended while nothing sounded"));
  console.log("ok: with nothing to sound the audio context sleeps");
  await page.keyboard.press(`Key${name}`);
  const want = tuneEntries(kRightTune);
  await page.waitForFunction((n) => window.zubsSoundLog.length >= n, before + want.length, { timeout: 10000 })
    .catch(() => {});
  const got = await page.evaluate((from) => window.zubsSoundLog.slice(from), before);
  if (got.length < want.length) fail(`after the right key the speaker started ${got.length} entries, want ${want.length}`);

  const first = got.find((e) => e.frequency > 0);
  let minSlack = Infinity;
  for (let i = 0; i < want.length; ++i) {
    const e = got[i];
    const where = `entry ${i + 1} of RightTune`;
    if (e.frequency !== want[i].frequency || e.units !== want[i].units)
      fail(`${where} is ${e.frequency} Hz for ${e.units} units, want ${want[i].frequency} Hz for ${want[i].units}`);
    if (e.endUs - e.startUs !== e.units * 2500) fail(`${where} lasts ${e.endUs - e.startUs} us on the speaker's clock`);
    if (i > 0 && e.startUs !== got[i - 1].endUs) fail(`${where} starts ${e.startUs - got[i - 1].endUs} us after the one before ended`);
    if (e.frequency === 0) continue;
    if (e.state !== "running" || e.audioStart === null) fail(`${where} was not given to an oscillator (audio ${e.state})`);
    const length = e.audioStop - e.audioStart;
    const offset = e.audioStart - first.audioStart;
    if (Math.abs(length - e.units * 0.0025) > 1e-6) fail(`${where} sounds for ${length} s, want ${e.units * 0.0025}`);
    if (Math.abs(offset - (e.startUs - first.startUs) / 1e6) > 1e-6)
      fail(`${where} starts ${offset} s into the tune, want ${(e.startUs - first.startUs) / 1e6}`);
    if (e.late) fail(`${where} was scheduled ${-e.slack} s too late to start on time`);
    minSlack = Math.min(minSlack, e.slack);
  }
  const notes = want.filter((e) => e.frequency > 0);
  console.log(`ok: RightTune scheduled as ${want.length} entries: ${notes.length} square-wave notes ` +
              `(${[...new Set(notes.map((e) => e.frequency))].join(", ")} Hz) of ${[...new Set(notes.map((e) => e.units))].join(" and ")} units, ` +
              "the silences between them, each exactly its length on the audio clock");
  console.log(`ok: every note was handed to WebAudio at least ${(minSlack * 1000).toFixed(1)} ms before it starts`);
  // The jet has flown meanwhile: its paced placements are among the deepest waits.
  const depth = await page.evaluate(() => [window.zubsAsyncifyPeak, window.zubsAsyncifySize]);
  console.log(`ok: the deepest wait kept ${depth[0]} bytes of Asyncify's ${depth[1]}`);
  if (depth[0] * 4 > depth[1]) fail("Asyncify's buffer was over a quarter full");
  if (page.problems.length) fail(`the page reported: ${page.problems.join("; ")}`);
} finally {
  await browser.close();
  server.stop();
}
