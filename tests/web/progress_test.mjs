// Progress kept in the browser: answers given in KEY CHASE are kept in IndexedDB and are still
// there after a reload; the settings dialog (after its sum) charts them as bars, and "Forget all
// progress" deletes them on its second press only.
// usage: node progress_test.mjs SITE_DIR
import { resolve } from "node:path";

import { fail, launchBrowser, pollPage, startServer } from "./lib.mjs";

const [site] = process.argv.slice(2);
if (!site) fail("usage: node progress_test.mjs SITE_DIR");
const server = await startServer(resolve(site));
const browser = await launchBrowser();
const kept = () => new Promise((done) => window.zubsComforts.readAnswers(done));
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1 });
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(error.message));
  await page.goto(`${server.url}?test&quick-start=on`);
  await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 })
    .catch(() => fail("the page showed no frame within 30 s"));
  await page.waitForTimeout(500);
  await page.keyboard.type("n");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(800);
  for (const key of ["Space", "Space", "Space", "Space", "Enter"]) await page.keyboard.press(key);
  await page.waitForTimeout(800);
  await page.keyboard.type("7xq");
  const answers = await pollPage(page, async () => {
    const list = await new Promise((done) => window.zubsComforts.readAnswers(done));
    return list.length >= 3 ? list : null;
  }, null, 20000);
  if (!answers) fail(`KEY CHASE's answers were not kept: ${JSON.stringify(await page.evaluate(kept))}`);
  const first = answers[0];
  if (first.activity !== 2 || !/^[A-Z]$/.test(first.asked) || first.given !== "7" || first.outcome !== 2)
    fail(`the first record is not KEY CHASE's wrong "7": ${JSON.stringify(first)}`);
  console.log(`ok: KEY CHASE's answers are kept in IndexedDB (${answers.length}), the first ${JSON.stringify(first)}`);

  await page.reload();
  await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
  const again = await pollPage(page, async () => {
    const list = await new Promise((done) => window.zubsComforts.readAnswers(done));
    return list.length ? list : null;
  }, null, 10000);
  if (!again || again.length < answers.length) fail(`after a reload ${again ? again.length : 0} answers are left`);
  console.log("ok: the answers are still there after a reload");

  await page.click("#settings");
  await page.fill("#settings-answer", "12");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#progress-chart", { timeout: 5000 }).catch(() => fail("the dialog shows no chart"));
  const bars = () => page.evaluate(() => ({
    wrong: document.querySelectorAll("#progress-chart rect.wrong").length,
    never: document.querySelectorAll("#progress-chart rect.never").length,
  }));
  let seen = await bars();
  if (seen.wrong < 1 || seen.never > 51) fail(`the chart does not show the wrong answers: ${JSON.stringify(seen)}`);
  console.log(`ok: the dialog charts them: ${JSON.stringify(seen)}`);

  await page.click("#progress-forget");
  await page.waitForTimeout(300);
  if (!(await page.evaluate(kept)).length) fail("one press of Forget deleted the answers");
  await page.click("#progress-forget");
  if (!(await pollPage(page, async () => (await new Promise((done) => window.zubsComforts.readAnswers(done))).length === 0, null, 5000)))
    fail("two presses of Forget left the answers");
  await page.waitForFunction(() => document.querySelectorAll("#progress-chart rect.never").length === 52, null, { timeout: 5000 })
    .catch(() => fail("after forgetting, the chart is not 52 empty frames"));
  if (page.problems.length) fail(`the page reported errors: ${page.problems.join("; ")}`);
  console.log("ok: Forget all progress asks twice, then the store is empty and every letter an empty frame");
} finally {
  await browser.close();
  server.stop();
}
