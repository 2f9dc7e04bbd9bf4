// The page around the game's picture: where the picture, the toolbar, the answer buttons and
// the on-screen keyboard go for the window's shape; pointer presses on the picture; the
// on-screen keys; and the service worker that keeps the page playable offline. Everything
// reaches the game through Module.zubsControls (web/zubs_library.js): on-screen keys as key
// presses, a press on the picture at its 320 x 200 pixel, the answers of a question.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const toolbar = document.getElementById("toolbar");
  const keyboard = document.getElementById("keyboard");
  const yes = document.getElementById("answer-yes");
  const no = document.getElementById("answer-no");
  const menuButton = document.getElementById("menu-button");
  const soundButton = document.getElementById("sound-button");
  let controls = null;
  let question = false;

  // --- The on-screen keyboard: the letters in the rows KEY CHASE teaches, then the keys of
  // the game's own words. Each key names the press it makes: place, text, modifier bits.
  const letterRows = ["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"];
  // Where a narrow screen splits each row in two, as a split keyboard does between the hands.
  const splitAt = [5, 5, 5];
  const wordKeys = [
    { name: "Menu", code: "Escape", key: "Escape", flags: 0, grow: 1.2 },
    { name: "Sound", code: "KeyS", key: "s", flags: 4, grow: 1.2 },
    { name: "Space", code: "Space", key: " ", flags: 0, grow: 3 },
    { name: "Enter", code: "Enter", key: "Enter", flags: 0, grow: 1.6 },
  ];

  // A button that acts on its press and never takes the focus, so that the physical keys go
  // on reaching the game (Space or Enter on a focused button would press it again).
  function control(button, act) {
    button.tabIndex = -1;
    button.addEventListener("pointerdown", function (event) {
      event.preventDefault();
    });
    button.addEventListener("click", function (event) {
      event.preventDefault();
      act();
    });
  }

  // Letters go in as an unshifted physical key types them: small.
  function pressKey(code, key, flags) {
    if (controls) controls.press(code, key, flags);
  }

  const letterButtons = [];
  letterRows.forEach(function (row) {
    const buttons = [];
    for (const letter of row) {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "control key letter";
      button.textContent = letter;
      control(button, function () {
        pressKey("Key" + letter, letter.toLowerCase(), 0);
      });
      keyboard.appendChild(button);
      buttons.push(button);
    }
    letterButtons.push(buttons);
  });
  const wordButtons = wordKeys.map(function (k) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "control key word";
    button.textContent = k.name;
    control(button, function () {
      pressKey(k.code, k.key, k.flags);
    });
    keyboard.appendChild(button);
    return button;
  });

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

  // Shown where the device's main pointer is a finger, or once the picture is touched;
  // hidden when a physical key is pressed.
  let keyboardWanted = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  function wantKeyboard(on) {
    if (keyboardWanted === on) return;
    keyboardWanted = on;
    layout();
  }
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

  // --- The toolbar fades while the mouse is still; a move or a tap anywhere brings it back.
  let stillTimer = 0;
  function moved() {
    document.body.classList.remove("still");
    clearTimeout(stillTimer);
    stillTimer = setTimeout(function () {
      document.body.classList.add("still");
    }, 3000);
  }
  window.addEventListener("pointermove", moved);
  window.addEventListener("pointerdown", moved, true);
  moved();

  // --- Layout, in CSS pixels.
  const gap = 6;
  const minTarget = 44;

  function place(element, x, y, w, h) {
    element.style.left = Math.round(x) + "px";
    element.style.top = Math.round(y) + "px";
    element.style.width = Math.round(w) + "px";
    element.style.height = Math.round(h) + "px";
  }

  // The key rows that fit: whole rows when ten keys of at least minTarget fit across, else
  // each row split in two lines.
  function keyLines(width) {
    const whole = (width - gap * 11) / 10 >= minTarget;
    const lines = [];
    letterButtons.forEach(function (buttons, i) {
      if (whole) lines.push(buttons);
      else lines.push(buttons.slice(0, splitAt[i]), buttons.slice(splitAt[i]));
    });
    lines.push(wordButtons);
    return lines;
  }

  // Places the keyboard's lines in the box (x, y, w, h); each letter key as wide as a tenth
  // (or a fifth) of the box, the word keys sharing their line by their weights.
  function placeKeyboard(x, y, w, h, lines) {
    const keyH = (h - gap * (lines.length + 1)) / lines.length;
    const columns = lines[0].length;
    const keyW = Math.min((w - gap * (columns + 1)) / columns, keyH * 1.6);
    lines.forEach(function (line, i) {
      const top = y + gap + i * (keyH + gap);
      if (line === wordButtons) {
        const total = wordKeys.reduce(function (sum, k) {
          return sum + k.grow;
        }, 0);
        const unit = (w - gap * (line.length + 1)) / total;
        let left = x + gap;
        line.forEach(function (button, j) {
          place(button, left, top, unit * wordKeys[j].grow, keyH);
          left += unit * wordKeys[j].grow + gap;
        });
        return;
      }
      // Whole rows stagger by half a key each, as a keyboard's do; split lines are centred.
      const rowWidth = line.length * keyW + (line.length - 1) * gap;
      let left = x + (w - rowWidth) / 2;
      if (columns === 10) left = x + (w - (10 * keyW + 9 * gap)) / 2 + (i * (keyW + gap)) / 2;
      line.forEach(function (button, j) {
        place(button, left + j * (keyW + gap), top, keyW, keyH);
      });
    });
  }

  function layout() {
    const W = window.innerWidth;
    const H = window.innerHeight;
    const showKeys = keyboardWanted;
    keyboard.hidden = !showKeys;
    // The keyboard has its own Menu and Sound keys.
    menuButton.hidden = showKeys;
    soundButton.hidden = showKeys;
    const tools = Array.prototype.filter.call(toolbar.querySelectorAll("button.control"), function (b) {
      return !b.hidden;
    });
    const answers = [yes, no];
    yes.hidden = !question;
    no.hidden = !question;

    let picture;
    if (W < H) {
      // Upright: the picture across the top, a bar of tools and answers, the keys below.
      const barH = 56;
      const pw = Math.min(W, ((H - barH) * 4) / 3);
      const ph = (pw * 3) / 4;
      picture = { x: (W - pw) / 2, y: 0, w: pw, h: ph };
      const barY = ph + gap;
      let left = gap;
      for (const b of tools) {
        place(b, left, barY, 48, barH - gap);
        left += 48 + gap;
      }
      const answerW = Math.min(120, (W - left - gap * 2) / 2);
      answers.forEach(function (b, i) {
        place(b, W - (2 - i) * (answerW + gap), barY, answerW, barH - gap);
      });
      if (showKeys) {
        const lines = keyLines(W);
        const top = barY + barH;
        const rest = H - top;
        const h = Math.min(rest, lines.length * (96 + gap) + gap);
        placeKeyboard(0, top + (rest - h) / 2, W, h, lines);
      }
    } else {
      // Landscape: the picture as large as fits at 4:3, a column of tools and answers beside
      // it, the keys below.
      const side = showKeys ? 112 : 80;
      let keysH = 0;
      let lines = null;
      if (showKeys) {
        lines = keyLines(W);
        keysH = Math.max(lines.length * (minTarget + gap) + gap, Math.min(H * 0.36, lines.length * (72 + gap) + gap));
      }
      const areaW = W - side;
      const areaH = H - keysH;
      const pw = Math.min(areaW, (areaH * 4) / 3);
      const ph = (pw * 3) / 4;
      // Centred in the window when the column fits in the border beside it.
      const x = (W - pw) / 2 >= side ? (W - pw) / 2 : (areaW - pw) / 2;
      picture = { x: x, y: (areaH - ph) / 2, w: pw, h: ph };
      const buttonW = side - 16;
      let top = picture.y + 8;
      for (const b of tools) {
        place(b, x + pw + 8, top, buttonW, 48);
        top += 48 + gap;
      }
      const answerH = Math.min(96, (ph - (top - picture.y) - 3 * gap) / 2);
      answers.forEach(function (b, i) {
        place(b, x + pw + 8, picture.y + ph - (2 - i) * (answerH + gap), buttonW, answerH);
      });
      if (showKeys) placeKeyboard(0, areaH, W, keysH, lines);
    }
    placePicture(picture);
  }

  // The picture at its CSS box; the canvas holds it at whole multiples of the game's pixels at
  // or just above the device pixels it covers, and the browser brings that down smoothly, so
  // that every row and column of the game comes out the same size. Where the box is itself a
  // whole multiple the pixels are drawn sharp.
  function placePicture(p) {
    const dpr = window.devicePixelRatio || 1;
    canvas.classList.add("placed");
    place(canvas, p.x, p.y, p.w, p.h);
    if (controls && controls.fit) controls.fit(Math.round(p.w * dpr), Math.round(p.h * dpr));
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
  window.addEventListener("zubs-targets", function (event) {
    const asked = event.detail.screen === 3;
    if (asked !== question) {
      question = asked;
      layout();
    }
  });
  window.addEventListener("zubs-ready", function (event) {
    controls = event.detail;
    layout();
  });
  layout();

  // --- Offline: the service worker keeps the page's files once it has been loaded.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("zubs: no offline copy: " + error);
      });
    });
  }
})();
