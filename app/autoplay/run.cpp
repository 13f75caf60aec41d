#include "app/autoplay/run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "app/autoplay/input_channel.h"
#include "app/autoplay/play_report.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/files/capped_file.h"
#include "engine/settings/data_dir.h"
#include "engine/settings/settings_store.h"
#include "game/boot.h"

namespace autoplay {

namespace {

using WallClock = std::chrono::steady_clock;

// Far beyond a recording of the whole career (about 50 bytes a line).
constexpr size_t kMaxRecordingBytes = size_t{64} << 20;

// Game time a whole run may take, from its start: the time limit for each level of the plan.
double RunTimeLimit(const AutoplayPlan& plan) {
  return plan.levelTimeLimit * std::max(1, plan.lastLevel - plan.firstLevel + 1);
}

// Resident memory now and at its peak, in MB.
double ResidentMegabytes() {
  // The second number in statm is the resident size in pages, so it is scaled by the page size:
  // 25600 pages of 4096 bytes give 100 MB. A file that cannot be opened or parsed gives 0.
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes, so one division by 1024 is enough: 204800 gives 200 MB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run: the engine booted as the game, from the splash, each frame given its inputs first and
// watched after.
class Session {
 public:
  // Options and streams are kept as references, so the caller's objects must outlive the session.
  Session(const RunOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), report_(out) {}

  // Boots the game; false (with the reason on `err`) when it cannot.
  bool Start() {
    engine::EngineOptions engineOptions;
    engineOptions.dataDirectory = engine::DataDirectory("silverback", options_.dataDir);
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    if (!options_.logFile.empty()) {
      log_.open(options_.logFile);
      if (!log_) {
        err_ << "silverback: cannot write the log to " << options_.logFile.string() << "\n";
        return false;
      }
      // Written as the lines come, so that a run killed or stopped halfway leaves its log.
      engine_->log().AddSink([this](engine::LogLevel level, std::string_view line) {
        log_ << (level == engine::LogLevel::Error     ? "error: "
                 : level == engine::LogLevel::Warning ? "warning: "
                                                      : "")
             << line << std::endl;
      });
    }
    try {
      // Fixed-time frames; the ad networks keep to the engine's clock, so runs repeat.
      silverback::BootGame(*engine_, options_.assets, "build.json", {{}, true});
    } catch (const std::exception& ex) {
      err_ << "silverback: the game's files could not be read: " << ex.what() << "\n";
      return false;
    }
    // Nothing draws here: the pictures' pixels need not stay.
    engine_->assets().ForEach<engine::Texture2D>([](engine::Texture2D& t) { t.ReleasePixels(); });
    if (engine_->scenes().sceneCountInBuildSettings() == 0) {
      err_ << "silverback: the build list build.json in " << options_.assets.string()
           << " lists no scene\n";
      return false;
    }
    channel_ = std::make_unique<InputChannel>(*engine_);
    engine_->scenes().LoadScene(0);
    wallStart_ = WallClock::now();
    return true;
  }

  engine::Engine& engine() { return *engine_; }
  InputChannel& channel() { return *channel_; }
  const PlayReport& report() const { return report_; }

  // Steps frames, each after `before` has given its inputs, until `over` says so, a scene fails
  // to load or the run's time is up. Returns the exit code so far.
  int Run(const char* who, const std::function<void()>& before, const std::function<bool()>& over) {
    const int failedLoads = engine_->scenes().failedLoads();
    while (!over()) {
      if (engine_->time().unscaledTimeAsDouble() >= RunTimeLimit(options_.plan)) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s: not finished within %.0f s of game time (--time-limit %.0f for each "
                      "level of the plan)",
                      who, RunTimeLimit(options_.plan), options_.plan.levelTimeLimit);
        out_ << line << std::endl;
        return kNotFinished;
      }
      before();
      engine_->Frame();
      if (engine_->scenes().failedLoads() > failedLoads) {
        // A scene the run needs did not load: the game cannot go on as it should.
        err_ << "silverback: " << engine_->scenes().lastLoadFailure() << std::endl;
        return kCannotStart;
      }
      const size_t seen = report_.results().size();
      report_.Observe(*engine_);
      if (report_.results().size() > seen)
        Figures("level " + std::to_string(report_.results().back().level));
    }
    return kPlayedThrough;
  }

  // The summary (unless the game's files stopped the run), the store saved; the exit code.
  int Finish(const char* who, int code) {
    if (code != kCannotStart) report_.Summary(*engine_, who);
    Figures("run");
    if (!engine_->prefs().SaveBeforeClosing()) {
      err_ << "silverback: " << engine_->prefs().failure() << "\n";
      return kStoreLost;
    }
    log_.flush();
    return code;
  }

 private:
  void Figures(const std::string& what) {
    // With neither consumer there is nothing to measure for, so the memory reads are skipped.
    if (!options_.stats && !options_.figures) return;
    RunFigures f;
    f.gameSeconds = engine_->time().unscaledTimeAsDouble();
    f.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart_).count();
    f.residentMegabytes = ResidentMegabytes();
    // The two readings come from different sources; taking the larger keeps the peak from being
    // shown below the current size.
    f.peakMegabytes = std::max(PeakMegabytes(), f.residentMegabytes);
    if (options_.figures) options_.figures(what, f);
    if (!options_.stats) return;
    char line[200];
    // The factor is game time over wall time: 120 s played in 2 s prints 60x. A wall time of zero
    // prints 0x instead of dividing by it. Text beyond the buffer is cut off.
    std::snprintf(
        line, sizeof line,
        "stats: %s: %.1f s of game time in %.2f s (%.0fx), memory %.1f MB, peak %.1f MB\n",
        what.c_str(), f.gameSeconds, f.wallSeconds,
        f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0, f.residentMegabytes,
        f.peakMegabytes);
    err_ << line << std::flush;
  }

  const RunOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  PlayReport report_;
  // Members are destroyed in reverse order: the channel goes before the engine it refers to, and
  // the engine before the log file its sink writes to.
  std::ofstream log_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<InputChannel> channel_;
  WallClock::time_point wallStart_;
};

}  // namespace

namespace {

// The recording of a run, when one is asked for; false when its file cannot be written.
struct RecordingFile {
  std::ofstream file;
  std::optional<RecordingWriter> writer;

  bool Open(const RunOptions& options, std::ostream& err) {
    if (options.recordFile.empty()) return true;
    file.open(options.recordFile);
    if (!file) {
      err << "silverback: cannot write the recording to " << options.recordFile.string() << "\n";
      return false;
    }
    writer.emplace(file);
    return true;
  }
  void Attach(InputChannel& channel) {
    // The channel gets a pointer into this object, so the RecordingFile must neither move nor end
    // while the channel can still record.
    if (writer) channel.RecordTo(&*writer);
  }
  void End(engine::Engine& engine) {
    // The frame count at the end is stored as well, so a replay knows how long to go on after the
    // last input.
    if (writer) writer->End(engine.time().frameCount());
  }
};

}  // namespace

int RunAutoplay(const RunOptions& options, std::ostream& out, std::ostream& err) {
  RecordingFile recording;
  if (!recording.Open(options, err)) return kCannotStart;
  Session session(options, out, err);
  if (!session.Start()) return kCannotStart;
  recording.Attach(session.channel());
  Autoplayer player(session.engine(), session.channel(), session.report(), options.plan);
  const int ran = session.Run(
      "autoplay", [&] { player.Step(); }, [&] { return player.done(); });
  recording.End(session.engine());
  if (ran != kPlayedThrough) return std::max(ran, session.Finish("autoplay", ran));
  if (!player.failure().empty()) out << player.failure() << std::endl;
  return session.Finish("autoplay", player.failure().empty() ? kPlayedThrough : kNotFinished);
}

int RunReplay(const RunOptions& options, std::ostream& out, std::ostream& err) {
  Recording recording;
  try {
    std::string problem;
    const std::optional<std::string> text =
        engine::ReadCappedFile(options.replayFile, kMaxRecordingBytes, problem);
    if (!text) throw RecordingError(problem);
    std::istringstream in(*text);
    recording = ReadRecording(in);
    // The end frame lies within the run's time, so a recording cannot ask for hours of play.
    const double seconds =
        static_cast<double>(recording.endFrame) * engine::EngineOptions{}.frameTime;
    if (seconds > RunTimeLimit(options.plan)) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "its end frame %lld is %.0f s of game time, more than the run may take (%.0f "
                    "s: --time-limit %.0f for each level of the plan)",
                    static_cast<long long>(recording.endFrame), seconds, RunTimeLimit(options.plan),
                    options.plan.levelTimeLimit);
      throw RecordingError(line);
    }
  } catch (const RecordingError& e) {
    err << "silverback: the recording " << options.replayFile.string() << ": " << e.what() << "\n";
    return kCannotStart;
  }
  RecordingFile rerecording;
  if (!rerecording.Open(options, err)) return kCannotStart;
  Session session(options, out, err);
  if (!session.Start()) return kCannotStart;
  rerecording.Attach(session.channel());
  engine::Engine& engine = session.engine();
  size_t next = 0;
  const int ran = session.Run(
      "replay",
      [&] {
        const int64_t frame = engine.time().frameCount();
        for (; next < recording.inputs.size() && recording.inputs[next].frame == frame; ++next)
          session.channel().Give(recording.inputs[next].input);
      },
      [&] { return engine.time().frameCount() >= recording.endFrame; });
  rerecording.End(engine);
  return std::max(ran, session.Finish("replay", ran));
}

}  // namespace autoplay
