#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <vector>

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

// The settings panel: music and effects sliders that set the mixer levels and
// the saved volumes, and the steering-type picker. Every time the panel opens
// it shows the saved volumes and picks steering type 0 again.
class SettingManager : public engine::Component {
 public:
  const char* KindName() const override { return "SettingManager"; }

  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;
  std::vector<engine::Ref<engine::Image>> controltypes;
  engine::Ref<engine::Image> SelectedControl;

  void OnEnable() override;

  void SelectSteeringType(int index);
  void OnMusicChange();
  void OnSfxChange();
  void PauseClick();
  void ResumeClick();
  void SaveClick();
};

}  // namespace game
