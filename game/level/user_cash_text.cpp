/*
 * Writes the stored coin balance into a label on each enable, so hiding and showing it refreshes
 * the amount.
 */
#include "game/level/user_cash_text.h"

#include <string>

#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(UserCashText);

void UserCashText::OnEnable() {
  UserCash->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
}

void UserCashText::Start() {
  instance() = this;
}

}  // namespace silverback
