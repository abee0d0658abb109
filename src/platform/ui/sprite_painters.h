#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteCanvas;

// Where and how an image's sprite is to be drawn this frame.
struct SpriteArea {
  glm::vec2 min{0.f};  // screen pixels, y up
  glm::vec2 max{0.f};
  glm::vec4 color{1.f};  // the image's colour with its tint and alpha
  glm::vec4 tint{1.f};   // the tint of the button it belongs to, alone
  float angle = 0.f;     // the object's turn about the screen's axis, radians anticlockwise
  double clock = 0.0;    // real seconds, for pictures that move by themselves
};

using SpritePainter = std::function<void(SpriteCanvas&, const SpriteArea&)>;

// The pictures a game draws for its sprite names, looked up by the exact
// name. A sprite without a painter is drawn as a plain rect in its colour.
class SpritePainters {
 public:
  // A second painter for a name replaces the first and logs the clash.
  void Add(const std::string& name, SpritePainter painter);
  // Null when the name has no painter.
  const SpritePainter* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, SpritePainter> painters_;
};

}  // namespace engine
