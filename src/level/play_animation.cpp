/*
 * Turns enumeration values into animator state names and back, and plays the state chosen for one
 * animal. Each table is indexed by the value of its enumeration: NameIn reads a name by value, and
 * IndexIn searches for the value by name. At Start, StateToPlay uses the animal to pick which of
 * the five state fields counts, and the resulting name goes to the animator.
 */
#include "level/play_animation.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/media/animator.h"

#include <array>
#include <string>

namespace game {

namespace {

// The entries of this and the following tables must stay in the order of their enumerations in the
// header; a swapped pair would play the wrong state with no error.
constexpr std::array<std::string_view, 5> kAnimals{"Girafe", "Gazelle", "Gorilla", "Buffalo", "Bear"};
constexpr std::array<std::string_view, 5> kGirafe{"Eating", "Drinking", "fightIdle", "Rest", "Sleeping"};
constexpr std::array<std::string_view, 7> kGazelle{"RunFast",      "Run",  "RunWithJump", "Springbok",
                                                   "RunWithJump0", "Run0", "RunFast0"};
constexpr std::array<std::string_view, 8> kGorilla{"Fight1",      "Fight2",   "AttackBoxing", "Idle",
                                                   "IdleSeating", "Grooming", "Walk",         "Run"};
constexpr std::array<std::string_view, 3> kBuffalo{"Run", "RunAttack", "Walk"};
constexpr std::array<std::string_view, 11> kBear{"Idle_1",      "Idle_2",           "Idle_3",     "Attack_4",
                                                 "Jump",        "Run_righ",         "Run_forward", "Run_forward_fast",
                                                 "Walk_right",  "Walk_forward",     "Hit_agression"};

// The views point at string literals, so the returned name stays valid for the whole run.
template <std::size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
  const int i = static_cast<int>(value);
  // A value cast from bad data, or one added to the enumeration but not to its table, gives an
  // empty name instead of a read past the end.
  return i >= 0 && i < static_cast<int>(N) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

// The match is exact, including case. On failure `value` is left as it was, so callers must test
// the result before using it.
template <std::size_t N>
bool IndexIn(const std::array<std::string_view, N>& names, std::string_view name, int& value) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) {
      value = static_cast<int>(i);
      return true;
    }
  return false;
}

}  // namespace

std::string_view AnimalsName(Animals value) { return NameIn(kAnimals, value); }
std::string_view AnimationStateName(Girafe_animations value) { return NameIn(kGirafe, value); }
std::string_view AnimationStateName(Gazelle_Animation value) { return NameIn(kGazelle, value); }
std::string_view AnimationStateName(Gorilla_Animation value) { return NameIn(kGorilla, value); }
std::string_view AnimationStateName(Buffalo_Animation value) { return NameIn(kBuffalo, value); }
std::string_view AnimationStateName(Bear_Animation value) { return NameIn(kBear, value); }

std::optional<Animals> ParseAnimals(std::string_view name) {
  int value = 0;
  if (!IndexIn(kAnimals, name, value)) return std::nullopt;
  return static_cast<Animals>(value);
}

// The animal must be known first, because the same name has different values: "Run" is 1 for the
// gazelle, 7 for the gorilla and 0 for the buffalo.
bool ParseAnimalState(Animals animal, std::string_view state, int& value) {
  switch (animal) {
    case Animals::Girafe: return IndexIn(kGirafe, state, value);
    case Animals::Gazelle: return IndexIn(kGazelle, state, value);
    case Animals::Gorilla: return IndexIn(kGorilla, state, value);
    case Animals::Buffalo: return IndexIn(kBuffalo, state, value);
    case Animals::Bear: return IndexIn(kBear, state, value);
  }
  // Reached just when `animal` was cast from a number outside the enumeration.
  return false;
}

std::string_view PlayAnimation::StateToPlay() const {
  switch (animals) {
    case Animals::Girafe: return AnimationStateName(gerafe_Animation);
    case Animals::Gazelle: return AnimationStateName(gazelle_Animation);
    case Animals::Gorilla: return AnimationStateName(gorilla_Animation);
    case Animals::Buffalo: return AnimationStateName(buffalo_Animation);
    case Animals::Bear: return AnimationStateName(bear_Animation);
  }
  return {};
}

void PlayAnimation::Start() {
  const std::string_view state = StateToPlay();
  // An out-of-range animal or state ends here without a log entry, before the animator is looked
  // at.
  if (state.empty()) return;
  if (!m_animator) {
    LogSceneDataError(*this, "m_animator", "is not set; the animal stands still");
    return;
  }
  m_animator->Play(state);
}

}  // namespace game
