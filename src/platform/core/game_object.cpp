/*
 * Builds and rearranges the object tree. An object is owned by its parent's child list or, for a
 * root, by its scene's root list, while raw parent_ and scene_ pointers lead back up. Create,
 * SetActive, SetParent and Attach finish their own change before telling the current engine, so
 * its handlers see the new state. Whether an object is active, and in which scene, is worked out
 * by walking up the parents.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

GameObject::GameObject(std::string n) : transform_(*this) { name = std::move(n); }

// Clearing by hand sets the order: left to themselves, members die in reverse of declaration,
// which would take components_ before children_.
GameObject::~GameObject() {
  // Children and components go with their object; lifecycle calls were made
  // by the engine before it let go of the object.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine* e = Engine::Current();
  assert(e && "GameObject::Create needs a current engine");
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* target = e->buildTarget ? e->buildTarget : e->scenes.GetActiveScene();
    if (!target) target = &e->scenes.PersistentScene();
    raw->scene_ = target;
    target->roots_.push_back(std::move(owned));
  }
  e->OnObjectCreated(*raw);
  return raw;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Sets only this object's own flag; under an inactive parent activeInHierarchy() stays false
// whatever the value.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (Engine* e = Engine::Current()) e->OnActiveChanged(*this);
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

bool GameObject::IsChildOf(const GameObject& other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

// Takes one path part per turn: "Panel/Button" finds child "Panel", then "Button" below it. The
// first child of a matching name is final, with no return to a later namesake. An empty path gives
// null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_)
      if (c->name == part && !c->IsPendingDestroy()) {
        next = c.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make the parent walks endless and leave the subtree owning itself.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant '" + newParent->name + "'");
    return;
  }
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  // Pose and activity are read before the move, since both can depend on the old parent.
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene()->roots_;
  Scene* oldScene = scene();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // self keeps the object alive between leaving one list and joining the other.
  self = std::move(*it);
  from.erase(it);

  if (newParent) {
    parent_ = newParent;
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    // oldScene was looked up while the parent chain still stood; a former child has no scene_ of
    // its own.
    scene_ = oldScene;
    oldScene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  transform_.ParentChanged();
  if (wasActive != activeInHierarchy())
    if (Engine* e = Engine::Current()) e->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (Engine* e = Engine::Current()) e->OnComponentAdded(*raw);
}

}  // namespace engine
