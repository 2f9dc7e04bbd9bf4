// The browser backend: the frame drawn into the page's canvas, the page's key events as PC
// key presses, the speaker drained on the page's clock and sounded through WebAudio, and
// waits that give the browser back its thread (under Asyncify) until a key or the deadline.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "display/platform.h"
#include "platform/web/web_keys.h"

namespace zubs {

class WebPlatform final : public Platform {
 public:
  // Takes over the page: its canvas, its key events, its sound. One per page.
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Platform.
  bool CanShowSixteenColours() override { return !four_colour_; }
  void Present(const Frame& frame) override;
  void WaitUntil(int64_t deadline_us) override;
  int64_t NowMicros() override;
  double SecondsSinceMidnight() override;
  int64_t FramePeriodMicros() override;
  void AttachInput(InputSink* sink) override { sink_ = sink; }
  void AttachSpeaker(Speaker* speaker) override;
  // A page is never closed from inside: the tab simply goes away.
  bool QuitRequested() override { return false; }
  void OfferPointerTargets(const PointerTargets& targets) override;
  // An element over the canvas (web_comforts.cpp).
  void ShowSoundSign(bool sound_on) override;
  // The browser's own speech synthesis (web_comforts.cpp, web/settings.js).
  void Say(std::string_view text) override;

  // The game has ended (the quit question was answered): says so on the page and sleeps
  // until a key asks for a new game.
  void WaitForNewGame();

  // From the page's keydown handler (the game is asleep in WaitUntil then): queues the press.
  // Gives 1 when the browser must not act on the key, plus 2 when a press was queued.
  int OnPageKey(const web::WebKey& key);
  // A press on the picture at its pixel (x, y) of 320 x 200, and the page's answer buttons:
  // the presses they stand for are queued. Give 2 when presses were queued.
  int OnPagePointer(int x, int y);
  int OnPageAnswer(bool yes);

 private:
  // Moves the speaker's clock to now; the entries that start are scheduled as they start.
  void RunSpeaker();
  void ScheduleTone(const Speaker::Started& entry);
  bool DeliverKeys();
  // Queues the presses of the characters typed (a pointer's keys); gives 2 if there were any.
  int Queue(std::string_view keys);

  double origin_ms_ = 0;
  bool four_colour_ = false;
  InputSink* sink_ = nullptr;
  Speaker* speaker_ = nullptr;
  std::deque<KeyPress> keys_;
  PointerDesk pointer_;
  int speaker_listener_ = 0;
  int64_t last_end_us_ = -1;  // where the last scheduled entry ended: a run goes on from there
  bool presented_ = false;
  // The size of the picture the page holds, and whether the next frame is to be drawn whole.
  int shown_width_ = 0, shown_height_ = 0;
  bool draw_whole_ = true;
};

}  // namespace zubs
