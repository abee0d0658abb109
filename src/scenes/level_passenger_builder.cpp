/*
 * Makes templates that pair a name with a factory, so passengers are put together on demand rather
 * than up front. The factory builds the figure, then links its animator, path mover, walk animator
 * and queueing sensor to one TPassenger. The walk animator is given both the mover and the body's
 * animator, and the end of a path calls back into the passenger.
 */
#include "scenes/level_passenger_builder.h"

#include "level/passenger_dectector.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/media/material.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/bus_body_look.h"
#include "scenes/kit/look.h"
#include "scenes/level_shapes.h"

#include <string>

namespace scenes {

namespace {

constexpr int kClothes = 4;         // paints "Clothes 0" to "Clothes 3" of the look
constexpr float kWalkSpeed = 1.4f;  // m/s

game::TPassenger* BuildPassenger(const std::shared_ptr<engine::Material>& clothes,
                                 const std::shared_ptr<engine::Material>& skin) {
  engine::GameObject* o = engine::GameObject::Create("Passenger");
  // Done before the components are added, so the passenger is assembled on an inactive object.
  o->SetActive(false);  // wakes when the stop places it
  o->tag = game::PassengerDectector::kCivilianTag;
  AddShape(*o, "Body", engine::PrimitiveMesh::Capsule, {0.f, 0.8f, 0.f}, {0.5f, 0.4f, 0.35f}, clothes);
  AddShape(*o, "Head", engine::PrimitiveMesh::Sphere, {0.f, 1.6f, 0.f}, {0.3f, 0.3f, 0.3f}, skin);
  AddPersonLook(*o);

  auto* body = o->AddComponent<engine::Rigidbody>();
  body->mass = 70.f;
  // A trigger, so kerbs never push a walking passenger about.
  auto* own = o->AddComponent<engine::BoxCollider>();
  own->isTrigger = true;
  own->size = {0.6f, 1.8f, 0.6f};
  // Half the height, which puts the bottom of the box at the feet: it spans 0 to 1.8 m.
  own->center = {0.f, 0.9f, 0.f};

  auto* passenger = o->AddComponent<game::TPassenger>();
  auto* animator = o->AddComponent<engine::Animator>();
  // The sitting state's name is taken from TPassenger, so both sides use the same string.
  for (const char* state : {"Idle", "Walk", game::TPassenger::kSittingState}) animator->AddState(state);
  auto* mover = o->AddComponent<engine::PathMover>();
  mover->speed = kWalkSpeed;
  mover->SetEnabled(false);
  mover->onPathEnd.Add(passenger, &game::TPassenger::OnMovementEnd);
  auto* walker = o->AddComponent<engine::PathWalkAnimator>();
  walker->mover = mover;
  walker->animator = animator;
  walker->SetEnabled(false);

  engine::GameObject* sensor = engine::GameObject::Create("inteligence", o);
  auto* zone = sensor->AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  zone->size = {0.7f, 1.6f, 0.9f};
  // Begins where the passenger's own box ends, 0.75 - 0.45 = 0.3 m ahead, and reaches to 1.2 m.
  zone->center = {0.f, 0.9f, 0.75f};
  auto* detector = sensor->AddComponent<game::PassengerDectector>();

  passenger->p_Animator = animator;
  passenger->moveAnimator = walker;
  passenger->pathFollower = mover;
  passenger->inteligence = detector;
  passenger->p_collider = own;
  return passenger;
}

}  // namespace

std::vector<game::PassengerTemplate> BuildPassengerTemplates(const LevelPalette& palette) {
  std::vector<game::PassengerTemplate> templates;
  for (int i = 0; i < kClothes; ++i) {
    auto clothes = kit::Paint("Clothes " + std::to_string(i));
    std::shared_ptr<engine::Material> skin = palette.person;
    // The lambda copies both shared pointers, so it does not depend on the palette's lifetime, and
    // passengers from one template share the same paint.
    templates.push_back({"Passenger " + std::to_string(i), [clothes, skin] { return BuildPassenger(clothes, skin); }});
  }
  return templates;
}

}  // namespace scenes
