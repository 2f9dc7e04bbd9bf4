// The comforts in the browser: their values from the page (its address and local storage,
// web/settings.js), the sound sign as an element over the canvas, and the volume as a factor
// of the page's loudness.
#include "platform/web/web_comforts.h"

#include <emscripten/console.h>

#include <cstdlib>
#include <string>

#include "display/speaker.h"
#include "platform/web/web_platform.h"

extern "C" {
void zubs_web_comforts(const char* table_json);
char* zubs_web_comfort_value(const char* name);
void zubs_web_sound_sign(int on);
void zubs_web_volume(double scale);
void zubs_web_say(const char* text);
}

namespace zubs {

namespace {

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

Comforts PageComforts() {
  const Comforts faithful;
  std::string table = "[";
  // The page's dialog lists the comforts; the page keeps no progress yet, so keep-progress
  // (after them in the table) is not offered there.
  for (int row = 0; row < kComfortRowsSeen; ++row) {
    const ComfortInfo& info = ComfortTable()[row];
    if (table.size() > 1) table += ",";
    table += "{\"name\":" + Json(info.name) + ",\"description\":" + Json(info.description) +
             ",\"kind\":" + (info.flag ? "\"switch\"" : "\"level\"") + ",\"low\":" + NumberText(info.low) +
             ",\"high\":" + NumberText(info.high) + ",\"faithful\":" +
             (info.flag ? Json(ComfortValueText(faithful, info)) : ComfortValueText(faithful, info)) + "}";
  }
  table += "]";
  zubs_web_comforts(table.c_str());
  // The page keeps one value a comfort (no file to parse): each goes through the same rule
  // as an option's or a file line's value. A bad one is said on the page's console, once,
  // and the game plays without it.
  Comforts comforts;
  for (const ComfortInfo& info : ComfortTable()) {
    char* value = zubs_web_comfort_value(info.name);
    std::string error;
    if (value && !SetComfortValue(comforts, info, value, error))
      emscripten_console_warn(("zubs settings: " + error + " (ignored)").c_str());
    std::free(value);
  }
  // The page's oscillators sound at a fixed gain for the faithful amplitude.
  zubs_web_volume(static_cast<double>(Speaker::AmplitudeForVolume(comforts.volume)) /
                  Speaker::AmplitudeForVolume(kFaithfulVolume));
  return comforts;
}

void WebPlatform::ShowSoundSign(bool sound_on) {
  zubs_web_sound_sign(sound_on ? 1 : 0);
}

void WebPlatform::Say(std::string_view text) {
  zubs_web_say(std::string(text).c_str());
}

}  // namespace zubs
