// The page's side of the browser backend, linked into zubs.js with --js-library: the canvas,
// the key handlers, the fullscreen button, the WebAudio oscillators and the sleeping wait.
// The C++ side (src/platform/web/web_platform.cpp) calls the zubs_web_* functions below.
//
// The read-back hooks of the page's own tests (what the speaker scheduled, when the first
// frame was shown, how often the game slept, how deep the deepest wait went) exist only when
// the page is opened for tests, with "?test" in its address.

// The game's functions it calls, exported by web_platform.cpp (emscripten's own names are known
// to the lint: tests/web/eslint.config.mjs).
/* global _zubs_web_key, _zubs_web_pointer, _zubs_web_answer */

mergeInto(LibraryManager.library, {
  // The page's state, shared by the functions below.
  $zubsPage: {},

  // Makes the page ready for the game: the canvas, the page's state, the test read-backs, the
  // fullscreen button, the controls of web/zubs_page.js, the key handlers and the display's
  // refresh period. The key presses reach the game through codeBuf and keyBuf (bufSize bytes
  // each); originMs is the game's clock's zero on performance.now().
  zubs_web_setup__deps: ["$zubsPage", "$zubsMakeCanvas", "$zubsResetState", "$zubsAddTestHooks",
    "$zubsHookFullscreenButton", "$zubsOfferControls", "$zubsHookKeys", "$zubsMeasureFramePeriod"],
  zubs_web_setup: function (codeBuf, keyBuf, bufSize, originMs) {
    const z = zubsPage;
    const params = new URLSearchParams(location.search);
    zubsMakeCanvas();
    zubsResetState(codeBuf, keyBuf, bufSize, originMs, params);
    if (params.has("test")) zubsAddTestHooks();
    zubsHookFullscreenButton();
    zubsOfferControls();
    zubsHookKeys();
    zubsMeasureFramePeriod(function (periodUs) {
      z.framePeriodUs = periodUs;
    });
  },

  // The shown canvas (the page's own, or one made here): the frame at its own size, which the
  // page's style scales to the picture's box pixel for pixel (image-rendering: pixelated), so
  // the browser's compositor does the scaling, not the page.
  $zubsMakeCanvas__deps: ["$zubsPage"],
  $zubsMakeCanvas: function () {
    const z = zubsPage;
    z.canvas = document.getElementById("screen");
    if (!z.canvas) {
      z.canvas = document.createElement("canvas");
      z.canvas.id = "screen";
      document.body.appendChild(z.canvas);
    }
    z.context = z.canvas.getContext("2d", { alpha: false });
  },

  // The page's state as it is before the first frame, the first key and the first sound.
  $zubsResetState__deps: ["$zubsPage"],
  $zubsResetState: function (codeBuf, keyBuf, bufSize, originMs, params) {
    const z = zubsPage;
    z.codeBuf = codeBuf;
    z.keyBuf = keyBuf;
    z.bufSize = bufSize;
    z.image = null;
    // The last frame put, as the game gave it: only the rows that differ from it are put.
    z.last = null;
    z.wake = null;
    z.framePeriodUs = 16667;
    z.leftShift = false;
    z.rightShift = false;
    z.audio = null;
    z.gain = null;
    // The speaker's entries reach WebAudio as they start on the game's clock, and sound this
    // much later: time enough for a late wake-up, or some drawing between two waits.
    z.leadS = 0.06;
    z.runOffset = null;
    z.idleSuspended = false;
    z.resuming = false;
    z.waiting = [];
    z.suspendTimer = 0;
    z.originMs = originMs;
    z.fourColour = params.has("four-colour");
    z.firstFrameShown = false;
    z.test = null;
  },

  // The read-backs of the page's own tests: the state as window.zubsWeb, and live globals.
  $zubsAddTestHooks__deps: ["$zubsPage"],
  $zubsAddTestHooks: function () {
    const z = zubsPage;
    z.test = {
      soundLog: [],
      firstFrameMs: null,
      frames: 0,
      waits: 0,
      asyncifyPeak: 0,
    };
    window.zubsWeb = z;
    window.zubsAsyncifySize = Asyncify.StackSize;
    // Live read-backs: the tests read these as plain globals.
    for (const name of ["soundLog", "firstFrameMs", "frames", "waits", "asyncifyPeak"]) {
      const global = "zubs" + name[0].toUpperCase() + name.slice(1);
      Object.defineProperty(window, global, { get: () => z.test[name], configurable: true });
    }
  },

  // One speaker entry out to WebAudio, on the audio clock that the run's offset maps it to
  // (mapped: the offset is already set for it).
  $zubsSchedule__deps: ["$zubsPage", "$zubsKeepAwakeUntil"],
  $zubsSchedule: function (entry, mapped) {
    const z = zubsPage;
    const audio = z.audio;
    entry.state = audio ? audio.state : "none";
    if (!audio || audio.state !== "running") return;
    if (!mapped && (entry.newRun || z.runOffset === null)) {
      const nowUs = (performance.now() - z.originMs) * 1000;
      z.runOffset = audio.currentTime + z.leadS - nowUs / 1e6;
    }
    const t0 = z.runOffset + entry.startUs / 1e6;
    const t1 = z.runOffset + entry.endUs / 1e6;
    zubsKeepAwakeUntil(t1);
    if (entry.frequency <= 0 || 2 * entry.frequency >= audio.sampleRate || t1 <= audio.currentTime) return;
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = entry.frequency;
    oscillator.connect(z.gain);
    oscillator.start(t0);
    oscillator.stop(t1);
    entry.audioStart = t0;
    entry.audioStop = t1;
    entry.slack = t0 - audio.currentTime;
    entry.late = entry.slack < 0;
  },

  // A running audio context renders silence all the time it has nothing to play, and that
  // costs the page as much CPU as everything else while the game waits for a key: it is
  // suspended two seconds after the last sound and woken for the next.
  $zubsKeepAwakeUntil__deps: ["$zubsPage"],
  $zubsKeepAwakeUntil: function (audioTime) {
    const z = zubsPage;
    clearTimeout(z.suspendTimer);
    const audio = z.audio;
    const ms = Math.max(0, (audioTime - audio.currentTime) * 1000) + 2000;
    z.suspendTimer = setTimeout(function () {
      if (audio.state === "running" && !z.resuming) {
        z.idleSuspended = true;
        audio.suspend().catch(function () {});
      }
    }, ms);
  },

  // The audio context, made at the first press and let go then (browsers hold a new one until
  // the user has pressed something).
  $zubsStartAudio__deps: ["$zubsPage", "$zubsKeepAwakeUntil"],
  $zubsStartAudio: function () {
    const z = zubsPage;
    try {
      if (!z.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        z.audio = new Context({ latencyHint: "interactive" });
        z.gain = z.audio.createGain();
        // The volume comfort scales it (web/settings.js); 1 is the faithful loudness.
        z.gain.gain.value = 0.12 * (window.zubsComforts ? window.zubsComforts.state.volumeScale : 1);
        z.gain.connect(z.audio.destination);
        // The audio clock stops while the context is held: what comes after is mapped afresh.
        z.audio.onstatechange = function () {
          if (z.audio.state !== "running") z.runOffset = null;
        };
      }
      // Browsers hold a new context until the user has pressed something.
      if (z.audio.state === "suspended" && !z.idleSuspended && !z.resuming) {
        z.audio.resume().then(function () {
          zubsKeepAwakeUntil(z.audio.currentTime);
        }, function () {});
      }
    } catch {
      z.audio = null;
    }
  },

  $zubsToggleFullscreen: function () {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      if (d.exitFullscreen) d.exitFullscreen().catch(function () {});
      else if (d.webkitExitFullscreen) d.webkitExitFullscreen();
      return;
    }
    const page = d.documentElement;
    const lockEscape = function () {
      // Escape is the game's key: with the keyboard locked a press reaches the game, and
      // holding it leaves full screen.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(["Escape"]).catch(function () {});
    };
    if (page.requestFullscreen) page.requestFullscreen({ navigationUI: "hide" }).then(lockEscape).catch(function () {});
    else if (page.webkitRequestFullscreen) page.webkitRequestFullscreen();
  },

  // The fullscreen button (when the page has one), and its pressed state as full screen comes
  // and goes.
  $zubsHookFullscreenButton__deps: ["$zubsStartAudio", "$zubsToggleFullscreen"],
  $zubsHookFullscreenButton: function () {
    document.addEventListener("fullscreenchange", function () {
      const on = !!document.fullscreenElement;
      if (!on && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      const button = document.getElementById("fullscreen");
      if (button) button.setAttribute("aria-pressed", on ? "true" : "false");
    });
    const button = document.getElementById("fullscreen");
    if (button) {
      button.addEventListener("click", function (event) {
        zubsStartAudio();
        zubsToggleFullscreen();
        // Keys must go on reaching the game, not press the button again.
        event.currentTarget.blur();
      });
    }
  },

  // The backend's answer to a press: 1 = keep the browser from acting on it, 2 = presses
  // were queued, and the sleeping game is woken.
  $zubsWoken__deps: ["$zubsPage"],
  $zubsWoken: function (result) {
    if ((result & 2) && zubsPage.wake) zubsPage.wake();
    return result;
  },

  // One key press into the game: its place (KeyboardEvent.code), its text (KeyboardEvent.key)
  // and the modifier bits (1 left Shift, 2 right Shift, 4 Ctrl, 8 Alt, 16 AltGr, 32 the
  // system key, 64 Caps Lock, 128 Num Lock, 256 auto-repeat).
  $zubsPress__deps: ["$zubsPage", "$zubsWoken"],
  $zubsPress: function (code, key, flags) {
    const z = zubsPage;
    stringToUTF8(code, z.codeBuf, z.bufSize);
    stringToUTF8(key, z.keyBuf, z.bufSize);
    return zubsWoken(_zubs_web_key(flags));
  },

  // The page's controls (web/zubs_page.js) reach the game through these: the on-screen keys
  // as key presses, a press on the picture at its pixel (x 0..319, y 0..199), the answer
  // buttons of a question.
  $zubsOfferControls__deps: ["$zubsPage", "$zubsPress", "$zubsWoken"],
  $zubsOfferControls: function () {
    Module.zubsControls = {
      press: zubsPress,
      pointer: function (x, y) {
        return zubsWoken(_zubs_web_pointer(x, y));
      },
      answer: function (yes) {
        return zubsWoken(_zubs_web_answer(yes ? 1 : 0));
      },
    };
    window.dispatchEvent(new CustomEvent("zubs-ready", { detail: Module.zubsControls }));
  },

  // A physical key going down or up: the Shift keys' sides kept, Alt+Enter kept for the page,
  // the rest pressed into the game.
  $zubsOnKey__deps: ["$zubsPage", "$zubsStartAudio", "$zubsToggleFullscreen", "$zubsPress"],
  $zubsOnKey: function (event) {
    const z = zubsPage;
    const code = event.code || "";
    if (event.type === "keyup") {
      if (code === "ShiftLeft") z.leftShift = false;
      if (code === "ShiftRight") z.rightShift = false;
      return;
    }
    if (code === "ShiftLeft") z.leftShift = true;
    if (code === "ShiftRight") z.rightShift = true;
    if (!event.shiftKey) {
      z.leftShift = false;
      z.rightShift = false;
    }
    zubsStartAudio();
    if ((code === "Enter" || code === "NumpadEnter") && event.altKey && !event.ctrlKey && !event.metaKey) {
      // The page's own key, as in the desktop window: the game never sees it.
      event.preventDefault();
      if (!event.repeat) zubsToggleFullscreen();
      return;
    }
    let left = z.leftShift;
    const right = z.rightShift;
    if (event.shiftKey && !left && !right) left = true;
    const state = function (name) {
      return event.getModifierState ? event.getModifierState(name) : false;
    };
    const flags = (left ? 1 : 0) | (right ? 2 : 0) | (event.ctrlKey ? 4 : 0) | (event.altKey ? 8 : 0) |
      (state("AltGraph") ? 16 : 0) | (event.metaKey ? 32 : 0) | (state("CapsLock") ? 64 : 0) |
      (state("NumLock") ? 128 : 0) | (event.repeat ? 256 : 0);
    if (zubsPress(code, event.key || "", flags) & 1) event.preventDefault();
  },

  // The window's key handlers; a press of a pointer anywhere lets the audio start too.
  $zubsHookKeys__deps: ["$zubsPage", "$zubsOnKey", "$zubsStartAudio"],
  $zubsHookKeys: function () {
    const z = zubsPage;
    window.addEventListener("keydown", zubsOnKey, true);
    window.addEventListener("keyup", zubsOnKey, true);
    window.addEventListener("blur", function () {
      z.leftShift = false;
      z.rightShift = false;
    });
    window.addEventListener("pointerdown", function () {
      zubsStartAudio();
    }, true);
  },

  // The display's refresh period, from the intervals of a few animation frames: found(period
  // in microseconds) when it is a plausible one.
  $zubsMeasureFramePeriod: function (found) {
    const stamps = [];
    const sample = function (t) {
      stamps.push(t);
      if (stamps.length < 25) {
        requestAnimationFrame(sample);
        return;
      }
      const gaps = [];
      for (let i = 1; i < stamps.length; ++i) gaps.push(stamps[i] - stamps[i - 1]);
      gaps.sort(function (a, b) {
        return a - b;
      });
      const median = gaps[gaps.length >> 1] * 1000;
      if (median >= 6000 && median <= 34000) found(Math.round(median));
    };
    requestAnimationFrame(sample);
  },

  zubs_web_four_colour__deps: ["$zubsPage"],
  zubs_web_four_colour: function () {
    return zubsPage.fourColour ? 1 : 0;
  },

  zubs_web_frame_period_us__deps: ["$zubsPage"],
  zubs_web_frame_period_us: function () {
    return zubsPage.framePeriodUs;
  },

  zubs_web_seconds_since_midnight: function () {
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  },

  // A frame of the game (0xRRGGBB words): the rows from the first to the last that differ
  // from the last frame put are converted into the canvas's bytes and put; a frame of
  // another size, or the first, is put whole.
  zubs_web_present__deps: ["$zubsPage"],
  zubs_web_present: function (rgb, width, height) {
    const z = zubsPage;
    const source = HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height);
    if (!z.image || z.image.width !== width || z.image.height !== height) {
      z.canvas.width = width;
      z.canvas.height = height;
      z.image = z.context.createImageData(width, height);
      z.pixels = new Uint32Array(z.image.data.buffer);
      z.last = null;
    }
    let from = 0;
    let to = source.length;
    const last = z.last;
    if (last) {
      while (from < to && source[from] === last[from]) ++from;
      while (to > from && source[to - 1] === last[to - 1]) --to;
      from -= from % width;
      to += (width - (to % width)) % width;
    } else {
      z.last = new Uint32Array(source.length);
    }
    if (from < to) {
      // 0xRRGGBB words into the canvas's bytes R, G, B, A (little-endian words 0xAABBGGRR).
      const out = z.pixels;
      for (let i = from; i < to; ++i) {
        const v = source[i];
        out[i] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >>> 16) & 0xff);
      }
      z.last.set(source.subarray(from, to), from);
      // Those rows alone, as an image over the same bytes: the browser takes no more.
      const rows = new ImageData(new Uint8ClampedArray(z.image.data.buffer, from * 4, (to - from) * 4), width);
      z.context.putImageData(rows, 0, from / width);
    }
    if (z.test) {
      z.test.frames += 1;
      if (z.test.firstFrameMs === null) z.test.firstFrameMs = performance.now();
    }
    if (!z.firstFrameShown) {
      z.firstFrameShown = true;
      const status = document.getElementById("status");
      if (status) status.hidden = true;
    }
  },

  zubs_web_show_ended__deps: ["$zubsPage"],
  zubs_web_show_ended: function (ended) {
    const z = zubsPage;
    if (ended) {
      // The game has gone: nothing of it stays on the screen behind the note, and the next
      // game's first frame is put whole.
      z.context.fillStyle = "#000";
      z.context.fillRect(0, 0, z.canvas.width, z.canvas.height);
      z.last = null;
    }
    const note = document.getElementById("ended");
    if (note) note.hidden = !ended;
  },

  // One speaker entry: sounded as a square wave from start to end (speaker clock,
  // microseconds) when the audio context runs; logged for the tests either way. A new run maps
  // the speaker's clock onto the audio clock afresh, the lead ahead, so the entries of one run
  // follow each other exactly.
  zubs_web_tone__deps: ["$zubsPage", "$zubsSchedule"],
  zubs_web_tone: function (frequency, units, startUs, endUs, newRun) {
    const z = zubsPage;
    const entry = {
      frequency: frequency,
      units: units,
      startUs: startUs,
      endUs: endUs,
      newRun: !!newRun,
      audioStart: null,
      audioStop: null,
      slack: null,
      late: false,
      state: "none",
    };
    if (z.test) {
      const log = z.test.soundLog;
      if (log.length >= 4000) log.splice(0, 2000);
      log.push(entry);
    }
    const audio = z.audio;
    if (audio && (z.idleSuspended || z.resuming)) {
      // Sound again after a quiet spell (or just as the context is being put to sleep): the
      // context wakes first, then its entries go out.
      z.waiting.push(entry);
      if (!z.resuming) {
        z.resuming = true;
        audio.resume().then(function () {
          z.resuming = false;
          z.idleSuspended = false;
          const waiting = z.waiting;
          z.waiting = [];
          // Waking took a moment: the run starts that much later, all of it, so that its
          // first note is not cut short and the rest keep their places.
          if (waiting.length) z.runOffset = audio.currentTime + z.leadS - waiting[0].startUs / 1e6;
          for (const e of waiting) zubsSchedule(e, true);
        }, function () {
          z.resuming = false;
        });
      }
      return;
    }
    zubsSchedule(entry);
  },

  // What a pointer can do on the screen in view (0 nothing, 1 any key, 2 places, 3 a question):
  // the page's controls show the answer buttons at a question.
  zubs_web_targets: function (screen) {
    window.dispatchEvent(new CustomEvent("zubs-targets", { detail: { screen: screen } }));
  },

  // Gives the thread back to the browser until a key press wakes the game or the time is up.
  // Asyncify unwinds the game's call chain here and rewinds it when wakeUp is called.
  zubs_web_sleep__deps: ["$zubsPage"],
  zubs_web_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      const z = zubsPage;
      if (z.test) z.test.waits += 1;
      let timer = 0;
      const done = function () {
        clearTimeout(timer);
        z.wake = null;
        // How much of Asyncify's buffer this wait's call chain took.
        if (z.test && Asyncify.currData) {
          const used = HEAP32[Asyncify.currData >> 2] - (Asyncify.currData + 12);
          if (used > z.test.asyncifyPeak) z.test.asyncifyPeak = used;
        }
        wakeUp();
      };
      z.wake = done;
      timer = setTimeout(done, Math.min(ms, 2e9));
    });
  },
});
