// Loading scenes, stepping the clock and choosing how the ad networks answer.

#include <filesystem>
#include <stdexcept>

#include "app/console/session.h"

namespace console {

namespace {
// More than a script can mean: such a command would run for hours.
constexpr int kMostFrames = 1'000'000;
constexpr double kMostSeconds = 3600;
}  // namespace

void Session::Load(const Args& args) {
  Arity(args, 1, 1, "load SCENE");
  engine::SceneManager& scenes = engine_.scenes();
  const std::string& name = args[0].text;
  int index = scenes.BuildIndexOf(name);
  if (index < 0 && !args[0].quoted)
    if (auto n = ParseInt(name); n && *n >= 0 && *n < scenes.sceneCountInBuildSettings())
      index = *n;
  if (index < 0) {
    std::vector<std::string> names;
    std::string listed;
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
      names.push_back(scenes.NameOf(i));
      listed += (i ? ", " : "") + std::to_string(i) + " " + scenes.NameOf(i);
    }
    throw ScriptError("no scene " + Quote(name) + " in the build list (" +
                      (listed.empty() ? std::string("it is empty") : listed) + ")" +
                      DidYouMean(name, names));
  }
  // The load replaces the scene now, between frames, as the end of a frame would; then the new
  // scene runs its first frame.
  const size_t logged = engine_.log().Lines().size();
  scenes.LoadScene(index);
  scenes.ProcessPendingLoad();
  // A scene that cannot be built comes up empty; the script should not go on as if it had loaded.
  const std::vector<std::string> lines = engine_.log().Lines();
  const std::string failure = "Scene '" + scenes.NameOf(index) + "' failed to load";
  for (size_t i = logged; i < lines.size(); ++i)
    if (lines[i].starts_with(failure)) throw ScriptError(lines[i]);
  engine_.Frame();
}

void Session::Frames(const Args& args) {
  Arity(args, 0, 1, "frames [N]");
  int n = 1;
  if (!args.empty()) {
    auto parsed = ParseInt(args[0].text);
    if (!parsed || *parsed < 0 || *parsed > kMostFrames)
      throw ScriptError("frames takes a whole number from 0 to " + std::to_string(kMostFrames) +
                        ", not " + args[0].text);
    n = *parsed;
  }
  engine_.StepFrames(n);
}

void Session::Advance(const Args& args) {
  Arity(args, 1, 1, "advance SECONDS");
  auto seconds = ParseFloat(args[0].text);
  if (!seconds || *seconds < 0 || *seconds > kMostSeconds)
    throw ScriptError("advance takes seconds from 0 to " + FormatFloat(kMostSeconds) + ", not " +
                      args[0].text);
  engine_.AdvanceSeconds(*seconds);
}

void Session::AdSettings(const Args& args) {
  Arity(args, 1, 1, "adsettings FILE");
  if (!options_.useAdSettings) throw ScriptError("this console drives no ad networks");
  std::filesystem::path file = args[0].text;
  if (file.is_relative() && !options_.scriptDirectory.empty())
    file = options_.scriptDirectory / file;
  try {
    options_.useAdSettings(file);
  } catch (const std::runtime_error& error) {
    throw ScriptError(error.what());
  }
}

void Session::TimeScale(const Args& args) {
  Arity(args, 1, 1, "timescale X");
  auto scale = ParseFloat(args[0].text);
  if (!scale || *scale < 0 || *scale > engine::Clock::kMaximumTimeScale)
    throw ScriptError("timescale takes a number from 0 to " +
                      FormatFloat(engine::Clock::kMaximumTimeScale) + ", not " + args[0].text);
  engine_.time().SetTimeScale(*scale);
}

}  // namespace console
