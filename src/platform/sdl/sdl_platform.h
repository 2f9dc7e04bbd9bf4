// The desktop backend: an SDL window showing the frame sharply in a 4:3 area (only what
// changed is scaled and sent), the keyboard as PC key presses, the speaker through the audio
// device (closed while nothing sounds) or on the clock without one.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/platform.h"
#include "platform/scaling.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace zubs {
namespace sdl {
class EspeakVoice;
class KeyTranslator;
class SoundSign;
class X11Idle;
}  // namespace sdl

struct SdlOptions {
  bool four_colour = false;  // report that the sixteen-colour mode cannot be shown
  bool fullscreen = false;   // start on the whole display
  bool verbose = false;      // say on stderr which drivers were taken and why sound is off
};

class SdlPlatform final : public Platform {
 public:
  // Opens the window (the audio device follows at the first wait). Gives null when no
  // window can be opened, with the reason in one line in error.
  static std::unique_ptr<SdlPlatform> Open(const SdlOptions& options, std::string& error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Platform.
  bool CanShowSixteenColours() override { return !options_.four_colour; }
  void Present(const Frame& frame) override;
  void WaitUntil(int64_t deadline_us) override;
  int64_t NowMicros() override;
  double SecondsSinceMidnight() override;
  int64_t FramePeriodMicros() override { return frame_period_us_; }
  void AttachInput(InputSink* sink) override { sink_ = sink; }
  void AttachSpeaker(Speaker* speaker) override;
  bool QuitRequested() override { return quit_; }
  void ShowSoundSign(bool sound_on) override;
  void OfferPointerTargets(const PointerTargets& targets) override { pointer_.Offer(targets); }
  // espeak-ng, loaded at the first call (one line on stderr when it cannot be), its samples
  // mixed into the speaker's stream.
  void Say(std::string_view text) override;

  // The window's icon (title bar, task bar): size x size pixels as 0xAARRGGBB.
  void SetWindowIcon(const std::vector<uint32_t>& argb, int size);

  bool fullscreen() const { return fullscreen_; }
  // The audio device's rate, or 0 when the speaker runs on the clock. The device is opened
  // at the first wait, after the first picture, and closed again while nothing sounds.
  int audio_rate() const { return audio_rate_; }
  bool audio_open() const { return audio_device_ != 0; }
  // Whether the voice was asked for and found.
  bool voice_loaded() const { return voice_ != nullptr; }
  // The X11 window or the like, for tests; 0 when unknown.
  unsigned long native_window_id() const;
  const char* renderer_name() const;
  // The window and a renderer drawing into its surface (made when first asked for; null
  // when there is none), for the parents' page that runs before the game and the sound sign.
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer();

 private:
  explicit SdlPlatform(const SdlOptions& options);
  bool OpenWindow(std::string& error);
  void OpenAudio();
  bool OpenAudioDevice();
  void CloseAudioDevice();
  // Opens the device when a tune is waiting, closes it after a while of silence.
  void TendAudio();
  // Scales the kept frame's rectangles in changed_ into the window and shows them; whole_
  // instead redraws the whole window (borders included).
  void Show();
  void Redraw();
  void UpdateFramePeriod();
  void ToggleFullscreen();
  // In fullscreen, makes the window really cover the display (without a window manager it
  // does not by itself).
  void CoverScreen();
  // Handles one event; true when it delivered a key press.
  bool Handle(const SDL_Event& event);
  void DrainQueued();
  void Pump();
  void DeliverKey(const KeyPress& press);
  static void AudioCallback(void* self, uint8_t* stream, int len);

  // When a wait must wake: a term for each source that can need it, kNoDeadline where it needs
  // nothing; the wait sleeps until the earliest (or input comes).
  struct WakePlan {
    int64_t deadline = kNoDeadline;      // the caller's
    int64_t speaker = kNoDeadline;       // with no sound device: the speaker's next entry boundary
    int64_t audio_rest = kNoDeadline;    // closing the audio device after a rest of silence
    int64_t tone_watch = kNoDeadline;    // looking whether the device's tune has ended
    int64_t stream_clock = kNoDeadline;  // the next drain of a stream whose device would not open
    int64_t key_text = kNoDeadline;      // the end of the wait for a key's text
    int64_t sound_sign = kNoDeadline;    // the speaker sign's end
    int64_t Earliest() const;
  };
  // speaker: the speaker when it runs on the clock (no sound device), else null.
  WakePlan PlanWake(int64_t deadline_us, int64_t now_us, const Speaker* speaker) const;

  // Whether --verbose has said that the device would not open again (until it does).
  bool reopen_failure_said_ = false;
  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // SDL's software one, on the window's surface
  PointerDesk pointer_;               // the places a mouse press can take (sdl_pointer.cpp)
  // Where the scaled picture is made when the window's own surface is not 0x00RRGGBB (an
  // 8-bit screen): SDL converts from it. Null while the window's surface takes it directly.
  SDL_Surface* shadow_ = nullptr;
  std::string surface_name_ = "none";
  SDL_Surface* surface_ = nullptr;  // the window's surface last drawn into, and its size
  int surface_w_ = 0, surface_h_ = 0;
  bool window_surface_ok_ = false;
  scaling::Scaler scaler_;
  std::vector<uint32_t> frame_;  // the frame shown, to find what the next one changes
  int frame_w_ = 0, frame_h_ = 0;
  std::vector<scaling::Rect> changed_;  // the kept frame's rectangles not yet in the window
  std::vector<SDL_Rect> window_rects_;  // where they went in it
  bool whole_ = true;                   // the window needs all of it drawn again (new size, new surface)
  bool fullscreen_ = false;
  int windowed_w_ = 0, windowed_h_ = 0;  // the window's size when it is not fullscreen
  bool presented_ = false;
  bool quit_ = false;
  bool key_arrived_ = false;
  int64_t frame_period_us_ = 16667;
  uint64_t counter_origin_ = 0;
  uint64_t counter_frequency_ = 1;
  InputSink* sink_ = nullptr;
  std::unique_ptr<sdl::KeyTranslator> keys_;
  std::unique_ptr<sdl::X11Idle> x11_idle_;  // null: SDL's own wait
  std::unique_ptr<sdl::SoundSign> sound_sign_;
  int64_t last_pump_us_ = 0;
  int64_t last_heard_us_ = 0;  // when the display server last woke an idle wait
  // Audio: the device pulls from the speaker on its own thread.
  uint32_t audio_device_ = 0;
  int audio_rate_ = 0;
  int audio_samples_ = 0;
  int64_t silent_since_us_ = -1;  // when the speaker was last seen idle with the device open
  // The device would not open again: the speaker's stream is drained on the clock instead.
  int64_t stream_clock_origin_us_ = -1;
  uint64_t stream_clock_frames_ = 0;
  std::atomic<Speaker*> speaker_{nullptr};
  // The voice: made at the first Say and kept to the end; the audio callback mixes it in.
  std::unique_ptr<sdl::EspeakVoice> voice_;
  std::atomic<sdl::EspeakVoice*> voice_mix_{nullptr};
  bool voice_tried_ = false;
  // For the key-to-speech figure (--verbose): the last key's time, the one before the text
  // being said, and when the audio thread mixed that text's first sample (-1: not yet).
  int64_t last_key_us_ = -1;
  int64_t said_key_us_ = -1;
  std::atomic<int64_t> first_speech_us_{-1};
  bool video_up_ = false;
  bool audio_up_ = false;
  bool audio_tried_ = false;
};

}  // namespace zubs
