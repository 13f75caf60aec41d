/*
 * Runs the opener as a child process once the checks pass, and leaves waiting for it to a detached
 * thread so the caller does not block until it ends.
 */
#include "engine/app/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace engine {

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void DesktopUrlOpener(const std::string& url) {
  // A leading dash would make the opener read the link as an option.
  if (!HasDisplay() || url.empty() || url.front() == '-') return;
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
  // Reap the opener when it ends, so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace engine
