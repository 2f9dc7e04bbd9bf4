// The SDL desktop backend: window, sharp 4:3 presentation, blocking waits, PC key presses,
// and the speaker on the audio thread (or drained on the clock when there is no device).
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <time.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/scaling.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sound_sign.h"
#include "platform/sdl/x11_idle.h"

namespace zubs {
namespace {

constexpr const char* kTitle = "zubs";
// How often SDL looks at its own affairs (a SIGTERM's quit) while the game idles.
constexpr int kHousekeepingMs = 250;
constexpr const char* kNoDisplayHint = " (no X11 or Wayland display; set DISPLAY or run under Xvfb)";

#if defined(__linux__)
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library prints its own complaints on stderr when there is no sound card. The game
// carries on without sound then, so they are silenced; the library stays loaded for SDL.
void QuietAlsa() {
#if defined(__linux__)
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(&SilentAlsaError);
#endif
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlOptions& options, std::string& error) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
  if (!platform->OpenWindow(error)) return nullptr;
  return platform;
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : options_(options) {
  counter_frequency_ = std::max<uint64_t>(1, SDL_GetPerformanceFrequency());
  counter_origin_ = SDL_GetPerformanceCounter();
  keys_ = std::make_unique<sdl::KeyTranslator>([this](const KeyPress& press) { DeliverKey(press); });
  sound_sign_ = std::make_unique<sdl::SoundSign>();
}

SdlPlatform::~SdlPlatform() {
  if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
  if (audio_up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DestroyTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_up_) SDL_Quit();
}

bool SdlPlatform::OpenWindow(std::string& error) {
  // Left to itself SDL falls back to an invisible offscreen window when there is no display,
  // and the game would run unseen. SDL_VIDEODRIVER still chooses, for headless runs.
  const bool our_choice = !EnvSet("SDL_VIDEODRIVER");
  if (our_choice) {
    // Without a runtime directory no Wayland compositor can be reached, and asking prints
    // the client library's own complaint on stderr.
    const bool wayland_possible = EnvSet("WAYLAND_DISPLAY") || EnvSet("XDG_RUNTIME_DIR");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland_possible ? "x11,wayland" : "x11");
  }
  // The game paces itself from the display's refresh rate; a blocking present would stall it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A 320 x 200 picture that changes a few times a second needs no OpenGL: SDL's own software
  // renderer scales it in about 3 ms, while starting an OpenGL driver costs some 80 ms and
  // 90 MB (Mesa's, under Xvfb). SDL_RENDER_DRIVER in the environment still chooses.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (our_choice)
      error = std::string("cannot open a window: x11,wayland not available") + kNoDisplayHint;
    else
      error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  video_up_ = true;

  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
  }
  const sdl::Rect size = sdl::DefaultWindowSize(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  fullscreen_ = options_.fullscreen;
  SDL_SetWindowMinimumSize(window_, 320, 240);
  if (fullscreen_) SDL_ShowCursor(SDL_DISABLE);

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  if (options_.verbose) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::fprintf(stderr, "zubs: video %s, renderer %s, window %dx%d (drawable %dx%d)\n",
                 SDL_GetCurrentVideoDriver(), renderer_name(), size.w, size.h, w, h);
  }
  SDL_StartTextInput();
  // After the renderer: the OpenGL one may have replaced the X window and its connection use.
  x11_idle_ = sdl::X11Idle::For(window_);
  UpdateFramePeriod();
  Redraw();
  return true;
}

void SdlPlatform::OpenAudio() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (options_.verbose)
      std::fprintf(stderr, "zubs: no sound (%s); tunes keep their time silently\n", SDL_GetError());
    return;
  }
  audio_up_ = true;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlPlatform::AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have;
  SDL_zero(have);
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_device_ == 0) {
    if (options_.verbose)
      std::fprintf(stderr, "zubs: no sound (%s); tunes keep their time silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_up_ = false;
    return;
  }
  audio_rate_ = have.freq;
  if (options_.verbose)
    std::fprintf(stderr, "zubs: sound %s at %d Hz, %d frames a buffer\n", SDL_GetCurrentAudioDriver(),
                 have.freq, have.samples);
  if (speaker_.load()) SDL_PauseAudioDevice(audio_device_, 0);
}

void SdlPlatform::AudioCallback(void* self, uint8_t* stream, int len) {
  auto* platform = static_cast<SdlPlatform*>(self);
  Speaker* speaker = platform->speaker_.load();
  if (speaker == nullptr || len <= 0) {
    std::memset(stream, 0, static_cast<size_t>(std::max(len, 0)));
    return;
  }
  speaker->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t),
                  platform->audio_rate_);
}

void SdlPlatform::AttachSpeaker(Speaker* speaker) {
  if (audio_device_ == 0) {
    speaker_.store(speaker);
    return;
  }
  // Held so that no callback is still inside a speaker that is going away.
  SDL_LockAudioDevice(audio_device_);
  speaker_.store(speaker);
  SDL_UnlockAudioDevice(audio_device_);
  SDL_PauseAudioDevice(audio_device_, speaker ? 0 : 1);
}

void SdlPlatform::DestroyTextures() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  texture_ = intermediate_ = nullptr;
  texture_w_ = texture_h_ = intermediate_w_ = intermediate_h_ = 0;
}

void SdlPlatform::Present(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.rgb == nullptr) return;
  frame_.assign(frame.rgb, frame.rgb + static_cast<size_t>(frame.width) * frame.height);
  frame_w_ = frame.width;
  frame_h_ = frame.height;
  UploadFrame();
  Redraw();
  if (!presented_ && options_.verbose)
    std::fprintf(stderr, "zubs: first frame %lld ms after the backend started\n",
                 static_cast<long long>(NowMicros() / 1000));
  presented_ = true;
}

void SdlPlatform::UploadFrame() {
  if (!renderer_ || frame_.empty()) return;
  if (!texture_ || texture_w_ != frame_w_ || texture_h_ != frame_h_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // RGB888 is 0x00RRGGBB in a native 32-bit word: the frame's own layout.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_w_, frame_h_);
    texture_w_ = texture_ ? frame_w_ : 0;
    texture_h_ = texture_ ? frame_h_ : 0;
    if (!texture_) return;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), frame_w_ * static_cast<int>(sizeof(uint32_t)));
}

void SdlPlatform::Redraw() {
  if (!renderer_) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const sdl::Rect area = sdl::FourThreeArea(out_w, out_h);
  const SDL_Rect dst{area.x, area.y, area.w, area.h};
  SDL_Texture* source = texture_;
  if (texture_ && targets_) {
    const sdl::ScalePlan plan = sdl::PlanScaling(texture_w_, texture_h_, area.w, area.h);
    if (!plan.direct) {
      if (!intermediate_ || intermediate_w_ != plan.intermediate_w ||
          intermediate_h_ != plan.intermediate_h) {
        if (intermediate_) SDL_DestroyTexture(intermediate_);
        intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                          plan.intermediate_w, plan.intermediate_h);
        intermediate_w_ = intermediate_ ? plan.intermediate_w : 0;
        intermediate_h_ = intermediate_ ? plan.intermediate_h : 0;
        if (intermediate_) SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
      }
      // Whole multiples first, so every source row is equally tall; only the last small
      // step down to the window is smoothed.
      if (intermediate_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        source = intermediate_;
      }
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (source) SDL_RenderCopy(renderer_, source, nullptr, &dst);
  sound_sign_->Draw(renderer_, dst, NowMicros());
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::UpdateFramePeriod() {
  frame_period_us_ = 16667;
  if (!window_) return;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    frame_period_us_ = (1000000 + mode.refresh_rate / 2) / mode.refresh_rate;
}

void SdlPlatform::ToggleFullscreen() {
  const bool want = !fullscreen_;
  if (want) SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
  // The desktop's own mode on the display the window is on: no mode switch, no flicker.
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = want;
  // Without a window manager to resize it, X leaves the window as it was while SDL goes on
  // believing it has the screen's size, and draws for that; asking for the old size again
  // puts SDL right (with a window manager it is the size the window gets back anyway).
  if (!fullscreen_ && windowed_w_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  if (options_.verbose) std::fprintf(stderr, "zubs: %s\n", fullscreen_ ? "fullscreen" : "windowed");
  Redraw();
}

void SdlPlatform::DeliverKey(const KeyPress& press) {
  key_arrived_ = true;
  if (sink_) sink_->OnKey(press);
}

bool SdlPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          Redraw();
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateFramePeriod();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      Redraw();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone; build them again from the kept frame.
      DestroyTextures();
      UploadFrame();
      Redraw();
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
        // The window's own key: the game never sees it.
        if (!event.key.repeat) ToggleFullscreen();
        break;
      }
      keys_->KeyDown(k, NowMicros());
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      sdl::PressMouse(event.button, window_, renderer_, pointer_,
                      [this](const KeyPress& p) { DeliverKey(p); });
      break;
    case SDL_TEXTINPUT:
      keys_->TextInput(event.text.text, static_cast<uint16_t>(SDL_GetModState()), NowMicros());
      break;
    default:
      break;
  }
  return key_arrived_;
}

void SdlPlatform::DrainQueued() {
  // Only what is already queued: every SDL_PollEvent would ask the display server again.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Handle(event);
}

void SdlPlatform::Pump() {
  SDL_PumpEvents();
  last_pump_us_ = NowMicros();
  DrainQueued();
}

void SdlPlatform::WaitUntil(int64_t deadline_us) {
  key_arrived_ = false;
  if (!audio_tried_) {
    // Looking for a sound device can take a tenth of a second (and finds none on a machine
    // without one); by the first wait the first picture is already up. The window's events
    // are taken first: SDL sets its modifier state from the keys held at the time it sees
    // the focus arrive, and keys pressed meanwhile would be read with the wrong modifiers.
    audio_tried_ = true;
    Pump();
    OpenAudio();
  }
  // Events SDL queued by itself meanwhile (window changes after a fullscreen switch).
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) DrainQueued();
  bool asked = false;  // whether the display server has been asked for input in this wait
  while (true) {
    Speaker* speaker = audio_device_ == 0 ? speaker_.load() : nullptr;
    if (speaker) speaker->AdvanceTo(NowMicros());
    keys_->Expire(NowMicros());
    if (key_arrived_ || quit_) return;
    const int64_t now = NowMicros();
    if (now >= deadline_us) {
      if (!asked) {
        // A deadline already passed still takes in the input that came meanwhile.
        if (!x11_idle_ || x11_idle_->Wait(0) != sdl::X11Idle::Result::Timeout) Pump();
        keys_->Expire(NowMicros());
      }
      return;
    }
    int64_t wake = deadline_us;
    if (speaker) wake = std::min(wake, speaker->NextBoundaryUs());
    if (const auto pending = keys_->pending_deadline()) wake = std::min(wake, *pending);
    if (sound_sign_->Expired(now)) Redraw();
    wake = std::min(wake, sound_sign_->deadline_us());
    // Whole milliseconds, rounded up so that the deadline is never missed by a hair and
    // at least one so that the wait never turns into a spin.
    const int64_t ms = std::clamp<int64_t>((wake - now + 999) / 1000, 1, 60 * 60 * 1000);
    asked = true;
    if (x11_idle_ && !keys_->pending_deadline()) {
      // Idle: sleep on the X connection and let SDL look only when the server sent something,
      // or now and then for its own housekeeping. A key still waiting for its text takes
      // SDL's wait instead, which also hears an input method.
      const auto result = x11_idle_->Wait(static_cast<int>(std::min<int64_t>(ms, kHousekeepingMs)));
      if (result == sdl::X11Idle::Result::Broken) x11_idle_.reset();
      if (result != sdl::X11Idle::Result::Timeout || NowMicros() - last_pump_us_ >= kHousekeepingMs * 1000)
        Pump();
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
      Handle(event);
      DrainQueued();
    }
    last_pump_us_ = NowMicros();
  }
}

int64_t SdlPlatform::NowMicros() {
  const uint64_t ticks = SDL_GetPerformanceCounter() - counter_origin_;
  const uint64_t f = counter_frequency_;
  return static_cast<int64_t>((ticks / f) * 1000000 + (ticks % f) * 1000000 / f);
}

double SdlPlatform::SecondsSinceMidnight() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const time_t whole = system_clock::to_time_t(now);
  struct tm local;
  if (localtime_r(&whole, &local) == nullptr) return 0.0;
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  fraction = std::clamp(fraction, 0.0, 0.999999);
  const int second = std::min(local.tm_sec, 59);  // a leap second counts as the one before
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + second + fraction;
}

void SdlPlatform::ShowSoundSign(bool sound_on) {
  sound_sign_->Show(sound_on, NowMicros());
  Redraw();
}

unsigned long SdlPlatform::native_window_id() const {
  return sdl::NativeWindowId(window_);
}

const char* SdlPlatform::renderer_name() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "none";
}

}  // namespace zubs
