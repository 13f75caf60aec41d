/*
 * Builds a store page address, or none when the host is malformed. The host is checked first and
 * the id is encoded, but the path is joined as given, so callers must pass one that starts with a
 * slash.
 */
#include "game/frontend/store_page.h"

#include <array>

namespace silverback {

namespace {

bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHostName(std::string_view host) {
  const size_t colon = host.find(':');
  // Without a colon the count is npos, which takes the whole host.
  const std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name)
    if (!IsAlnum(c) && c != '.' && c != '-') return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = host.substr(colon + 1);
  // A colon must be followed by one to five digits; a second colon fails the digit test below.
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!IsDigit(c)) return false;
  return true;
}

std::string PercentEncode(std::string_view text) {
  static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string out;
  for (char c : text) {
    if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Made unsigned first, since a negative char would give a negative table index. A space,
      // 0x20, becomes %20.
      const auto u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> StorePageUrl(std::string_view host, std::string_view path,
                                        std::string_view id) {
  if (!IsHostName(host)) return std::nullopt;
  return "https://" + std::string(host) + std::string(path) + "?id=" + PercentEncode(id);
}

}  // namespace silverback
