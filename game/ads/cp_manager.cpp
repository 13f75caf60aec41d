/*
 * Keeps one promotion list alive across scenes and fills it from the network. Awake settles which
 * copy survives, and Start lets only that one begin downloads. The coroutines run side by side,
 * but each list download sends one request at a time, in list order.
 */
#include "game/ads/cp_manager.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/cross_promotion_requests.h"

namespace silverback {

SB_DEFINE_COMPONENT(cpManager);

void cpManager::Links::StorePicture(const engine::WebRequest& reply) {
  // A reply that is not a picture leaves the entry as it was.
  const std::shared_ptr<engine::Texture2D>& texture = reply.downloadHandler().texture();
  if (!HasReply(reply) || !texture) return;
  // The shared pointer owns the texture and CpTexture only names it, so the owner is set first.
  picture = texture;
  CpTexture = picture.get();
}

void cpManager::Awake() {
  if (!instance()) {
    instance() = this;
  } else if (instance().get() != this) {
    // Removes the whole game object, not just this component.
    Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
}

void cpManager::Start() {
  if (instance().get() != this) return;  // a later copy, on its way out
  StartCoroutine(GetTexture());
  StartCoroutine(GetText());
  if (isAdBackendCall) {
    StartCoroutine(checkAdsStatus());
    StartCoroutine(checkBannerAds());
    // The whole version text must be a decimal: "1.2" gives 1.2, while "1.2.3" gives 0.
    versionID = ReadDecimal(Service<engine::Application>().version()).value_or(0);
  }
}

// With three links, 0 to 2 give an entry, and -1 or 3 give null. The pointer is into the vector,
// so it must not be kept across a change of the list's size.
cpManager::Links* cpManager::Entry(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= _links.size()) return nullptr;
  return &_links[static_cast<size_t>(index)];
}

engine::Routine cpManager::GetTexture() {
  for (size_t i = 0; i < _links.size(); ++i) {
    engine::WebRequest request = PromotionPictureRequest(_links[i].ImageUrl);
    co_await request.SendWebRequest(engine());
    // The list may have shrunk during the wait, so the index is checked again.
    if (i < _links.size()) _links[i].StorePicture(request);
  }
}

engine::Routine cpManager::GetText() {
  for (size_t i = 0; i < _links.size(); ++i) {
    engine::WebRequest request = PromotionTextRequest(_links[i].TextUrl);
    co_await request.SendWebRequest(engine());
    if (!HasReply(request) || i >= _links.size()) continue;
    Log(ReplyForLog(request.downloadHandler().text()));
    // The link is stored as received; only the logged copy is escaped.
    _links[i].Link = request.downloadHandler().text();
  }
}

engine::Routine cpManager::checkAdsStatus() {
  engine::WebRequest request = PromotionTextRequest(AdsStatusLink);
  co_await request.SendWebRequest(engine());
  if (!HasReply(request)) co_return;
  const std::string& reply = request.downloadHandler().text();
  Log(ReplyForLog(reply));
  getAdsStatus = reply;
  // A reply that is not a number leaves AdsVersionID unchanged, though its text is still kept
  // above.
  if (std::optional<float> version = ReadDecimal(reply)) AdsVersionID = *version;
}

engine::Routine cpManager::checkBannerAds() {
  engine::WebRequest request = PromotionTextRequest(bannerAdLink);
  co_await request.SendWebRequest(engine());
  if (!HasReply(request)) co_return;
  Log(ReplyForLog(request.downloadHandler().text()));
  getBannerStatus = request.downloadHandler().text();
}

}  // namespace silverback
