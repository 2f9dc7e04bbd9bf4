// The browser backend: the C++ side. The page's side (the canvas, the key handlers, the
// fullscreen button, the WebAudio oscillators and the sleeping wait) is web/zubs_library.js.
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

// The page's side, in web/zubs_library.js (linked with --js-library).
extern "C" {
void zubs_web_setup(char* code_buf, char* key_buf, int buf_size, double origin_ms);
int zubs_web_four_colour();
double zubs_web_frame_period_us();
double zubs_web_seconds_since_midnight();
// The frame, of which only columns [x0, x1) of rows [y0, y1) differ from the one given before
// (all of it when the page is to draw it whole; nothing when the rectangle is empty).
void zubs_web_present(const uint32_t* rgb, int width, int height, int x0, int y0, int x1, int y1);
void zubs_web_show_ended(int ended);
// One speaker entry, from start to end on the speaker's clock (microseconds); new_run maps
// the speaker's clock onto the audio clock afresh.
void zubs_web_tone(int frequency, int units, double start_us, double end_us, int new_run);
// Gives the thread back to the browser (under Asyncify) until a key or the time is up.
void zubs_web_sleep(double ms);
// What a pointer can do on the screen in view changed (a PointerScreen): the page shows the
// answer buttons at a question.
void zubs_web_targets(int screen);
}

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
  key.repeat = flags & 256;
  return g_platform->OnPageKey(key);
}

// A press on the picture at its pixel (x, y) of 320 x 200; gives what OnPageKey gives.
extern "C" EMSCRIPTEN_KEEPALIVE int zubs_web_pointer(int x, int y) {
  return g_platform ? g_platform->OnPagePointer(x, y) : 0;
}

// One of the page's answer buttons at a question: "yes" (1) or "no" (0).
extern "C" EMSCRIPTEN_KEEPALIVE int zubs_web_answer(int yes) {
  return g_platform ? g_platform->OnPageAnswer(yes != 0) : 0;
}

namespace zubs {

namespace {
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
  if (speaker_) speaker_->RemoveStartListener(speaker_listener_);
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
  // The page keeps the picture it was given and takes again only the part the machine says
  // changed: all of it for a whole change, a new size, or after the note of a game's end.
  const FrameChange& change = frame.change;
  int x0 = 0, y0 = 0, x1 = frame.width, y1 = frame.height;
  if (!change.whole && !draw_whole_ && frame.width == shown_width_ && frame.height == shown_height_) {
    x0 = std::clamp(change.x0, 0, frame.width);
    x1 = std::clamp(change.x1, 0, frame.width);
    y0 = std::clamp(change.y0, 0, frame.height);
    y1 = std::clamp(change.y1, 0, frame.height);
    if (x0 >= x1 || y0 >= y1) x0 = y0 = x1 = y1 = 0;
  }
  shown_width_ = frame.width;
  shown_height_ = frame.height;
  draw_whole_ = false;
  zubs_web_present(frame.rgb, frame.width, frame.height, x0, y0, x1, y1);
  presented_ = true;
}

void WebPlatform::AttachSpeaker(Speaker* speaker) {
  if (speaker_) speaker_->RemoveStartListener(speaker_listener_);
  speaker_ = speaker;
  last_end_us_ = -1;
  if (!speaker_) return;
  // Each entry reaches the page as the speaker takes it (in AdvanceTo, or in a Start catching
  // up), with the times the speaker gives it.
  speaker_listener_ =
      speaker_->AddStartListener([this](const Speaker::Started& entry) { ScheduleTone(entry); });
}

void WebPlatform::ScheduleTone(const Speaker::Started& entry) {
  // An entry that does not start where the last one ended begins a new run on the page.
  zubs_web_tone(entry.tone.frequency, static_cast<int>(entry.tone.units), static_cast<double>(entry.start_us),
                static_cast<double>(entry.end_us), entry.start_us != last_end_us_ ? 1 : 0);
  last_end_us_ = entry.end_us;
}

void WebPlatform::RunSpeaker() {
  if (speaker_) speaker_->AdvanceTo(NowMicros());
}

int WebPlatform::OnPageKey(const web::WebKey& key) {
  // The browser's own keys are the browser's alone: the game does not see them either.
  if (!web::KeepFromBrowser(key)) return 0;
  // Holding Escape is how a browser leaves the whole screen: only the first press is the
  // game's, the repeats are left to the browser.
  if (key.repeat && key.code == "Escape") return 0;
  if (const std::optional<KeyPress> press = web::TranslateKey(key)) {
    if (keys_.size() < kMaxWaitingKeys) keys_.push_back(*press);
    return 3;
  }
  return 1;
}

int WebPlatform::Queue(std::string_view keys) {
  for (const char c : keys)
    if (keys_.size() < kMaxWaitingKeys) keys_.push_back(CharKey(c));
  return keys.empty() ? 0 : 2;
}

void WebPlatform::OfferPointerTargets(const PointerTargets& targets) {
  if (pointer_.Offer(targets)) zubs_web_targets(static_cast<int>(targets.screen));
}

int WebPlatform::OnPagePointer(int x, int y) {
  return Queue(pointer_.PressAt(x, y));
}

int WebPlatform::OnPageAnswer(bool yes) {
  return Queue(pointer_.PressNamed(yes ? "yes" : "no"));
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
    // least one so that the wait never turns into a spin; a wait with no deadline sleeps an
    // hour at a time (a key wakes it).
    constexpr int64_t kLongestSleepUs = int64_t{60} * 60 * 1000 * 1000;
    const int64_t ms = std::clamp<int64_t>((std::min<int64_t>(wake - now, kLongestSleepUs) + 999) / 1000, 1,
                                           kLongestSleepUs / 1000);
    zubs_web_sleep(static_cast<double>(ms));
  }
}

void WebPlatform::WaitForNewGame() {
  zubs_web_show_ended(1);
  OfferPointerTargets(AnyKeyTargets());  // a tap starts a new game too
  keys_.clear();
  while (keys_.empty()) zubs_web_sleep(60.0 * 60 * 1000);
  keys_.clear();
  zubs_web_show_ended(0);
  draw_whole_ = true;  // the note covered the picture
}

}  // namespace zubs
