#pragma once

namespace engine {
class Material;
}

namespace scenes {

// The texture a paint wears, from assets/data/surfaces.json by the paint's
// name: its texture, metres per repeat, whether only the upright faces wear
// it, and for textures in their own colours the paint's colour. A paint the table does not name is left plain. The table is read
// once per process; a missing or broken file leaves every paint plain.
void DressSurface(engine::Material& paint);

}  // namespace scenes
