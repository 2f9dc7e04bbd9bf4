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

  window.zubsComforts = { takeTable, valueOf, showSoundSign, say, state };
})();
