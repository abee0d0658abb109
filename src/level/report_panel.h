#pragma once

// The driving report panel, opened from the level-complete panel: the
// figures of the drive just finished and its stars.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct DrivingReportFigures;

class ReportPanel : public engine::Component {
 public:
  const char* KindName() const override { return "ReportPanel"; }

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> reportText;
  engine::Ref<engine::Text> reportStars;

  // The report's lines as the panel shows them.
  static std::string Lines(const DrivingReportFigures& figures);

  void ShowReport();
  void HideReport();
};

}  // namespace game
