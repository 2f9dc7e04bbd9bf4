import { launchBrowser, startServer, openGame } from "/work/wt/web/tests/web/lib.mjs";
const site = process.argv[2];
const server = await startServer(site);
const browser = await launchBrowser();
for (const [w, h] of [[320,568],[390,844],[844,390],[768,1024],[1024,768]]) {
  const page = await openGame(browser, server.url, { width: w, height: h }, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await page.waitForTimeout(300);
  const boxes = await page.evaluate(() => [...document.querySelectorAll("#screen, button")].filter(e => !e.closest("[hidden]") && getComputedStyle(e).display!=="none").map(e => { const r = e.getBoundingClientRect(); return `${e.id||e.textContent.trim()}:${Math.round(r.width)}x${Math.round(r.height)}`; }));
  const small = boxes.filter(b => { const m = b.match(/(\d+)x(\d+)$/); return +m[1] < 44 || +m[2] < 44; });
  console.log(`${w}x${h}: ${boxes[0]} small: ${small.join(" ")}`);
  await page.screenshot({ path: `/tmp/webwork/after-${w}x${h}.png` });
  await page.close();
}
await browser.close(); server.stop();
