// Running script lines: the command table, {REF} values, repeat and help.

#include "app/console/session.h"

namespace console {

namespace {

// Works on a view, so nothing is copied and the result lives only as long as the caller's text. A
// newline is cut at the end but not at the front. Text of blanks alone comes back empty, which
// Execute takes as nothing to do.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Cuts a comment off: a # that starts a word outside quotes.
std::string_view StripComment(std::string_view text) {
  // Follows the same quote state as Substitute, since a # inside "..." is text and must not end
  // the line.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '\\') {
      // Skips the escaped character, so \" inside quotes does not close them.
      ++i;
    } else if (c == '"') {
      // The # must follow a blank or start the text: "get Enemy#2" stays whole, while "get Enemy
      // #2" is cut to "get Enemy".
      quoted = !quoted;
    } else if (!quoted && c == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
      return Trim(text.substr(0, i));
    }
  }
  return text;
}

// Knows nothing of quotes or braces and cuts at the first space or tab. Repeat takes its count
// this way, so a {REF} used as a count must have no blank inside. With a single word the second
// view is empty.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  size_t end = text.find_first_of(" \t");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), Trim(text.substr(end))};
}

}  // namespace

const std::vector<Session::Command>& Session::Commands() {
  // Built once, on the first call. RunLine finds commands here by exact name, Help prints the rows
  // in this order, and both draw their "did you mean" names from it, so a new command needs one
  // row and one method.
  static const std::vector<Command> commands{
      {"load", "load SCENE",
       "load a scene by name or build index, replacing the current one, and run its first frame",
       "load GamePlay\nload 2", &Session::Load},
      {"frames", "frames [N]", "step N frames (default 1, at most 1000000) of the fixed frame time",
       "frames 60", &Session::Frames},
      {"advance", "advance SECONDS",
       "step frames until SECONDS (at most 3600) of scaled game time have passed (of real time at "
       "time scale 0)",
       "advance 3.5", &Session::Advance},
      {"timescale", "timescale X", "set the time scale, from 0 (pauses) to 100", "timescale 0",
       &Session::TimeScale},
      {"adsettings", "adsettings FILE",
       "answer ad requests made from now on as the simulation settings in FILE say (relative to "
       "the script's folder); each unit's scripted outcomes start again",
       "adsettings ads/waterfall.json", &Session::AdSettings},
      {"call", "call TARGET.Operation [ARG ...]",
       "call an operation by its method name; prints what it returns, which Result then holds",
       "call GameManager.EnemyKill\ncall LevelStats::instance.Buildings.0:Health.TargetedCheck\n"
       "call UIManager.Pause",
       &Session::Call},
      {"press", "press REF",
       "press a button as a player would: its wired clicks run, unless it is inactive or not "
       "interactable",
       "press /GamePlay/Canvas/TopBar/PauseButton", &Session::Press},
      {"slide", "slide REF VALUE",
       "drag a slider to VALUE as a player would, running its value-changed wiring",
       "load Menu\nslide /Canvas/SettingPanel/MusicVolume 0.25", &Session::Slide},
      {"set", "set REF VALUE",
       "write a field: ints, floats, bools, \"texts\", enum members, vectors x,y,z, REFs or null "
       "for references",
       "set GameManager._kills 3\nset /GamePlay/Canvas/MissionBox.active false\n"
       "set UIManager.Next /GamePlay/Canvas/PauseDialouge/Resume\nset Handler::iAdStatus Loaded",
       &Session::Set},
      {"move", "move REF x,y,z", "place an object at a world position",
       "move /GamePlay/GorillaPlayer 0,1,25", &Session::Move},
      {"trigger", "trigger TARGET REF",
       "the collider of REF enters the trigger volume of TARGET's object; the entry calls run as "
       "in a physics step",
       "trigger /GamePlay/GorillaPlayer/ComboHit LevelStats::instance.Buildings.0",
       &Session::Trigger},
      {"contact", "contact TARGET REF [x,y,z [nx,ny,nz]]",
       "a collider of REF touches TARGET's object at that point with that normal (default: REF's "
       "position, up)",
       "contact /GamePlay/GorillaPlayer /Hazards/Kiosk\n"
       "contact /Hazards/Kiosk /GamePlay/GorillaPlayer 1,0,2 0,0,-1",
       &Session::Contact},
      {"key", "key NAME down|up",
       "press or release a key; the next frame sees the press or release",
       "key Space down\nframes 1\nkey Space up", &Session::Key},
      {"touch", "touch ID began|moved X,Y   or   touch ID ended|canceled",
       "a finger on the screen, for the touch controls",
       "touch 0 began 100,200\ntouch 0 moved 140,200\ntouch 0 ended", &Session::TouchCommand},
      {"axis", "axis NAME VALUE", "set a named input axis", "axis Horizontal -1", &Session::Axis},
      {"get", "get REF", "print a value: REF = value",
       "get GameManager.levelStats.totalCount\nget /GamePlay/Canvas/WinDialouge\nget "
       "Handler::iAdStatus",
       &Session::Get},
      {"fields", "fields REF", "print every field of a component or record, with its value",
       "fields GameManager", &Session::Fields},
      {"methods", "methods TARGET", "list the operations a component offers to call",
       "methods GameManager", &Session::Methods},
      {"list", "list [REF]",
       "print the object tree of the loaded scenes (or below one object) with components",
       "list\nlist /GamePlay/Canvas", &Session::List},
      {"pref", "pref get KEY | set KEY int|float|string VALUE | has KEY | delete KEY | clear",
       "read and write the settings store", "pref set _score int 500\npref get _score\npref clear",
       &Session::Pref},
      {"log", "log", "print the engine log lines written since the last log", "log", &Session::Log},
      {"events", "events", "print the analytics events sent since the last events", "events",
       &Session::Events},
      {"repeat", "repeat N COMMAND", "run a command N times",
       "repeat {GameManager._totalKill} call GameManager.EnemyKill", &Session::RepeatUsage},
      {"expect",
       "expect REF OP VALUE | expect log contains|lacks TEXT | expect events contains|lacks NAME | "
       "expect pref KEY OP VALUE",
       "check a value; OP is one of == != < <= > >= contains (and lacks)",
       "expect GameManager._kills == 0\nexpect UIManager.WinDialouge == false\nexpect log lacks "
       "\"failed\"\n"
       "expect pref CutSceneOnce == 1",
       &Session::Expect},
      {"echo", "echo TEXT", "print a line, with {REF} values filled in",
       "echo kills: {GameManager._kills}", &Session::Echo},
      {"help", "help [COMMAND | refs]",
       "list the commands, or explain one (help refs: the REF language)", "help call",
       &Session::Help},
      {"quit", "quit", "stop the script here", "quit", &Session::Quit},
  };
  return commands;
}

// Runs one line and turns whatever happens into a LineResult. It is the only place here that
// catches an error for good and counts it, so a repeat that throws adds one error however many
// rounds ran before.
LineResult Session::Execute(std::string_view line, int lineNumber) {
  lineNumber_ = lineNumber;
  // The text handed to RunLine is a view into line_, so line_ must keep its content until the line
  // is done.
  line_ = std::string(Trim(line));
  lineFailed_ = false;
  const std::string_view text = StripComment(line_);
  if (text.empty()) return LineResult::Ok;
  // Blank and comment-only lines have already returned, so they are not echoed; a comment behind a
  // command is.
  if (options_.echo) out_ << "> " << line_ << "\n";
  try {
    // RunLine reports a failed expectation through lineFailed_, not through its result. A quit is
    // looked at first and so outranks a failure on the same line.
    LineResult result = RunLine(text);
    if (quit_) return LineResult::Quit;
    return lineFailed_ ? LineResult::Failed : result;
  } catch (const std::exception& ex) {
    ++errors;
    out_ << "line " << lineNumber_ << ": " << line_ << "\n  error: " << ex.what() << "\n";
    return LineResult::Error;
  }
}

// Takes text without its comment. The word repeat is looked for before any {REF} is filled in,
// because its command must be filled in afresh each round; the other commands are filled in once,
// here.
LineResult Session::RunLine(std::string_view text) {
  auto [word, rest] = SplitWord(text);
  if (word == "repeat") return Repeat(rest);

  // Filling in comes before splitting, so {REF} can stand inside a word or inside quotes. The
  // command name itself may come from a {REF} too.
  const Args tokens = Tokenize(Substitute(text));
  // Guards tokens[0] when no word is left after filling in.
  if (tokens.empty()) return LineResult::Ok;
  const std::string& name = tokens[0].text;
  const Args args(tokens.begin() + 1, tokens.end());
  for (const Command& command : Commands())
    if (name == command.name) {
      (this->*command.run)(args);
      // Ok means only that the command did not throw; Execute still checks lineFailed_.
      return LineResult::Ok;
    }
  std::vector<std::string> names;
  for (const Command& command : Commands())
    names.push_back(command.name);
  throw ScriptError("unknown command \"" + name + "\"" + DidYouMean(name, names) +
                    "; help lists the commands");
}

// The count is read once, before the first round, while the command goes through RunLine each
// time. In "repeat {GameManager._totalKill} call GameManager.EnemyKill" a change of _totalKill
// during the rounds does not alter their number. Repeats nest: "repeat 2 repeat 3 frames" runs
// frames six times.
LineResult Session::Repeat(std::string_view rest) {
  auto [countText, command] = SplitWord(rest);
  if (countText.empty() || command.empty()) throw ScriptError("usage: repeat N COMMAND");
  const Args count = Tokenize(Substitute(countText));
  // A count that fills in to several words, or to none, is refused like one that is not a number.
  auto n = count.size() == 1 ? ParseInt(count[0].text) : std::nullopt;
  constexpr int kMostRounds = 1'000'000;
  if (!n || *n < 0 || *n > kMostRounds)
    throw ScriptError("repeat needs a whole number from 0 to " + std::to_string(kMostRounds) +
                      ", not " + std::string(countText));
  // Zero rounds are allowed and run nothing. The test of quit_ stops the remaining rounds once the
  // command has quit.
  for (int k = 0; k < *n && !quit_; ++k) {
    try {
      RunLine(command);
    } catch (const std::exception& ex) {
      // Thrown again with the round counted from 1, so Execute can print it. Nested repeats add
      // one such note each, the innermost first.
      throw ScriptError(std::string(ex.what()) + " (in round " + std::to_string(k + 1) + " of " +
                        std::to_string(*n) + ")");
    }
    // lineFailed_ is not cleared between rounds, so a strict stop in an inner repeat ends the
    // outer ones as well. Without strict all rounds run, and Execute still returns Failed.
    if (lineFailed_ && options_.strict) break;
  }
  return LineResult::Ok;
}

// Copies the text and puts a value in place of each {REF}, leaving quotes and escapes as they are
// for Tokenize to take apart afterwards.
std::string Session::Substitute(std::string_view text) const {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // An escape is copied as a pair, so \" does not flip the quote state. The length test keeps a
    // backslash at the very end from reading past the text.
    if (quoted && c == '\\' && i + 1 < text.size()) {
      out += c;
      out += text[++i];
    } else if (c == '"') {
      quoted = !quoted;
      out += c;
    } else if (c == '{') {
      // A doubled brace stands for one, and a lone } is copied as it is: "{{x}" gives "{x}".
      if (i + 1 < text.size() && text[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      // The first } closes the reference, so references cannot be nested.
      const size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) throw ScriptError("a { is not closed by }");
      const std::string_view ref = Trim(text.substr(i + 1, close - i - 1));
      if (ref.empty()) throw ScriptError("{} names nothing; write {REF}, or {{ for a {");
      // Reads the value as it is at this moment. The result goes straight to out and is not
      // scanned again, so a brace inside a value starts no new reference. The quote state is
      // passed on because the value lands inside or outside quotes.
      out += Substitution(Read(resolver().Resolve(ref)), quoted);
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

// Looks only at the text and not at the quoted flag, so a path with spaces can be given in quotes.
Place Session::Resolve(const Token& ref) const {
  return resolver().Resolve(ref.text);
}

// Accepts a reference to an object or to one of its components, and gives the object in both
// cases.
engine::GameObject& Session::ResolveObject(const Token& ref) const {
  Place place = Resolve(ref);
  engine::Object* object = ObjectOf(place);
  // A null pointer fails both casts, so it falls through to the errors below, which tell an empty
  // reference from a value of another kind.
  if (auto* go = dynamic_cast<engine::GameObject*>(object)) return *go;
  if (auto* c = dynamic_cast<engine::Component*>(object)) return c->gameObject();
  if (!object && NamesObject(place)) throw ScriptError(ref.text + " is null");
  throw ScriptError(ref.text + " is " + Format(Read(place)) + ", not a scene object");
}

// Both limits are inclusive, and the command's own name is not counted.
void Session::Arity(const Args& args, size_t min, size_t max, const char* usage) {
  if (args.size() < min || args.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// Takes any number of words, so there is no Arity check. Words that were quoted are printed with
// quotes again.
void Session::Echo(const Args& args) {
  out_ << JoinTokens(args, 0) << "\n";
}

void Session::Quit(const Args& args) {
  Arity(args, 0, 0, "quit");
  // Sets a flag only; Repeat and Execute test it after this command returns.
  quit_ = true;
}

// repeat is taken apart before its line is filled in (see Repeat); this entry serves help.
void Session::RepeatUsage(const Args&) {
  throw ScriptError("usage: repeat N COMMAND");
}

void Session::Help(const Args& args) {
  Arity(args, 0, 1, "help [COMMAND | refs]");
  if (args.empty()) {
    out_ << "Commands (help COMMAND for one, help refs for the REF language):\n";
    for (const Command& c : Commands())
      out_ << "  " << c.usage << "\n      " << c.summary << "\n";
    return;
  }
  const std::string& name = args[0].text;
  // Answered before the table is searched, because refs is not a command.
  if (name == "refs" || name == "REF") {
    out_
        << "A REF names a value:\n"
           "  Class                 the first Class on an active object, in scene order\n"
           "  Class#k               the k-th one, from 0\n"
           "  /Root/Child           a scene object by path (inactive ones too)\n"
           "  /Root/Child:Class     a component of it; REF:Class works after any REF of an object\n"
           "  Class::field          a class-wide field, such as LevelStats::instance\n"
           "  REF.field             a field, through references, records (.name) and lists (.0, "
           ".count)\n"
           "  Time.timeScale  Time.time  Time.unscaledTime  Time.deltaTime  Time.frameCount\n"
           "  Scene.name  Scene.index  Scene.count       Result (what the last call returned)\n"
           "  App.quitRequested  App.openedUrl  App.identifier  App.sleepTimeout\n"
           "Scene objects have .active .activeSelf .name .tag .layer .position .children.N\n"
           ".gameObject; components .enabled; widgets .text .fill .alpha .interactable .value;\n"
           "audio sources .playing .mute .volume; animation controllers .params.NAME.\n"
           "Anywhere in a line, {REF} is replaced by the value of REF.\n";
    return;
  }
  for (const Command& c : Commands())
    if (name == c.name) {
      out_ << c.usage << "\n  " << c.summary << "\nExample:\n";
      std::string_view example = c.example;
      // Prints a multi-line example one indented line at a time. At the last line find gives npos:
      // substr then takes the rest, and the empty view ends the loop.
      while (!example.empty()) {
        size_t nl = example.find('\n');
        out_ << "  " << example.substr(0, nl) << "\n";
        example = nl == std::string_view::npos ? "" : example.substr(nl + 1);
      }
      return;
    }
  std::vector<std::string> names;
  for (const Command& c : Commands())
    names.push_back(c.name);
  throw ScriptError("no command \"" + name + "\"" + DidYouMean(name, names));
}

}  // namespace console
