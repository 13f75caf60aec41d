/*
 * Brings up SDL, an OpenGL 3.3 core context, Dear ImGui and the widget renderer in that order,
 * since each builds on the ones before, and takes them down in reverse. A frame passes its events
 * to Feed, then runs BeginUi, the widgets, EndUi and Present. ReadPixels belongs between EndUi and
 * Present, because it reads the back buffer, whose content is undefined after the swap.
 */
#include "render/desktop/window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdlib>
#include <stdexcept>

#include "render/audio/quiet_stderr.h"
#include "render/gl/gl.h"

namespace render {

namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int width, int height,
                                                   bool vsync, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Without a display server SDL would try the console's own video drivers, which need a GPU
  // and the console to themselves; a game started from a shell without a display says so.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
    return fail("neither DISPLAY nor WAYLAND_DISPLAY is set");
  // From here on an early return destroys this half-built window, and the destructor releases only
  // the parts whose members were set.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("the video system does not start: ") + SDL_GetError());
  {
    QuietStderr quiet;
    // A machine without sound still gets its window: the failure is only kept in audio_.
    w->audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail(std::string("the window does not open: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Keeps ImGui from writing an imgui.ini into the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // Set before the widget renderer is made, so that a throw there still shuts ImGui down.
  w->imgui_ = true;
  try {
    w->ui_ = std::make_unique<UiRenderer>();
  } catch (const std::exception& ex) {
    return fail(std::string("the widgets cannot be drawn: ") + ex.what());
  }
  return w;
}

DesktopWindow::~DesktopWindow() {
  ui_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DesktopWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

std::string DesktopWindow::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

void DesktopWindow::Feed(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void DesktopWindow::BeginUi() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void DesktopWindow::EndUi() {
  ImGui::Render();
  ui_->Draw(*ImGui::GetDrawData());
}

void DesktopWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

std::vector<uint8_t> DesktopWindow::ReadPixels(int width, int height) const {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // Rows are packed without padding: at width 1281 a row is 3843 bytes, which the default
  // alignment of 4 would stretch to 3844, past the buffer's end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> rgb(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 3;
  // OpenGL gives the bottom row first: with height 3, output row 0 is copied from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                rgb.data() + static_cast<size_t>(y) * row);
  return rgb;
}

}  // namespace render
