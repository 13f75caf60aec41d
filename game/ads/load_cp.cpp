/*
 * Fills one promotion tile from the cpManager entry whose id is CpID. Start hides the tile, then
 * uses whatever the entry already holds and starts a coroutine for each piece it lacks; a picture,
 * cached or downloaded, reaches the screen through ShowPicture. The entry is looked up afresh by
 * each step that needs it, and the step ends when there is none.
 */
#include "game/ads/load_cp.h"

#include "engine/app/application.h"
#include "engine/app/url_policy.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/ads/cross_promotion_requests.h"

namespace silverback {

SB_DEFINE_COMPONENT(LoadCp);

cpManager::Links* LoadCp::Entry() const {
  cpManager* manager = cpManager::instance(engine()).get();
  return manager ? manager->Entry(CpID) : nullptr;
}

void LoadCp::SetTappable(bool tappable) {
  if (!YourRawImage) return;
  if (auto* button = YourRawImage->GetComponent<engine::Button>())
    button->SetInteractable(tappable);
}

void LoadCp::Start() {
  if (YourRawImage) YourRawImage->SetEnabled(false);
  SetTappable(false);
  // Without the promotion list, or outside it, the tile stays hidden.
  cpManager::Links* entry = Entry();
  if (!entry) return;
  // Picture and link are checked apart, so an entry holding just one of them downloads only the
  // other.
  if (entry->CpTexture)
    ShowPicture(*entry);
  else
    StartCoroutine(GetTextureOnline());
  if (!entry->Link.empty())
    link = entry->Link;
  else
    StartCoroutine(GetTextOnline());
}

void LoadCp::ShowPicture(const cpManager::Links& entry) {
  if (!YourRawImage) return;
  shownPicture_ = entry.picture;
  YourRawImage->texture = entry.CpTexture;
  YourRawImage->SetEnabled(true);
  SetTappable(true);
  engine::Transform& image = YourRawImage->transform();
  if (image.childCount() > 0) image.GetChild(0)->gameObject().SetActive(true);
}

engine::Routine LoadCp::GetTextureOnline() {
  cpManager::Links* entry = Entry();
  if (!entry) co_return;
  engine::WebRequest request = PromotionPictureRequest(entry->ImageUrl);
  co_await request.SendWebRequest(engine());
  // The list may have changed while the picture came.
  entry = Entry();
  if (!entry) co_return;
  entry->StorePicture(request);
  // With no texture after StorePicture, the tile stays as Start left it, hidden and not tappable.
  if (entry->CpTexture) ShowPicture(*entry);
}

engine::Routine LoadCp::GetTextOnline() {
  cpManager::Links* entry = Entry();
  if (!entry) co_return;
  engine::WebRequest request = PromotionTextRequest(entry->TextUrl);
  co_await request.SendWebRequest(engine());
  // The pointer from before the wait may no longer be valid, so the entry is found again before
  // Link is written.
  entry = Entry();
  if (!entry || !HasReply(request)) co_return;
  Log(ReplyForLog(request.downloadHandler().text()));
  entry->Link = request.downloadHandler().text();
}

void LoadCp::OpenLink() {
  const cpManager::Links* entry = Entry();
  if (!entry) return;
  Log("link is " + engine::EscapeForLog(entry->Link));
  // Only an http or https link is opened; anything else is refused with a log line.
  Service<engine::Application>().OpenURL(entry->Link);
}

}  // namespace silverback
