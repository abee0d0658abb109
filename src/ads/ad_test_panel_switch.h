#pragma once

#include "platform/core/component.h"

namespace game {

class Testingads;

// The way to the advert test panel: a button that shows only while the
// facade runs on test adverts, and the switch a tester's key flips. The panel
// itself stays with the facade, so it opens over whatever screen is up.
class AdTestPanelSwitch : public engine::Component {
 public:
  const char* KindName() const override { return "AdTestPanelSwitch"; }

  // Hides the button unless the facade is in test mode.
  void OnEnable() override;
  void OpenTestPanel();

  // The panel, shown or hidden; null when the game has none.
  static Testingads* FindTestPanel();
  static void ShowTestPanel(bool shown);
  static void ToggleTestPanel();
};

}  // namespace game
