/*
 * Checks a link in stages: trim the outer whitespace, refuse bytes outside printable ASCII, match
 * the scheme, then require a host. The first stage that fails supplies the reason; a link that
 * passes is returned trimmed but otherwise unchanged. EscapeForLog uses the same character test,
 * so refused text can still be shown on one log line.
 */
#include "engine/app/url_policy.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {

// Space is excluded, so CheckUrl refuses one inside a link and EscapeForLog has to let it through
// separately.
bool IsPrintableAscii(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must already be lower case, as only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

UrlCheck CheckUrl(std::string_view url) {
  while (!url.empty() && IsSpace(url.front()))
    url.remove_prefix(1);
  while (!url.empty() && IsSpace(url.back()))
    url.remove_suffix(1);
  if (url.empty()) return {std::nullopt, "it is empty"};
  for (char c : url)
    if (!IsPrintableAscii(c))
      return {std::nullopt, "it contains whitespace, control or non-ASCII characters"};

  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return {std::nullopt, "only http and https links are opened"};

  const std::string_view afterScheme = url.substr(rest);
  const std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  // The host follows the last @: for a@b:80 it is b:80. A remainder that starts with a colon has a
  // port but no host name.
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host.front() == ':') return {std::nullopt, "it has no host"};
  return {std::string(url), {}};
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsPrintableAscii(c) || c == ' ') {
      out += c;
    } else {
      // Room for the backslash, the x, two hex digits and the terminator.
      std::array<char, 5> buf{};
      std::snprintf(buf.data(), buf.size(), "\\x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf.data();
    }
  }
  return out;
}

}  // namespace engine
