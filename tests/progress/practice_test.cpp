// The practice comfort's choice of the letter asked: the same draws as the game's own rule when
// it is off (and with no misses), more of the missed letters when it is on.
#include <gtest/gtest.h>

#include <cstdio>

#include "activities/activities.h"
#include "platform/headless/headless_platform.h"
#include "progress/book.h"

namespace zubs {
namespace {

class FixedMisses : public progress::AnswerSink {
 public:
  explicit FixedMisses(progress::LetterCounts misses) : misses_(misses) {}
  void Keep(const progress::Answer& a) override { kept.push_back(a); }
  progress::LetterCounts RecentMisses() override { return misses_; }
  std::vector<progress::Answer> kept;

 private:
  progress::LetterCounts misses_;
};

TEST(Practice, EqualWeightsChooseAsTheGameDoes) {
  const progress::LetterCounts none{};
  for (const auto& [first, last] : {std::pair{1, 26}, std::pair{3, 26}}) {
    for (int i = 0; i < 10'000; ++i) {
      const double fraction = i / 10'000.0 + 0.00003;
      const int count = last - first + 1;
      EXPECT_EQ(progress::PracticeLetter(fraction, none, first, last),
                static_cast<int>(TruncateToWhole(fraction * count) + first));
    }
  }
}

TEST(Practice, OffTakesOneDrawAndTheGameRule) {
  // Practice off must leave the game's random numbers exactly as they were: one draw per letter
  // asked, whatever the store holds.
  progress::LetterCounts misses{};
  misses[16] = 50;
  FixedMisses sink(misses);
  HeadlessPlatform platform, twin;
  Machine machine(platform), reference(twin);
  Globals g(machine);
  progress::Book book(&sink, true);
  g.progress = &book;
  machine.SeedRandom(1234.56);
  reference.SeedRandom(1234.56);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(RandomLetterToAsk(g, 1, 26),
              static_cast<int>(TruncateToWhole(reference.RandomFraction() * 26) + 1));
    EXPECT_EQ(RandomLetterToAsk(g, 3, 26) - 2,
              static_cast<int>(TruncateToWhole(reference.RandomFraction() * 24) + 1));
  }
}

TEST(Practice, ALetterMissedTenTimesIsAskedAtLeastThreeTimesAsOften) {
  progress::LetterCounts misses{};
  misses['Q' - 'A'] = 10;
  FixedMisses sink(misses);
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.comforts.practice = true;
  progress::Book book(&sink, true);
  g.progress = &book;
  for (const auto& [first, last] : {std::pair{1, 26}, std::pair{3, 26}}) {
    machine.SeedRandom(36000.25);
    std::array<int, 27> asked{};
    for (int i = 0; i < 1000; ++i) ++asked[RandomLetterToAsk(g, first, last)];
    int most_of_the_others = 0;
    for (int l = first; l <= last; ++l)
      if (l != 'Q' - 'A' + 1) most_of_the_others = std::max(most_of_the_others, asked[l]);
    std::printf(
        "practice over 1000 choices of %c..%c: Q (missed 10 times) %d, the most of a never-missed letter %d\n",
        'A' + first - 1, 'A' + last - 1, asked['Q' - 'A' + 1], most_of_the_others);
    EXPECT_GE(asked['Q' - 'A' + 1], 3 * most_of_the_others);
    for (int l = first; l <= last; ++l) EXPECT_GT(asked[l], 0) << l;  // nothing is left out
  }
}

TEST(Practice, TheRunsOwnMissesCountAsTheyCome) {
  FixedMisses sink({});
  progress::Book book(&sink, true);
  progress::Answer a;
  a.asked = 'b';
  a.outcome = progress::Outcome::Wrong;
  book.Keep(a);
  a.asked = 'B';
  book.Keep(a);
  a.outcome = progress::Outcome::Right;
  book.Keep(a);
  EXPECT_EQ(book.misses()[1], 2);
  EXPECT_EQ(sink.kept.size(), 3u);
  // Without practice the store's misses are never read.
  FixedMisses full(progress::LetterCounts{5, 5, 5});
  EXPECT_EQ(progress::Book(&full, false).misses()[0], 0);
}

}  // namespace
}  // namespace zubs
