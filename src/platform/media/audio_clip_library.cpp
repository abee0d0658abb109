/*
 * Keeps shared clips in a map keyed by each clip's own name. Lookups search by string_view without
 * building a string, as the map's comparator is transparent. Find logs a warning on a miss, while
 * Contains and Remove report it only through their result.
 */
#include "platform/media/audio_clip_library.h"

#include "platform/core/log.h"
#include "platform/media/audio_clip.h"

namespace engine {

bool AudioClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
  if (!clip || clip->name().empty()) {
    Log::Error("AudioClipLibrary::Add: the clip is null or has no name; give every clip a name");
    return false;
  }
  // The name is copied out first because the next line moves the clip away. Whoever still holds a
  // replaced clip keeps it alive.
  const std::string key = clip->name();
  clips_[key] = std::move(clip);
  return true;
}

std::shared_ptr<AudioClip> AudioClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  Log::Warning("audio clip '" + std::string(name) + "' is not in the library; add it before naming it in data");
  return nullptr;
}

bool AudioClipLibrary::Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool AudioClipLibrary::Remove(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  clips_.erase(it);
  return true;
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
