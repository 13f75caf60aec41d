// Whole scripts: expectations that fail, script errors, {REF} values, repeat, strict runs and exit
// codes.

#include <sstream>
#include <string>

#include "app/console/analytics_events.h"
#include "console_fixture.h"
#include "kits/analytics/analytics.h"

namespace consoletest {
namespace {

// `code` follows the convention the tests below pin down: 0 when all went well, 1 when an
// expectation failed, 2 when the script itself had an error.
struct ScriptRun {
  int code;
  std::string out;
};

// Builds a new engine and game for each call, so kills, preferences or events from one script
// cannot affect the next. The engine is declared first because the options hold a reference to it
// through their event hook, and the output is copied into the result before the locals go away.
ScriptRun RunScript(std::string_view script, bool strict = false) {
  engine::Engine engine;
  SetUpGame(engine);
  console::ConsoleOptions options = GameOptions(engine);
  options.strict = strict;
  std::istringstream in{std::string(script)};
  std::ostringstream out;
  const int code = console::RunConsole(engine, in, out, options);
  return {code, out.str()};
}

// Plays the script file twice on separate engines and compares the full output, so a line that
// depended on real time, addresses or leftovers from the first run would show up as a difference.
TEST(ConsoleScript, TheLevelScriptPassesAndPrintsTheSameEveryRun) {
  auto run = [] {
    engine::Engine engine;
    SetUpGame(engine);
    std::ostringstream out;
    const int code = console::RunConsole(engine, DataDir() / "scripts" / "level.console", out,
                                         GameOptions(engine));
    return ScriptRun{code, out.str()};
  };
  const ScriptRun first = run();
  EXPECT_EQ(first.code, 0) << first.out;
  EXPECT_NE(first.out.find(
                "/Title.text = \"Silverback\"\nscene \"Menu\" (build index 0)\n  Title [Text]\n"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("ok: 22 of 22 expectations met"), std::string::npos) << first.out;
  EXPECT_EQ(run().out, first.out);
}

TEST(ConsoleScript, AFailedExpectationNamesItsLineAndWhatWasFoundAndTheRunGoesOn) {
  const ScriptRun run = RunScript(
      "load Level\n"
      "call Scoreboard.EnemyKill\n"
      "expect Scoreboard._kills == 2   # one kill only\n"
      "expect Scoreboard.killingText == \"1 / 3\"\n"
      "expect Scoreboard.winPanel == true\n"
      "echo still running\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out,
            "line 3: expect Scoreboard._kills == 2   # one kill only\n"
            "  expectation failed: found 1\n"
            "line 5: expect Scoreboard.winPanel == true\n"
            "  expectation failed: found false, from /Canvas/WinPanel (inactive)\n"
            "still running\n"
            "FAILED: 1 of 3 expectations met, 2 failed\n");
}

// The summary counts expectations that were reached, hence "0 of 1". Strict mode stops at a script
// error as well, which the second script checks with a misspelt command.
TEST(ConsoleScript, StrictStopsAtTheFirstFailure) {
  const ScriptRun run =
      RunScript("load Level\nexpect Scoreboard._kills > 0\necho not reached\n", true);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out,
            "line 2: expect Scoreboard._kills > 0\n  expectation failed: found 0\n"
            "stopped at line 2 (strict)\nFAILED: 0 of 1 expectation met, 1 failed\n");
  EXPECT_EQ(RunScript("lod Level\necho not reached\n", true).out.find("not reached"),
            std::string::npos);
}

TEST(ConsoleScript, ScriptErrorsNameTheLineAndExitWithTwo) {
  const ScriptRun run = RunScript(
      "load Level\n"
      "lod Level\n"
      "get Scorebord._kills\n"
      "get Scoreboard._kils\n"
      "call Scoreboard.Kill\n"
      "expect Scoreboard._kills == 0\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out,
            "line 2: lod Level\n"
            "  error: unknown command \"lod\" (did you mean load?); help lists the commands\n"
            "line 3: get Scorebord._kills\n"
            "  error: unknown class \"Scorebord\" (did you mean Scoreboard?)\n"
            "line 4: get Scoreboard._kils\n"
            "  error: Scoreboard (Scoreboard on /Manager) has no field \"_kils\" (fields: _kills, "
            "_totalKill, "
            "killingText, winPanel, mood, stats, targets, spawn, volume, enabled) (did you mean "
            "_kills?)\n"
            "line 5: call Scoreboard.Kill\n"
            "  error: Scoreboard has no operation \"Kill\" (operations: Add, EnemyKill, Explode, "
            "Greet, NextLevel, "
            "Panel, Pause, SetMood, SetVolume)\n"
            "ERRORS: 4 script errors; 1 of 1 expectation met\n");
  // Errors outrank failures.
  EXPECT_EQ(RunScript("expect Time.timeScale == 0\nframes x\n").code, 2);
  // An empty script has nothing to fail, so it counts as a success.
  EXPECT_EQ(RunScript("").code, 0);
}

// A filled-in value must survive being read again as part of a command: the label holds quotes and
// a space, yet `set` and `expect` take it as one text. An object fills in as its bare path,
// without the "(inactive)" that `get` adds, and "{{" stands for a plain brace. The repeat count
// becomes 3, giving "3 / 3". The repeated expectation counts twice, which makes five in all.
TEST(ConsoleScript, ValuesInBracesAreFilledInBeforeTheLineRuns) {
  const ScriptRun run = RunScript(
      "load Level\n"
      "set Scoreboard.stats.label \"say \\\"hi\\\"\"\n"
      "echo {Scoreboard.stats.label} / \"{Scoreboard.stats.label}\" / {Scoreboard.winPanel} / "
      "{{literal}\n"
      "set /Canvas/Sign.001.text {Scoreboard.stats.label}\n"
      "expect /Canvas/Sign.001.text == {Scoreboard.stats.label}\n"
      "set Scoreboard.winPanel {Scoreboard.targets.0}\n"
      "expect Scoreboard.winPanel == /City/Tower\n"
      "repeat {Scoreboard.stats.totalCount} call Scoreboard.EnemyKill\n"
      "expect Scoreboard.killingText == \"{Scoreboard._kills} / {Scoreboard._totalKill}\"\n"
      "repeat 2 expect Scoreboard._kills == 3\n"
      "echo {Scoreboard.nothing}\n");
  EXPECT_EQ(run.out,
            "\"say \\\"hi\\\"\" / \"say \\\"hi\\\"\" / /Canvas/WinPanel / {literal}\n"
            "line 11: echo {Scoreboard.nothing}\n"
            "  error: Scoreboard (Scoreboard on /Manager) has no field \"nothing\" (fields: "
            "_kills, _totalKill, "
            "killingText, winPanel, mood, stats, targets, spawn, volume, enabled)\n"
            "ERRORS: 1 script error; 5 of 5 expectations met\n");
}

// With a total of 3, EnemyKill first uses winPanel on the third kill, so the null panel breaks
// round 3 of 4. The first script goes one kill past the total to show that this is no error. A
// count of 0 runs nothing, so even a false expectation leaves the exit code at 0.
TEST(ConsoleScript, RepeatRunsItsCommandEachTimeAndNamesTheRoundThatBroke) {
  EXPECT_EQ(RunScript("load Level\nrepeat 4 call Scoreboard.EnemyKill\n").out.find("error"),
            std::string::npos);
  const ScriptRun run =
      RunScript("load Level\nset Scoreboard.winPanel null\nrepeat 4 call Scoreboard.EnemyKill\n");
  EXPECT_NE(run.out.find("(in round 3 of 4)"), std::string::npos) << run.out;
  EXPECT_NE(RunScript("repeat many frames").out.find("repeat needs a whole number from 0"),
            std::string::npos);
  EXPECT_EQ(RunScript("load Level\nrepeat 0 expect Scoreboard._kills == 9\n").code, 0);
}

// `met` selects the exit code wanted, 0 or 1. A row that turned into a script error would exit
// with 2 and fail either way.
struct Comparison {
  const char* line;
  bool met;
};

// The value on the left decides how the right side is read. An enum takes a member's name or
// number and orders by number, so Calm (0) is below Smash (2). An object reference compares by
// identity with a path but by its active state with true or false.
TEST(ConsoleScript, ExpectComparesByTheKindOfTheValueFound) {
  const Comparison cases[] = {
      {"expect Scoreboard._kills == 0", true},
      {"expect Scoreboard._kills != 0", false},
      {"expect Scoreboard._totalKill > 2", true},
      {"expect Scoreboard._totalKill >= 3.5", false},
      {"expect Scoreboard._totalKill < 3", false},
      {"expect Scoreboard._totalKill <= 3", true},
      {"expect Scoreboard.volume == 1.000001", true},  // floats compare within rounding
      {"expect Scoreboard.volume == 1.01", false},
      {"expect Scoreboard.stats.label == city", true},
      {"expect Scoreboard.stats.label contains it", true},
      {"expect Scoreboard.stats.label lacks it", false},
      {"expect Scoreboard.stats.label < \"dog\"", true},
      {"expect Scoreboard.mood == Calm", true},
      {"expect Scoreboard.mood == 0", true},
      {"expect Scoreboard.mood != Angry", true},
      {"expect Scoreboard.mood < Smash", true},
      {"expect Scoreboard.spawn == 0,1,0", true},
      {"expect Scoreboard.spawn != 0,1,0.5", true},
      {"expect Scoreboard.stats.scores contains 7", true},
      {"expect Scoreboard.stats.scores contains 8", false},
      {"expect Scoreboard.targets contains /City/Bank", true},
      {"expect Scoreboard.targets lacks /Canvas", true},
      {"expect Scoreboard.killingText == \"0 / 3\"", true},
      {"expect Scoreboard.killingText contains \"/ 3\"", true},
      {"expect Scoreboard.killingText == /Canvas/Kills",
       true},  // the same object, by its component
      {"expect Scoreboard.winPanel == /Canvas/WinPanel", true},
      {"expect Scoreboard.winPanel == /Canvas", false},
      {"expect Scoreboard.winPanel != null", true},
      {"expect Scoreboard.winPanel == false", true},
      {"expect /Canvas/Locked:Button == false", true},
      {"expect /Canvas/HealthBar:Image > 0.5", true},
      {"expect Scoreboard::instance == /Manager", true},
      {"expect Scoreboard::allKills == 0", true},
      {"expect Scoreboard::waiting == 1", false},
      {"expect pref _score == 0", true},  // absent reads as 0
      {"expect pref _score absent", true},
      {"expect pref _score present", false},
      {"expect log contains \"ready\"", true},
      {"expect log lacks \"ready\"", false},
      {"expect events contains level_start", true},
      {"expect events lacks level_start", false},
  };
  for (const Comparison& c : cases) {
    // Each row gets its own game, so the log line "scoreboard ready" and the event level_start,
    // both produced by Start, are still new when the row is checked.
    const ScriptRun run = RunScript(std::string("load Level\n") + c.line + "\n");
    EXPECT_EQ(run.code, c.met ? 0 : 1) << c.line << "\n" << run.out;
  }
  struct Mismatch {
    const char* line;
    const char* message;
  } mismatches[] = {
      {"expect Scoreboard._kills == zero", "compare it with a number, not zero"},
      {"expect Scoreboard.mood != Calmm",
       "one of its members (Calm, Angry, Smash) or a number, not Calmm (did you mean Calm?)"},
      {"expect Scoreboard._kills ~ 0", "unknown comparison \"~\""},
      {"expect Scoreboard.stats == 3", "a record cannot be compared whole"},
      {"expect Scoreboard.targets == 3", "a list takes contains and lacks"},
      {"expect Scoreboard == 3", "has no plain value"},
      {"expect Scoreboard._kills == two words", "put a text with spaces in \"quotes\""},
  };
  // A comparison that doesn't fit the value is a script error, not a failed expectation. That
  // matters most for `!=`: "mood != Calmm" would otherwise be met forever because of a typo.
  for (const Mismatch& m : mismatches) {
    const ScriptRun run = RunScript(std::string("load Level\n") + m.line + "\n");
    EXPECT_EQ(run.code, 2) << m.line;
    EXPECT_NE(run.out.find(m.message), std::string::npos) << m.line << "\n" << run.out;
  }
}

TEST(ConsoleScript, FailuresOverTheLogAndStoreShowWhatWasThere) {
  const ScriptRun run = RunScript(
      "load Level\nlog\nexpect log contains \"kill\"\ncall Scoreboard.EnemyKill\nexpect log lacks "
      "\"kill\"\n"
      "pref set _score int 5\nexpect pref _score > 5\nevents\nexpect events contains "
      "level_complete\n");
  EXPECT_NE(
      run.out.find(
          "line 3: expect log contains \"kill\"\n  expectation failed: found no new log lines\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  expectation failed: found the log line \"kill 1\"\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("line 7: expect pref _score > 5\n  expectation failed: found 5\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("line 9: expect events contains level_complete\n  expectation failed: "
                         "found no new events\n"),
            std::string::npos);
}

// Uses a bare engine without the tiny game, so the event can come from nowhere but the kit. A met
// `expect` prints nothing and leaves the event in place: the first `events` still shows it, and
// the second has none left.
TEST(ConsoleScript, EventsCanComeFromTheAnalyticsKit) {
  engine::Engine engine;
  console::ConsoleOptions options;
  options.drainEvents = console::AnalyticsEvents(engine);
  std::ostringstream out;
  console::Console console(engine, out, options);
  engine.Service<kits::analytics::Analytics>().LogEvent("MainMenu_Play");
  console.Execute("expect events contains MainMenu_Play");
  console.Execute("events");
  console.Execute("events");
  EXPECT_EQ(out.str(), "event: MainMenu_Play\nevents: (none new)\n");
  EXPECT_EQ(console.exitCode(), 0);
}

// An unreadable file is reported in the output and through the exit code 2, the same as an error
// inside a script.
TEST(ConsoleScript, AScriptFileThatCannotBeReadIsAnError) {
  engine::Engine engine;
  std::ostringstream out;
  EXPECT_EQ(console::RunConsole(engine, DataDir() / "scripts" / "missing.console", out, {}), 2);
  EXPECT_NE(out.str().find("cannot read the script"), std::string::npos);
}

// The second line is 1,048,576 characters long. A frame count of 1 proves that the line before it
// ran and the line after it did not, so this error ends the script even without strict.
TEST(ConsoleScript, AnEndlessLineStopsTheScriptInsteadOfFillingMemory) {
  engine::Engine engine;
  std::istringstream in("frames 1\n" + std::string(size_t{1} << 20, 'x') + "\nframes 1\n");
  std::ostringstream out;
  EXPECT_EQ(console::RunConsole(engine, in, out, {}), 2);
  EXPECT_NE(out.str().find("error: line 2 is longer than"), std::string::npos) << out.str();
  EXPECT_EQ(engine.time().frameCount(), 1);
}

// Blank lines and comments are not echoed, while `quit` is. The last line never runs, which keeps
// the frame count at 1, and the summary is still printed after quitting.
TEST(ConsoleScript, QuitEndsTheScriptAndEchoShowsEachCommand) {
  engine::Engine engine;
  console::ConsoleOptions options;
  options.echo = true;
  std::istringstream in("frames 1\n\n# a comment\nquit\nframes 1\n");
  std::ostringstream out;
  EXPECT_EQ(console::RunConsole(engine, in, out, options), 0);
  EXPECT_EQ(out.str(), "> frames 1\n> quit\nok: 0 of 0 expectations met\n");
  EXPECT_EQ(engine.time().frameCount(), 1);
}

}  // namespace
}  // namespace consoletest
