/*
 * Plays a power along two timed paths that DoAction starts together: a delayed call that lights
 * the hands, and a routine that brings the main effect, ends the wind-up and later returns the
 * button. The routine carries its own index, while the delayed call takes no argument and reads
 * `a`. The controls stay hidden and the attack parameter stays set until the routine's first wait
 * is over.
 */
#include "game/combat/powers_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "game/combat/shake_cam.h"
#include "kits/touch/character_rig.h"

namespace silverback {

SB_DEFINE_COMPONENT(PowersController);

namespace {
constexpr const char* kAttackParameter = "GorillaAttacks";
}

void PowersController::Awake() {
  controller = engine().Find(kits::touch::CharacterRig::kObjectName);
}

Powers* PowersController::PowerAt(std::int32_t i) {
  // The sign is tested before the cast, because a negative index would become a huge size_t. The
  // pointer leads into the vector, so it must not be kept across a wait.
  if (i < 0 || static_cast<std::size_t>(i) >= powers.size()) return nullptr;
  return &powers[static_cast<std::size_t>(i)];
}

void PowersController::DoAction(std::int32_t i) {
  if (i < 0 || i > 2) return;
  Powers* power = PowerAt(i);
  if (!power) {
    requirement_.Missing(*this, "no power " + std::to_string(i) + " in the list");
    return;
  }
  a = i;
  if (controller) {
    controller->SetActive(false);
  } else {
    requirement_.Missing(*this, std::string("no on-screen controls named ") +
                                    kits::touch::CharacterRig::kObjectName);
  }
  Invoke("EnableHandPow", power->powerTimeAH);
  if (power->powerBtn) power->powerBtn->gameObject().SetActive(false);
  StartCoroutine(InitPowerPar(i));
  // The value is one above the index, so power 0 sets 1, which leaves 0 to mean no attack when the
  // routine resets it.
  SetAttackAnimation(*power, i + 1);
}

void PowersController::EnableHandPow() {
  if (Powers* power = PowerAt(a)) SetHandEffects(*power, true);
}

engine::Routine PowersController::InitPowerPar(std::int32_t i) {
  // The power is looked up afresh after each wait, since the list is scene data.
  if (!PowerAt(i)) co_return;
  co_await engine::WaitForSeconds{PowerAt(i)->powerTime};
  Powers* power = PowerAt(i);
  // Even if the power has left the list during the wait, the controls that DoAction hid must come
  // back.
  if (!power) {
    GiveControlsBack();
    co_return;
  }
  engine::Ref<engine::GameObject> effect;
  // A missing effect does not end the routine, so the controls and the button still return.
  if (power->powersParticle && power->pos)
    effect = &Instantiate(*power->powersParticle, *power->pos);
  else
    requirement_.Missing(*this, "power " + std::to_string(i) + " has no effect or no point");
  if (i == 0) ShakeCamera(0);
  SetHandEffects(*power, false);
  GiveControlsBack();
  SetAttackAnimation(*power, 0);

  // Copied before the wait, since `power` may no longer be valid after it.
  const float destroyTime = power->destroyTime;
  co_await engine::WaitForSeconds{destroyTime};
  // Power 0 gets its button back one step before its effect goes: with a destroyTime of 3, the
  // button returns 3 s after the main effect and the copy is destroyed after 6 s. For the other
  // powers both happen at 3 s.
  if (i == 0) {
    ShowButton(i);
    co_await engine::WaitForSeconds{destroyTime};
    if (effect) Destroy(*effect);
  } else {
    if (effect) Destroy(*effect);
    ShowButton(i);
  }
}

void PowersController::ShowButton(std::int32_t i) {
  if (Powers* power = PowerAt(i); power && power->powerBtn)
    power->powerBtn->gameObject().SetActive(true);
}

void PowersController::ShakeCamera(std::int32_t i) {
  Powers* power = PowerAt(i);
  ShakeCam* shake = power && power->cam ? power->cam->GetComponentInParent<ShakeCam>() : nullptr;
  if (!shake) {
    requirement_.Missing(
        *this, "no ShakeCam on the camera of power " + std::to_string(i) + " or its parents");
    return;
  }
  shake->Shake(0.5f, 0.1f);
}

void PowersController::GiveControlsBack() {
  if (controller && !controller->activeInHierarchy()) controller->SetActive(true);
}

void PowersController::SetHandEffects(const Powers& power, bool lit) {
  for (const auto& effect : power.powersParOnHand)
    if (effect) effect->SetActive(lit);
}

void PowersController::SetAttackAnimation(const Powers& power, std::int32_t value) {
  if (power.anim) power.anim->SetInteger(kAttackParameter, value);
}

}  // namespace silverback
