/*
 * Follows events from Analytics::LogEvent into its sinks, one in memory and one that writes a line
 * of JSON per event. The fixture attaches both to one Analytics, so their contents can be compared
 * entry by entry, even after several threads have logged at once. Further tests look at the
 * instance an engine provides, at the capacity of the memory sink and at files that cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "kits/analytics/analytics.h"
#include "kits/analytics/json_lines_file_sink.h"
#include "kits/analytics/memory_sink.h"

using kits::analytics::Analytics;
using kits::analytics::JsonLinesFileSink;
using kits::analytics::MemorySink;

namespace {

// A file path of its own for the running test, removed afterwards.
class ScratchFile {
 public:
  // The test name and the process id in the directory name keep tests apart that run in parallel
  // processes. An unset or empty SB_TEST_TMP falls back to the system's temporary directory.
  // current_test_info() is null when no test is running, so create this object only inside a test
  // or its fixture.
  ScratchFile() {
    const char* base = std::getenv("SB_TEST_TMP");
    dir_ = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ /= std::string("analytics-") + test->name() + "-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir_);
  }
  ~ScratchFile() {
    // With an error_code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path path() const { return dir_ / JsonLinesFileSink::kFileName; }

 private:
  std::filesystem::path dir_;
};

// parse throws on a line that is not complete JSON, so torn or mixed lines fail the test here. The
// tests read while the sink is still open, so an event must have reached the file by the time
// LogEvent returns.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// scratch comes first because the path of the file sink is taken from it. Destruction runs the
// other way round, so the sinks are let go before the directory is removed.
struct AnalyticsTest : ::testing::Test {
  ScratchFile scratch;
  Analytics analytics;
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  std::shared_ptr<JsonLinesFileSink> file = std::make_shared<JsonLinesFileSink>(scratch.path());

  void SetUp() override {
    analytics.AddSink(memory);
    analytics.AddSink(file);
  }
};

TEST_F(AnalyticsTest, EventsReachBothSinksInOrder) {
  // The names try the escaping: an unescaped line break would split one event into two lines, and
  // a quote would end the string early. The empty name still counts as an event.
  const std::vector<std::string> names{
      "MainMenu",    "Admob_iAd_Loaded_H_Ecpm",   "quote \" and \\",
      "line\nbreak", "Gorilla \xC3\xA9t\xC3\xA9", ""};
  for (const auto& name : names)
    analytics.LogEvent(name);

  EXPECT_EQ(memory->Names(), names);
  const auto lines = ReadLines(scratch.path());
  ASSERT_EQ(lines.size(), names.size());
  double previous = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(lines[i].is_object());
    EXPECT_EQ(lines[i].size(), 2u);
    EXPECT_EQ(lines[i]["event"], names[i]);
    ASSERT_TRUE(lines[i]["time"].is_number());
    // Equal times are allowed, since two events can fall on the same clock reading.
    EXPECT_GE(lines[i]["time"].get<double>(), previous);
    previous = lines[i]["time"].get<double>();
  }

  // Drain hands over the stored events and leaves the sink empty but working, as the event logged
  // afterwards shows.
  const auto drained = memory->Drain();
  ASSERT_EQ(drained.size(), names.size());
  EXPECT_EQ(drained[1].name, names[1]);
  EXPECT_EQ(memory->size(), 0u);
  analytics.LogEvent("after draining");
  EXPECT_EQ(memory->Names(), std::vector<std::string>{"after draining"});
}

TEST_F(AnalyticsTest, EventsFromManyThreadsStayWholeAndInOneOrderInBothSinks) {
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i)
        analytics.LogEvent("t" + std::to_string(t) + "-" + std::to_string(i));
    });
  // All threads must be done before the sinks are read, or the counts below would not be final.
  for (auto& thread : threads)
    thread.join();

  const auto names = memory->Names();
  const auto lines = ReadLines(scratch.path());
  ASSERT_EQ(names.size(), static_cast<size_t>(kThreads * kEach));
  ASSERT_EQ(lines.size(), names.size());
  std::map<std::string, int> next;  // per thread, the next number expected
  for (size_t i = 0; i < names.size(); ++i) {
    // Each event has to take the same place in both sinks, even when two threads log at the same
    // moment.
    ASSERT_EQ(lines[i]["event"], names[i]);
    const auto dash = names[i].find('-');
    const std::string thread = names[i].substr(0, dash);
    // For "t2-17" the thread is "t2" and the number 17. The map starts each thread at 0, so
    // next["t2"] must have reached 17 by then and moves on to 18. Threads may mix freely, but the
    // events of one thread keep their order.
    ASSERT_EQ(std::stoi(names[i].substr(dash + 1)), next[thread]++) << names[i];
  }
}

// Asking twice gives the same object, and it already has a memory sink although the test adds
// none. A file sink is not there unless someone adds it.
TEST(AnalyticsOf, AddsOneAnalyticsWithAMemorySinkToTheEngine) {
  engine::Engine engine;
  Analytics& analytics = engine.Service<Analytics>();
  EXPECT_EQ(&engine.Service<Analytics>(), &analytics);
  analytics.LogEvent("ModeSeletion");
  const auto memory = analytics.FindSink<MemorySink>();
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->Names(), std::vector<std::string>{"ModeSeletion"});
  EXPECT_FALSE(analytics.FindSink<JsonLinesFileSink>());
}

// With room for two, "c" pushes out "a" and the rest stay in order.
TEST(MemorySink, PastItsCapacityTheOldestEventsGo) {
  Analytics analytics;
  const auto memory = std::make_shared<MemorySink>(2);
  analytics.AddSink(memory);
  for (const char* name : {"a", "b", "c"})
    analytics.LogEvent(name);
  EXPECT_EQ(memory->Names(), (std::vector<std::string>{"b", "c"}));
}

// The constructor does not throw on a bad path; the reason is kept in problem(). Recording into
// such a sink is allowed and must not create the file.
TEST(JsonLinesFileSink, AFileThatCannotBeWrittenIsReportedWithItsPath) {
  const std::filesystem::path missing = "/nonexistent-dir/for-sure/analytics.jsonl";
  JsonLinesFileSink sink(missing);
  EXPECT_NE(sink.problem().find(missing.string()), std::string::npos) << sink.problem();
  sink.Record({1, "dropped"});
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// A data directory the game cannot write to (here a file stands where it should be, which stops
// root too) does not stop the game: the file sink is left out with one warning line, and the
// events are still kept in memory.
TEST(AnalyticsOf, ASinkWhoseFileCannotBeOpenedIsLeftOutWithOneWarning) {
  ScratchFile scratch;
  const std::filesystem::path blocked = scratch.path().parent_path() / "data";
  // The temporary stream closes at the end of this statement, so the plain file is in place before
  // the sink tries to use its path as a directory.
  std::ofstream(blocked) << "not a directory";
  const std::filesystem::path file = blocked / JsonLinesFileSink::kFileName;

  engine::Engine engine;
  Analytics& analytics = engine.Service<Analytics>();
  analytics.AddSink(std::make_shared<JsonLinesFileSink>(file));
  analytics.LogEvent("MainMenu");

  // Read after an event has been logged, so a warning repeated for each event would show up as a
  // second line.
  const std::vector<std::string> lines = engine.log().Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Analytics: " + file.string() +
                          ": cannot be opened for the analytics events (Not a directory); going "
                          "on without it");
  EXPECT_FALSE(analytics.FindSink<JsonLinesFileSink>());
  EXPECT_EQ(analytics.FindSink<MemorySink>()->Names(), std::vector<std::string>{"MainMenu"});
}

}  // namespace
