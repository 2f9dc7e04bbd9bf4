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
#include <limits>

#include "platform/scaling.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sound_sign.h"
#include "platform/sdl/x11_idle.h"

namespace zubs {
namespace {

constexpr const char* kTitle = "zubs";
// The X window class (WM_CLASS), which the desktop entry names as its StartupWMClass.
constexpr const char* kWindowClass = "zubs";
// How often SDL looks at its own affairs while the game idles (a signal such as SIGTERM
// wakes the wait at once, and X events as they come): once a second for a while after the
// display server last sent something (SDL settles a focus change a moment after it came, and
// takes the keyboard's state then), and only now and then once all is quiet (it keeps the
// screen saver away every 30 s).
constexpr int kHousekeepingMs = 1000;
constexpr int kQuietHousekeepingMs = 10000;
constexpr int64_t kQuietAfterUs = 5000000;
// How long the audio device stays open after the last tune has ended.
constexpr int64_t kAudioRestUs = 1000000;
// How often a wait looks whether the tune on the audio device has ended (the device keeps its
// own time, so nothing else wakes the wait then; the rest above counts from that look).
constexpr int64_t kToneWatchUs = 250000;
// The longest single sleep of a wait.
constexpr int64_t kLongestSleepUs = int64_t{60} * 60 * 1000 * 1000;
// How often a tune is drained when its device would not open again.
constexpr int64_t kStreamClockStepUs = 10000;
// What one more rectangle sent to the display server costs, in window pixels sent besides.
constexpr int64_t kPutPixels = 2048;
// The speaker's amplitude at which speech is mixed at the synthesizer's own level: at the
// faithful volume (6000) its loudest sounds come near the square wave's.
constexpr float kSpeechLevel = 8000.0f;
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
  voice_mix_.store(nullptr);
  voice_.reset();
  if (audio_up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (shadow_) SDL_FreeSurface(shadow_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_up_) SDL_Quit();
}

void SdlPlatform::SetWindowIcon(const std::vector<uint32_t>& argb, int size) {
  if (!window_ || size <= 0 || argb.size() != static_cast<size_t>(size) * size) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), size, size, 32,
                                                         size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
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
  // The picture is scaled here and drawn straight into the window's own surface (X's shared
  // memory image): a 320 x 200 picture that changes a few rows at a time needs no renderer,
  // no texture and no OpenGL (whose driver costs some 80 ms and 90 MB under Xvfb). A
  // renderer named in SDL_RENDER_DRIVER still carries the window's surface.
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  const bool accelerated = driver != nullptr && *driver != '\0' && std::strcmp(driver, "software") != 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? driver : "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window's class is the game's name however the program file is called, so that a
  // desktop's task bar puts the window under the desktop entry (its StartupWMClass). SDL 2
  // reads it from the environment only; one set by the user stands.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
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
  const scaling::Rect size = scaling::DefaultWindowSize(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  fullscreen_ = options_.fullscreen;
  // The size the window comes back to from fullscreen, even when it started there.
  windowed_w_ = size.w;
  windowed_h_ = size.h;
  const scaling::Rect least = scaling::MinimumWindowSize(usable.w, usable.h);
  SDL_SetWindowMinimumSize(window_, least.w, least.h);
  if (fullscreen_) {
    SDL_ShowCursor(SDL_DISABLE);
    CoverScreen();
  }

  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    // SDL 2 gives a window surface (which it then converts to) only from 15 bits a pixel up.
    if (const int depth = sdl::NativeWindowDepth(window_); depth > 0 && depth < 15)
      error += " (the screen has " + std::to_string(depth) +
               " bits a pixel; zubs needs 15 or more, as X at depth 24 gives)";
    return false;
  }
  if (options_.verbose) {
    std::fprintf(stderr, "zubs: video %s, window surface %s, window %dx%d (drawable %dx%d)\n",
                 SDL_GetCurrentVideoDriver(), SDL_GetPixelFormatName(surface->format->format), size.w, size.h,
                 surface->w, surface->h);
  }
  SDL_StartTextInput();
  x11_idle_ = sdl::X11Idle::For(window_);
  UpdateFramePeriod();
  Redraw();
  if (!window_surface_ok_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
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
  if (!OpenAudioDevice()) {
    if (options_.verbose)
      std::fprintf(stderr, "zubs: no sound (%s); tunes keep their time silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_up_ = false;
    return;
  }
  if (options_.verbose)
    std::fprintf(stderr, "zubs: sound %s at %d Hz, %d frames a buffer\n", SDL_GetCurrentAudioDriver(),
                 audio_rate_, audio_samples_);
}

bool SdlPlatform::OpenAudioDevice() {
  SDL_AudioSpec want;
  SDL_zero(want);
  // Once a rate is known it is kept: the speaker's boundaries are counted in its frames.
  want.freq = audio_rate_ > 0 ? audio_rate_ : 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlPlatform::AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have;
  SDL_zero(have);
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_device_ == 0) return false;
  audio_rate_ = have.freq;
  audio_samples_ = have.samples;
  silent_since_us_ = -1;
  if (speaker_.load()) SDL_PauseAudioDevice(audio_device_, 0);
  return true;
}

void SdlPlatform::CloseAudioDevice() {
  if (audio_device_ == 0) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  silent_since_us_ = -1;
  if (options_.verbose) std::fprintf(stderr, "zubs: sound device closed while silent\n");
}

void SdlPlatform::TendAudio() {
  // SDL's audio thread pulls a buffer every 23 ms even from a paused device; a device that
  // is not needed is closed, and opened again for the next tune. The tune's run starts at
  // the new device's first frame, so its notes keep their lengths to the sample.
  Speaker* speaker = speaker_.load();
  if (speaker == nullptr || audio_rate_ == 0) return;
  sdl::EspeakVoice* voice = voice_mix_.load();
  // Speech keeps the device open, or opens it, just as a tune does.
  const bool idle = speaker->idle() && (voice == nullptr || !voice->busy());
  const int64_t now = NowMicros();
  if (const int64_t first = first_speech_us_.exchange(-1);
      first >= 0 && options_.verbose && said_key_us_ >= 0)
    std::fprintf(stderr, "zubs: voice: first sample %.1f ms after the key\n",
                 static_cast<double>(first - said_key_us_) / 1000.0);
  if (audio_device_ != 0) {
    if (!idle) {
      silent_since_us_ = -1;
    } else if (silent_since_us_ < 0) {
      silent_since_us_ = now;
    } else if (now - silent_since_us_ >= kAudioRestUs) {
      // Long enough for the device to have played out the tune's last buffers.
      CloseAudioDevice();
    }
    return;
  }
  if (idle) {
    stream_clock_origin_us_ = -1;
    return;
  }
  if (stream_clock_origin_us_ < 0) {
    if (OpenAudioDevice()) {
      if (options_.verbose) std::fprintf(stderr, "zubs: sound device opened again\n");
      reopen_failure_said_ = false;
      return;
    }
    // Said once however many tunes find it gone; it is tried again at each of them.
    if (options_.verbose && !reopen_failure_said_)
      std::fprintf(stderr,
                   "zubs: the sound device cannot be opened again (%s); the tunes keep their time silently "
                   "and it is tried again at each\n",
                   SDL_GetError());
    reopen_failure_said_ = true;
    // The device went away: the tune is drained silently at the device's pace, so that the
    // game keeps its time.
    stream_clock_origin_us_ = now;
    stream_clock_frames_ = 0;
  }
  const uint64_t due =
      static_cast<uint64_t>(now - stream_clock_origin_us_) * static_cast<uint64_t>(audio_rate_) / 1000000;
  int16_t scratch[1024];
  while (stream_clock_frames_ < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(due - stream_clock_frames_, 1024));
    speaker->Render(scratch, n, audio_rate_);
    if (voice) voice->MixInto(scratch, n, audio_rate_, 0.0f);
    stream_clock_frames_ += n;
  }
}

void SdlPlatform::AudioCallback(void* self, uint8_t* stream, int len) {
  auto* platform = static_cast<SdlPlatform*>(self);
  Speaker* speaker = platform->speaker_.load();
  if (speaker == nullptr || len <= 0) {
    std::memset(stream, 0, static_cast<size_t>(std::max(len, 0)));
    return;
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t frames = static_cast<size_t>(len) / sizeof(int16_t);
  speaker->Render(out, frames, platform->audio_rate_);
  // The voice over the square wave, at a level that follows the volume.
  if (sdl::EspeakVoice* voice = platform->voice_mix_.load()) {
    const float gain = static_cast<float>(speaker->amplitude()) / kSpeechLevel;
    if (voice->MixInto(out, frames, platform->audio_rate_, gain))
      platform->first_speech_us_.store(platform->NowMicros());
  }
}

void SdlPlatform::Say(std::string_view text) {
  if (!voice_tried_) {
    voice_tried_ = true;
    std::string error;
    voice_ = sdl::EspeakVoice::Load(sdl::kEspeakLibrary, error);
    if (!voice_) {
      std::fprintf(stderr, "zubs: %s; the game plays on without it\n", error.c_str());
    } else {
      if (options_.verbose)
        std::fprintf(stderr, "zubs: voice espeak-ng %s at %d Hz\n", voice_->version().c_str(),
                     voice_->sample_rate());
      voice_mix_.store(voice_.get());
    }
  }
  if (!voice_) return;
  said_key_us_ = last_key_us_;
  voice_->Say(text);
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

void SdlPlatform::Present(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.rgb == nullptr) return;
  const size_t w = static_cast<size_t>(frame.width), h = static_cast<size_t>(frame.height);
  const FrameChange& change = frame.change;
  changed_.clear();
  if (change.whole || frame.width != frame_w_ || frame.height != frame_h_ || frame_.size() != w * h) {
    frame_.assign(frame.rgb, frame.rgb + w * h);
    frame_w_ = frame.width;
    frame_h_ = frame.height;
    whole_ = true;
  } else if (frame.rows != nullptr && frame.row_count > 0) {
    // The machine says which rows changed and where: those are taken as they are, nothing
    // compared again.
    for (int i = 0; i < frame.row_count; ++i) {
      const RowChange& row = frame.rows[i];
      const int x0 = std::clamp(row.x0, 0, frame.width), x1 = std::clamp(row.x1, 0, frame.width);
      if (row.y < 0 || row.y >= frame.height || x0 >= x1) continue;
      const size_t at = static_cast<size_t>(row.y) * w + static_cast<size_t>(x0);
      std::memcpy(frame_.data() + at, frame.rgb + at, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
      changed_.push_back(scaling::Rect{x0, row.y, x1 - x0, 1});
    }
  } else if (!change.none()) {
    // Only the part the machine says changed is looked at; within it, only the spans that
    // differ from the frame kept are scaled and sent again.
    const int x0 = std::clamp(change.x0, 0, frame.width), x1 = std::clamp(change.x1, 0, frame.width);
    const int y0 = std::clamp(change.y0, 0, frame.height), y1 = std::clamp(change.y1, 0, frame.height);
    if (x0 < x1 && y0 < y1)
      scaling::TakeChanges(frame.rgb, frame_.data(), frame.width, scaling::Rect{x0, y0, x1 - x0, y1 - y0},
                           changed_);
  }
  if (whole_ || !changed_.empty()) Show();
  if (!presented_ && options_.verbose)
    std::fprintf(stderr, "zubs: first frame %lld ms after the backend started\n",
                 static_cast<long long>(NowMicros() / 1000));
  presented_ = true;
}

void SdlPlatform::Show() {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  window_surface_ok_ = surface != nullptr;
  if (!surface) return;
  if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) whole_ = true;
  // The window's surface takes the picture directly when its pixels are 0x00RRGGBB;
  // otherwise the picture is made in a surface of that layout and SDL converts it.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  SDL_Surface* target = surface;
  if (!direct) {
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      whole_ = true;
    }
    if (!shadow_) return;
    target = shadow_;
  } else if (shadow_) {
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
  }
  surface_name_ = direct ? "surface" : "converted surface";
  // The sound sign lies over the picture, blended: while it shows, every picture is drawn
  // whole so that the sign is never blended twice over the same pixels.
  const int64_t now = NowMicros();
  const int64_t sign_until = sound_sign_->deadline_us();  // INT64_MAX: no sign
  const bool sign = sign_until != std::numeric_limits<int64_t>::max() && sign_until > now;
  if (sign) whole_ = true;
  if (whole_) {
    scaler_.Plan(frame_w_, frame_h_, scaling::FourThreeArea(surface->w, surface->h));
    changed_.assign(1, scaling::Rect{0, 0, frame_w_, frame_h_});
  } else {
    // Each rectangle is one put to the display server, which costs it about as much as
    // copying kPutPixels window pixels more: rectangles close together go as one.
    const scaling::Rect& area = scaler_.area();
    const int64_t window_per_frame_pixel =
        std::max<int64_t>(1, static_cast<int64_t>(area.w) * area.h / std::max(1, frame_w_ * frame_h_));
    scaling::FewerRects(changed_, std::max<int64_t>(1, kPutPixels / window_per_frame_pixel));
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (whole_) std::memset(target->pixels, 0, static_cast<size_t>(target->pitch) * target->h);
  window_rects_.clear();
  if (!frame_.empty()) {
    for (const scaling::Rect& c : changed_) {
      const scaling::Rect r = scaler_.Scale(frame_.data(), c.x, c.y, c.x + c.w, c.y + c.h,
                                            static_cast<uint32_t*>(target->pixels), target->pitch);
      if (r.w > 0 && r.h > 0) window_rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (whole_) window_rects_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  if (!window_rects_.empty()) {
    if (!direct)
      for (SDL_Rect& r : window_rects_) {
        SDL_Rect to = r;
        SDL_BlitSurface(shadow_, &r, surface, &to);
      }
    if (sign && renderer()) {
      const scaling::Rect& area = scaler_.area();
      sound_sign_->Draw(renderer_, SDL_Rect{area.x, area.y, area.w, area.h}, now);
      SDL_RenderFlush(renderer_);
    }
    SDL_UpdateWindowSurfaceRects(window_, window_rects_.data(), static_cast<int>(window_rects_.size()));
  }
  changed_.clear();
  surface_ = surface;
  surface_w_ = surface->w;
  surface_h_ = surface->h;
  whole_ = false;
}

void SdlPlatform::Redraw() {
  whole_ = true;
  Show();
}

void SdlPlatform::UpdateFramePeriod() {
  frame_period_us_ = 16667;
  if (!window_) return;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    frame_period_us_ = (1000000 + mode.refresh_rate / 2) / mode.refresh_rate;
}

void SdlPlatform::CoverScreen() {
  // Fullscreen as SDL sees it is the display's whole area; with no window manager to make it
  // so, the window itself is moved there, so that what SDL draws for is what X shows.
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect bounds;
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
  if (sdl::CoverWithNativeWindow(window_, bounds.x, bounds.y, bounds.w, bounds.h) && options_.verbose)
    std::fprintf(stderr, "zubs: fullscreen by moving the window over the screen (no window manager did)\n");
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
  if (fullscreen_) CoverScreen();
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  if (options_.verbose) std::fprintf(stderr, "zubs: %s\n", fullscreen_ ? "fullscreen" : "windowed");
  Redraw();
}

void SdlPlatform::DeliverKey(const KeyPress& press) {
  key_arrived_ = true;
  last_key_us_ = NowMicros();
  if (sink_) sink_->OnKey(press);
}

bool SdlPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          // The window's surface still holds the picture: it is only sent again.
          if (whole_ || SDL_UpdateWindowSurface(window_) != 0) Redraw();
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
    case SDL_RENDER_DEVICE_RESET:
      // A renderer carrying the window's surface lost it.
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
      sdl::PressMouse(event.button, window_, pointer_, [this](const KeyPress& p) { DeliverKey(p); });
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

int64_t SdlPlatform::WakePlan::Earliest() const {
  return std::min({deadline, speaker, audio_rest, tone_watch, stream_clock, key_text, sound_sign});
}

SdlPlatform::WakePlan SdlPlatform::PlanWake(int64_t deadline_us, int64_t now_us,
                                            const Speaker* speaker) const {
  WakePlan plan;
  plan.deadline = deadline_us;
  if (speaker) plan.speaker = speaker->NextBoundaryUs();
  if (audio_device_ != 0 && silent_since_us_ >= 0) plan.audio_rest = silent_since_us_ + kAudioRestUs;
  if (audio_device_ != 0 && silent_since_us_ < 0 && speaker_.load()) plan.tone_watch = now_us + kToneWatchUs;
  if (stream_clock_origin_us_ >= 0) plan.stream_clock = now_us + kStreamClockStepUs;
  if (const auto pending = keys_->pending_deadline()) plan.key_text = *pending;
  plan.sound_sign = sound_sign_->deadline_us();
  return plan;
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
    // Without any sound device the speaker runs on the clock.
    Speaker* speaker = audio_rate_ == 0 ? speaker_.load() : nullptr;
    if (speaker) speaker->AdvanceTo(NowMicros());
    TendAudio();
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
    if (sound_sign_->Expired(now)) Redraw();
    const int64_t wake = PlanWake(deadline_us, now, speaker).Earliest();
    // Whole milliseconds, rounded up so that the deadline is never missed by a hair and
    // at least one so that the wait never turns into a spin.
    // (A wait with no deadline sleeps an hour at a time.)
    const int64_t ms = std::clamp<int64_t>((std::min<int64_t>(wake - now, kLongestSleepUs) + 999) / 1000, 1,
                                           kLongestSleepUs / 1000);
    asked = true;
    if (x11_idle_ && !keys_->pending_deadline()) {
      // Idle: sleep on the X connection and let SDL look only when the server sent something,
      // or now and then for its own housekeeping. A key still waiting for its text takes
      // SDL's wait instead, which also hears an input method.
      const int housekeeping_ms =
          now - last_heard_us_ < kQuietAfterUs ? kHousekeepingMs : kQuietHousekeepingMs;
      const auto result = x11_idle_->Wait(static_cast<int>(std::min<int64_t>(ms, housekeeping_ms)));
      if (result == sdl::X11Idle::Result::Broken) x11_idle_.reset();
      if (result != sdl::X11Idle::Result::Timeout) last_heard_us_ = NowMicros();
      if (result != sdl::X11Idle::Result::Timeout ||
          NowMicros() - last_pump_us_ >= housekeeping_ms * int64_t{1000})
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

SDL_Renderer* SdlPlatform::renderer() {
  // SDL's software renderer draws into the same window surface the picture goes to.
  if (!renderer_ && window_ && SDL_GetWindowSurface(window_))
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  return renderer_;
}

const char* SdlPlatform::renderer_name() const {
  return surface_name_.c_str();
}

}  // namespace zubs
