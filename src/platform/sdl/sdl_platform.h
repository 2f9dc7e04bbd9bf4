// The desktop backend: an SDL window showing the frame sharply in a 4:3 area, the keyboard
// as PC key presses, the speaker through the audio device (or on the clock without one).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zubs {
namespace sdl {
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

  bool fullscreen() const { return fullscreen_; }
  // The audio device's rate, or 0 when the speaker runs on the clock. The device is opened
  // at the first wait, after the first picture.
  int audio_rate() const { return audio_rate_; }
  // The X11 window or the like, for tests; 0 when unknown.
  unsigned long native_window_id() const;
  const char* renderer_name() const;
  // The window and its renderer, for the parents' page that runs before the game.
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  explicit SdlPlatform(const SdlOptions& options);
  bool OpenWindow(std::string& error);
  void OpenAudio();
  void Redraw();
  void UploadFrame();
  void DestroyTextures();
  void UpdateFramePeriod();
  void ToggleFullscreen();
  // Handles one event; true when it delivered a key press.
  bool Handle(const SDL_Event& event);
  void DrainQueued();
  void Pump();
  void DeliverKey(const KeyPress& press);
  static void AudioCallback(void* self, uint8_t* stream, int len);

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  PointerDesk pointer_;                  // the places a mouse press can take (sdl_pointer.cpp)
  SDL_Texture* texture_ = nullptr;       // the frame, nearest sampling
  SDL_Texture* intermediate_ = nullptr;  // the frame at whole multiples, sampled linearly
  int texture_w_ = 0, texture_h_ = 0;
  int intermediate_w_ = 0, intermediate_h_ = 0;
  bool targets_ = false;         // the renderer can draw into a texture
  std::vector<uint32_t> frame_;  // the last frame, kept for redraws after a lost device
  int frame_w_ = 0, frame_h_ = 0;
  bool fullscreen_ = false;
  int windowed_w_ = 0, windowed_h_ = 0;  // the window's size before it went fullscreen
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
  // Audio: the device pulls from the speaker on its own thread.
  uint32_t audio_device_ = 0;
  int audio_rate_ = 0;
  std::atomic<Speaker*> speaker_{nullptr};
  bool video_up_ = false;
  bool audio_up_ = false;
  bool audio_tried_ = false;
};

}  // namespace zubs
