#pragma once

#include "platform/core/component.h"
#include "scenes/level_data.h"

#include <memory>

namespace scenes {

struct SceneryPalette;

// Builds its level object's scenery when that level first starts. A level
// scene holds every level of both modes, but only the one in play is ever
// activated, so only its scenery is built: the scene stays small to build
// and quick to search.
class DeferredScenery : public engine::Component {
 public:
  const char* KindName() const override { return "DeferredScenery"; }

  LevelData level;
  std::shared_ptr<const SceneryPalette> palette;

  void Start() override;
  bool built() const { return built_; }

 private:
  bool built_ = false;
};

}  // namespace scenes
