#include "render/desktop/desktop_game.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

#include "engine/app/application.h"
#include "engine/app/desktop_url_opener.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/pointer_input.h"
#include "game/boot.h"
#include "render/ads/ad_boxes.h"
#include "render/audio/sdl_audio_backend.h"
#include "render/capture/png_file.h"
#include "render/desktop/frame_stats.h"
#include "render/desktop/window.h"
#include "render/gl/texture_cache.h"
#include "render/input/keys.h"
#include "render/input/pointer_router.h"
#include "render/input/sdl_input.h"
#include "render/inspector/inspector.h"
#include "render/inspector/inspector_input.h"
#include "render/scene/scene_renderer.h"
#include "render/scene/view_scale.h"
#include "render/ui/layout_report.h"
#include "render/ui/ui_painter.h"

namespace render {

namespace {

// Sweeping the picture copies every frame would cost more than the copies do.
constexpr int kSweepEveryFrames = 120;

void StartSound(engine::Engine& engine, const DesktopWindow& window,
                const std::filesystem::path& sounds) {
  ClipBank bank;
  for (const std::string& problem : bank.LoadFolder(sounds))
    std::cerr << "silverback: a sound is left out: " << problem << "\n";
  if (!window.hasAudio()) {
    std::cerr << "silverback: no sound: there is no sound device\n";
    return;
  }
  std::string error;
  if (auto backend = SdlAudioBackend::Open(std::move(bank), &error))
    engine.Service<engine::AudioSystem>().SetBackend(std::move(backend));
  else
    std::cerr << "silverback: no sound: " << error << "\n";
}

// One frame's drawing: the scene, the widgets, the ads and, while paused, the keys.
class FrameDrawer {
 public:
  FrameDrawer(DesktopWindow& window, bool reporting)
      : window_(window), scene_(textures_), painter_(textures_), reporting_(reporting) {
    // Pointers that come before the first frame is drawn land on the right screen too.
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    painter_.SetWindowSize(width, height);
  }

  const engine::Rect& screen() const { return painter_.screen(); }
  // The widgets and ads of the last frame drawn, as a layout report.
  const std::string& report() const { return report_; }

  void Draw(engine::Engine& engine, PointerRouter& router, Inspector& inspector) {
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    CollectScene(engine, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1,
                 scene3d_);
    scene_.Draw(scene3d_, width, height, viewScale_.Next());
    window_.BeginUi();
    painter_.SetWindowSize(width, height);
    // Touches on widgets are found on the screen the widgets are laid out on.
    if (auto* pointers = engine.FindService<engine::PointerInput>())
      pointers->SetScreen(painter_.screen());
    std::vector<AdBox> ads = PlaceAds(ShownAds(engine), painter_.screen());
    WidgetLayoutOptions layout = painter_.LayoutOptions();
    for (const AdBox& ad : ads)
      if (!ad.fullScreen) layout.keepClear.push_back(ad.rect);
    std::vector<UiElement> elements = LayOutWidgets(engine, layout);
    for (UiElement& e : elements)
      if (auto button = e.widget.As<engine::Button>()) e.key = KeyForButton(*button);
    painter_.DrawWidgets(elements, {router.hovered(), router.held()});
    painter_.DrawAds(ads);
    if (reporting_)
      report_ = LayoutReport(
          elements, ads, {painter_.pixelsPerUnit(), painter_.heightPixels()},
          [this](const UiElement& e, float w) { return painter_.DrawnTextSize(e, w); });
    router.SetTargets(std::move(elements), std::move(ads));
    inspector.Draw(scene3d_.view);
    window_.EndUi();
    if (++frames_ % kSweepEveryFrames == 0) {
      textures_.Sweep();
      scene_.Sweep();
    }
  }

 private:
  DesktopWindow& window_;
  TextureCache textures_;
  SceneRenderer scene_;
  UiPainter painter_;
  SceneDraw scene3d_;
  ViewScale viewScale_;
  bool reporting_ = false;
  std::string report_;
  int frames_ = 0;
};

// The engine log, a line at a time, into a file.
class LogFile {
 public:
  bool Open(const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    out_.open(path, std::ios::app);
    return out_.good();
  }
  void Write(engine::LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    out_ << (level == engine::LogLevel::Error     ? "error: "
             : level == engine::LogLevel::Warning ? "warning: "
                                                  : "")
         << line << '\n';
    out_.flush();
  }

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace

std::string NoDisplayMessage(const std::string& why) {
  return "silverback: there is no display to open the game's window on (" + why +
         ").\nTo play without a window, run: silverback --headless --autoplay\n";
}

int RunDesktopGame(const DesktopOptions& options) {
  std::string error;
  const bool vsync = options.vsync && !options.reportFrameRate;
  std::unique_ptr<DesktopWindow> window =
      DesktopWindow::Open("Silverback", options.width, options.height, vsync, &error);
  if (!window) {
    std::cerr << NoDisplayMessage(error);
    return 2;
  }
  std::unique_ptr<FrameDrawer> drawer;
  try {
    drawer = std::make_unique<FrameDrawer>(*window, !options.layoutReport.empty());
  } catch (const std::exception& ex) {
    std::cerr << "silverback: the window cannot draw: " << ex.what() << "\n";
    return 2;
  }

  // Made before the engine, whose log writes to it until the engine is gone.
  auto logFile = std::make_shared<LogFile>();
  if (!options.logFile.empty() && !logFile->Open(options.logFile))
    std::cerr << "silverback: cannot write the log to " << options.logFile.string() << "\n";
  // The engine goes before the window, which holds SDL (and the sound device) open.
  engine::Engine engine(options.engine);
  if (!options.logFile.empty())
    engine.log().AddSink(
        [logFile](engine::LogLevel level, std::string_view line) { logFile->Write(level, line); });
  try {
    // A prepared run (a script) steps game time ahead of the wall clock; the ad networks keep
    // to the game's clock then, so the ads a script waits for have come when the window shows.
    silverback::BootGame(engine, options.assets, options.buildList,
                         {{}, static_cast<bool>(options.prepare)});
  } catch (const std::exception& ex) {
    std::cerr << "silverback: the game's files could not be read: " << ex.what() << "\n";
    return 2;
  }
  StartSound(engine, *window, options.sounds);
  auto& application = engine.Service<engine::Application>();
  application.SetUrlOpener(engine::DesktopUrlOpener);
  application.SetProductName("Silverback");
  application.SetVersion(options.version);

  if (options.prepare) {
    if (const int code = options.prepare(engine)) return code;
  } else {
    engine.scenes().LoadScene(0);
  }

  engine.Service<engine::PointerInput>().SetScreen(drawer->screen());
  PointerRouter router(engine.Service<engine::InputState>(),
                       [&engine](const AdBox& ad) { ClickAd(engine, ad); });
  SdlInput input(engine, router);
  Inspector inspector(engine, options.inspector ? options.inspector(engine) : InspectorHooks{});
  InspectorInput inspectorInput(inspector);
  FrameStats stats;
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  double ran = 0;
  bool first = true;
  for (;;) {
    int windowWidth = 0, windowHeight = 0;
    window->WindowSize(windowWidth, windowHeight);
    bool closed = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (inspectorInput.HoldsBack(event)) continue;
      window->Feed(event);
      if (event.type == SDL_QUIT) closed = true;
      if (inspectorInput.Takes(event)) continue;
      input.Handle(event, windowWidth, windowHeight, drawer->screen());
    }
    inspectorInput.EndOfEvents();
    if (closed) break;

    const uint64_t now = SDL_GetPerformanceCounter();
    // The first frame follows the loading; it counts as one ordinary frame.
    const double delta =
        first ? engine.options().frameTime : static_cast<double>(now - last) / ticks;
    last = now;
    if (!first) stats.Add(delta);
    first = false;
    ran += delta;

    engine.Frame(delta);
    if (application.quitRequested()) break;
    drawer->Draw(engine, router, inspector);
    if (options.after > 0 && ran >= options.after) {
      if (!options.screenshot.empty()) {
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        if (!WritePng(options.screenshot, width, height, window->ReadPixels(width, height))) {
          std::cerr << "silverback: cannot write " << options.screenshot.string() << "\n";
          return 1;
        }
      }
      if (!options.layoutReport.empty()) {
        std::ofstream out(options.layoutReport);
        out << drawer->report() << "\n";
        if (!out) {
          std::cerr << "silverback: cannot write " << options.layoutReport.string() << "\n";
          return 1;
        }
      }
      break;
    }
    window->Present();
  }
  if (options.reportFrameRate)
    std::cout << stats.Summary() << " at " << options.width << "x" << options.height << " on "
              << window->rendererName() << "\n";
  // The run's settings reach the disk here; when they cannot, they are gone, and the run says so.
  if (!engine.prefs().SaveBeforeClosing()) {
    std::cerr << "silverback: " << engine.prefs().failure() << "\n";
    return 3;
  }
  return 0;
}

}  // namespace render
