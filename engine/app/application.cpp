/*
 * Passes links that CheckUrl accepts to the installed opener, recording each first.
 */
#include "engine/app/application.h"

#include "engine/app/url_policy.h"

namespace engine {

bool Application::OpenURL(std::string_view url) {
  UrlCheck check = CheckUrl(url);
  if (!check.url) {
    engine_.log().Warning("refused to open \"" + EscapeForLog(url) + "\": " + check.reason);
    return false;
  }
  openedUrls_.push_back(*check.url);
  // Without an opener, the call still returns true.
  if (opener_) opener_(*check.url);
  return true;
}

}  // namespace engine
