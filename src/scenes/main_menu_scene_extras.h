#pragma once

namespace engine {
class GameObject;
}

namespace game {
class MainMenu;
}

namespace scenes {

// The main menu's smaller pieces, added once its screens exist:
//   StartButtonClick   pulses (scale_animation)
//   ClickFreeCoins     waits for a loaded rewarded video (RewardReadyCheck)
//   ShareText          the share button (ShareButton)
//   settingPanel, exitPanel  play a sound when they open (PanelEvents); the
//                      exit panel carries the bottom-left banner (Ads_Panel)
//   settingPanel/OpenTestPanel  opens the advert test panel in test mode
//   AlertMessage       the scene's alert dialog
//   Traffic            a car by the showroom, gone once the garage opens (Custom_tRaffic)
//   MenuAmbience       ambience and engine hum at the saved volumes (Control_Sound)
//   mmCamera           creeps round the showroom (Rotation)
//   bsCamera           floats on a rig (CameraAnimation), with the standard scenery distances (MyLayerCulling)
void AddMainMenuExtras(engine::GameObject& canvas, game::MainMenu& menu);

}  // namespace scenes
