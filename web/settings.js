// The page's comforts: read from the address (?calm-keys=on) and kept in local storage, a
// settings button beside the picture that opens the parents' page after "7 + 5 = ?" is
// answered right, and the speaker sign shown over the canvas when Ctrl+S switches the sound.
// The game (web_comforts.cpp) hands over the table of comforts and takes back their lines.
"use strict";
(function () {
  const kStore = "zubs-settings";
  const state = { table: [], values: {}, open: false, volumeScale: 1 };

  function stored() {
    try {
      return JSON.parse(localStorage.getItem(kStore) || "{}") || {};
    } catch {
      return {};
    }
  }
  function store(values) {
    try {
      localStorage.setItem(kStore, JSON.stringify(values));
    } catch {
      // Private windows may refuse: the choice then lasts for this page only.
    }
  }

  // From the game at start: the table; the game then asks for each comfort's value
  // (valueOf). A comfort in the address is stored, and taken out of the address, so that the
  // page's own later changes are not undone by a reload.
  function takeTable(table) {
    state.table = table;
    const values = stored();
    const params = new URLSearchParams(location.search);
    let fromAddress = false;
    for (const row of table) {
      if (params.has(row.name)) {
        values[row.name] = params.get(row.name) || "on";
        fromAddress = true;
      }
    }
    if (fromAddress) {
      store(values);
      // The address's other parts as they were written ("?test" stays "?test").
      const names = new Set(table.map((row) => row.name));
      const query = location.search.slice(1).split("&")
        .filter((part) => part && !names.has(decodeURIComponent(part.split("=")[0]))).join("&");
      history.replaceState(null, "", location.pathname + (query ? "?" + query : "") + location.hash);
    }
    state.values = values;
  }

  // The value stored for a comfort, as text, or null when none is.
  function valueOf(name) {
    return name in state.values ? String(state.values[name]) : null;
  }

  // --- The speaker sign, over the canvas's top-right corner for a second.
  let signTimer = 0;
  function showSoundSign(on) {
    const sign = document.getElementById("sound-sign");
    const canvas = document.getElementById("screen");
    if (!sign || !canvas) return;
    const r = canvas.getBoundingClientRect();
    const size = Math.max(24, r.height / 10);
    sign.style.width = sign.style.height = size + "px";
    sign.style.left = r.right - size * 1.25 + "px";
    sign.style.top = r.top + size * 0.25 + "px";
    sign.dataset.sound = on ? "on" : "off";
    sign.querySelector(".waves").style.display = on ? "" : "none";
    sign.querySelector(".cross").style.display = on ? "none" : "";
    sign.hidden = false;
    clearTimeout(signTimer);
    signTimer = setTimeout(() => (sign.hidden = true), 1000);
  }

  // --- Progress: every answer kept in the browser's IndexedDB ("zubs-progress", store
  // "answer"), the same records as the desktop's store (docs/PROGRESS.md); answers older than two
  // years are pruned when the page loads.
  const kDayMs = 86400000;
  const progress = { db: null, misses: new Array(26).fill(0), pending: [], warned: false };
  function progressProblem(what) {
    if (!progress.warned) console.warn("zubs progress: " + what + " (the game plays on)");
    progress.warned = true;
  }
  function letterOf(c) {
    const code = String(c).toUpperCase().charCodeAt(0) - 65;
    return code >= 0 && code < 26 && String(c).length === 1 ? code : -1;
  }
  function answerStore(mode) {
    return progress.db.transaction("answer", mode).objectStore("answer");
  }
  function openProgress() {
    let request;
    try {
      request = indexedDB.open("zubs-progress", 1);
    } catch {
      return progressProblem("no IndexedDB here");
    }
    request.onupgradeneeded = () => request.result.createObjectStore("answer", { autoIncrement: true }).createIndex("at_ms", "at_ms");
    request.onerror = () => progressProblem("the store cannot be opened");
    request.onsuccess = () => {
      progress.db = request.result;
      const now = Date.now();
      const store = answerStore("readwrite");
      store.index("at_ms").openCursor(IDBKeyRange.upperBound(now - 731 * kDayMs, true)).onsuccess = (event) => {
        const cursor = event.target.result;
        if (cursor) cursor.delete(), cursor.continue();
      };
      store.index("at_ms").openCursor(IDBKeyRange.lowerBound(now - 30 * kDayMs, true)).onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        const l = letterOf(cursor.value.asked);
        if (cursor.value.outcome === 2 && l >= 0) progress.misses[l]++;
        cursor.continue();
      };
      for (const a of progress.pending.splice(0)) store.add(a);
    };
  }
  function keepAnswer(a) {
    a.at_ms = Date.now();
    const l = letterOf(a.asked);
    if (a.outcome === 2 && l >= 0) progress.misses[l]++;
    if (!progress.db) return void progress.pending.push(a);
    try {
      const request = answerStore("readwrite").add(a);
      request.onerror = () => progressProblem("an answer was not kept");
    } catch {
      progressProblem("an answer was not kept");
    }
  }
  function recentMisses(l) {
    return progress.misses[l];
  }
  function readAnswers(done) {
    if (!progress.db) return done([]);
    const request = answerStore("readonly").index("at_ms").getAll();
    request.onsuccess = () => done(request.result);
    request.onerror = () => done([]);
  }

  // The parents' figures, by the rules of src/progress/statistics.cpp: the last 30 days' right and
  // wrong answers per letter and case, the five letters missed most, the three confusions seen most
  // and the minutes of the last 14 (local) days, a gap of more than two minutes being a break.
  function summarise(answers, now) {
    const s = { recent: [], missed: [], confusions: [], minutes: new Array(14).fill(0), days: [], count: answers.length };
    for (let i = 0; i < 52; i++) s.recent.push({ right: 0, wrong: 0 });
    const localDay = (ms) => Math.floor((ms - new Date(ms).getTimezoneOffset() * 60000) / kDayMs);
    const today = localDay(now);
    const confused = new Map();
    let previous = -1;
    for (const a of answers) {
      const l = letterOf(a.asked);
      if (l < 0) continue;
      const small = a.asked !== a.asked.toUpperCase();
      const index = l + (small ? 26 : 0);
      if (a.at_ms > now - 30 * kDayMs && a.at_ms <= now) {
        if (a.outcome === 1) s.recent[index].right++;
        if (a.outcome === 2) {
          s.recent[index].wrong++;
          const g = letterOf(a.given);
          if (g >= 0 && g !== l) {
            const key = a.asked + (small ? String.fromCharCode(97 + g) : String.fromCharCode(65 + g));
            confused.set(key, (confused.get(key) || 0) + 1);
          }
        }
      }
      const back = today - localDay(a.at_ms);
      if (back >= 0 && back < 14) {
        const gap = a.at_ms - previous;
        const sameDay = previous >= 0 && localDay(previous) === localDay(a.at_ms);
        s.minutes[13 - back] += (sameDay && gap >= 0 && gap <= 120000 ? gap : Math.min(a.seconds * 1000, 120000)) / 60000;
      }
      previous = a.at_ms;
    }
    for (let i = 0; i < 52; i++) {
      const letter = String.fromCharCode(i < 26 ? 65 + i : 71 + i);
      if (s.recent[i].wrong) s.missed.push([letter, s.recent[i].wrong]);
    }
    s.missed.sort((a, b) => b[1] - a[1]);
    s.missed.length = Math.min(5, s.missed.length);
    const order = (key) => letterOf(key[0]) + (key[0] === key[0].toUpperCase() ? 0 : 26);
    s.confusions = [...confused].sort((a, b) => b[1] - a[1] || order(a[0]) - order(b[0]) ||
      order(a[0][1]) - order(b[0][1])).slice(0, 3);
    for (let back = 13; back >= 0; back--) s.days.push(new Date((today - back) * kDayMs + 12 * 3600000).getUTCDate());
    return s;
  }

  // The chart as SVG: 26 bars a case (green right below red wrong; an empty frame for a letter
  // never asked), then a bar a day for the last 14 days' minutes.
  function chart(s) {
    const most = Math.max(1, ...s.recent.map((t) => t.right + t.wrong));
    const mostMinutes = Math.max(1, ...s.minutes);
    let svg = `<svg id="progress-chart" viewBox="0 0 640 330" width="100%" role="img" aria-label="Answers per letter, last 30 days" font-family="monospace" font-size="12" fill="#ddd">`;
    for (let i = 0; i < 52; i++) {
      const t = s.recent[i], x = 8 + (i % 26) * 24, top = i < 26 ? 10 : 110, n = t.right + t.wrong;
      if (!n) {
        svg += `<rect class="never" x="${x}" y="${top}" width="16" height="70" fill="none" stroke="#555"/>`;
      } else {
        const h = Math.max(2, Math.round((70 * n) / most)), r = Math.round((h * t.right) / n);
        svg += `<rect class="right" x="${x}" y="${top + 70 - r}" width="16" height="${r}" fill="#5f5"/>` +
          `<rect class="wrong" x="${x}" y="${top + 70 - h}" width="16" height="${h - r}" fill="#f55"/>`;
      }
      svg += `<text x="${x + 4}" y="${top + 86}" fill="${n ? "#fff" : "#777"}">${String.fromCharCode(i < 26 ? 65 + i : 71 + i)}</text>`;
    }
    svg += `<text x="8" y="222">Minutes played, last 14 days (most ${Math.round(mostMinutes === 1 && !s.minutes.some((m) => m) ? 0 : mostMinutes)})</text>`;
    for (let d = 0; d < 14; d++) {
      const x = 8 + d * 44, m = s.minutes[d];
      if (m > 0) {
        const h = Math.max(2, Math.round((70 * m) / mostMinutes));
        svg += `<rect class="day" x="${x}" y="${300 - h}" width="30" height="${h}" fill="${d === 13 ? "#ff5" : "#5ff"}"/>`;
      }
      svg += `<text x="${x + 8}" y="318" fill="${m > 0 ? "#fff" : "#777"}">${s.days[d]}</text>`;
    }
    return svg + "</svg>";
  }

  function showProgress(body) {
    const section = el("div", { id: "progress" });
    section.append(el("h2", { textContent: "Progress: the last 30 days" }));
    const keep = el("input", { type: "checkbox", id: "comfort-keep-progress", checked: state.values["keep-progress"] === undefined || isOn(state.values["keep-progress"]) });
    keep.addEventListener("change", () => save("keep-progress", keep.checked ? "on" : "off"));
    section.append(el("label", { htmlFor: keep.id }, [keep, " ", el("b", { textContent: "keep-progress" }), " every answer kept in this browser; nothing is sent anywhere"]));
    const figures = el("div", { id: "progress-figures" });
    const draw = () => readAnswers((answers) => {
      const s = summarise(answers, Date.now());
      figures.innerHTML = `<p class="explain">${s.count} answers kept. green: right, red: wrong, an empty frame: never asked</p>` + chart(s);
      figures.append(el("p", { textContent: "Missed most: " + (s.missed.map(([l, n]) => l + " " + n).join("   ") || "nothing yet") }));
      for (const [key, n] of s.confusions) figures.append(el("p", { textContent: `asked ${key[0]}, pressed ${key[1]}: ${n} time${n === 1 ? "" : "s"}` }));
    });
    draw();
    const forget = el("button", { type: "button", id: "progress-forget", textContent: "Forget all progress" });
    forget.addEventListener("click", () => {
      if (!forget.dataset.armed) {
        forget.dataset.armed = "1";
        forget.textContent = "Press again to delete every answer kept";
        return;
      }
      delete forget.dataset.armed;
      forget.textContent = "Forget all progress";
      if (progress.db) answerStore("readwrite").clear().onsuccess = draw;
      progress.misses.fill(0);
    });
    section.append(figures, el("p", {}, [forget]));
    body.append(section);
  }

  // --- The voice: the browser's speech, in an English voice when it has one. A letter standing
  // alone is given as a capital, which speech reads as the letter's name (a lone "a" would be the
  // article); its loudness follows the volume.
  const speech = window.speechSynthesis;
  const english = () => speech.getVoices().filter((v) => /^en/i.test(v.lang));
  function say(text) {
    if (!speech) return;
    speech.cancel();
    if (!text) return;
    const u = new SpeechSynthesisUtterance(text.replace(/(^|[^A-Za-z'])([a-z])(?![A-Za-z'])/g, (m, p, l) => p + l.toUpperCase()));
    u.lang = "en-US";
    u.voice = english()[0] || null;
    u.rate = 0.9;
    u.volume = Math.min(1, 0.8 * state.volumeScale);
    speech.speak(u);
  }
  // What the parents' page says beside the voice when the browser cannot give one.
  function voiceNote() {
    if (!speech || !speech.getVoices().length) return "This browser has no voice here: the game plays on without one.";
    return english().length ? "" : "This browser has no English voice: it speaks with the one it has.";
  }

  // --- The parents' page.
  function isOn(value) {
    return ["on", "yes", "true", "1"].includes(String(value));
  }
  function el(tag, props, children) {
    const e = document.createElement(tag);
    Object.assign(e, props || {});
    for (const c of children || []) e.append(c);
    return e;
  }
  function close() {
    document.getElementById("settings-dialog").hidden = true;
    state.open = false;
    document.getElementById("screen").focus();
  }
  function save(name, value) {
    state.values[name] = value;
    store(state.values);
    const note = document.getElementById("settings-note");
    note.textContent = "Saved. The game starts with it next time (or now: Restart).";
  }
  function showPage() {
    const body = document.getElementById("settings-body");
    body.replaceChildren();
    body.append(el("h2", { textContent: "Settings for parents" }));
    body.append(el("p", { textContent: "Each comfort is off by default; off, the game is exactly as it always was." }));
    for (const row of state.table) {
      const id = "comfort-" + row.name;
      const value = state.values[row.name];
      let input;
      if (row.kind === "switch") {
        input = el("input", { type: "checkbox", id, checked: isOn(value) });
        input.addEventListener("change", () => save(row.name, input.checked ? "on" : "off"));
      } else {
        input = el("input", { type: "range", id, min: row.low, max: row.high, value: value ?? row.faithful });
        const shown = el("output", { textContent: input.value });
        input.addEventListener("input", () => (shown.textContent = input.value));
        input.addEventListener("change", () => save(row.name, input.value));
        input = el("span", {}, [input, " ", shown]);
      }
      body.append(el("div", { className: "comfort" }, [
        el("label", { htmlFor: id }, [input, " ", el("b", { textContent: row.name })]),
        el("div", { className: "explain", textContent: row.description }),
        row.name === "voice" ? el("div", { className: "explain", id: "voice-note", textContent: voiceNote() }) : "",
      ]));
    }
    const restart = el("button", { type: "button", textContent: "Restart with these settings", id: "settings-restart" });
    restart.addEventListener("click", () => location.reload());
    const done = el("button", { type: "button", textContent: "Close", id: "settings-close" });
    done.addEventListener("click", close);
    body.append(el("p", { id: "settings-note", className: "explain" }), el("p", {}, [restart, " ", done]));
    showProgress(body);
    const first = body.querySelector("input");
    if (first) first.focus();
  }
  // The small question first: the page opens only for the right answer.
  function ask() {
    const dialog = document.getElementById("settings-dialog");
    const body = document.getElementById("settings-body");
    body.replaceChildren();
    const answer = el("input", { type: "text", id: "settings-answer", inputMode: "numeric", size: 4, autocomplete: "off" });
    const ok = el("button", { type: "submit", textContent: "OK" });
    const cancel = el("button", { type: "button", textContent: "Cancel" });
    cancel.addEventListener("click", close);
    const wrong = el("p", { id: "settings-wrong", className: "explain" });
    const form = el("form", {}, [el("label", { htmlFor: "settings-answer", textContent: "7 + 5 = ? " }), answer, " ", ok, " ", cancel, wrong]);
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      if (answer.value.trim() === "12") {
        showPage();
      } else {
        wrong.textContent = "Not quite. Ask a grown-up!";
        answer.value = "";
        answer.focus();
      }
    });
    body.append(el("p", { textContent: "For parents: the settings open after this sum." }), form);
    dialog.hidden = false;
    state.open = true;
    answer.focus();
  }

  // While the dialog is open its keys are its own: the game's handler (also on the window,
  // in the capture phase, added after this one) never sees them.
  // F9 (which no browser takes and the game has no use for) asks for them from the keyboard.
  window.addEventListener("keydown", (event) => {
    if (!state.open) {
      if (event.code !== "F9" || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      if (!event.repeat) ask();
    } else if (event.key === "Escape") {
      close();
    }
    event.stopImmediatePropagation();
  }, true);
  window.addEventListener("keyup", (event) => {
    if (state.open) event.stopImmediatePropagation();
  }, true);
  // The button (bottom left, as the whole-screen button is bottom right), the dialog and the
  // sign, with their look.
  const kStyle = `
    #settings { position: fixed; left: 10px; bottom: 10px; z-index: 2; width: 40px; height: 40px;
      padding: 0; border: 1px solid #555; border-radius: 6px; background: rgba(0, 0, 0, 0.6);
      color: #ccc; cursor: pointer; font: 22px/1 sans-serif; }
    #settings-dialog { position: fixed; inset: 0; z-index: 3; display: flex; align-items: center;
      justify-content: center; background: rgba(0, 0, 0, 0.75); }
    #settings-dialog[hidden] { display: none; }
    #settings-body { background: #111; color: #ddd; border: 1px solid #555; border-radius: 8px;
      padding: 16px 24px; max-width: 40em; max-height: 90vh; overflow: auto; font: 16px/1.4 sans-serif;
      touch-action: pan-y; }
    #settings-body h2 { margin: 0 0 8px; font-size: 20px; color: #ff5; }
    #settings-body .comfort { margin: 10px 0; }
    #settings-body .explain { color: #aaa; margin: 2px 0 0 1.8em; }
    #settings-body input, #settings-body button { font: inherit; }
    #sound-sign { position: fixed; z-index: 2; pointer-events: none; background: rgba(32, 32, 32, 0.86); }
    #sound-sign[hidden] { display: none; }`;
  const kSign = `<svg viewBox="0 0 16 16" width="100%" height="100%" aria-hidden="true">
    <path d="M2 6h3l4-4v12l-4-4H2z" fill="#fff"/>
    <g class="waves" fill="none" stroke="#fff" stroke-width="1.2"><path d="M11 6a3 3 0 0 1 0 4"/>
      <path d="M12.5 4.5a5 5 0 0 1 0 7"/></g>
    <g class="cross" stroke="#ff4040" stroke-width="1.6"><path d="M10.5 5.5l4.5 5M15 5.5l-4.5 5"/></g></svg>`;
  addEventListener("DOMContentLoaded", () => {
    document.head.append(el("style", { textContent: kStyle }));
    const button = el("button", { type: "button", id: "settings", title: "Settings for parents (F9)", textContent: "\u2699" });
    button.setAttribute("aria-label", "Settings for parents");
    button.addEventListener("click", (event) => {
      event.currentTarget.blur();
      ask();
    });
    const dialog = el("div", { id: "settings-dialog", hidden: true }, [el("div", { id: "settings-body" })]);
    dialog.setAttribute("role", "dialog");
    dialog.setAttribute("aria-label", "Settings for parents");
    const sign = el("div", { id: "sound-sign", hidden: true, innerHTML: kSign });
    sign.setAttribute("role", "status");
    document.body.append(button, dialog, sign);
  });

  window.zubsComforts = { takeTable, valueOf, showSoundSign, say, state, keepAnswer, recentMisses, readAnswers };
  if (window.indexedDB) openProgress();
})();
