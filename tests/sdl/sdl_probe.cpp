// A small program on the SDL backend for the real-window and real-audio tests: shows a known
// test page, logs every key press it is given, plays a tune through the machine.
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/machine.h"
#include "display/tune.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr uint32_t kBackground = 0x0000AA, kRed = 0xFF5555, kGreen = 0x55FF55, kYellow = 0xFFFF55,
                   kWhite = 0xFFFFFF, kBlack = 0x000000;

struct Page {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) rgb[static_cast<size_t>(y) * width + x] = c;
  }
};

// The graphics test page: blocks in three corners and the centre, one white pixel, and a
// patch of alternating one-pixel rows that shows whether every row comes out equally tall.
Page GraphicsPage() {
  Page p;
  p.width = 320, p.height = 200;
  p.rgb.assign(320 * 200, kBackground);
  p.Fill(0, 0, 39, 24, kRed);
  p.Fill(280, 175, 319, 199, kGreen);
  p.Fill(140, 90, 179, 109, kYellow);
  p.Fill(100, 50, 100, 50, kWhite);
  for (int y = 150; y < 170; ++y) p.Fill(200, y, 239, y, y % 2 == 0 ? kWhite : kBlack);
  return p;
}

// The text-mode page, 640 x 400: the same blocks at twice the size.
Page TextPage() {
  Page p;
  p.width = 640, p.height = 400;
  p.rgb.assign(640 * 400, kBackground);
  p.Fill(0, 0, 79, 49, kRed);
  p.Fill(560, 350, 639, 399, kGreen);
  p.Fill(280, 180, 359, 219, kYellow);
  return p;
}

bool WritePpm(const Page& p, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", p.width, p.height);
  for (uint32_t c : p.rgb) {
    const unsigned char px[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c)};
    std::fwrite(px, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

std::string Hex(const std::string& code) {
  if (code.empty()) return "-";
  std::string out;
  char buf[4];
  for (unsigned char c : code) {
    std::snprintf(buf, sizeof buf, "%s%02x", out.empty() ? "" : " ", c);
    out += buf;
  }
  return out;
}

class KeyLogger : public zubs::InputSink {
 public:
  void OnKey(const zubs::KeyPress& press) override {
    std::printf("key %s scan=%d shift=%d\n", Hex(press.code).c_str(), press.scan, press.shift);
  }
};

constexpr const char* kUsage =
    "usage: sdl_probe [--text] [--machine] [--four-colour] [--fullscreen] [--verbose]\n"
    "       sdl_probe --tune TUNESTRING\n"
    "       sdl_probe --dump FILE.ppm [--text]\n";

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  zubs::SdlOptions options;
  bool text = false, machine_mode = false;
  const char* tune = nullptr;
  const char* dump = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--text")
      text = true;
    else if (arg == "--machine")
      machine_mode = true;
    else if (arg == "--four-colour")
      options.four_colour = true;
    else if (arg == "--fullscreen")
      options.fullscreen = true;
    else if (arg == "--verbose")
      options.verbose = true;
    else if (arg == "--tune" && i + 1 < argc)
      tune = argv[++i];
    else if (arg == "--dump" && i + 1 < argc)
      dump = argv[++i];
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  const Page page = text ? TextPage() : GraphicsPage();
  if (dump) return WritePpm(page, dump) ? 0 : 1;

  std::string error;
  std::unique_ptr<zubs::SdlPlatform> platform = zubs::SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "sdl_probe: %s\n", error.c_str());
    return 1;
  }

  if (tune) {
    // The tune goes through the machine's player, as the game's do.
    zubs::Machine machine(*platform);
    zubs::PlayerState state;
    std::vector<zubs::Tone> tones;
    if (zubs::ParseTune(tune, state, tones) != zubs::Error::None) {
      std::fprintf(stderr, "sdl_probe: the tune is malformed\n");
      return 2;
    }
    for (const zubs::Tone& t : tones) std::printf("entry %u %u\n", t.frequency, t.units);
    try {
      const int64_t start = platform->NowMicros();
      machine.PlayTune(tune);
      while (!machine.speaker.idle()) machine.WaitUntil(platform->NowMicros() + 10000);
      std::printf("audio rate=%d\n", platform->audio_rate());
      std::printf("tune took %" PRId64 " ms\n", (platform->NowMicros() - start) / 1000);
    } catch (const zubs::ProgramExit& exit) {
      return exit.status;
    }
    return 0;
  }

  if (machine_mode) {
    // The game's way of waiting: ReadKey in a loop, through the machine's keyboard buffer.
    zubs::Machine machine(*platform);
    try {
      machine.OpenGraphics(zubs::Mode::Sixteen);
      machine.DrawBox({10, 10}, {309, 189}, 14);
      machine.Present();
      std::printf("ready window=0x%lx renderer=%s\n", platform->native_window_id(),
                  platform->renderer_name());
      while (true) {
        const std::string key = machine.ReadKey();
        if (!key.empty()) {
          std::printf("read %s\n", Hex(key).c_str());
          if (key == "t") {
            // A SIGTERM that comes while the program is busy, not asleep in a wait, after a
            // quiet spell long enough for the idle wait to sleep its longest.
            machine.WaitUntil(platform->NowMicros() + 7000000);
            std::printf("signalled\n");
            std::fflush(stdout);
            std::raise(SIGTERM);
          }
        } else {
          machine.WaitForKeyOrIdle();
        }
      }
    } catch (const zubs::ProgramExit& exit) {
      std::printf("quit\n");
      return exit.status;
    }
  }

  KeyLogger logger;
  platform->AttachInput(&logger);
  zubs::Frame frame;
  frame.width = page.width;
  frame.height = page.height;
  frame.rgb = page.rgb.data();
  platform->Present(frame);
  std::printf("ready window=0x%lx renderer=%s\n", platform->native_window_id(), platform->renderer_name());
  bool fullscreen = platform->fullscreen();
  // Long waits, as a game waiting for a key makes them (--machine shows the game's own loop).
  // A change of fullscreen is logged after the next key press's line.
  while (!platform->QuitRequested()) {
    platform->WaitUntil(platform->NowMicros() + 10 * 1000 * 1000);
    if (platform->fullscreen() != fullscreen) {
      fullscreen = platform->fullscreen();
      std::printf("fullscreen %d\n", fullscreen ? 1 : 0);
    }
  }
  platform->AttachInput(nullptr);
  std::printf("quit\n");
  return 0;
}
