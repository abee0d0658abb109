#pragma once

// Coin checkpoints shown one at a time: the group chosen by the saved
// "level" (nothing writes it, so group 0) starts with its first checkpoint
// shown; each advance hides the current one and shows the next. Collecting a
// checkpoint is the bus's work; the bus advances the manager when the ring
// it collected is the current one.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Checkpoint_Manager : public engine::Component {
 public:
  const char* KindName() const override { return "Checkpoint_Manager"; }

  // The first manager created while none is alive.
  static inline engine::Ref<Checkpoint_Manager> instPath;

  std::vector<engine::Ref<engine::GameObject>> CheckPoint_Parent;  // one per group
  std::vector<engine::Ref<engine::GameObject>> CkPointChilds;      // of the chosen group, in order
  int levelNo = 0;
  int CkChildNo = 0;
  int temp = 0;  // index of the shown checkpoint

  void Awake() override;
  void OnDestroy() override;

  // Advances to the next checkpoint; on the last one it does nothing.
  void GotoNextCk();
  // Whether `checkpoint` is the one shown now.
  bool IsCurrent(const engine::GameObject& checkpoint) const;
};

}  // namespace game
