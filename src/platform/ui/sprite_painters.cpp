/*
 * Keeps one painter per sprite name, so that looking up the name gives the function that draws it.
 */
#include "platform/ui/sprite_painters.h"

#include "platform/core/log.h"

#include <algorithm>
#include <utility>

namespace engine {

void SpritePainters::Add(const std::string& name, SpritePainter painter) {
  // An empty std::function would throw when called, so it is refused and an earlier painter stays.
  if (!painter) {
    Log::Error("SpritePainters: no painter given for sprite \"" + name + "\"");
    return;
  }
  const auto [it, added] = painters_.insert_or_assign(name, std::move(painter));
  if (!added) Log::Warning("SpritePainters: sprite \"" + name + "\" had a painter already; the last one draws it");
}

const SpritePainter* SpritePainters::Find(const std::string& name) const {
  const auto it = painters_.find(name);
  // Map elements keep their address as others are added, so the pointer survives later Add calls.
  return it == painters_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpritePainters::Names() const {
  std::vector<std::string> names;
  names.reserve(painters_.size());
  for (const auto& [name, painter] : painters_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
