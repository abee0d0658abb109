#pragma once

// An animal of the scenery playing one named state from the start: the
// field for the chosen animal names the state (a gorilla set to IdleSeating
// plays "IdleSeating"). Each value's name is its animator state's name.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <optional>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

// Scoped, because several animals share state names (Run, Walk, Idle).
enum class Animals : int { Girafe, Gazelle, Gorilla, Buffalo, Bear };
enum class Girafe_animations : int { Eating, Drinking, fightIdle, Rest, Sleeping };
enum class Gazelle_Animation : int { RunFast, Run, RunWithJump, Springbok, RunWithJump0, Run0, RunFast0 };
enum class Gorilla_Animation : int { Fight1, Fight2, AttackBoxing, Idle, IdleSeating, Grooming, Walk, Run };
enum class Buffalo_Animation : int { Run, RunAttack, Walk };
enum class Bear_Animation : int {
  Idle_1,
  Idle_2,
  Idle_3,
  Attack_4,
  Jump,
  Run_righ,
  Run_forward,
  Run_forward_fast,
  Walk_right,
  Walk_forward,
  Hit_agression
};

// The value's name, which is also the state's name; empty outside the enumeration.
std::string_view AnimalsName(Animals value);
std::string_view AnimationStateName(Girafe_animations value);
std::string_view AnimationStateName(Gazelle_Animation value);
std::string_view AnimationStateName(Gorilla_Animation value);
std::string_view AnimationStateName(Buffalo_Animation value);
std::string_view AnimationStateName(Bear_Animation value);

// By name, for level data: nullopt for a name the enumeration does not hold.
std::optional<Animals> ParseAnimals(std::string_view name);
// Whether `state` is one of the animal's states; its enumeration value through `value`.
bool ParseAnimalState(Animals animal, std::string_view state, int& value);

class PlayAnimation : public engine::Component {
 public:
  const char* KindName() const override { return "PlayAnimation"; }

  Animals animals = Animals::Girafe;
  engine::Ref<engine::Animator> m_animator;
  Girafe_animations gerafe_Animation = Girafe_animations::Eating;
  Gazelle_Animation gazelle_Animation = Gazelle_Animation::RunFast;
  Gorilla_Animation gorilla_Animation = Gorilla_Animation::Fight1;
  Buffalo_Animation buffalo_Animation = Buffalo_Animation::Run;
  Bear_Animation bear_Animation = Bear_Animation::Idle_1;

  void Start() override;

  // The state the chosen animal plays; empty for a value outside Animals.
  std::string_view StateToPlay() const;
};

}  // namespace game
