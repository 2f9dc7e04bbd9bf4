// The voice in the browser: with ?voice=on the page hands the game's words to the browser's own
// speechSynthesis (recorded here in place of speaking), a lone letter given as a capital so that
// it is said as the letter's name, each new text cutting the last; with the voice off nothing
// is spoken at all. Where the browser lists no voice, the parents' page says so beside the
// voice comfort, and the game plays on.
// usage: node voice_test.mjs SITE_DIR
import { resolve } from "node:path";

import { fail, launchBrowser, startServer } from "./lib.mjs";

const [site] = process.argv.slice(2);
if (!site) fail("usage: node voice_test.mjs SITE_DIR");

// speechSynthesis as a recorder: each text handed to speak, and "cancel" for each cut.
// voices: what getVoices gives (null leaves the browser's own list).
function recorder(voices) {
  window.zubsSpoken = [];
  const s = window.speechSynthesis;
  s.speak = (u) => window.zubsSpoken.push(u.text);
  s.cancel = () => window.zubsSpoken.push("cancel");
  if (voices) s.getVoices = () => voices;
}

const server = await startServer(resolve(site));
const browser = await launchBrowser();
try {
  async function play(query, voices) {
    const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 });
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.problems = problems;
    await page.addInitScript(recorder, voices);
    await page.goto(`${server.url}?test&quick-start=on&${query}`);
    await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
    return page;
  }
  const spoken = (page) => page.evaluate(() => window.zubsSpoken.filter((t) => t !== "cancel"));
  async function waitSaid(page, text) {
    try {
      await page.waitForFunction((t) => window.zubsSpoken.includes(t), text, { timeout: 8000 });
    } catch {
      fail(`"${text}" was never spoken; spoken: ${JSON.stringify(await spoken(page))}`);
    }
  }
  // The sound question, the menu, SHAPES with a letter and a key that is none, the menu again.
  async function keys(page, say) {
    await say("Do you want sound?");
    await page.keyboard.type("y");
    await page.keyboard.press("Enter");
    await say("Shapes.");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(300);
    await page.keyboard.press("b");
    await say("B. Ball.");
    await page.keyboard.press("[");
    await say("Press any letter.");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    await page.keyboard.press("Space");
    await say("Find the capital letter.");
    await page.keyboard.press("Enter");
    await say(null);
  }

  // --- On: each text in order, each one after a cut.
  const on = await play("voice=on", null);
  await keys(on, async (text) => {
    if (text) await waitSaid(on, text);
    else await on.waitForFunction(() => /\. Find the capital letter\.$/.test(window.zubsSpoken.at(-1)), null, { timeout: 8000 });
  });
  const all = await on.evaluate(() => window.zubsSpoken);
  const texts = all.filter((t) => t !== "cancel");
  const want = ["Do you want sound?", "Shapes.", "B. Ball.", "Press any letter.", "Shapes.", "Find the capital letter."];
  if (JSON.stringify(texts.slice(0, want.length)) !== JSON.stringify(want)) fail(`spoken ${JSON.stringify(texts)}, want ${JSON.stringify(want)} first`);
  // down - UP asks with a small letter: the page gives it as a capital, as the letter's name.
  const question = texts[want.length];
  if (!/^[A-Z]\. Find the capital letter\.$/.test(question)) fail(`the matching question was spoken as "${question}"`);
  for (let i = 0; i < all.length; ++i)
    if (all[i] !== "cancel" && all[i - 1] !== "cancel") fail(`"${all[i]}" was spoken without cutting the one before`);
  if (on.problems.length) fail(`the page reported errors: ${on.problems.join("; ")}`);
  console.log(`ok: with the voice on, speechSynthesis.speak was given ${JSON.stringify(texts)}, each after a cut`);

  // --- Off: the same keys, nothing spoken and nothing cut.
  const off = await play("voice=off", null);
  await keys(off, async () => off.waitForTimeout(400));
  const none = await off.evaluate(() => window.zubsSpoken);
  if (none.length) fail(`with the voice off the page spoke: ${JSON.stringify(none)}`);
  console.log("ok: with the voice off nothing is spoken");

  // --- A browser with no voice: the parents' page says so; the game goes on.
  const mute = await play("voice=on", []);
  await waitSaid(mute, "Do you want sound?");
  await mute.click("#settings");
  await mute.fill("#settings-answer", "12");
  await mute.keyboard.press("Enter");
  const note = await mute.textContent("#voice-note");
  if (!/no voice/.test(note)) fail(`with no voice the parents' page says "${note}" beside the voice`);
  await mute.click("#settings-close");
  await mute.keyboard.type("y");
  await mute.keyboard.press("Enter");
  await waitSaid(mute, "Shapes.");
  console.log(`ok: with no voice in the browser the parents' page says "${note}", and the game plays on`);
  console.log("PASS");
} finally {
  await browser.close();
  server.stop();
}
