// The desktop's voice: the markup espeak-ng is given, the reasons when it cannot load, and real
// synthesis mixed as the audio callback mixes it (skipped where libespeak-ng1 is not installed).
#include "platform/sdl/espeak_voice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace zubs::sdl {
namespace {

TEST(SpeechMarkup, LoneLettersAreNamesAndTheGapAPause) {
  struct Case {
    const char* text;
    const char* markup;
  };
  const char* const kA = "<say-as interpret-as=\"characters\">";
  const std::string a = std::string(kA) + "A</say-as>";
  const Case cases[] = {
      // "A" of "A. Apple." is the letter, "Apple" a word.
      {"A. Apple.", "<speak><say-as interpret-as=\"characters\">A</say-as>. Apple.</speak>"},
      // Small letters too (a bare "a" would be the article), and the gap a pause.
      {"a, b, ...",
       "<speak><say-as interpret-as=\"characters\">a</say-as>, <say-as "
       "interpret-as=\"characters\">b</say-as>, <break time=\"400ms\"/></speak>"},
      // The s of "That's" is no letter of its own.
      {"That's right!", "<speak>That's right!</speak>"},
      {"Find Q.", "<speak>Find <say-as interpret-as=\"characters\">Q</say-as>.</speak>"},
      {"Picture: find its small letter.", "<speak>Picture: find its small letter.</speak>"},
      {"<&>", "<speak>&lt;&amp;&gt;</speak>"},
      {"", "<speak></speak>"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeechMarkup(c.text), c.markup) << c.text;
}

TEST(EspeakVoice, AMissingLibraryGivesOneReason) {
  std::string error;
  EXPECT_EQ(EspeakVoice::Load("libzubs-no-such-voice.so.1", error), nullptr);
  EXPECT_NE(error.find("no voice (libzubs-no-such-voice.so.1"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Mixes the voice as the audio callback does, a buffer at a time, until it has nothing left;
// first_at is where the call that said it mixed the first sample began, firsts how many said so.
std::vector<int16_t> MixAll(EspeakVoice& voice, int rate, float gain, int& first_at, int& firsts) {
  std::vector<int16_t> all;
  first_at = -1;
  firsts = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (voice.busy() && std::chrono::steady_clock::now() < give_up) {
    int16_t buffer[1024] = {};
    if (voice.MixInto(buffer, 1024, rate, gain)) {
      first_at = static_cast<int>(all.size());
      ++firsts;
    }
    all.insert(all.end(), buffer, buffer + 1024);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return all;
}

TEST(EspeakVoice, SpeechIsMixedInAndAHushEndsIt) {
  std::string error;
  auto voice = EspeakVoice::Load(kEspeakLibrary, error);
  if (!voice) GTEST_SKIP() << error;
  EXPECT_EQ(voice->sample_rate(), 22050);
  voice->Say("A. Apple.");
  int first_at = -1, firsts = 0;
  const std::vector<int16_t> speech = MixAll(*voice, 44100, 1.0f, first_at, firsts);
  EXPECT_FALSE(voice->busy());
  EXPECT_EQ(firsts, 1);
  ASSERT_GE(first_at, 0);
  // Speech, not a square wave: hundreds of values, and about a second of it at 44100 Hz.
  const std::set<int16_t> values(speech.begin(), speech.end());
  EXPECT_GT(values.size(), 200u);
  EXPECT_GT(speech.size(), 22050u);
  EXPECT_LT(speech.size(), 3 * 44100u);

  // Gain 0 adds nothing; a hush stops a long text at once.
  voice->Say("Which capital letter is missing? Which small letter is missing? Picture: find its letter.");
  int16_t buffer[1024] = {};
  for (int i = 0; i < 5; ++i) voice->MixInto(buffer, 1024, 48000, 0.0f);
  for (const int16_t s : buffer) EXPECT_EQ(s, 0);
  voice->Say("");
  const std::vector<int16_t> after = MixAll(*voice, 48000, 1.0f, first_at, firsts);
  EXPECT_FALSE(voice->busy());
  EXPECT_LT(after.size(), 4 * 1024u) << "a hushed voice went on";
}

}  // namespace
}  // namespace zubs::sdl
