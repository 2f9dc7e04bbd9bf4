// The page around the game's picture: where the picture, the toolbar, the answer buttons and
// the on-screen keyboard go for the window's shape; pointer presses on the picture; the
// on-screen keys; the game's files and what the page says when they cannot load; and the
// service worker that keeps the page playable offline. Everything
// reaches the game through Module.zubsControls (web/zubs_library.js): on-screen keys as key
// presses, a press on the picture at its 320 x 200 pixel, the answers of a question.
"use strict";

// The game's module, and zubs.js added to the page where it can run (index.html preloads both
// game files from the start).
window.Module = {
  onAbort: function (what) {
    zubsShowProblem(String(what));
  },
  printErr: function (text) { console.warn(text); }
};
// A clear line instead of the toolchain's own words, or "Loading zubs..." for ever.
function zubsShowProblem(what) {
  var status = document.getElementById("status");
  var sw = navigator.serviceWorker;
  if (/wasm|WebAssembly|fetch|magic|compile|instantiate|both async and sync/i.test(what)) {
    if (sw && sw.controller && !sessionStorage.zubsRefetched) {
      // The offline copy is damaged: with the network there, it is dropped and the page
      // loaded again from the network (once); without, the page says so.
      fetch("zubs.wasm", { cache: "no-store" }).then(function (response) {
        if (!response.ok) throw response;
        sessionStorage.zubsRefetched = 1;
        return caches.keys();
      }).then(function (names) {
        return Promise.all(names.filter(function (name) { return !name.indexOf("zubs-"); }).map(function (name) {
          return caches.delete(name);
        }));
      }).then(function () { location.reload(); }, function () {
        status.textContent = "zubs's offline copy of zubs.wasm is damaged, and there is no network to fetch it again: " +
          "connect and reload the page.";
        status.hidden = false;
      });
      return;
    }
    status.textContent = "zubs could not load its game file (zubs.wasm): it is missing or damaged. " +
      "Reload the page; if that does not help, copy zubs.wasm from the same build beside index.html again.";
  } else {
    status.textContent = "zubs stopped: " + what;
  }
  status.hidden = false;
}
if (location.protocol === "file:") {
  document.getElementById("status").textContent =
    "zubs cannot run from a file on the disk: serve this folder with a web server (scripts/serve-web.sh) and open its address.";
} else if (typeof WebAssembly !== "object") {
  document.getElementById("status").textContent = "zubs needs a browser with WebAssembly.";
} else {
  var game = document.createElement("script");
  game.src = "zubs.js";
  game.async = true;
  game.onerror = function () { zubsShowProblem("the game file zubs.js is missing"); };
  document.body.appendChild(game);
}

(function () {
  const canvas = document.getElementById("screen");
  const toolbar = document.getElementById("toolbar");
  const keyboard = document.getElementById("keyboard");
  const yes = document.getElementById("answer-yes");
  const no = document.getElementById("answer-no");
  const menuButton = document.getElementById("menu-button");
  const soundButton = document.getElementById("sound-button");
  const keysButton = document.getElementById("keys-button");
  let controls = null;
  let question = false;

  // --- The on-screen keyboard: the letters in the rows KEY CHASE teaches, then Space and
  // Enter (Menu and Sound are the toolbar's). Each key names the press it makes: place, text,
  // modifier bits.
  const letterRows = ["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"];
  // Where a narrow screen splits each row in two, as a split keyboard does between the hands.
  const splitAt = 5;

  // A button that acts on its press and never takes the focus, so that the physical keys go
  // on reaching the game (Space or Enter on a focused button would press it again). It is
  // drawn pressed from the finger's (or mouse button's) press until it lifts or leaves.
  function control(button, act) {
    button.tabIndex = -1;
    const lift = function () {
      button.classList.remove("down");
    };
    button.addEventListener("pointerdown", function (event) {
      event.preventDefault();
      button.classList.add("down");
    });
    for (const type of ["pointerup", "pointercancel", "pointerleave", "lostpointercapture"])
      button.addEventListener(type, lift);
    button.addEventListener("click", function (event) {
      event.preventDefault();
      act();
    });
  }

  // Letters go in as an unshifted physical key types them: small.
  function pressKey(code, key, flags) {
    if (controls) controls.press(code, key, flags);
  }

  function key(name, code, text) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "control key " + (name.length > 1 ? "word" : "letter");
    button.textContent = name;
    control(button, function () {
      pressKey(code, text, 0);
    });
    keyboard.appendChild(button);
    return button;
  }
  const letterButtons = letterRows.map(function (row) {
    return Array.from(row, function (letter) {
      return key(letter, "Key" + letter, letter.toLowerCase());
    });
  });
  const spaceKey = key("Space", "Space", " ");
  const enterKey = key("Enter", "Enter", "Enter");

  control(menuButton, function () {
    pressKey("Escape", "Escape", 0);
  });
  control(soundButton, function () {
    pressKey("KeyS", "s", 4);
  });
  control(yes, function () {
    if (controls) controls.answer(true);
  });
  control(no, function () {
    if (controls) controls.answer(false);
  });

  // Shown where the device's main pointer is a finger, once the picture is touched, or by the
  // toolbar's Keys button (any pointer); hidden when a physical key is pressed.
  let keyboardWanted = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  function wantKeyboard(on) {
    if (keyboardWanted === on) return;
    keyboardWanted = on;
    layout();
  }
  control(keysButton, function () {
    wantKeyboard(!keyboardWanted);
  });
  window.addEventListener("keydown", function (event) {
    if (event.isTrusted) wantKeyboard(false);
  }, true);

  // --- Presses on the picture: its pixel under the pointer, in the game's 320 x 200.
  canvas.addEventListener("pointerdown", function (event) {
    if (!event.isPrimary || event.button > 0) return;
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * 320) / box.width);
    const y = Math.floor(((event.clientY - box.top) * 200) / box.height);
    if (controls && x >= 0 && y >= 0 && x < 320 && y < 200) controls.pointer(x, y);
    // Where the picture is, the keys are wanted (this moves the picture: after the press).
    if (event.pointerType === "touch") wantKeyboard(true);
  });
  // A long press would open the browser's menu for the picture.
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  // --- The toolbar fades while the mouse is still; a move or a press brings it back. After a
  // touch it stays.
  let stillTimer = 0;
  function moved(event) {
    document.body.classList.remove("still");
    clearTimeout(stillTimer);
    if (event.pointerType === "mouse") {
      stillTimer = setTimeout(function () {
        document.body.classList.add("still");
      }, 3000);
    }
  }
  window.addEventListener("pointermove", moved);
  window.addEventListener("pointerdown", moved, true);

  // --- Layout, in CSS pixels.
  const gap = 6;
  const minTarget = 44;

  function place(element, x, y, w, h) {
    element.style.left = Math.round(x) + "px";
    element.style.top = Math.round(y) + "px";
    element.style.width = Math.round(w) + "px";
    element.style.height = Math.round(h) + "px";
  }

  // The key lines that fit the width: whole rows when ten keys of at least minTarget fit
  // across, else each row split in two lines; Space and Enter on a line of their own, or
  // after N and M.
  function keyLines(width) {
    const whole = (width - gap * 11) / 10 >= minTarget;
    const lines = [];
    letterButtons.forEach(function (buttons) {
      if (whole) lines.push(buttons);
      else lines.push(buttons.slice(0, splitAt), buttons.slice(splitAt));
    });
    if (whole) lines.push([spaceKey, enterKey]);
    else lines.push(lines.pop().concat([spaceKey, enterKey]));
    spaceKey.units = whole ? 5 : 1.8;
    enterKey.units = whole ? 2 : 1.2;
    lines.columns = whole ? 10 : splitAt;
    return lines;
  }
  const keysHeight = function (lines, keyH) {
    return lines.length * (keyH + gap) + gap;
  };

  // Places the keyboard's lines in the box (x, y, w, h), each letter key a column wide, Space
  // and Enter as many columns as their units, each line centred; whole rows stagger by half a
  // key each, as a keyboard's do.
  function placeKeyboard(x, y, w, h, lines) {
    const columns = lines.columns;
    const keyH = Math.min((h - gap * (lines.length + 1)) / lines.length, 96);
    const keyW = Math.min((w - gap * (columns + 1)) / columns, keyH * 1.6);
    y += (h - keysHeight(lines, keyH)) / 2;
    lines.forEach(function (line, i) {
      const top = y + gap + i * (keyH + gap);
      const wide = function (button) {
        const units = button.units || 1;
        return units * keyW + (units - 1) * gap;
      };
      let left = x + (w - line.reduce(function (sum, b) {
        return sum + wide(b) + gap;
      }, -gap)) / 2;
      if (columns === 10 && i < 3) left = x + (w - (10 * keyW + 9 * gap)) / 2 + (i * (keyW + gap)) / 2;
      for (const button of line) {
        place(button, left, top, wide(button), keyH);
        left += wide(button) + gap;
      }
    });
  }

  // The height a column of tools and answers needs.
  function columnHeight(tools, answers) {
    return tools.length * (48 + gap) + answers.length * (minTarget + gap) - gap;
  }

  // The tools from the top of the box and the answers from its bottom, in one column of width
  // w, or two (the answers in the second) where one is not tall enough.
  function placeColumn(x, y, w, h, tools, answers) {
    const two = columnHeight(tools, answers) > h;
    let top = y;
    for (const b of tools) {
      place(b, x, top, w, 48);
      top += 48 + gap;
    }
    if (two) top = y;
    const answerH = Math.min(96, (y + h - top - gap) / 2);
    answers.forEach(function (b, i) {
      place(b, two ? x + w + gap : x, y + h - (2 - i) * (answerH + gap) + gap, w, answerH);
    });
  }

  // A bar of tools and answers at (x, y), w wide: the tools from the left, the answers at the
  // right. Where it cannot hold both, a question's answers take it.
  function placeBar(x, y, w, tools, answers) {
    const n = tools.length;
    let toolW = Math.min(96, (w - gap * (n + 1)) / n);
    if (answers.length) {
      toolW = Math.min(toolW, (w - 2 * (88 + gap) - gap * (n + 1)) / n);
      if (toolW < 48) for (const b of tools) b.hidden = true;
    }
    tools.forEach(function (b, i) {
      place(b, x + gap + i * (toolW + gap), y, toolW, 50);
    });
    const answerW = toolW < 48 ? Math.min(120, (w - gap * 3) / 2) : 88;
    answers.forEach(function (b, i) {
      place(b, x + w - (2 - i) * (answerW + gap), y, answerW, 50);
    });
  }

  function layout() {
    // The window's box without what overflows it: a phone turned from its side to upright
    // would otherwise lay out for the wider page of the last layout.
    const W = document.documentElement.clientWidth;
    const H = document.documentElement.clientHeight;
    const showKeys = keyboardWanted;
    keyboard.hidden = !showKeys;
    keysButton.setAttribute("aria-pressed", showKeys ? "true" : "false");
    const tools = Array.prototype.slice.call(toolbar.querySelectorAll("button.control"));
    for (const b of tools) b.hidden = false;
    const answers = question ? [yes, no] : [];
    yes.hidden = !question;
    no.hidden = !question;
    let picture;
    if (W < H) {
      // Upright: the picture across the top (smaller where the keys need the height), a bar
      // of tools and answers, the keys below. Where the bar cannot hold both, a question's
      // answers take it.
      const barH = 56;
      const lines = showKeys ? keyLines(W) : null;
      const keysMin = showKeys ? keysHeight(lines, minTarget) : 0;
      const pw = Math.min(W, ((H - barH - keysMin) * 4) / 3);
      const ph = (pw * 3) / 4;
      picture = { x: (W - pw) / 2, y: 0, w: pw, h: ph };
      placeBar(0, ph + gap, W, tools, answers);
      if (showKeys) placeKeyboard(0, ph + barH, W, Math.min(H - ph - barH, keysHeight(lines, 96)), lines);
    } else {
      // Landscape: the picture as large as fits at 4:3 with a column of tools and answers
      // beside it (two where one is not tall enough), the keys below; where that leaves the
      // picture under half the width (a phone on its side), the keys in a block of split rows
      // beside the picture instead.
      const need = columnHeight(tools, answers);
      let plan = null;
      for (const S of [80, 144]) {
        let lines = showKeys ? keyLines(W) : null;
        const keysH = showKeys ? Math.max(keysHeight(lines, minTarget), Math.min(H * 0.36, keysHeight(lines, 72))) : 0;
        const areaH = H - keysH;
        let pw = Math.min(W - S, (areaH * 4) / 3);
        const blockW = splitAt * (minTarget + gap) + gap;
        // Beside the picture: the block of keys, and the tools in a column between them or in
        // a bar below the picture, whichever leaves the larger picture.
        const columnPw = Math.min((H * 4) / 3, W - S - blockW);
        const barPw = Math.min(((H - 56) * 4) / 3, W - blockW);
        if (showKeys && pw < W / 2 && Math.max(columnPw, barPw) > pw) {
          lines = keyLines(0);
          const bar = barPw > columnPw;
          pw = bar ? barPw : columnPw;
          const ph = (pw * 3) / 4;
          const y = bar ? 0 : (H - ph) / 2;
          plan = { x: 0, y: y, w: pw, h: ph, bar: bar, column: [pw + 8, 8, H - 16], keys: [pw + (bar ? 0 : S), 0, 0, H] };
          plan.keys[2] = W - plan.keys[0];
        } else {
          const ph = (pw * 3) / 4;
          // Centred in the window when the column fits in the border beside it.
          const x = (W - pw) / 2 >= S ? (W - pw) / 2 : (W - S - pw) / 2;
          const y = (areaH - ph) / 2;
          plan = { x: x, y: y, w: pw, h: ph, column: [x + pw + 8, y + 8, ph - 16], keys: [0, areaH, W, keysH] };
        }
        plan.lines = lines;
        if (plan.bar || plan.column[2] >= need || !answers.length) break;
      }
      picture = plan;
      const c = plan.column;
      if (plan.bar) placeBar(0, plan.h + gap, plan.w, tools, answers);
      else placeColumn(c[0], c[1], 64, c[2], tools, answers);
      if (showKeys) placeKeyboard(plan.keys[0], plan.keys[1], plan.keys[2], plan.keys[3], plan.lines);
    }
    placePicture(picture);
    document.documentElement.classList.add("laid");
  }

  // The picture at its CSS box: the canvas holds the game's 320 x 200 pixels, which the
  // browser scales to the box.
  function placePicture(p) {
    place(canvas, p.x, p.y, p.w, p.h);
  }

  // Buttons other parts of the page add beside the picture (the parents' settings button of
  // settings.js) join the toolbar and its layout.
  window.addEventListener("DOMContentLoaded", function () {
    const settings = document.getElementById("settings");
    if (settings && settings.parentNode !== toolbar) {
      settings.classList.add("control", "tool");
      toolbar.appendChild(settings);
      layout();
    }
  });
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  // The game waits on a screen where a press is any key: the opening screens or the end,
  // with nothing to lose.
  let safe = false;
  window.addEventListener("zubs-targets", function (event) {
    safe = event.detail.screen === 1;
    if (safe && updated) location.reload();
    const asked = event.detail.screen === 3;
    if (asked !== question) {
      question = asked;
      layout();
    }
  });
  window.addEventListener("zubs-ready", function (event) {
    controls = event.detail;
    // The game file loaded: a damaged copy may be fetched again another time (index.html).
    try {
      sessionStorage.removeItem("zubsRefetched");
    } catch {
      // no session storage: nothing was kept
    }
    layout();
  });
  layout();

  // --- Offline: the service worker keeps the page's files once it has been loaded. When a new
  // build's worker takes over (it says so; the message waits until the page listens), the
  // page moves to the new build the next time the game waits on a screen with nothing to
  // lose; until then a note offers it.
  let updated = false;
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.addEventListener("message", function (event) {
      if (event.data !== "zubs-new-build" || updated) return;
      updated = true;
      if (safe) {
        location.reload();
        return;
      }
      const note = document.createElement("p");
      note.id = "update";
      note.className = "note";
      note.style.cssText = "top:auto;bottom:0;pointer-events:auto;background:#000";
      note.textContent = "A new version is ready. ";
      const load = document.createElement("button");
      load.type = "button";
      load.textContent = "Load it";
      load.addEventListener("click", function () {
        location.reload();
      });
      note.appendChild(load);
      document.body.appendChild(note);
    });
    window.addEventListener("load", function () {
      // Each visit asks for a newer build at once (the browser's own look may come late).
      navigator.serviceWorker.register("sw.js").then(function (registration) {
        return registration.update();
      }).catch(function (error) {
        console.warn("zubs: no offline copy: " + error);
      });
    });
  }
})();
