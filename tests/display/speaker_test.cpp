// The speaker process: sample-exact boundaries and square waves from the stream consumer,
// real-time draining from the clock consumer, the queue limit, and the game's tunes played
// through the machine on the headless clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "display/machine.h"
#include "display/speaker.h"
#include "display/tune.h"
#include "platform/headless/headless_platform.h"
#include "tune_strings.h"

namespace zubs {
namespace {

using testing::kRight;
using testing::kTitle;
using testing::kWrong;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

std::vector<Tone> TuneTones(const char* text) {
  PlayerState state;
  std::vector<Tone> tones;
  EXPECT_EQ(ParseTune(text, state, tones), Error::None);
  return tones;
}

// Where the output switches between sound and silence (the first sample is preceded by silence).
std::vector<uint64_t> Switches(const std::vector<int16_t>& samples) {
  std::vector<uint64_t> at;
  bool on = false;
  for (size_t i = 0; i < samples.size(); ++i)
    if ((samples[i] != 0) != on) {
      on = !on;
      at.push_back(i);
    }
  return at;
}

// The same, worked out from the entries: entry k starts at floor(units before it * rate / 400).
std::vector<uint64_t> ExpectedSwitches(const std::vector<Tone>& tones, int rate) {
  std::vector<uint64_t> at;
  bool on = false;
  uint64_t units = 0;
  for (const Tone& t : tones) {
    const bool audible = t.frequency != 0 && 2 * t.frequency < rate;
    if (audible != on) {
      on = audible;
      at.push_back(units * static_cast<uint64_t>(rate) / 400);
    }
    units += t.units;
  }
  if (on) at.push_back(units * static_cast<uint64_t>(rate) / 400);
  return at;
}

// Plays tones through the stream consumer the way the audio device and the game share it:
// buffers of 1024 frames, the game topping the queue up (and starting it) between buffers.
std::vector<int16_t> Stream(Speaker& speaker, const std::vector<Tone>& tones, int rate,
                            size_t trailing_buffers) {
  std::vector<int16_t> out;
  size_t next = 0;
  size_t idle_buffers = 0;
  int16_t buffer[1024];
  while (idle_buffers < trailing_buffers) {
    while (next < tones.size() && speaker.TryAppend(tones[next])) ++next;
    speaker.Start(0);
    speaker.Render(buffer, 1024, rate);
    out.insert(out.end(), buffer, buffer + 1024);
    if (next == tones.size() && speaker.idle()) ++idle_buffers;
  }
  return out;
}

int RisingEdges(const std::vector<int16_t>& samples) {
  int edges = 0;
  int16_t previous = 0;
  for (int16_t s : samples) {
    if (previous <= 0 && s > 0) ++edges;
    previous = s;
  }
  return edges;
}

TEST(SpeakerStream, TitleTuneSwitchesOnItsExactSamplesAndEndsOnTheLast) {
  for (int rate : {44100, 48000}) {
    std::vector<Tone> tones = TuneTones(kTitle);
    // A marker after the tune shows where its last (silent) entry ends.
    tones.push_back(Tone{1000, 4});
    Speaker speaker;
    const std::vector<int16_t> out = Stream(speaker, tones, rate, 2);
    const std::vector<uint64_t> switches = Switches(out);
    EXPECT_EQ(switches, ExpectedSwitches(tones, rate)) << rate << " Hz";
    ASSERT_GE(switches.size(), 2u);
    const uint64_t end = 8164ull * static_cast<uint64_t>(rate) / 400;  // 900081 at 44100, 979680 at 48000
    EXPECT_EQ(switches[switches.size() - 2], end) << rate << " Hz";
    EXPECT_EQ(switches.back(), (8164ull + 4) * static_cast<uint64_t>(rate) / 400) << rate << " Hz";
  }
}

TEST(SpeakerStream, SquareWavesHaveExactlyTheirFrequencyAndSilenceWhatCannotBeRepresented) {
  struct Case {
    int frequency, rate, seconds, rising_edges;
  };
  const std::vector<Case> cases = {
      {440, 44100, 1, 440},
      {440, 48000, 1, 440},
      {1000, 44100, 1, 1000},
      {523, 22050, 1, 523},
      {7902, 44100, 20, 158040},  // twenty seconds of the top note: the phase product
                                  // passes 2^32
      {4435, 8000, 1, 0},
      {4000, 8000, 1, 0},
      {3951, 8000, 1, 3951},
  };
  for (const Case& c : cases) {
    Speaker speaker;
    const std::vector<Tone> tones = {
        {static_cast<uint16_t>(c.frequency), static_cast<uint32_t>(400 * c.seconds)}};
    const std::vector<int16_t> out = Stream(speaker, tones, c.rate, 1);
    const size_t length = static_cast<size_t>(c.rate) * c.seconds;
    ASSERT_GE(out.size(), length);
    EXPECT_EQ(RisingEdges(out), c.rising_edges) << c.frequency << " Hz at " << c.rate;
    if (c.rising_edges > 0) {
      EXPECT_EQ(out[0], 6000);
      EXPECT_NE(out[length - 1], 0);
    }
    for (size_t i = length; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "after the tone, sample " << i;
  }
}

TEST(SpeakerStream, TheWaveIsHighWhileTwiceFrequencyTimesIndexOverRateIsEven) {
  Speaker speaker;
  ASSERT_TRUE(speaker.TryAppend(Tone{440, 4}));
  speaker.Start(0);
  std::vector<int16_t> out(441);
  speaker.Render(out.data(), out.size(), 44100);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], (2 * 440 * i / 44100) % 2 == 0 ? 6000 : -6000) << "sample " << i;
}

TEST(SpeakerStream, NothingSoundsBeforeStartAndARunRestartsAfterGoingIdle) {
  Speaker speaker;
  std::vector<int16_t> out(1024, 1);
  speaker.Render(out.data(), out.size(), 44100);  // empty queue
  EXPECT_EQ(Switches(out).size(), 0u);

  ASSERT_TRUE(speaker.TryAppend(Tone{1000, 1}));
  speaker.Render(out.data(), out.size(), 44100);  // queued, not started
  EXPECT_EQ(Switches(out).size(), 0u);
  EXPECT_EQ(speaker.queued(), 1);

  speaker.Start(0);
  speaker.Render(out.data(), out.size(), 44100);
  EXPECT_EQ(Switches(out), (std::vector<uint64_t>{0, 110}));  // one unit is 110.25 frames
  EXPECT_TRUE(speaker.idle());

  // The speaker went idle: the next run counts from its own first frame, not from the old run's.
  ASSERT_TRUE(speaker.TryAppend(Tone{1000, 3}));
  speaker.Start(0);
  speaker.Render(out.data(), out.size(), 44100);
  EXPECT_EQ(Switches(out), (std::vector<uint64_t>{0, 330}));
}

TEST(SpeakerStream, QueuedCountsWhatIsNotYetTakenAndIdleWaitsForTheSoundingEntry) {
  Speaker speaker;
  EXPECT_TRUE(speaker.idle());
  for (int k = 0; k < Speaker::kCapacity; ++k) ASSERT_TRUE(speaker.TryAppend(Tone{440, 4})) << k;
  EXPECT_FALSE(speaker.TryAppend(Tone{440, 4}));
  EXPECT_EQ(speaker.queued(), Speaker::kCapacity);
  speaker.Start(0);
  std::vector<int16_t> out(10);
  speaker.Render(out.data(), out.size(), 44100);
  EXPECT_EQ(speaker.queued(), Speaker::kCapacity - 1);  // the sounding entry is taken
  EXPECT_TRUE(speaker.TryAppend(Tone{440, 4}));
  EXPECT_FALSE(speaker.TryAppend(Tone{440, 4}));
  // The stream keeps its own time: there is no clock boundary to wake for.
  EXPECT_EQ(speaker.NextBoundaryUs(), kNever);
  out.assign(static_cast<size_t>(441) * 39 - 10 - 1, 0);  // 4 units are 441 frames
  speaker.Render(out.data(), out.size(), 44100);
  EXPECT_EQ(speaker.queued(), 0);
  EXPECT_FALSE(speaker.idle());  // one frame of the last entry is left
  speaker.Render(out.data(), 1, 44100);
  EXPECT_TRUE(speaker.idle());
}

TEST(SpeakerStream, ConcurrentAppendAndRenderLoseAndRepeatNothing) {
  Speaker speaker;
  std::mutex seen_mutex;
  std::vector<Tone> seen;
  speaker.AddStartListener([&](const Speaker::Started& s) {
    std::lock_guard<std::mutex> lock(seen_mutex);
    seen.push_back(s.tone);
  });
  constexpr int kTones = 6000;
  std::vector<Tone> sent;
  for (int k = 0; k < kTones; ++k)
    sent.push_back(Tone{static_cast<uint16_t>(100 + k), static_cast<uint32_t>(1 + k % 3)});
  std::atomic<bool> done{false};
  std::atomic<int> most_queued{0};
  std::thread game([&] {
    for (const Tone& t : sent) {
      while (!speaker.TryAppend(t)) {
        speaker.Start(0);
        std::this_thread::yield();
      }
      speaker.Start(0);
      most_queued = std::max(most_queued.load(), speaker.queued());
    }
    done = true;
  });
  std::thread audio([&] {
    std::vector<int16_t> buffer(256);
    while (!done || !speaker.idle()) speaker.Render(buffer.data(), buffer.size(), 44100);
  });
  game.join();
  audio.join();
  EXPECT_LE(most_queued.load(), Speaker::kCapacity);
  ASSERT_EQ(seen.size(), sent.size());
  EXPECT_EQ(seen, sent);
}

TEST(SpeakerClock, EntriesDrainInRealTimeFromTheStartTime) {
  Speaker speaker;
  std::vector<std::pair<int64_t, Tone>> started;
  int64_t now = 0;
  speaker.AddStartListener([&](const Speaker::Started& s) {
    EXPECT_EQ(s.start_us, now) << "an entry is told when it starts, as the clock reaches it";
    started.push_back({now, s.tone});
  });
  speaker.AdvanceTo(now);  // the clock drives this speaker
  for (const Tone& t : {Tone{440, 4}, Tone{0, 2}, Tone{523, 4}}) ASSERT_TRUE(speaker.TryAppend(t));
  EXPECT_EQ(speaker.NextBoundaryUs(), kNever);  // not started yet

  now = 1000;
  speaker.Start(now);
  EXPECT_EQ(speaker.queued(), 3);
  EXPECT_EQ(speaker.NextBoundaryUs(), 1000);  // the first entry is due now
  speaker.AdvanceTo(now);
  EXPECT_EQ(speaker.queued(), 2);
  EXPECT_EQ(speaker.NextBoundaryUs(), 11000);
  speaker.AdvanceTo(10999);
  EXPECT_EQ(speaker.queued(), 2);
  // Waking at each boundary, the observer sees each entry as it starts.
  while (speaker.NextBoundaryUs() != kNever) {
    now = speaker.NextBoundaryUs();
    speaker.AdvanceTo(now);
  }
  EXPECT_EQ(now, 26000);
  EXPECT_TRUE(speaker.idle());
  EXPECT_EQ(speaker.queued(), 0);
  const std::vector<std::pair<int64_t, Tone>> expected = {
      {1000, Tone{440, 4}}, {11000, Tone{0, 2}}, {16000, Tone{523, 4}}};
  EXPECT_EQ(started, expected);
}

TEST(SpeakerClock, AClockThatLagsStillStartsLateEntriesAtTheirStartTime) {
  Speaker speaker;
  speaker.AdvanceTo(0);
  ASSERT_TRUE(speaker.TryAppend(Tone{440, 4}));
  speaker.Start(0);
  speaker.AdvanceTo(0);
  // The entry ended at 10000 but nobody moved the clock; the game appends at 50000.
  ASSERT_TRUE(speaker.TryAppend(Tone{523, 4}));
  speaker.Start(50000);
  EXPECT_EQ(speaker.NextBoundaryUs(), 50000);
  speaker.AdvanceTo(50000);
  EXPECT_EQ(speaker.NextBoundaryUs(), 60000);
  speaker.AdvanceTo(59999);
  EXPECT_FALSE(speaker.idle());
  speaker.AdvanceTo(60000);
  EXPECT_TRUE(speaker.idle());
}

// Every listener hears every entry with the times the speaker gives it, also the entries a
// Start takes while a lagging clock catches up: those belong to the old run, which has gone dry
// by then, and keep its times, not the new run's.
TEST(SpeakerClock, EachListenerHearsEveryEntryWithItsStartAndEndTimes) {
  using Heard = std::vector<std::tuple<uint16_t, int64_t, int64_t>>;
  Speaker speaker;
  Heard first, second;
  const int first_id = speaker.AddStartListener(
      [&](const Speaker::Started& s) { first.emplace_back(s.tone.frequency, s.start_us, s.end_us); });
  speaker.AddStartListener(
      [&](const Speaker::Started& s) { second.emplace_back(s.tone.frequency, s.start_us, s.end_us); });
  speaker.AdvanceTo(0);
  ASSERT_TRUE(speaker.TryAppend(Tone{440, 4}));
  ASSERT_TRUE(speaker.TryAppend(Tone{523, 2}));
  speaker.Start(1000);
  speaker.AdvanceTo(1000);
  // Nobody moves the clock until the game appends again, long after both entries ended.
  ASSERT_TRUE(speaker.TryAppend(Tone{659, 4}));
  speaker.Start(50000);
  speaker.AdvanceTo(50000);
  const Heard expected = {{440, 1000, 11000}, {523, 11000, 16000}, {659, 50000, 60000}};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);

  // A listener taken off hears nothing more; the other goes on.
  speaker.RemoveStartListener(first_id);
  ASSERT_TRUE(speaker.TryAppend(Tone{784, 1}));
  speaker.Start(70000);
  speaker.AdvanceTo(70000);
  EXPECT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second.back(),
            std::make_tuple(uint16_t{784}, int64_t{70000}, int64_t{70000} + Speaker::kMicrosPerUnit));
}

TEST(SpeakerClock, EntriesAppendedWhileOneSoundsFollowItWithoutAGap) {
  Speaker speaker;
  speaker.AdvanceTo(0);
  ASSERT_TRUE(speaker.TryAppend(Tone{440, 4}));
  speaker.Start(0);
  speaker.AdvanceTo(3000);
  ASSERT_TRUE(speaker.TryAppend(Tone{523, 4}));
  speaker.Start(7000);  // still sounding: the run goes on
  EXPECT_EQ(speaker.NextBoundaryUs(), 10000);
  speaker.AdvanceTo(15000);
  EXPECT_EQ(speaker.queued(), 0);
  EXPECT_EQ(speaker.NextBoundaryUs(), 20000);
  // A stream consumer gets nothing from a speaker the clock drives.
  std::vector<int16_t> out(64, 1);
  speaker.Render(out.data(), out.size(), 44100);
  EXPECT_EQ(Switches(out).size(), 0u);
}

// The game's side: Machine::PlayTune on the headless clock.
class PlayTuneTest : public ::testing::Test {
 protected:
  PlayTuneTest() : machine(platform) {
    machine.speaker.AddStartListener([this](const Speaker::Started& s) {
      starts.push_back({platform.NowMicros(), s.tone});
    });
  }
  HeadlessPlatform platform;
  Machine machine;
  std::vector<std::pair<int64_t, Tone>> starts;
};

TEST_F(PlayTuneTest, TitleTuneHoldsTheGameForExactlyItsLengthAndEachEntryStartsOnTime) {
  const int64_t t0 = platform.NowMicros();
  EXPECT_EQ(machine.PlayTune(kTitle), Error::None);
  EXPECT_EQ(platform.NowMicros() - t0, 8164 * 2500);  // 20.41 s
  EXPECT_TRUE(machine.speaker.idle());
  const std::vector<Tone> tones = TuneTones(kTitle);
  ASSERT_EQ(starts.size(), tones.size());
  int64_t units = 0;
  for (size_t k = 0; k < tones.size(); ++k) {
    EXPECT_EQ(starts[k].first, t0 + units * 2500) << "entry " << k;
    EXPECT_EQ(starts[k].second, tones[k]) << "entry " << k;
    units += tones[k].units;
  }
}

TEST_F(PlayTuneTest, RightTuneGoesOnAtOnceAndASecondOneWaitsForRoom) {
  EXPECT_EQ(machine.PlayTune(kWrong), Error::None);  // foreground until a right tune
  EXPECT_EQ(platform.NowMicros(), 400 * 2500);
  const int64_t t0 = platform.NowMicros();
  EXPECT_EQ(machine.PlayTune(kRight), Error::None);
  EXPECT_EQ(platform.NowMicros(), t0);
  EXPECT_EQ(machine.speaker.queued(), 25);
  // 25 more entries: 13 fit at once, the 14th gets in as the first tune's entry 0 is taken,
  // and the last as its entry 11 starts to sound.
  machine.PlayTune(kRight);
  const std::vector<Tone> right = TuneTones(kRight);
  int64_t units = 0;
  for (size_t k = 0; k < 11; ++k) units += right[k].units;
  EXPECT_EQ(platform.NowMicros(), t0 + units * 2500);
  // The wrong tune is background now: its four entries wait only for room in the full queue,
  // the first tune's entries 12 to 15 being taken, and the game goes on while it sounds.
  machine.PlayTune(kWrong);
  EXPECT_TRUE(machine.tune_state.background);
  for (size_t k = 11; k < 15; ++k) units += right[k].units;
  EXPECT_EQ(platform.NowMicros(), t0 + units * 2500);
  machine.PlayTune("MF");  // foreground: waits for everything
  EXPECT_EQ(platform.NowMicros(), t0 + (1648 * 2 + 400) * 2500);
  EXPECT_EQ(starts.size(), 4u + 25 + 25 + 4);
}

}  // namespace
}  // namespace zubs
