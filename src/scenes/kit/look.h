#pragma once

// The look of the game's things, read once from data/look.json: each paint
// name gives a colour, a texture by name with its size on the surface, a
// gloss, a glow and a shader. Builders ask for paints by name, so colours and
// textures live in the data, not in the code.

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Material;
}  // namespace engine

namespace scenes::kit {

struct PaintDef {
  glm::vec4 color{1.f};
  std::string texture;  // a texture's name (a file of assets/textures); empty for plain colour
  glm::vec2 tile{0.f};  // metres of surface per repeat across (u) and up or along (v); 0 stretches it once
  bool sidesOnly = false;  // only the upright faces wear the texture
  float gloss = 0.f;    // 0 matt .. 1 mirror
  std::optional<glm::vec4> emission;  // the colour it glows in, for lamps
  std::string shader = "Standard";    // Standard, Unlit (keeps its colour in the dark) or Skybox
};

inline constexpr const char* kLookFile = "data/look.json";

class Look {
 public:
  // Reads the paints; a bad entry is logged with its name and left out.
  static Look Read(const nlohmann::json& data, std::string_view file);
  // The game's look, read from its file the first time it is asked for.
  static const Look& Game();

  const PaintDef* Find(const std::string& name) const;
  std::size_t size() const { return paints_.size(); }
  // A new material named after the paint. A name the look lacks is a
  // builder's mistake: it is logged once, naming the file to add it to, and
  // painted magenta so it shows.
  std::shared_ptr<engine::Material> Paint(const std::string& name) const;

 private:
  std::map<std::string, PaintDef, std::less<>> paints_;
};

// A material of the game's look by paint name.
std::shared_ptr<engine::Material> Paint(const std::string& name);
// A plain material in a colour that comes from elsewhere in the data (a bus
// livery, an animal's coat), named for whoever inspects the scene.
std::shared_ptr<engine::Material> Tinted(const std::string& name, glm::vec4 color, std::string shader = "Standard");
// The look's paint `paint` (its texture, gloss, glow) in another colour, under
// another name: a bus livery in the colour the player chose.
std::shared_ptr<engine::Material> Repainted(const std::string& paint, const std::string& name, glm::vec4 color);

}  // namespace scenes::kit
