#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decides whether a link may be handed to the system's opener: an http or https address with a
// host, made of printable ASCII only (anything else must be percent-encoded). Whitespace around
// the link, such as the line end of a downloaded text, is dropped first.
struct UrlCheck {
  // The link to open, when accepted.
  std::optional<std::string> url;
  // Why it was refused, when it was.
  std::string reason;
};

UrlCheck CheckUrl(std::string_view url);

// The link as it may appear in a log line: bytes outside printable ASCII shown as \xNN.
std::string EscapeForLog(std::string_view text);

}  // namespace engine
