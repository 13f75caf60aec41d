#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/ui/ui_renderer.h"

namespace render {

// The game's window: SDL2 with an OpenGL 3.3 core context and Dear ImGui on it. Owns SDL itself
// (video, events and, when there is a device, audio), so it must outlive everything that uses
// them.
class DesktopWindow {
 public:
  // Null, with `error` saying why, when there is no display to open it on.
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height,
                                             bool vsync, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool hasAudio() const { return audio_; }
  // The size drawn into, in pixels.
  void DrawableSize(int& width, int& height) const;
  // The size mouse and touch positions are given in.
  void WindowSize(int& width, int& height) const;
  // The renderer's name as the driver gives it ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;

  // Passes an event to ImGui.
  void Feed(const SDL_Event& event);
  void BeginUi();
  void EndUi();
  void Present();
  // What the frame drawn so far shows: 8-bit RGB rows, top row first.
  std::vector<uint8_t> ReadPixels(int width, int height) const;

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
  bool imgui_ = false;
  bool audio_ = false;
};

}  // namespace render
