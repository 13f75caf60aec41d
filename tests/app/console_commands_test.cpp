// Each command, through what it prints and what it changes.

#include <iterator>
#include <limits>
#include <string>

#include "console_fixture.h"
#include "engine/app/application.h"
#include "engine/settings/settings_store.h"

namespace consoletest {
namespace {

// Googletest builds a new fixture for each test, so each one starts in a freshly loaded Level with
// one frame run. What that load logged stays unread, which is why the first log command of a test
// prints "scoreboard ready".
struct ConsoleCommands : ConsoleFixture {
  ConsoleCommands() { Run("load Level"); }
};

TEST_F(ConsoleCommands, LoadReplacesTheSceneByNameOrIndexAndRunsItsFirstFrame) {
  // The frame count is already 1 because load runs the scene's first frame itself; no frames
  // command is needed before reading the scene.
  EXPECT_EQ(Run("get Scene.name\nget Time.frameCount\nlog"),
            "Scene.name = \"Level\"\nTime.frameCount = 1\nlog: scoreboard ready\n");
  // A number is taken as an index in the build list, so 0 is Menu. Scene.count is the length of
  // that list, not the number of scenes loaded.
  EXPECT_EQ(Run("load 0\nget Scene.name\nget /Title.text\nget Scene.count"),
            "Scene.name = \"Menu\"\n/Title.text = \"Silverback\"\nScene.count = 3\n");
  EXPECT_NE(Run("load Levl")
                .find("no scene \"Levl\" in the build list (0 Menu, 1 Level, 2 Broken) "
                      "(did you mean Level?)"),
            std::string::npos);
  // A scene that is in the list but cannot be built reports the file, the object and the field at
  // fault, so the message can be acted on without a debugger.
  EXPECT_NE(Run("load Broken")
                .find("  error: Scene 'Broken' failed to load: scenes/Broken.json: object "
                      "'/Sign', field 'Text.fontSize': "),
            std::string::npos);
  // The list holds indices 0 to 2, so 7 gets the same kind of answer as an unknown name.
  EXPECT_NE(Run("load 7").find("no scene \"7\""), std::string::npos);
}

// What the application was asked to do, and the identifier it reports (which a script may set).
TEST_F(ConsoleCommands, AppShowsQuitLinksAndIdentifier) {
  EXPECT_EQ(Run("get App.quitRequested\nget App.openedUrl\nget App.sleepTimeout"),
            "App.quitRequested = false\nApp.openedUrl = \"\"\nApp.sleepTimeout = -2\n");
  // The calls go to the service directly, as game code would make them, so the commands below are
  // checked against state the console did not set.
  auto& app = engine.Service<engine::Application>();
  app.OpenURL("https://example.org/a");
  app.OpenURL("https://example.org/b");
  app.Quit();
  // openedUrl keeps the latest address, so /b replaces /a. An expect that holds prints nothing,
  // hence two lines of output for four commands.
  EXPECT_EQ(Run("set App.identifier com.example.kong\nget App.identifier\nget App.openedUrl\n"
                "expect App.quitRequested == true"),
            "App.identifier = \"com.example.kong\"\nApp.openedUrl = \"https://example.org/b\"\n");
  // Read from the service as well, to show that set reached the application and not just a value
  // the console prints back.
  EXPECT_EQ(app.identifier(), "com.example.kong");
  EXPECT_NE(Run("get App.quit").find("App has no member \"quit\""), std::string::npos);
  // quitRequested can be read but not written from a script.
  EXPECT_NE(Run("set App.quitRequested true").find("error"), std::string::npos);
}

TEST_F(ConsoleCommands, FramesAdvanceAndTimescaleDriveTheClock) {
  // The load ran frame 1 and 59 more make 60. Time.time is then 1, so a frame lasts 1/60 of a
  // second.
  EXPECT_EQ(Run("frames 59\nget Time.frameCount\nget Time.time"),
            "Time.frameCount = 60\nTime.time = 1\n");
  // Without a number, frames runs a single one.
  EXPECT_EQ(Run("frames\nget Time.frameCount"), "Time.frameCount = 61\n");
  // advance counts game seconds while the clock runs. After 61 frames both clocks stand at 61/60 =
  // 1.01667; at scale 0.5 one game second takes two real ones, so time reaches 2.01667 and
  // unscaledTime 3.01667.
  EXPECT_EQ(Run("timescale 0.5\nadvance 1\nget Time.timeScale\nexpect Time.time == 2.01667\n"
                "expect Time.unscaledTime == 3.01667"),
            "Time.timeScale = 0.5\n");
  // At time scale 0, advance runs real time only.
  EXPECT_EQ(Run("timescale 0\nadvance 0.5\nexpect Time.time == 2.01667\nexpect Time.unscaledTime "
                "== 3.51667"),
            "");
  // The counter is checked apart from the printed text, so a failed expect in any of the scripts
  // above shows up here too.
  EXPECT_EQ(console->expectationsFailed(), 0);
}

TEST_F(ConsoleCommands, CallPassesTypedArgumentsAndPrintsWhatComesBack) {
  // -7 is read as a negative int argument, and 2 + -7 gives the -5 printed after the call as it
  // was typed.
  EXPECT_EQ(Run("call Scoreboard.Add 2 -7"), "Scoreboard.Add 2 -7 = -5\n");
  // Quotes keep the two words together as one string argument; without them Greet would get two.
  EXPECT_EQ(Run("call Scoreboard.Greet \"big ape\""),
            "Scoreboard.Greet \"big ape\" = \"hello big ape\"\n");
  // An enumeration argument may be a member's name, its number (2 is Smash) or a name with its
  // type in front, as in Mood.Calm. The calls return nothing and so print nothing; the get lines
  // show their effect.
  EXPECT_EQ(Run("call Scoreboard.SetMood Angry\nget Scoreboard.mood\ncall Scoreboard.SetMood "
                "2\nget Scoreboard.mood\n"
                "call Scoreboard::instance.SetMood Mood.Calm\nget Scoreboard.mood"),
            "Scoreboard.mood = Angry\nScoreboard.mood = Smash\nScoreboard.mood = Calm\n");
  // Class-wide operations run on no instance, in the console's engine.
  EXPECT_EQ(Run("call Scoreboard.AddKills 4\ncall Scoreboard.AddKills 1\nget Scoreboard::allKills\n"
                "set Scoreboard::allKills 2\nget Scoreboard::allKills\ncall Scoreboard.Doubled 21\n"
                "get Result"),
            "Scoreboard::allKills = 5\nScoreboard::allKills = 2\nScoreboard.Doubled 21 = 42\n"
            "Result = 42\n");
  // An operation of a scene object: SetActive, or one of its components'.
  EXPECT_EQ(Run("call /Canvas/WinPanel.SetActive true\nget /Canvas/WinPanel.active\n"
                "call /Manager.EnemyKill\nget Scoreboard._kills\nget Result"),
            "/Canvas/WinPanel.active = true\nScoreboard._kills = 1\nResult = (nothing)\n");

  // Pairs a command with a part of the error it must print. The cases cover a wrong name, a wrong
  // number of arguments, an argument of the wrong type, an operation that throws, and a missing
  // operation name.
  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {
      {"call Scoreboard.EnemyKil", "Scoreboard has no operation \"EnemyKil\" (operations: "},
      {"call Scoreboard.Add 1", "Scoreboard.Add takes 2 arguments (int, int), got 1"},
      {"call Scoreboard.AddKills", "Scoreboard.AddKills takes 1 argument (int), got 0"},
      {"call Scoreboard.Doubled lots", "Scoreboard.Doubled: argument 1 should be int, not lots"},
      {"call Scoreboard.Add 1 two", "Scoreboard.Add: argument 2 should be int, not two"},
      {"call Scoreboard.SetMood Grumpy", "argument 1 should be a member of an enumeration"},
      {"call Scoreboard.Explode", "Scoreboard.Explode failed: boom"},
      {"call Scoreboard", "call needs TARGET.Operation"},
  };
  for (const Bad& b : bad)
    EXPECT_NE(Run(b.line).find(b.message), std::string::npos) << b.line;
}

TEST_F(ConsoleCommands, SetWritesEveryKindOfField) {
  // The scores start as [5, 7]. Setting count to 3 makes room for a third element, and only then
  // can scores.2 take the 9; the order of these two lines matters. The mood is set twice, by name
  // and then by number, and the last one, 1 for Angry, is what get shows.
  EXPECT_EQ(Run("set Scoreboard._kills 2\nset Scoreboard.volume 0.25\nset Scoreboard.mood Smash\n"
                "set Scoreboard.stats.label \"old town\"\nset Scoreboard.spawn 1,2.5,-3\n"
                "set Scoreboard.stats.scores.count 3\nset Scoreboard.stats.scores.2 9\n"
                "set Scoreboard.mood 1\nget Scoreboard.stats\nget Scoreboard.spawn\nget "
                "Scoreboard._kills\n"
                "get Scoreboard.volume\nget Scoreboard.mood"),
            "Scoreboard.stats = {totalCount: 3, label: \"old town\", scores: [5, 7, 9]}\n"
            "Scoreboard.spawn = 1,2.5,-3\nScoreboard._kills = 2\nScoreboard.volume = 0.25\n"
            "Scoreboard.mood = Angry\n");
  // References: by REF (fitted to the field's type, as an editor would) or null; a text or number
  // written to a reference goes to the plain value of what it names.
  EXPECT_EQ(Run("set Scoreboard.killingText /Canvas/Sign.001\nget Scoreboard.killingText\n"
                "set Scoreboard.killingText \"9 / 9\"\nget /Canvas/Sign.001.text\n"
                "set Scoreboard.winPanel Building#1\nget Scoreboard.winPanel"),
            "Scoreboard.killingText = \"EXIT\"\n/Canvas/Sign.001.text = \"9 / 9\"\n"
            "Scoreboard.winPanel = /City/Bank (active)\n");
  // Engine-held values.
  EXPECT_EQ(Run("set /Canvas/WinPanel true\nset /Gorilla.name Kong\nset /Kong.layer UI\nset "
                "/Kong.position.y 4\n"
                "set /Canvas/HealthBar.fill 0.4\nset Walker.enabled false\nset Time.timeScale 2\n"
                "set /Kong:Animator.params.state 3\nset /Kong.mute true\n"
                "get /Canvas/WinPanel\nget /Kong.layerName\nget /Kong.position\nget "
                "/Canvas/HealthBar:Image\n"
                "get Walker#0.enabled\nget Time.timeScale\nget /Kong:Animator.params.state\nget "
                "/Kong.mute"),
            "/Canvas/WinPanel = /Canvas/WinPanel (active)\n/Kong.layerName = "
            "\"UI\"\n/Kong.position = 0,4,0\n"
            "/Canvas/HealthBar:Image = 0.4\nWalker#0.enabled = false\nTime.timeScale = 2\n"
            "/Kong:Animator.params.state = 3\n/Kong.mute = true\n");

  // Each line names a target that exists, so the error has to come from the value, from a target
  // that cannot be written, or from too many words after it.
  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {
      {"set Scoreboard._kills lots", "Scoreboard._kills is an int, so it cannot take lots"},
      {"set Scoreboard.mood Sulky",
       "takes a member of its enumeration (Calm, Angry, Smash) or a number"},
      {"set Scoreboard.spawn 1,2", "is a vector (x,y,z)"},
      {"set Scoreboard.targets 3", "Scoreboard.targets is a list; set its elements"},
      {"set Scoreboard.killingText /City", "takes a Text; /City is not one and carries none"},
      {"set Time.time 4", "Time.time is read-only"},
      {"set /Kong.layer Sky", "no layer is named \"Sky\""},
      {"set /Kong.active maybe", "active takes a bool, not maybe"},
      {"set Scoreboard.stats.label two words", "set takes one value"},
  };
  // The second Run is evaluated only when the check fails. It repeats the command to show what was
  // printed, so the state has by then seen that line twice.
  for (const Bad& b : bad)
    EXPECT_NE(Run(b.line).find(b.message), std::string::npos) << b.line << "\n" << Run(b.line);
}

TEST_F(ConsoleCommands, PressAndSlideActAsAPlayerWould) {
  // The button's handler runs inside press: the time scale is already 0 on the next line, with no
  // frame run in between.
  EXPECT_EQ(Run("press /Canvas/Pause\nget Time.timeScale\nlog"),
            "Time.timeScale = 0\nlog: scoreboard ready\nlog: paused\n");
  // Pressing something a player could not press is no error. The command says why nothing
  // happened, and the script goes on.
  EXPECT_EQ(Run("press /Canvas/Locked:Button"),
            "press /Canvas/Locked:Button: nothing happens, it is not interactable\n");
  // The panel has not been shown yet, so its button cannot be reached. The last case of this test
  // activates the panel first, and the same press then works.
  EXPECT_EQ(Run("press /Canvas/WinPanel/Next"),
            "press /Canvas/WinPanel/Next: nothing happens, its object is inactive\n");
  // slide sets the value and fires the slider's own callback, which is what changes the volume and
  // writes the log line. Only that line is new, since the log above already printed the earlier
  // ones.
  EXPECT_EQ(Run("slide /Canvas/Volume 0.25\nget Scoreboard.volume\nlog"),
            "Scoreboard.volume = 0.25\nlog: volume 0.25\n");
  EXPECT_NE(Run("press /City/Bank").find("/City/Bank (/City/Bank) has no Button"),
            std::string::npos);
  // A wired call that leaves the scene.
  EXPECT_EQ(Run("set /Canvas/WinPanel true\npress /Canvas/WinPanel/Next\nframes 1\nget Scene.name"),
            "Scene.name = \"Menu\"\n");
}

TEST_F(ConsoleCommands, MoveTriggerAndContactMakeTheEntryCalls) {
  // Moving the parent carries its child along: Fist keeps its offset of 1 on x and lands at 21.
  EXPECT_EQ(Run("move /Gorilla 20,0.5,0\nget /Gorilla.position\nget /Gorilla/Fist.position"),
            "/Gorilla.position = 20,0.5,0\n/Gorilla/Fist.position = 21,0.5,0\n");
  // The trigger handler runs at once, without a physics step, so the health can be read on the
  // next line.
  EXPECT_EQ(Run("trigger /City/Bank /Gorilla/Fist\nget /City/Bank:Building.health\nlog"),
            "/City/Bank:Building.health = 50\nlog: scoreboard ready\nlog: trigger Fist on Bank\n");
  // Without a point and normal the contact is reported at 20,0.5,0, where the gorilla was just
  // moved, with the normal straight up. The second contact gives both and they reach the handler
  // unchanged.
  EXPECT_EQ(Run("contact Building#0 /Gorilla\ncontact /City/Shop Walker 29,1,0 -1,0,0\nlog"),
            "log: contact Gorilla on Tower at 20,0.5,0 normal 0,1,0\n"
            "log: contact Gorilla on Shop at 29,1,0 normal -1,0,0\n");
  // Both ends of a trigger need a collider, and the object holding Scoreboard has none.
  EXPECT_NE(Run("trigger /City/Bank Scoreboard").find("has no collider"), std::string::npos);
}

TEST_F(ConsoleCommands, KeysTouchesAndAxesReachTheGame) {
  // Input is seen by the game when a frame runs, so frames follow each key change. The key is held
  // for two frames but logs one jump, since the game reacts to the press and not to the key being
  // down.
  EXPECT_EQ(Run("log\nkey Space down\nframes 2\nkey Space up\nframes 1\nlog"),
            "log: scoreboard ready\nlog: jump\nlog: land\n");
  // One second at full axis brings the gorilla to x = 6. The axis keeps its value until it is set
  // again, so it goes back to 0 before the check.
  EXPECT_EQ(Run("axis Horizontal 1\nadvance 1\naxis Horizontal 0\nexpect /Gorilla.position.x == 6"),
            "");
  // Began is logged once though two frames run. An ended touch needs no position of its own and
  // reports the last one, 150,200.
  EXPECT_EQ(
      Run("touch 0 began 100,200\nframes 2\ntouch 0 moved 150,200\nframes 1\ntouch 0 ended\nframes "
          "2\nlog"),
      "log: touch Began at 100,200\nlog: touch Moved at 150,200\nlog: touch Ended at 150,200\n");
  EXPECT_NE(Run("key Space sideways").find("key NAME takes down or up"), std::string::npos);
  // began and moved need a position; only ended may leave it out.
  EXPECT_NE(Run("touch 0 moved").find("usage: touch"), std::string::npos);
  EXPECT_EQ(console->expectationsFailed(), 0);
}

TEST_F(ConsoleCommands, PrefReadsAndWritesTheSettingsStore) {
  // Output comes only from get and has; set, delete and clear are silent. A key that was never
  // set, was deleted or was cleared reads as (absent), which is not an error.
  EXPECT_EQ(
      Run("pref set _score int 500\npref set gameVolume float 0.5\npref set name string \"Big "
          "Ape\"\n"
          "pref get _score\npref get gameVolume\npref get name\npref get nothing\npref has _score\n"
          "pref delete _score\npref has _score\npref clear\npref get name"),
      "pref _score = 500\npref gameVolume = 0.5\npref name = \"Big Ape\"\npref nothing = (absent)\n"
      "pref has _score = true\npref has _score = false\npref name = (absent)\n");
  EXPECT_NE(Run("pref set _score int many").find("takes a whole number"), std::string::npos);
  EXPECT_NE(Run("pref set _score double 1").find("int, float or string"), std::string::npos);
}

// A number no script can mean (not finite, out of range, or so large the command would run for
// hours) is a script error, and nothing changes.
TEST_F(ConsoleCommands, NumbersNoScriptCanMeanAreErrorsThatChangeNothing) {
  // Taken before any of the bad lines run, and compared with the same four values afterwards. A
  // value that was rounded or clamped into range instead of refused would show up as a difference.
  const std::string before =
      Run("get Time.frameCount\nget Time.timeScale\nget /Gorilla.position\nget Scoreboard.volume");
  // Besides nan and inf there are finite numbers outside the allowed range, such as 1000001 frames
  // where 1000000 is the most, and 1e39, which is a valid double but above the largest float,
  // about 3.4e38.
  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {
      {"advance inf", "advance takes seconds from 0 to 3600, not inf"},
      {"advance nan", "advance takes seconds from 0 to 3600, not nan"},
      {"advance 1e30", "advance takes seconds from 0 to 3600, not 1e30"},
      {"advance 1e6", "advance takes seconds from 0 to 3600, not 1e6"},
      {"advance -1", "advance takes seconds from 0 to 3600, not -1"},
      {"frames 1000001", "frames takes a whole number from 0 to 1000000, not 1000001"},
      {"repeat 2000000 frames 1", "repeat needs a whole number from 0 to 1000000, not 2000000"},
      {"timescale 1e10", "timescale takes a number from 0 to 100, not 1e10"},
      {"timescale inf", "timescale takes a number from 0 to 100, not inf"},
      {"timescale nan", "timescale takes a number from 0 to 100, not nan"},
      {"timescale -1", "timescale takes a number from 0 to 100, not -1"},
      {"set Time.timeScale 101", "Time.timeScale takes a number from 0 to 100"},
      {"set Time.timeScale nan", "Time.timeScale takes a number from 0 to 100"},
      {"move /Gorilla nan,0,0", "move takes a position x,y,z, not nan,0,0"},
      {"move /Gorilla 0,inf,0", "move takes a position x,y,z, not 0,inf,0"},
      {"contact Building#0 /Gorilla 0,0,nan", "a contact point is x,y,z, not 0,0,nan"},
      {"slide /Canvas/Volume nan", "slide takes a number, not nan"},
      {"axis Horizontal -inf", "axis takes a number, not -inf"},
      {"touch 0 began nan,200", "a screen position is x,y, not nan,200"},
      {"set Scoreboard.volume inf", "Scoreboard.volume is a float, so it cannot take inf"},
      {"pref set k float nan", "pref set k float takes a number, not nan"},
      {"pref set k float 1e39", "pref set k float takes a number, not 1e39"},
  };
  // The prefix "  error: " is part of the match, so the text must be reported as an error and not
  // merely appear somewhere in the output.
  for (const Bad& b : bad) {
    const std::string printed = Run(b.line);
    EXPECT_NE(printed.find(std::string("  error: ") + b.message), std::string::npos)
        << b.line << "\n"
        << printed;
  }
  // Exactly one error per line: a command that failed twice, or stopped the console from running
  // the next ones, would change the count.
  EXPECT_EQ(console->errors(), static_cast<int>(std::size(bad)));
  EXPECT_EQ(Run("get Time.frameCount\nget Time.timeScale\nget /Gorilla.position\nget "
                "Scoreboard.volume"),
            before);
  // The refused pref lines must not leave a key behind. The log holds just the line from loading,
  // so the bad slide and contact never reached a game handler, which would have logged.
  EXPECT_EQ(Run("pref has k\nlog"), "pref has k = false\nlog: scoreboard ready\n");
}

// The game may store any float; the console prints each as a number.
TEST_F(ConsoleCommands, PrefGetPrintsEveryStoredFloatAsANumber) {
  // Stored through the engine because pref set refuses nan and inf, as the test above shows, while
  // the game is free to save them.
  engine.prefs().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  engine.prefs().SetFloat("inf", -std::numeric_limits<float>::infinity());
  engine.prefs().SetFloat("zero", 0);
  // An empty string is a stored value and prints as "", unlike a missing key, which prints as
  // (absent).
  engine.prefs().SetString("text", "");
  EXPECT_EQ(Run("pref get nan\npref get inf\npref get zero\npref get text"),
            "pref nan = nan\npref inf = -inf\npref zero = 0\npref text = \"\"\n");
}

TEST_F(ConsoleCommands, LogAndEventsPrintWhatIsNewSinceTheLastTime) {
  // Each log command moves a reading position forward, so the second one finds nothing and says so
  // instead of printing an empty result.
  EXPECT_EQ(Run("log\nlog"), "log: scoreboard ready\nlog: (no new lines)\n");
  // Events have a reading position of their own; reading one list does not use up the other.
  EXPECT_EQ(Run("events\nevents"), "event: level_start\nevents: (none new)\n");
  // The level needs three kills, so the third call completes it. Although events is read first,
  // the log still holds all four of its lines.
  EXPECT_EQ(Run("repeat 3 call Scoreboard.EnemyKill\nevents\nlog"),
            "event: level_complete\nlog: kill 1\nlog: kill 2\nlog: kill 3\nlog: level complete\n");
}

TEST_F(ConsoleCommands, ListFieldsMethodsHelpAndEchoDescribeTheGame) {
  // Children are indented two spaces below the object asked for, with their components in
  // brackets.
  EXPECT_EQ(Run("list /City"),
            "/City\n  Tower [Building, BoxCollider]\n  Bank [Building, BoxCollider]\n  Shop "
            "[Building, BoxCollider]\n");
  // A disabled component is marked inside the brackets and an inactive object after its path, so
  // the two states can be told apart.
  EXPECT_EQ(
      Run("set Walker.enabled false\nset /Canvas/Pause.activeSelf false\nlist /Gorilla\nlist "
          "/Canvas/Pause"),
      "/Gorilla [Walker (disabled), BoxCollider, Animator, AudioSource]\n  Fist [BoxCollider]\n"
      "/Canvas/Pause (inactive) [Button]\n");
  // Only the beginning is compared, so objects can be added further down the scene without
  // touching this test.
  const std::string all = Run("list");
  EXPECT_EQ(
      all.rfind(
          "scene \"Level\" (build index 1)\n  Manager [Scoreboard]\n  Canvas\n    Kills [Text]\n",
          0),
      0u)
      << all;
  // Given a nested value, fields prints one member per line, whereas get prints the same value on
  // a single line in braces.
  EXPECT_EQ(Run("fields Scoreboard.stats"),
            "Scoreboard.stats:\n  totalCount = 3\n  label = \"city\"\n  scores = [5, 7]\n");
  // Given a component, the heading is its full path and type, and enabled is listed ahead of its
  // own fields.
  const std::string fields = Run("fields Scoreboard");
  EXPECT_NE(fields.find("/Manager:Scoreboard:\n  enabled = true\n  _kills = 0\n"),
            std::string::npos)
      << fields;
  // A list of references prints the objects it names, each with its active state.
  EXPECT_NE(
      fields.find("  targets = [/City/Tower (active), /City/Bank (active), /City/Shop (active)]\n"),
      std::string::npos);
  EXPECT_NE(Run("methods Scoreboard").find("  Add(int, int)\n"), std::string::npos);
  EXPECT_NE(Run("help").find("  expect REF OP VALUE"), std::string::npos);
  EXPECT_NE(Run("help call").find("call TARGET.Operation [ARG ...]"), std::string::npos);
  EXPECT_NE(Run("help refs").find("Class::field"), std::string::npos);
  // References in braces are replaced even between quotes, and the quotes themselves are printed.
  // This differs from call, where they only hold an argument together.
  EXPECT_EQ(Run("echo kills: {Scoreboard._kills} of \"{Scoreboard._totalKill}\""),
            "kills: 0 of \"3\"\n");
}

}  // namespace
}  // namespace consoletest
