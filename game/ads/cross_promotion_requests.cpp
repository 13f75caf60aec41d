/*
 * Builds the promotion downloads with their size limits set before they are sent, and interprets
 * what comes back: whether a reply counts, how it is logged and whether it is a number.
 */
#include "game/ads/cross_promotion_requests.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/app/url_policy.h"

namespace silverback {
namespace {

// A tile's picture is small; these bounds leave room for a large one.
constexpr size_t kMaxPictureBytes = size_t{2} << 20;
// Bounded apart from the bytes, because a small compressed file can decode to a very large
// picture.
constexpr int64_t kMaxPicturePixels = int64_t{1024} * 1024;
// A store link or a status value.
constexpr size_t kMaxTextBytes = 2048;

}  // namespace

engine::WebRequest PromotionPictureRequest(std::string url) {
  engine::WebRequest request = engine::WebRequest::GetTexture(std::move(url));
  request.SetMaxBytes(kMaxPictureBytes);
  request.SetMaxPixels(kMaxPicturePixels);
  return request;
}

engine::WebRequest PromotionTextRequest(std::string url) {
  engine::WebRequest request = engine::WebRequest::Get(std::move(url));
  request.SetMaxBytes(kMaxTextBytes);
  return request;
}

bool HasReply(const engine::WebRequest& request) {
  return request.isDone() && request.result() != engine::WebResult::ConnectionError;
}

std::string ReplyForLog(std::string_view text) {
  return engine::EscapeForLog(text);
}

// Trims blanks at both ends and line breaks at the tail, then requires the number to reach the
// end: 1.5 followed by a newline gives 1.5, while 1.5b, an empty text or an out-of-range value
// gives nothing.
std::optional<float> ReadDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace silverback
