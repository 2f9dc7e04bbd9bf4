// espeak-ng through dlopen: the library and its data are looked for when the voice is first asked
// for, and every call goes through the pointers found then. Synthesis runs on its own thread in
// espeak-ng's synchronous mode, which hands the samples to a callback in short buffers.
#include "platform/sdl/espeak_voice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace zubs::sdl {

namespace {

// Speech a little slower than espeak-ng's usual 175 words a minute, for small children.
constexpr int kWordsPerMinute = 150;
// Samples come to the callback in buffers of this many milliseconds: the first one soon.
constexpr int kBufferMs = 20;
// The pause said for "...".
constexpr const char* kGapPause = "<break time=\"400ms\"/>";

// The one voice (espeak-ng itself is one per process): the callback has no other way to it.
std::atomic<EspeakVoice*> the_voice{nullptr};

int OnSynth(short* samples, int count, espeak_EVENT* /*events*/) {
  EspeakVoice* voice = the_voice.load();
  return voice ? voice->Received(samples, count) : 1;
}

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

struct EspeakVoice::Library {
  void* handle = nullptr;
  decltype(&espeak_ng_InitializePath) initialize_path = nullptr;
  decltype(&espeak_Info) info = nullptr;
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) set_callback = nullptr;
  decltype(&espeak_SetVoiceByName) set_voice = nullptr;
  decltype(&espeak_SetParameter) set_parameter = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_Terminate) terminate = nullptr;
  bool initialized = false;

  ~Library() {
    if (initialized) terminate();
    // The library stays mapped: espeak-ng keeps handlers that may run at exit.
  }

  template <typename F>
  bool Find(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
  }
};

// SDL's audio stream from the synthesizer's rate to the device's.
struct EspeakVoice::Resampler {
  SDL_AudioStream* stream = nullptr;
  int rate = 0;
  ~Resampler() {
    if (stream) SDL_FreeAudioStream(stream);
  }
};

std::string SpeechMarkup(std::string_view text) {
  std::string out = "<speak>";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (text.substr(i, 3) == "...") {
      out += kGapPause;
      i += 2;
      continue;
    }
    const bool before_ok = i == 0 || (!IsLetter(text[i - 1]) && text[i - 1] != '\'');
    const bool after_ok = i + 1 == text.size() || (!IsLetter(text[i + 1]) && text[i + 1] != '\'');
    if (IsLetter(c) && before_ok && after_ok) {
      out += "<say-as interpret-as=\"characters\">";
      out += c;
      out += "</say-as>";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out + "</speak>";
}

std::unique_ptr<EspeakVoice> EspeakVoice::Load(const char* library, std::string& error) {
  auto lib = std::make_unique<Library>();
  lib->handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!lib->handle) {
    const char* why = dlerror();
    error = std::string("no voice (") + (why ? why : library) + ")";
    return nullptr;
  }
  if (!lib->Find(lib->initialize_path, "espeak_ng_InitializePath") || !lib->Find(lib->info, "espeak_Info") ||
      !lib->Find(lib->initialize, "espeak_Initialize") ||
      !lib->Find(lib->set_callback, "espeak_SetSynthCallback") ||
      !lib->Find(lib->set_voice, "espeak_SetVoiceByName") ||
      !lib->Find(lib->set_parameter, "espeak_SetParameter") || !lib->Find(lib->synth, "espeak_Synth") ||
      !lib->Find(lib->terminate, "espeak_Terminate")) {
    error = std::string("no voice (") + library + " lacks a function of espeak-ng's)";
    return nullptr;
  }
  // The data folder is the one espeak-ng would take (ESPEAK_DATA_PATH or its own); without its
  // phoneme table it would only complain on stderr, so it is looked for first.
  lib->initialize_path(nullptr);
  const char* data = nullptr;
  const char* version = lib->info(&data);
  const std::string phontab = std::string(data ? data : "") + "/phontab";
  if (data == nullptr || access(phontab.c_str(), R_OK) != 0) {
    error = "no voice (espeak-ng's speech data is missing: no " + phontab + ")";
    return nullptr;
  }
  const int rate = lib->initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    error = "no voice (espeak-ng would not start with the data in " + std::string(data) + ")";
    return nullptr;
  }
  lib->initialized = true;
  if (lib->set_voice("en-us") != EE_OK && lib->set_voice("en") != EE_OK) {
    error = "no voice (espeak-ng has no English voice in " + std::string(data) + ")";
    return nullptr;
  }
  lib->set_parameter(espeakRATE, kWordsPerMinute, 0);
  lib->set_callback(&OnSynth);
  return std::unique_ptr<EspeakVoice>(new EspeakVoice(std::move(lib), rate, version ? version : ""));
}

EspeakVoice::EspeakVoice(std::unique_ptr<Library> library, int sample_rate, std::string version)
    : library_(std::move(library)), sample_rate_(sample_rate), version_(std::move(version)) {
  the_voice.store(this);
  thread_ = std::thread([this] { Run(); });
}

EspeakVoice::~EspeakVoice() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    ++generation_;
  }
  wake_.notify_one();
  thread_.join();
  the_voice.store(nullptr);
}

void EspeakVoice::Say(std::string_view text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    pending_.assign(text);
    has_pending_ = !text.empty();
    samples_.clear();
    if (stream_) SDL_AudioStreamClear(stream_->stream);
    unflushed_ = false;
    mixed_any_ = false;
  }
  wake_.notify_one();
}

bool EspeakVoice::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return has_pending_ || synthesizing_ || !samples_.empty() || unflushed_ ||
         (stream_ && SDL_AudioStreamAvailable(stream_->stream) > 0);
}

void EspeakVoice::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || has_pending_; });
    if (stop_) return;
    const std::string markup = SpeechMarkup(pending_);
    has_pending_ = false;
    synthesizing_ = true;
    synth_generation_ = generation_.load();
    lock.unlock();
    library_->synth(markup.c_str(), markup.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakSSML,
                    nullptr, nullptr);
    lock.lock();
    synthesizing_ = false;
  }
}

int EspeakVoice::Received(const short* samples, int count) {
  if (generation_.load() != synth_generation_) return 1;
  if (samples == nullptr || count <= 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (generation_.load() != synth_generation_) return 1;
  samples_.insert(samples_.end(), samples, samples + count);
  return 0;
}

bool EspeakVoice::MixInto(int16_t* out, size_t frames, int rate, float gain) {
  if (out == nullptr || rate <= 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!stream_ || rate != stream_->rate) {
    // SDL's resampler filters as it converts, so no images of the speech ring above it.
    stream_.reset();
    SDL_AudioStream* made = SDL_NewAudioStream(AUDIO_S16SYS, 1, sample_rate_, AUDIO_S16SYS, 1, rate);
    if (!made) return false;
    stream_ = std::make_unique<Resampler>();
    stream_->stream = made;
    stream_->rate = rate;
  }
  SDL_AudioStream* stream = stream_->stream;
  if (!samples_.empty()) {
    if (SDL_AudioStreamPut(stream, samples_.data(), static_cast<int>(samples_.size() * sizeof(int16_t))) == 0)
      unflushed_ = true;
    samples_.clear();
  }
  // Once the text is synthesized to its end, the resampler gives up what it still holds.
  if (unflushed_ && !synthesizing_ && !has_pending_) {
    SDL_AudioStreamFlush(stream);
    unflushed_ = false;
  }
  resampled_.resize(frames);
  const int got = SDL_AudioStreamGet(stream, resampled_.data(), static_cast<int>(frames * sizeof(int16_t)));
  const size_t n = got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0;
  for (size_t i = 0; i < n; ++i) {
    const float mixed = static_cast<float>(out[i]) + static_cast<float>(resampled_[i]) * gain;
    out[i] = static_cast<int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
  }
  const bool first = !mixed_any_ && n > 0;
  if (n > 0) mixed_any_ = true;
  return first;
}

}  // namespace zubs::sdl
