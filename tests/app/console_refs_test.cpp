// The REF language: what each form names, and what a REF that names nothing says.

#include <string>

#include "console_fixture.h"

namespace consoletest {
namespace {

// `ref` is what follows `get` on the line, and `printed` is what must follow " = " in the output.
struct RefCase {
  const char* ref;
  const char* printed;
};

// One loaded level serves all the rows, which works because they just read. Result reads as
// "(nothing)" since the fixture builds a new console for each test and no call has run in this
// one. The expected numbers come from the level's scene data, so editing that scene can break rows
// here.
TEST_F(ConsoleFixture, RefsNameWhatTheScriptMeans) {
  Run("load Level");
  const RefCase cases[] = {
      // components by class, in scene order, and their fields
      {"Scoreboard", "/Manager:Scoreboard"},
      {"Scoreboard._kills", "0"},
      {"Building#0.health", "200"},
      {"Building#2.health", "50"},
      {"Scoreboard.mood", "Calm"},
      {"Scoreboard.spawn", "0,1,0"},
      {"Scoreboard.spawn.y", "1"},
      // records and lists
      {"Scoreboard.stats.totalCount", "3"},
      {"Scoreboard.stats", "{totalCount: 3, label: \"city\", scores: [5, 7]}"},
      {"Scoreboard.stats.scores.1", "7"},
      {"Scoreboard.stats.scores.count", "2"},
      // through references, and a component of the object a REF names
      {"Scoreboard.killingText", "\"0 / 3\""},
      {"Scoreboard.killingText.fontSize", "14"},
      {"Scoreboard.winPanel", "/Canvas/WinPanel (inactive)"},
      {"Scoreboard.winPanel.children.0", "/Canvas/WinPanel/Next (inactive: a parent is off)"},
      {"Scoreboard.targets.1", "/City/Bank (active)"},
      {"Scoreboard.targets.1:Building.health", "100"},
      {"Scoreboard::instance.targets.2:Building.health", "50"},
      {"Scoreboard::instance", "/Manager:Scoreboard"},
      {"Scoreboard::allKills", "0"},
      {"Scoreboard::waiting", "0"},  // a list of callbacks reads as its length
      // objects by path, their pseudo-fields, and components standing for their objects
      {"/City/Bank", "/City/Bank (active)"},
      {"/City/Bank:Building.health", "100"},
      {"/City.children.count", "3"},
      {"/City.children.2.name", "\"Shop\""},
      {"/Canvas/Sign.001", "/Canvas/Sign.001 (active)"},
      {"/Canvas/Sign.001.text", "\"EXIT\""},
      {"/Canvas.layer", "5"},
      {"/Canvas.layerName", "\"UI\""},
      {"/Gorilla.tag", "\"Player\""},
      {"/Gorilla.position", "0,1,0"},
      {"/Gorilla/Fist.position.x", "1"},
      {"Walker.gameObject", "/Gorilla (active)"},
      {"Walker.name", "\"Gorilla\""},
      {"Walker.enabled", "true"},
      {"Walker.activeSelf", "true"},
      // widgets: their pseudo-fields, also on their objects, and their plain values
      {"/Canvas/Kills.text", "\"0 / 3\""},
      {"/Canvas/Kills:Text.alpha", "1"},
      {"/Canvas/HealthBar.fill", "1"},
      {"/Canvas/HealthBar:Image", "1"},
      {"/Canvas/Locked:Button", "false"},
      {"/Canvas/Pause.interactable", "true"},
      {"/Canvas/Volume.value", "0.5"},
      // audio sources and animation controllers
      {"/Gorilla.playing", "false"},
      {"/Gorilla:AudioSource.mute", "false"},
      {"/Gorilla.volume", "1"},
      {"/Gorilla:Animator.enabled", "true"},
      {"/Gorilla:Animator.params.state", "0"},
      // the clock, the scene and the last result
      {"Time.timeScale", "1"},
      {"Time.frameCount", "1"},
      {"Scene.name", "\"Level\""},
      {"Scene.index", "1"},
      {"Result", "(nothing)"},
  };
  // The whole output is compared, not a part of it: the row for Scoreboard._kills must print
  // exactly "Scoreboard._kills = 0" and a newline. Run empties the stream first, so output from
  // earlier rows cannot leak in.
  for (const RefCase& c : cases)
    EXPECT_EQ(Run(std::string("get ") + c.ref), std::string(c.ref) + " = " + c.printed + "\n");
}

// Result can stand at the head of a path like an object REF, even when the object it holds is
// inactive. The Image followed here is the one SetUpGame adds to /Canvas/WinPanel.
TEST_F(ConsoleFixture, ResultHoldsTheLastCallsValueAndCanBeFollowed) {
  Run("load Level");
  EXPECT_EQ(Run("call Scoreboard.Panel\nget Result.activeSelf\nget Result:Image.fill"),
            "Scoreboard.Panel = /Canvas/WinPanel (inactive)\nResult.activeSelf = false\n"
            "Result:Image.fill = 1\n");
  // Run clears the printed text but keeps the console, so Result still holds the panel until this
  // call replaces it with 2 + 3 = 5.
  EXPECT_EQ(Run("call Scoreboard.Add 2 3\nget Result"), "Scoreboard.Add 2 3 = 5\nResult = 5\n");
}

// `message` is a fragment to search for, so a row need not spell out the rest of a long error.
struct BadRef {
  const char* ref;
  const char* message;
};

// Neighbouring rows separate mistakes that look alike. Walker is a known class that the Bank
// lacks, while Wlker is no class at all; Blinker is known too, but sits on an inactive object.
// Indexes start at 0, so with three buildings the last valid one is Building#2 and #5 is refused.
// Scoreboard._kils appears twice to check the start and the end of one message without fixing the
// field list between them.
TEST_F(ConsoleFixture, RefsThatNameNothingSayWhatIsMissing) {
  Run("load Level");
  const BadRef cases[] = {
      {"Scorebord._kills", "unknown class \"Scorebord\" (did you mean Scoreboard?)"},
      {"Scoreboard._kils", "has no field \"_kils\""},
      {"Scoreboard._kils", "(did you mean _kills?)"},
      {"Blinker",
       "no Blinker on an active object in the loaded scenes (there is one on the inactive object "
       "/Canvas/WinPanel/Next)"},
      {"Building#5", "Building#5: there are only 3 active Building"},
      {"/City/Bnk.name",
       "no object /City/Bnk: /City has no child \"Bnk\" (children: Tower, Bank, Shop) (did you "
       "mean Bank?)"},
      {"/Town", "the loaded scenes have no root object \"Town\""},
      {"/City/Bank:Walker", "/City/Bank has no Walker"},
      {"/City/Bank:Wlker", "unknown class \"Wlker\""},
      {"Scoreboard::instanse",
       "no class-wide field Scoreboard::instanse (known: Scoreboard::allKills, "
       "Scoreboard::instance, Scoreboard::waiting) (did you mean Scoreboard::instance?)"},
      {"Scoreboard.targets.7", "Scoreboard.targets has 3 elements; there is no element 7"},
      {"Scoreboard.targets.first", "is a list; name an element by number"},
      {"Scoreboard._kills.x", "Scoreboard._kills is an int; it has no .x"},
      {"/City.children.9", "/City has 3 children; there is no child 9"},
      {"/Gorilla:Animator.params.mood", "has no parameter \"mood\" (parameters: state)"},
      {"Time.tme", "Time has no member \"tme\""},
      {"Scene", "Scene needs a member"},
      {"3ard", "is not a REF"},
  };
  for (const BadRef& c : cases) {
    const std::string printed = Run(std::string("get ") + c.ref);
    // Both checks are needed: the first finds the explanation, the second makes sure it was
    // reported as an error under the line and not printed as a value.
    EXPECT_NE(printed.find(c.message), std::string::npos) << c.ref << " printed:\n" << printed;
    EXPECT_NE(printed.find("  error: "), std::string::npos) << c.ref;
  }
}

// Reading a null reference is a valid `get` that prints null; the error starts when the path goes
// one member further. The message names the part that was null, not the whole REF.
TEST_F(ConsoleFixture, ANullReferenceStopsThePathThere) {
  Run("load Level\nset Scoreboard.winPanel null");
  EXPECT_EQ(Run("get Scoreboard.winPanel"), "Scoreboard.winPanel = null\n");
  EXPECT_NE(Run("get Scoreboard.winPanel.active")
                .find("Scoreboard.winPanel is null, so it has no .active"),
            std::string::npos);
}

}  // namespace
}  // namespace consoletest
