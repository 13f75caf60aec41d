#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/web_request.h"

namespace silverback {

// The downloads of the cross-promotion tiles, bounded for what they fetch: a picture of a tile,
// or a short text (a store link, a status value). A longer or larger reply ends as a connection
// error and is not used.
engine::WebRequest PromotionPictureRequest(std::string url);
engine::WebRequest PromotionTextRequest(std::string url);

// Whether a request ended with a reply the promotion uses: anything but a connection error, an
// HTTP error status included.
bool HasReply(const engine::WebRequest& request);

// A downloaded text as it may appear in a log line: unprintable bytes shown as \xNN.
std::string ReplyForLog(std::string_view text);

// The text read as a decimal number, when all of it is one.
std::optional<float> ReadDecimal(std::string_view text);

}  // namespace silverback
