// The desktop's voice: espeak-ng, loaded with dlopen only when the game first asks for the voice
// (with the voice off nothing of it is in memory). It synthesizes on a thread of its own; the
// audio callback mixes its samples, resampled to the device's rate, into the square wave's
// stream, so there is one audio device and one client.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zubs::sdl {

// The library's name as Debian's libespeak-ng1 installs it.
constexpr const char* kEspeakLibrary = "libespeak-ng.so.1";

// The SSML espeak-ng is given for a text: a letter standing alone (not within a word, nor beside
// an apostrophe) is said as its name, "..." is a pause, and &, < and > are escaped.
std::string SpeechMarkup(std::string_view text);

class EspeakVoice {
 public:
  // Loads the library from library and finds its English voice and data. Null, with a one-line
  // reason in error, when any of them is missing.
  static std::unique_ptr<EspeakVoice> Load(const char* library, std::string& error);
  ~EspeakVoice();
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  // Game thread: what to say next, cutting what is being said; "" only hushes. Never waits for
  // the synthesis.
  void Say(std::string_view text);
  // Whether anything is still to be heard: a text waiting or being synthesized, or samples not
  // yet mixed.
  bool busy() const;
  // Audio thread: adds the voice to frames mono samples of out at rate frames a second, its own
  // level times gain, saturating. True when this call mixed an utterance's first sample.
  bool MixInto(int16_t* out, size_t frames, int rate, float gain);

  int sample_rate() const { return sample_rate_; }
  const std::string& version() const { return version_; }

  // espeak-ng's callback on the synthesis thread: keeps the samples of the text being said;
  // nonzero stops the synthesis (a newer text or a hush came).
  int Received(const short* samples, int count);

  struct Library;

 private:
  EspeakVoice(std::unique_ptr<Library> library, int sample_rate, std::string version);
  void Run();

  std::unique_ptr<Library> library_;
  int sample_rate_ = 0;
  std::string version_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool has_pending_ = false;
  bool synthesizing_ = false;
  bool stop_ = false;
  // Counts the texts given (and hushes); synthesis of an older one stops at its next buffer.
  std::atomic<uint64_t> generation_{0};
  uint64_t synth_generation_ = 0;  // the one being synthesized (synthesis thread)
  // The current utterance's samples at sample_rate_ not yet handed to the resampler, SDL's
  // audio stream to the device's rate (made on the audio thread for the rate it is asked
  // for), and whether it holds samples that only a flush brings out.
  std::vector<int16_t> samples_;
  struct Resampler;
  std::unique_ptr<Resampler> stream_;
  bool unflushed_ = false;
  std::vector<int16_t> resampled_;
  bool mixed_any_ = false;
  std::thread thread_;
};

}  // namespace zubs::sdl
