/*
 * Adds up game time and shows the latest caption already due, leaving the widget alone until one
 * is.
 */
#include "game/level/timed_captions.h"

#include "engine/core/clock.h"

namespace silverback {

SB_DEFINE_COMPONENT(TimedCaptions);

void TimedCaptions::Start() {
  Show();
}

void TimedCaptions::Update() {
  elapsed += Time().deltaTime();
  Show();
}

void TimedCaptions::Show() {
  if (!text) return;
  const Caption* current = nullptr;
  // Relies on time order: the last due line wins.
  for (const Caption& line : lines)
    if (line.time <= elapsed) current = &line;
  if (current && text->text != current->text) text->SetText(current->text);
}

}  // namespace silverback
