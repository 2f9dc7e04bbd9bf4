// What the web page's browser tests share: finding and starting chromium, the loopback server,
// a PNG reader, replay scripts as browser key presses, canvas snapshots scaled back to the
// game's pixels, and the CPU time of the page's renderer process.
import { spawn } from "node:child_process";
import { accessSync, constants, readFileSync, readdirSync } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

export const HERE = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(HERE, "../..");

export function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

// --- The browser.

// ZUBS_CHROMIUM, or the first chromium on PATH: users' browsers live in different places.
export function findChromium() {
  if (process.env.ZUBS_CHROMIUM) return process.env.ZUBS_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  fail("no chromium on PATH (scripts/setup.sh installs Debian's; ZUBS_CHROMIUM names another)");
}

export async function launchBrowser() {
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    fail("playwright-core is not installed: run 'npm ci' in tests/web");
  }
  // Without the background-networking flags chromium keeps trying hosts that a closed network
  // refuses. Playwright adds the headless and sandbox flags itself.
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

// Serves dir on a free loopback port with the project's own server; gives { url, stop }.
export function startServer(dir) {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(process.execPath, [join(ROOT, "web/serve.mjs"), dir, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    // Whatever way the test ends, the server goes with it.
    process.on("exit", () => child.kill("SIGTERM"));
    let buffered = "";
    const timer = setTimeout(() => reject(new Error("the page server did not start")), 10000);
    child.stdout.on("data", (chunk) => {
      buffered += chunk;
      const match = buffered.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        clearTimeout(timer);
        resolvePromise({ url: match[1], stop: () => child.kill("SIGTERM") });
      }
    });
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the page server exited with ${code}`));
    });
  });
}

// Opens the page for tests and waits for its first frame; gives the page.
// options go to the new page (hasTouch, isMobile, deviceScaleFactor...).
export async function openGame(browser, url, viewport, options = {}) {
  const page = await browser.newPage({ viewport, deviceScaleFactor: 1, ...options });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  page.problems = problems;
  // "?test": the page exposes its read-back hooks (zubsFirstFrameMs, zubsSoundLog...).
  await page.goto(`${url}?test`);
  try {
    // The hook is undefined until the page script sets it, null until the first frame: wait for a number.
    await page.waitForFunction(() => typeof window.zubsFirstFrameMs === "number", null, { timeout: 30000 });
  } catch {
    fail(`the page showed no frame within 30 s${problems.length ? `: ${problems.join("; ")}` : ""}`);
  }
  return page;
}

// Asks the page fn(arg) every 250 ms until it gives a truthy value (an async fn is awaited,
// which waitForFunction does not do); gives that value, or null after timeoutMs.
export async function pollPage(page, fn, arg, timeoutMs) {
  for (const t0 = Date.now(); ; await page.waitForTimeout(250)) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() - t0 > timeoutMs) return null;
  }
}

// --- PNG files (8-bit greyscale, RGB or RGBA, not interlaced), as RGBA bytes.

export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG file");
  let offset = 8;
  let width = 0;
  let height = 0;
  let colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("latin1", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs are read");
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colourType];
  if (!channels) throw new Error(`PNG colour type ${colourType} is not read`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  // As 0xRRGGBB numbers, the way the game's frames hold them.
  const rgb = new Uint32Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    const p = i * channels;
    rgb[i] = channels >= 3 ? (pixels[p] << 16) | (pixels[p + 1] << 8) | pixels[p + 2] : pixels[p] * 0x010101;
  }
  return { width, height, rgb };
}

// --- Replay scripts, pressed in the browser.

// A replay key name ("a", "{", "Enter", "ctrl+s", "F10") as a Playwright key, held down as a
// person would with a US layout: Shift for capitals and the upper symbols.
const kShifted = { "!": "1", "@": "2", "#": "3", $: "4", "%": "5", "^": "6", "&": "7", "*": "8", "(": "9",
  ")": "0", _: "-", "+": "=", "{": "[", "}": "]", "|": "\\", ":": ";", '"': "'", "<": ",", ">": ".", "?": "/",
  "~": "`" };
const kCodes = { "-": "Minus", "=": "Equal", "[": "BracketLeft", "]": "BracketRight", "\\": "Backslash",
  ";": "Semicolon", "'": "Quote", ",": "Comma", ".": "Period", "/": "Slash", "`": "Backquote" };
const kNamed = { enter: "Enter", escape: "Escape", space: "Space", backspace: "Backspace", tab: "Tab",
  up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft", right: "ArrowRight", home: "Home", end: "End",
  pgup: "PageUp", pgdn: "PageDown", ins: "Insert", del: "Delete" };

export function playwrightKey(name) {
  const modifiers = [];
  let rest = name;
  for (;;) {
    const m = rest.match(/^(ctrl|shift|alt)\+(.+)$/i);
    if (!m) break;
    modifiers.push({ ctrl: "Control", shift: "Shift", alt: "Alt" }[m[1].toLowerCase()]);
    rest = m[2];
  }
  let key;
  if (rest.length === 1) {
    let c = rest;
    if (/[A-Z]/.test(c)) {
      modifiers.push("Shift");
      c = c.toLowerCase();
    } else if (kShifted[c]) {
      modifiers.push("Shift");
      c = kShifted[c];
    }
    if (/[a-z]/.test(c)) key = `Key${c.toUpperCase()}`;
    else if (/[0-9]/.test(c)) key = `Digit${c}`;
    else if (kCodes[c]) key = kCodes[c];
    else throw new Error(`no key types '${rest}'`);
  } else if (/^f([1-9]|10)$/i.test(rest)) {
    key = rest.toUpperCase();
  } else if (kNamed[rest.toLowerCase()]) {
    key = kNamed[rest.toLowerCase()];
  } else {
    throw new Error(`unknown key '${name}'`);
  }
  return [...new Set(modifiers), key].join("+");
}

// The script's lines as steps: { at (seconds of script time), press | snap }.
export function parseScript(text) {
  const steps = [];
  let at = 0;
  text.split("\n").forEach((raw, index) => {
    const line = raw.replace(/\r$/, "").trim();
    if (!line || line.startsWith("#")) return;
    const [command] = line.split(/\s+/);
    const where = `line ${index + 1}`;
    if (command === "type") {
      for (const c of raw.slice(raw.indexOf("type") + 5)) steps.push({ at, press: playwrightKey(c === " " ? "Space" : c) });
    } else if (command === "key") {
      for (const word of line.split(/\s+/).slice(1)) {
        if (word.startsWith("#")) break;
        steps.push({ at, press: playwrightKey(word) });
      }
    } else if (command === "wait") {
      at += Number(line.split(/\s+/)[1]);
    } else if (command === "snap") {
      steps.push({ at, snap: line.split(/\s+/)[1] });
    } else {
      throw new Error(`${where}: '${command}' is not played in the browser`);
    }
  });
  return steps;
}

// --- The canvas, scaled back to the game's pixels.

// The canvas as shown on the page: its box and a screenshot of it.
export async function shootCanvas(page) {
  const canvas = page.locator("#screen");
  const box = await canvas.boundingBox();
  const shot = readPng(await canvas.screenshot({ animations: "disabled", caret: "hide" }));
  return { box, shot };
}

// Compares a screenshot of the canvas with the game's frame (w x h of 0xRRGGBB). Where the
// scale is whole on both axes every pixel of the screenshot must be its source pixel's colour;
// otherwise the centre of every source pixel is compared. Gives the number of mismatches and
// the first few.
export function compareScaled(shot, frame) {
  const fx = shot.width / frame.width;
  const fy = shot.height / frame.height;
  const whole = Number.isInteger(fx) && Number.isInteger(fy);
  const wrong = [];
  let count = 0;
  const check = (sx, sy, x, y) => {
    const want = frame.rgb[sy * frame.width + sx];
    const got = shot.rgb[y * shot.width + x];
    if (got !== want) {
      ++count;
      if (wrong.length < 5)
        wrong.push(`game pixel (${sx},${sy}) at (${x},${y}): ${hex(got)}, want ${hex(want)}`);
    }
  };
  if (whole) {
    for (let y = 0; y < shot.height; ++y)
      for (let x = 0; x < shot.width; ++x) check(Math.floor(x / fx), Math.floor(y / fy), x, y);
  } else {
    for (let sy = 0; sy < frame.height; ++sy)
      for (let sx = 0; sx < frame.width; ++sx)
        check(sx, sy, Math.floor((sx + 0.5) * fx), Math.floor((sy + 0.5) * fy));
  }
  return { count, wrong, whole };
}

export function hex(v) {
  return v.toString(16).padStart(6, "0").toUpperCase();
}

// --- Tunes.

export const kRightTune = "MN T130 MB L8 N31 N33 N35 L4 N38 L8 N35 L4 N38 P4 L8 N31 N33 N35 L4 N38 L8 N35 L4 N38";

// The speaker entries a tune string queues, worked out here from the tune rules themselves:
// a note of length 1/n at tempo T lasts floor(96000 / (T n)) units of 2.5 ms, sounds for
// seven eighths of that (at least one unit) and is silent for the rest.
export function tuneEntries(tune) {
  const top = [4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902];
  const frequency = (n) => Math.floor(top[(n - 1) % 12] / 2 ** (6 - Math.floor((n - 1) / 12)) + 0.5);
  let tempo = 120;
  let length = 4;
  const entries = [];
  for (const [, command, number] of tune.replace(/\s+/g, "").toUpperCase().matchAll(/(MN|MB|[TLNP])(\d*)/g)) {
    const n = Number(number);
    if (command === "T") tempo = n;
    else if (command === "L") length = n;
    else if (command === "N" || command === "P") {
      const d = Math.floor(96000 / (tempo * (command === "P" ? n : length)));
      if (command === "N" && n > 0) {
        entries.push({ frequency: frequency(n), units: Math.max(1, Math.floor((7 * d) / 8)) });
        if (Math.floor(d / 8) > 0) entries.push({ frequency: 0, units: Math.floor(d / 8) });
      } else {
        entries.push({ frequency: 0, units: d });
      }
    }
  }
  return entries;
}

// --- CPU time.

// CPU seconds a process has used, all its threads, from the scheduler's nanosecond counts.
export function cpuSeconds(pid) {
  let total = 0;
  for (const tid of readdirSync(`/proc/${pid}/task`)) {
    try {
      total += Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, "utf8").split(" ")[0]) / 1e9;
    } catch {
      // the thread ended meanwhile
    }
  }
  return total;
}

// The pid of the renderer that runs the page: the one that grows by the 200 MB the page takes
// for a moment. (Its CPU time does not tell: headless chromium's own interface renderer works
// whenever the page is driven.)
export async function rendererPid(browser, page) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  const renderers = processInfo.filter((p) => p.type === "renderer").map((p) => p.id);
  const resident = (pid) => Number(readFileSync(`/proc/${pid}/statm`, "utf8").split(" ")[1]) * 4096;
  const before = new Map(renderers.map((pid) => [pid, resident(pid)]));
  await page.evaluate(() => {
    window.zubsBallast = new Uint8Array(200e6);
    window.zubsBallast.fill(1);
  });
  let best = 0;
  let grown = 0;
  for (const pid of renderers) {
    const d = resident(pid) - before.get(pid);
    if (d > grown) [best, grown] = [pid, d];
  }
  await page.evaluate(() => {
    window.zubsBallast = null;
  });
  if (grown < 150e6) fail("cannot tell which renderer runs the page");
  return { pid: best, all: processInfo };
}
