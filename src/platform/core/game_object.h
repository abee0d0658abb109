#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: name, tag, layer, active flag, a transform, children and
// components. It owns its children and its components.
class GameObject : public Object {
 public:
  // Creates an object under the parent, or as a root of the scene being
  // built (else the active scene) when there is no parent.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  // Moves this object under a new parent (or to its scene's roots), keeping
  // its world pose when asked.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // A child by name, or a slash path of child names ("Panel/Button").
  GameObject* Find(std::string_view path) const;
  bool IsChildOf(const GameObject& other) const;
  Scene* scene() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    raw->frameLoops_ = FrameLoopsOf<T>();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
  }

  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  bool activeSelf_ = true;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
