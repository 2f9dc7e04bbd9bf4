// The browser backend. The page's side is written here too, with EM_JS: the canvas, the
// key handlers, the fullscreen button, the WebAudio oscillators and the sleeping wait.
// Every JS statement ends with a semicolon: the preprocessor joins each function into one line.
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/speaker.h"

namespace {

zubs::WebPlatform* g_platform = nullptr;
// The page writes the key's place and text here before it calls zubs_web_key.
constexpr int kKeyTextSize = 64;
char g_key_code[kKeyTextSize];
char g_key_text[kKeyTextSize];

}  // namespace

// clang-format off
EM_JS(void, zubs_web_setup, (char* code_buf, char* key_buf, int buf_size, double origin_ms), {
  const z = {};
  globalThis.zubsWeb = z;
  z.canvas = document.getElementById("screen");
  if (!z.canvas) {
    z.canvas = document.createElement("canvas");
    z.canvas.id = "screen";
    document.body.appendChild(z.canvas);
  }
  z.context = z.canvas.getContext("2d", {alpha: false});
  z.image = null;
  z.wake = null;
  z.framePeriodUs = 16667;
  z.leftShift = false;
  z.rightShift = false;
  z.audio = null;
  z.gain = null;
  /* The speaker's entries reach WebAudio as they start on the game's clock, and sound this
     much later: time enough for a late wake-up, or some drawing between two waits. */
  z.leadS = 0.06;
  z.runOffset = null;
  z.idleSuspended = false;
  z.resuming = false;
  z.waiting = [];
  z.suspendTimer = 0;
  z.originMs = origin_ms;
  z.fourColour = new URLSearchParams(location.search).has("four-colour");
  /* Read-back hooks for the page's own tests: what the speaker scheduled, when the first
     frame was shown, how often the game slept and how deep the deepest wait went. */
  window.zubsSoundLog = [];
  window.zubsFirstFrameMs = null;
  window.zubsFrames = 0;
  window.zubsWaits = 0;
  window.zubsAsyncifyPeak = 0;
  window.zubsAsyncifySize = Asyncify.StackSize;

  z.schedule = function(entry, mapped) {
    const audio = z.audio;
    entry.state = audio ? audio.state : "none";
    if (!audio || audio.state !== "running") return;
    if (!mapped && (entry.newRun || z.runOffset === null)) {
      const nowUs = (performance.now() - z.originMs) * 1000;
      z.runOffset = audio.currentTime + z.leadS - nowUs / 1e6;
    }
    const t0 = z.runOffset + entry.startUs / 1e6;
    const t1 = z.runOffset + entry.endUs / 1e6;
    z.keepAwakeUntil(t1);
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
  };
  /* A running audio context renders silence all the time it has nothing to play, and that
     costs the page as much CPU as everything else while the game waits for a key: it is
     suspended two seconds after the last sound and woken for the next. */
  z.keepAwakeUntil = function(audioTime) {
    clearTimeout(z.suspendTimer);
    const audio = z.audio;
    const ms = Math.max(0, (audioTime - audio.currentTime) * 1000) + 2000;
    z.suspendTimer = setTimeout(function() {
      if (audio.state === "running" && !z.resuming) {
        z.idleSuspended = true;
        audio.suspend().catch(function() {});
      }
    }, ms);
  };

  z.startAudio = function() {
    try {
      if (!z.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        z.audio = new Context({latencyHint: "interactive"});
        z.gain = z.audio.createGain();
        z.gain.gain.value = 0.12;
        z.gain.connect(z.audio.destination);
        /* The audio clock stops while the context is held: what comes after is mapped afresh. */
        z.audio.onstatechange = function() { if (z.audio.state !== "running") z.runOffset = null; };
      }
      /* Browsers hold a new context until the user has pressed something. */
      if (z.audio.state === "suspended" && !z.idleSuspended && !z.resuming) {
        z.audio.resume().then(function() { z.keepAwakeUntil(z.audio.currentTime); }, function() {});
      }
    } catch (error) {
      z.audio = null;
    }
  };

  z.toggleFullscreen = function() {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      if (d.exitFullscreen) d.exitFullscreen().catch(function() {});
      else if (d.webkitExitFullscreen) d.webkitExitFullscreen();
      return;
    }
    const page = d.documentElement;
    const lockEscape = function() {
      /* Escape is the game's key: with the keyboard locked a press reaches the game, and
         holding it leaves full screen. */
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(["Escape"]).catch(function() {});
    };
    if (page.requestFullscreen) page.requestFullscreen({navigationUI: "hide"}).then(lockEscape).catch(function() {});
    else if (page.webkitRequestFullscreen) page.webkitRequestFullscreen();
  };
  document.addEventListener("fullscreenchange", function() {
    const on = !!document.fullscreenElement;
    if (!on && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    const button = document.getElementById("fullscreen");
    if (button) button.setAttribute("aria-pressed", on ? "true" : "false");
  });
  const button = document.getElementById("fullscreen");
  if (button) {
    button.addEventListener("click", function(event) {
      z.startAudio();
      z.toggleFullscreen();
      /* Keys must go on reaching the game, not press the button again. */
      event.currentTarget.blur();
    });
  }

  const onKey = function(event) {
    const code = event.code || "";
    if (event.type === "keyup") {
      if (code === "ShiftLeft") z.leftShift = false;
      if (code === "ShiftRight") z.rightShift = false;
      return;
    }
    if (code === "ShiftLeft") z.leftShift = true;
    if (code === "ShiftRight") z.rightShift = true;
    if (!event.shiftKey) { z.leftShift = false; z.rightShift = false; }
    z.startAudio();
    if ((code === "Enter" || code === "NumpadEnter") && event.altKey && !event.ctrlKey && !event.metaKey) {
      /* The page's own key, as in the desktop window: the game never sees it. */
      event.preventDefault();
      if (!event.repeat) z.toggleFullscreen();
      return;
    }
    let left = z.leftShift;
    const right = z.rightShift;
    if (event.shiftKey && !left && !right) left = true;
    const state = function(name) { return event.getModifierState ? event.getModifierState(name) : false; };
    stringToUTF8(code, code_buf, buf_size);
    stringToUTF8(event.key || "", key_buf, buf_size);
    const flags = (left ? 1 : 0) | (right ? 2 : 0) | (event.ctrlKey ? 4 : 0) | (event.altKey ? 8 : 0) |
                  (state("AltGraph") ? 16 : 0) | (event.metaKey ? 32 : 0) | (state("CapsLock") ? 64 : 0) |
                  (state("NumLock") ? 128 : 0);
    const result = _zubs_web_key(flags);
    if (result & 1) event.preventDefault();
    if ((result & 2) && z.wake) z.wake();
  };
  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", onKey, true);
  window.addEventListener("blur", function() { z.leftShift = false; z.rightShift = false; });
  window.addEventListener("pointerdown", function() { z.startAudio(); }, true);

  /* The display's refresh period, from the intervals of a few animation frames. */
  const stamps = [];
  const sample = function(t) {
    stamps.push(t);
    if (stamps.length < 25) { requestAnimationFrame(sample); return; }
    const gaps = [];
    for (let i = 1; i < stamps.length; ++i) gaps.push(stamps[i] - stamps[i - 1]);
    gaps.sort(function(a, b) { return a - b; });
    const median = gaps[gaps.length >> 1] * 1000;
    if (median >= 6000 && median <= 34000) z.framePeriodUs = Math.round(median);
  };
  requestAnimationFrame(sample);
});

EM_JS(int, zubs_web_four_colour, (), { return globalThis.zubsWeb.fourColour ? 1 : 0; });

EM_JS(double, zubs_web_frame_period_us, (), { return globalThis.zubsWeb.framePeriodUs; });

EM_JS(double, zubs_web_seconds_since_midnight, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});

EM_JS(void, zubs_web_present, (const uint32_t* rgb, int width, int height), {
  const z = globalThis.zubsWeb;
  if (!z.image || z.image.width !== width || z.image.height !== height) {
    z.canvas.width = width;
    z.canvas.height = height;
    z.image = z.context.createImageData(width, height);
    z.pixels = new Uint32Array(z.image.data.buffer);
  }
  /* 0xRRGGBB words into the canvas's bytes R, G, B, A (little-endian words 0xAABBGGRR). */
  const source = HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height);
  const out = z.pixels;
  for (let i = 0; i < source.length; ++i) {
    const v = source[i];
    out[i] = 0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >>> 16) & 0xFF);
  }
  z.context.putImageData(z.image, 0, 0);
  window.zubsFrames += 1;
  if (window.zubsFirstFrameMs === null) {
    window.zubsFirstFrameMs = performance.now();
    const status = document.getElementById("status");
    if (status) status.hidden = true;
  }
});

EM_JS(void, zubs_web_show_ended, (int ended), {
  const z = globalThis.zubsWeb;
  if (ended) {
    /* The game has gone: nothing of it stays on the screen behind the note. */
    z.context.fillStyle = "#000";
    z.context.fillRect(0, 0, z.canvas.width, z.canvas.height);
  }
  const note = document.getElementById("ended");
  if (note) note.hidden = !ended;
});

/* One speaker entry: sounded as a square wave from start to end (speaker clock, microseconds)
   when the audio context runs; logged either way. A new run maps the speaker's clock onto the
   audio clock afresh, the lead ahead, so the entries of one run follow each other exactly. */
EM_JS(void, zubs_web_tone, (int frequency, int units, double start_us, double end_us, int new_run), {
  const z = globalThis.zubsWeb;
  const entry = {frequency: frequency, units: units, startUs: start_us, endUs: end_us, newRun: !!new_run,
                 audioStart: null, audioStop: null, slack: null, late: false, state: "none"};
  const log = window.zubsSoundLog;
  if (log.length >= 4000) log.splice(0, 2000);
  log.push(entry);
  const audio = z.audio;
  if (audio && (z.idleSuspended || z.resuming)) {
    /* Sound again after a quiet spell (or just as the context is being put to sleep): the
       context wakes first, then its entries go out. */
    z.waiting.push(entry);
    if (!z.resuming) {
      z.resuming = true;
      audio.resume().then(function() {
        z.resuming = false;
        z.idleSuspended = false;
        const waiting = z.waiting;
        z.waiting = [];
        /* Waking took a moment: the run starts that much later, all of it, so that its first
           note is not cut short and the rest keep their places. */
        if (waiting.length) z.runOffset = audio.currentTime + z.leadS - waiting[0].startUs / 1e6;
        for (const e of waiting) z.schedule(e, true);
      }, function() { z.resuming = false; });
    }
    return;
  }
  z.schedule(entry);
});

/* Gives the thread back to the browser until a key press wakes the game or the time is up.
   Asyncify unwinds the game's call chain here and rewinds it when wakeUp is called. */
EM_JS(void, zubs_web_sleep, (double ms), {
  return Asyncify.handleSleep(function(wakeUp) {
    const z = globalThis.zubsWeb;
    window.zubsWaits += 1;
    let timer = 0;
    const done = function() {
      clearTimeout(timer);
      z.wake = null;
      /* How much of Asyncify's buffer this wait's call chain took. */
      if (Asyncify.currData) {
        const used = HEAP32[Asyncify.currData >> 2] - (Asyncify.currData + 12);
        if (used > window.zubsAsyncifyPeak) window.zubsAsyncifyPeak = used;
      }
      wakeUp();
    };
    z.wake = done;
    timer = setTimeout(done, Math.min(ms, 2e9));
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE int zubs_web_key(int flags) {
  if (g_platform == nullptr) return 0;
  g_key_code[kKeyTextSize - 1] = '\0';
  g_key_text[kKeyTextSize - 1] = '\0';
  zubs::web::WebKey key;
  key.code = g_key_code;
  key.key = g_key_text;
  key.left_shift = flags & 1;
  key.right_shift = flags & 2;
  key.ctrl = flags & 4;
  key.alt = flags & 8;
  key.alt_graph = flags & 16;
  key.meta = flags & 32;
  key.caps_lock = flags & 64;
  key.num_lock = flags & 128;
  return g_platform->OnPageKey(key);
}

namespace zubs {

namespace {
constexpr int64_t kMicrosPerUnit = 1000000 / Speaker::kUnitsPerSecond;
// Presses waiting for the game beyond this are dropped; the PC's own buffer holds only 15.
constexpr size_t kMaxWaitingKeys = 64;
}  // namespace

WebPlatform::WebPlatform() {
  g_platform = this;
  origin_ms_ = emscripten_get_now();
  zubs_web_setup(g_key_code, g_key_text, kKeyTextSize, origin_ms_);
  four_colour_ = zubs_web_four_colour() != 0;
}

WebPlatform::~WebPlatform() {
  if (speaker_) speaker_->SetStartObserver(nullptr);
  if (g_platform == this) g_platform = nullptr;
}

int64_t WebPlatform::NowMicros() {
  return static_cast<int64_t>(std::floor((emscripten_get_now() - origin_ms_) * 1000.0));
}

double WebPlatform::SecondsSinceMidnight() {
  const double s = zubs_web_seconds_since_midnight();
  return std::clamp(s, 0.0, 86399.999);
}

int64_t WebPlatform::FramePeriodMicros() {
  return static_cast<int64_t>(zubs_web_frame_period_us());
}

void WebPlatform::Present(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.rgb == nullptr) return;
  zubs_web_present(frame.rgb, frame.width, frame.height);
  presented_ = true;
}

void WebPlatform::AttachSpeaker(Speaker* speaker) {
  if (speaker_) speaker_->SetStartObserver(nullptr);
  speaker_ = speaker;
  started_.clear();
  last_end_us_ = -1;
  if (!speaker_) return;
  // Runs just after the speaker took entries (in AdvanceTo, or in Start catching up): the
  // speaker's next boundary is then the end of the last entry it took.
  speaker_->SetStartObserver([this](const Tone& tone) {
    started_.push_back(Started{tone.frequency, tone.units, speaker_->NextBoundaryUs()});
  });
}

void WebPlatform::ScheduleStarted() {
  if (started_.empty()) return;
  size_t i = 0;
  while (i < started_.size()) {
    // One batch: the entries taken in one go, back to back, ending at batch_end_us.
    size_t j = i;
    uint64_t units = 0;
    while (j < started_.size() && started_[j].batch_end_us == started_[i].batch_end_us)
      units += started_[j++].units;
    int64_t start = started_[i].batch_end_us - static_cast<int64_t>(units) * kMicrosPerUnit;
    for (; i < j; ++i) {
      const int64_t end = start + static_cast<int64_t>(started_[i].units) * kMicrosPerUnit;
      zubs_web_tone(started_[i].frequency, static_cast<int>(started_[i].units), static_cast<double>(start),
                    static_cast<double>(end), start != last_end_us_ ? 1 : 0);
      last_end_us_ = end;
      start = end;
    }
  }
  started_.clear();
}

void WebPlatform::RunSpeaker() {
  if (!speaker_) return;
  ScheduleStarted();  // entries that a Start took while catching up
  speaker_->AdvanceTo(NowMicros());
  ScheduleStarted();
}

int WebPlatform::OnPageKey(const web::WebKey& key) {
  int result = web::KeepFromBrowser(key) ? 1 : 0;
  if (const std::optional<KeyPress> press = web::TranslateKey(key)) {
    if (keys_.size() < kMaxWaitingKeys) keys_.push_back(*press);
    result |= 2;
  }
  return result;
}

bool WebPlatform::DeliverKeys() {
  bool delivered = false;
  while (!keys_.empty()) {
    const KeyPress press = keys_.front();
    keys_.pop_front();
    if (sink_) sink_->OnKey(press);
    delivered = true;
  }
  return delivered;
}

void WebPlatform::WaitUntil(int64_t deadline_us) {
  while (true) {
    RunSpeaker();
    if (DeliverKeys()) return;
    const int64_t now = NowMicros();
    if (now >= deadline_us) return;
    int64_t wake = deadline_us;
    if (speaker_) wake = std::min(wake, speaker_->NextBoundaryUs());
    // Whole milliseconds, rounded up so that the deadline is never missed by a hair, and at
    // least one so that the wait never turns into a spin.
    const int64_t ms = std::clamp<int64_t>((wake - now + 999) / 1000, 1, 60 * 60 * 1000);
    zubs_web_sleep(static_cast<double>(ms));
  }
}

void WebPlatform::WaitForNewGame() {
  zubs_web_show_ended(1);
  keys_.clear();
  while (keys_.empty()) zubs_web_sleep(60.0 * 60 * 1000);
  keys_.clear();
  zubs_web_show_ended(0);
}

}  // namespace zubs
