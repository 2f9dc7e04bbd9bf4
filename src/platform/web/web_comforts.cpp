// The comforts in the browser: their values from the page (its address and local storage,
// web/settings.js), the sound sign as an element over the canvas, and the volume as a factor
// of the page's loudness.
#include "platform/web/web_comforts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/speaker.h"
#include "platform/web/web_platform.h"
#include "settings/settings_file.h"

extern "C" {
char* zubs_web_comforts(const char* table_json);
void zubs_web_sound_sign(int on);
void zubs_web_volume(double scale);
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
  for (const ComfortInfo& info : ComfortTable()) {
    if (table.size() > 1) table += ",";
    table += "{\"name\":" + Json(info.name) + ",\"description\":" + Json(info.description) +
             ",\"kind\":" + (info.flag ? "\"switch\"" : "\"level\"") +
             ",\"low\":" + std::to_string(info.low) + ",\"high\":" + std::to_string(info.high) +
             ",\"faithful\":" +
             (info.flag ? Json(ComfortValueText(faithful, info)) : ComfortValueText(faithful, info)) + "}";
  }
  table += "]";
  char* text = zubs_web_comforts(table.c_str());
  Comforts comforts;
  std::vector<std::string> problems;
  if (text) ApplySettingsText(text, comforts, problems);
  std::free(text);
  // On the page's console, once; the game plays without them.
  for (const std::string& p : problems) std::fprintf(stderr, "zubs settings: %s (ignored)\n", p.c_str());
  // The page's oscillators sound at a fixed gain for the faithful amplitude.
  zubs_web_volume(static_cast<double>(Speaker::AmplitudeForVolume(comforts.volume)) /
                  Speaker::AmplitudeForVolume(kFaithfulVolume));
  return comforts;
}

void WebPlatform::ShowSoundSign(bool sound_on) {
  zubs_web_sound_sign(sound_on ? 1 : 0);
}

}  // namespace zubs
