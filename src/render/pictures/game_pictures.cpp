/*
 * Fills the sprite painter registry from three name tables, giving each name a function that
 * builds a fresh painter on the canvas it receives, so no state passes from one sprite to the
 * next.
 */
#include "render/pictures/game_pictures.h"

#include "platform/ui/sprite_painters.h"
#include "render/pictures/hud_icon_painter.h"
#include "render/pictures/menu_icon_painter.h"
#include "render/pictures/road_sign_painter.h"

namespace game {

void RegisterGamePictures(engine::SpritePainters& painters) {
  // The capture copies the style, so the stored function does not depend on the loop's variables.
  for (const auto& [name, style] : MenuIconStyle::Names())
    painters.Add(name, [style = style](engine::SpriteCanvas& canvas, const engine::SpriteArea& area) {
      MenuIconPainter(canvas).Paint(style, area);
    });
  for (const auto& [name, style] : RoadSignStyle::Names())
    painters.Add(name, [style = style](engine::SpriteCanvas& canvas, const engine::SpriteArea& area) {
      RoadSignPainter(canvas).Paint(style, area);
    });
  for (const auto& [name, icon] : HudIconPainter::Names())
    painters.Add(name, [icon = icon](engine::SpriteCanvas& canvas, const engine::SpriteArea& area) {
      HudIconPainter(canvas).Paint(icon, area);
    });
}

}  // namespace game
