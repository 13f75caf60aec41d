// The log keeps its most recent lines, numbered from 0 on, so readers that remember a mark see
// what came since, and a long run's memory stays flat.

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Writes lines from up to but not including to, each carrying its own number, so on a fresh log
// the text equals the line's position.
void WriteNumbered(engine::Log& log, int from, int to) {
  for (int i = from; i < to; ++i)
    log.Write("line " + std::to_string(i));
}

Lines Numbered(int from, int to) {
  Lines lines;
  for (int i = from; i < to; ++i)
    lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(Log, KeepsTheMostRecentLinesAndCountsThemAll) {
  engine::Log log;
  log.SetCapacity(4);
  WriteNumbered(log, 0, 3);
  EXPECT_EQ(log.Lines(), Numbered(0, 3));
  WriteNumbered(log, 3, 11);
  // Eleven lines went through four places, so 7 to 10 are left and 7 is the oldest.
  EXPECT_EQ(log.Lines(), Numbered(7, 11));
  EXPECT_EQ(log.Count(), 11u);
  EXPECT_EQ(log.OldestKept(), 7u);
  EXPECT_TRUE(log.Contains("line 8"));
  EXPECT_FALSE(log.Contains("line 6"));
}

TEST(Log, LinesSinceAMarkLeaveOutWhatIsNoLongerKept) {
  engine::Log log;
  log.SetCapacity(5);
  WriteNumbered(log, 0, 2);
  // A mark is the count so far, which is also the number of the next line to be written.
  const size_t mark = log.Count();
  EXPECT_TRUE(log.LinesSince(mark).empty());
  WriteNumbered(log, 2, 5);
  EXPECT_EQ(log.LinesSince(mark), Numbered(2, 5));
  WriteNumbered(log, 5, 9);
  // The mark is 2, but after nine lines a capacity of 5 holds only 4 to 8, so the answer starts at
  // 4.
  EXPECT_EQ(log.LinesSince(mark), Numbered(4, 9));
  EXPECT_TRUE(log.LinesSince(log.Count() + 3).empty());
}

TEST(Log, TakeNewAndClearKeepTheNumbering) {
  engine::Log log;
  log.SetCapacity(3);
  WriteNumbered(log, 0, 2);
  EXPECT_EQ(log.TakeNew(), Numbered(0, 2));
  EXPECT_TRUE(log.TakeNew().empty());
  WriteNumbered(log, 2, 7);
  EXPECT_EQ(log.TakeNew(), Numbered(4, 7));
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(log.Count(), 7u);
  WriteNumbered(log, 7, 8);
  EXPECT_EQ(log.Lines(), Numbered(7, 8));
  EXPECT_EQ(log.TakeNew(), Numbered(7, 8));
}

// Changing the capacity keeps the most recent lines that fit, in order, and the ring goes on
// from there whether it shrank or grew, full or not.
TEST(Log, ChangingTheCapacityKeepsTheRecentLines) {
  struct Case {
    size_t first, second;
    int before, after;
  };
  // The cases are a shrink that drops lines, growth after overflowing, growth while partly filled,
  // and a shrink where everything fits.
  for (const Case c : {Case{8, 3, 6, 4}, Case{3, 8, 7, 9}, Case{4, 6, 2, 9}, Case{6, 2, 1, 4}}) {
    SCOPED_TRACE(std::to_string(c.first) + " -> " + std::to_string(c.second));
    engine::Log log;
    log.SetCapacity(c.first);
    WriteNumbered(log, 0, c.before);
    log.SetCapacity(c.second);
    // What survives is limited by both capacities: for 3 -> 8 with 7 written, only 3 lines were
    // there to keep, 4 to 6.
    const int keptBefore = std::min<int>(c.before, static_cast<int>(std::min(c.first, c.second)));
    EXPECT_EQ(log.Lines(), Numbered(c.before - keptBefore, c.before));
    WriteNumbered(log, c.before, c.before + c.after);
    const int end = c.before + c.after;
    // The same case then writes 9 more: 3 + 9 is over 8, so 8 are kept, numbered 8 to 15.
    const int kept = std::min<int>(keptBefore + c.after, static_cast<int>(c.second));
    EXPECT_EQ(log.Lines(), Numbered(end - kept, end));
  }
}

TEST(Log, SinksSeeEveryLineEvenThoseNoLongerKept) {
  engine::Log log;
  log.SetCapacity(2);
  Lines seen;
  log.AddSink([&seen](engine::LogLevel, std::string_view line) { seen.emplace_back(line); });
  WriteNumbered(log, 0, 6);
  EXPECT_EQ(seen, Numbered(0, 6));
}

TEST(Log, WritersOnManyThreadsAllCount) {
  engine::Log log;
  log.SetCapacity(100);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&log] { WriteNumbered(log, 0, 1000); });
  for (std::thread& w : writers)
    w.join();
  EXPECT_EQ(log.Count(), 4000u);
  // The threads interleave freely, so only the number of kept lines can be checked, not their
  // text.
  EXPECT_EQ(log.Lines().size(), 100u);
}

}  // namespace
