// The parents' figures: the bars' windows, the letters missed most, the confusions, the minutes
// played, and the texts of the table and the CSV.
#include <gtest/gtest.h>

#include "progress/statistics.h"

namespace zubs::progress {
namespace {

constexpr int64_t kNow = 1'799'000'000'000;  // 2027-01-03T18:13:20Z

Answer At(int64_t at_ms, char asked, const char* given, Outcome outcome, double seconds = 1,
          Activity activity = Activity::KeyChase) {
  Answer a;
  a.at_ms = at_ms;
  a.asked = asked;
  a.given = given;
  a.outcome = outcome;
  a.seconds = seconds;
  a.activity = activity;
  return a;
}

Summary Of(const std::vector<Answer>& answers, int offset_s = 0) {
  Summariser s(kNow, offset_s);
  for (const Answer& a : answers) s.Add(a);
  return s.Finish();
}

TEST(Summary, AnEmptyStoreHasEveryLetterEmpty) {
  const Summary s = Of({});
  EXPECT_EQ(s.answers, 0);
  for (const Tally& t : s.recent) EXPECT_EQ(t.answers(), 0);
  EXPECT_TRUE(s.most_missed.empty());
  EXPECT_TRUE(s.confusions.empty());
  for (const double m : s.minutes) EXPECT_EQ(m, 0);
  const std::string table = SummaryTable(s);
  EXPECT_NE(table.find("answers kept: 0\n"), std::string::npos) << table;
  EXPECT_NE(table.find("missed most (30 days): none"), std::string::npos);
}

TEST(Summary, OneAnswer) {
  const Summary s = Of({At(kNow - 1000, 'b', "d", Outcome::Wrong, 4)});
  EXPECT_EQ(s.answers, 1);
  EXPECT_EQ(s.recent[CaseIndex('b')].wrong, 1);
  EXPECT_EQ(s.recent[CaseIndex('B')].answers(), 0);  // the case asked is its own bar
  ASSERT_EQ(s.most_missed.size(), 1u);
  EXPECT_EQ(s.most_missed[0], std::make_pair('b', 1));
  ASSERT_EQ(s.confusions.size(), 1u);
  EXPECT_EQ(s.confusions[0].asked, 'b');
  EXPECT_EQ(s.confusions[0].given, 'd');
  EXPECT_DOUBLE_EQ(s.minutes[kPlayedDays - 1], 4.0 / 60);
}

TEST(Summary, WindowsOfTheBarsAndTheMinutes) {
  // An answer counts in the bars when it is less than 30 days old, in the minutes when its
  // (local) day is one of the last 14; all-time counts take everything.
  const struct {
    int64_t age_ms;
    bool recent;
    int minutes_index;  // -1: not among the 14 days
  } cases[] = {
      {0, true, 13},
      {kDayMs, true, 12},
      {13 * kDayMs, true, 0},
      {14 * kDayMs, true, -1},
      {30 * kDayMs - 1, true, -1},
      {30 * kDayMs, false, -1},
      {700 * kDayMs, false, -1},
  };
  for (const auto& c : cases) {
    const Summary s = Of({At(kNow - c.age_ms, 'Q', "Q", Outcome::Right, 30)});
    EXPECT_EQ(s.recent[CaseIndex('Q')].right, c.recent ? 1 : 0) << c.age_ms;
    EXPECT_EQ(s.all[CaseIndex('Q')].right, 1);
    for (int i = 0; i < kPlayedDays; ++i) EXPECT_EQ(s.minutes[i], i == c.minutes_index ? 0.5 : 0) << c.age_ms;
  }
}

TEST(Summary, LocalDaysDecideWhereMinutesFall) {
  // At UTC+6 the summary's moment (18:13 UTC) is 00:13 of the next day, so an answer at 16:58
  // UTC, which is today in UTC, is yesterday there.
  const Summary s = Of({At(kNow - 75 * 60'000, 'A', "A", Outcome::Right, 60)}, 6 * 3600);
  EXPECT_EQ(s.minutes[12], 1.0);
  EXPECT_EQ(s.minutes[13], 0.0);
}

TEST(Summary, PlayTimeCountsGapsUpToTwoMinutes) {
  const int64_t t = kNow - 3'600'000;
  const Summary s = Of({
      At(t, 'A', "A", Outcome::Right, 5),                  // the first: its own 5 s
      At(t + 20'000, 'B', "B", Outcome::Right, 2),         // + 20 s
      At(t + 140'000, 'C', "C", Outcome::Right, 2),        // + 120 s, the longest gap still play
      At(t + 900'000, 'D', "D", Outcome::Right, 7),        // a break: its own 7 s
      At(t + 900'000 + 500, 'E', "E", Outcome::Right, 0),  // + 0.5 s
  });
  EXPECT_NEAR(s.minutes[kPlayedDays - 1], (5 + 20 + 120 + 7 + 0.5) / 60, 1e-9);
}

TEST(Summary, MostMissedAndConfusionsAreOrderedAndCut) {
  std::vector<Answer> answers;
  const int64_t t = kNow - kDayMs;
  auto add = [&](char asked, const char* given, int times) {
    for (int i = 0; i < times; ++i)
      answers.push_back(At(t + static_cast<int64_t>(answers.size()), asked, given, Outcome::Wrong));
  };
  add('b', "d", 7);
  add('p', "q", 3);
  add('M', "w", 4);      // the given letter is shown in the case asked
  add('E', "Space", 6);  // not a letter: a miss, no confusion
  add('k', "K", 2);      // the right letter in the other case: no confusion
  add('z', "s", 1);
  add('G', "c", 1);
  const Summary s = Of(answers);
  const std::vector<std::pair<char, int>> missed = {{'b', 7}, {'E', 6}, {'M', 4}, {'p', 3}, {'k', 2}};
  EXPECT_EQ(s.most_missed, missed);
  ASSERT_EQ(s.confusions.size(), 3u);
  const char* const expected[3] = {"asked b, pressed d: 7 times", "asked M, pressed W: 4 times",
                                   "asked p, pressed q: 3 times"};
  const std::string table = SummaryTable(s);
  for (const char* line : expected) EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
}

TEST(Summary, YearsOfAnswers) {
  Summariser s(kNow, 0);
  int64_t count = 0;
  // Two years, fifty answers a day, one in five wrong.
  for (int64_t day = 730; day >= 0; --day) {
    for (int i = 0; i < 50; ++i, ++count)
      s.Add(At(kNow - day * kDayMs - (50 - i) * 10'000, static_cast<char>('a' + i % 26), "x",
               i % 5 == 0 ? Outcome::Wrong : Outcome::Right, 3));
  }
  const Summary sum = s.Finish();
  EXPECT_EQ(sum.answers, count);
  int recent = 0;
  for (const Tally& t : sum.recent) recent += t.answers();
  EXPECT_EQ(recent, 30 * 50);
  ASSERT_EQ(sum.most_missed.size(), 5u);
  for (int i = 0; i < kPlayedDays; ++i) EXPECT_NEAR(sum.minutes[i], (3 + 49 * 10) / 60.0, 1e-9) << i;
}

TEST(Texts, UtcDaysAndCsv) {
  const struct {
    int64_t ms;
    const char* text;
  } times[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {kNow, "2027-01-03T18:13:20.000Z"},
      {951'782'400'123, "2000-02-29T00:00:00.123Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& t : times) EXPECT_EQ(UtcText(t.ms), t.text);
  const struct {
    const char* text;
    bool ok;
    int64_t day_ms;
  } days[] = {
      {"2027-01-03", true, kNow / kDayMs * kDayMs},
      {"2000-02-29", true, 951'782'400'000},
      {"2027-02-29", false, 0},
      {"2027-13-01", false, 0},
      {"2027-1-3", false, 0},
      {"2027-01-03x", false, 0},
      {"", false, 0},
  };
  for (const auto& d : days) {
    int64_t ms = -7;
    EXPECT_EQ(ParseUtcDay(d.text, ms), d.ok) << d.text;
    if (d.ok) {
      EXPECT_EQ(ms, d.day_ms) << d.text;
    }
  }
  EXPECT_EQ(CsvHeader(), "when_utc,activity,asked,given,outcome,seconds\n");
  EXPECT_EQ(CsvLine(At(kNow, 'b', "d", Outcome::Wrong, 1.25, Activity::MissingSmall)),
            "2027-01-03T18:13:20.000Z,missing-small,b,d,wrong,1.250\n");
  EXPECT_EQ(CsvLine(At(kNow, 'E', ",", Outcome::Wrong, 0)),
            "2027-01-03T18:13:20.000Z,key-chase,E,\",\",wrong,0.000\n");
  EXPECT_EQ(CsvLine(At(kNow, 'E', "code 200", Outcome::Wrong, 0, Activity::KeyChase)),
            "2027-01-03T18:13:20.000Z,key-chase,E,\"code 200\",wrong,0.000\n");
}

TEST(Texts, KeyNames) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{'b', "b"},     {'Q', "Q"},      {'7', "7"},        {'[', "["},
               {' ', "Space"}, {13, "Enter"},   {8, "Backspace"},  {9, "Tab"},
               {27, "Escape"}, {0, "extended"}, {200, "code 200"}, {127, "code 127"}};
  for (const auto& c : cases) EXPECT_EQ(KeyText(c.code), c.text) << c.code;
  for (int n = 1; n <= kActivityCount; ++n) {
    Activity back{};
    ASSERT_TRUE(ActivityFromName(ActivityName(static_cast<Activity>(n)), back));
    EXPECT_EQ(static_cast<int>(back), n);
  }
}

}  // namespace
}  // namespace zubs::progress
