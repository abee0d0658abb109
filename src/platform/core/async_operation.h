#pragma once

#include "platform/core/signal.h"

#include <string>

namespace engine {

// A scene load in progress. progress climbs to 0.9 while the scene loads and
// stays there while allowSceneActivation is false; activation sets it to 1.
class AsyncOperation {
 public:
  float progress = 0.f;
  bool isDone = false;
  bool allowSceneActivation = true;
  Signal<> completed;

  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  int buildIndex_ = -1;
  bool additive_ = false;
};

}  // namespace engine
