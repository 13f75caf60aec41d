#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace silverback {

// The https address of a store page: `host`, then `path`, then the query key `id` set to `id`.
// The id is percent-encoded, so no name can add to the query, end it or change the page; a host
// that is not a plain host name (letters, digits, dots and hyphens, with an optional port) gives
// no address at all.
std::optional<std::string> StorePageUrl(std::string_view host, std::string_view path,
                                        std::string_view id);

}  // namespace silverback
