#include "menus/auto_type_text.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {

engine::Text* AutoTypeText::Element() const { return gameObject().GetComponent<engine::Text>(); }

void AutoTypeText::OnEnable() {
  engine::Text* element = Element();
  if (!element) return;
  if (!element->text.empty()) word = element->text;
  element->text.clear();
  reveal_ = StartRoutine(Reveal());
}

void AutoTypeText::OnDisable() {
  // The component can be disabled on a live object, where its routine would go on.
  StopRoutine(reveal_);
  if (engine::Text* element = Element()) element->text.clear();
}

engine::Routine AutoTypeText::Reveal() {
  co_await engine::WaitForSeconds(kRevealDelay);
  if (engine::Text* element = Element()) element->text = word;
}

}  // namespace game
