#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// Clips by name, so data files can name the clips they play. Each engine has
// one in its MediaContext; a loader may also keep its own.
class AudioClipLibrary {
 public:
  // Adds or replaces the clip of that name. A null or unnamed clip is refused.
  bool Add(std::shared_ptr<AudioClip> clip);
  // Null, with a warning that names the clip, when it is not here.
  std::shared_ptr<AudioClip> Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  bool Remove(std::string_view name);
  void Clear() { clips_.clear(); }
  std::size_t size() const { return clips_.size(); }
  // Sorted by name.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
