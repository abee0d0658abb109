/*
 * Steps through the children of one group, keeping a single one active. Awake picks the group from
 * a saved number, collects its children in order and shows the first; GotoNextCk then moves the
 * index `temp` forward, and IsCurrent compares an object's address with the entry at that index.
 */
#include "level/checkpoint_manager.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/player_prefs.h"

#include <string>

namespace game {

void Checkpoint_Manager::Awake() {
  engine::Time::SetTimeScale(1.f);
  if (!instPath) instPath = this;

  levelNo = engine::PlayerPrefs::GetInt("level");
  // The list, index and count are reset before the group is checked, so after an early return the
  // count is 0 and both GotoNextCk and IsCurrent stop at their range tests.
  CkPointChilds.clear();
  temp = 0;
  CkChildNo = 0;
  if (levelNo < 0 || levelNo >= static_cast<int>(CheckPoint_Parent.size()) ||
      !CheckPoint_Parent[static_cast<std::size_t>(levelNo)]) {
    LogSceneDataError(*this, "CheckPoint_Parent",
                      "has no group " + std::to_string(levelNo) + " (saved \"level\"); no checkpoint is shown");
    return;
  }
  for (const auto& child : CheckPoint_Parent[static_cast<std::size_t>(levelNo)]->children()) {
    // Every child is hidden first, so one that the scene left active does not show beside the
    // first checkpoint.
    child->SetActive(false);
    CkPointChilds.emplace_back(child.get());
  }
  CkChildNo = static_cast<int>(CkPointChilds.size());
  if (CkChildNo == 0) {
    LogSceneDataError(*this, "CheckPoint_Parent", "group " + std::to_string(levelNo) + " has no checkpoint");
    return;
  }
  if (CkPointChilds.front()) CkPointChilds.front()->SetActive(true);
}

void Checkpoint_Manager::OnDestroy() {
  // Only the registered manager clears the reference; destroying a second one leaves the first
  // registered.
  if (instPath.Unsafe() == this) instPath = nullptr;
}

void Checkpoint_Manager::GotoNextCk() {
  // With 3 checkpoints the index stops at 2, since 2 + 1 >= 3, and the last one stays shown.
  if (temp + 1 >= CkChildNo) return;
  if (auto& current = CkPointChilds[static_cast<std::size_t>(temp)]) current->SetActive(false);
  ++temp;
  if (auto& next = CkPointChilds[static_cast<std::size_t>(temp)]) next->SetActive(true);
}

bool Checkpoint_Manager::IsCurrent(const engine::GameObject& checkpoint) const {
  return temp >= 0 && temp < CkChildNo && CkPointChilds[static_cast<std::size_t>(temp)].get() == &checkpoint;
}

}  // namespace game
