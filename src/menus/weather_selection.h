#pragma once

#include "menus/weathers.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadSceneManager;

// One weather of the picker; entry k of the list describes the weather whose value is k.
struct Weather {
  Weathers w_Name = Sunny;
  engine::Ref<engine::GameObject> LockImage;
  engine::Ref<engine::Text> priceText;
  int price = 0;
};

// The weather picker. An owned weather ("W_" + name is 1) loads the level
// scene "City"/"OffRoad" + name; a weather not owned is bought with coins,
// or, when "RewardedInterWeather" is on and coins are short, opened by a
// rewarded video from the not-enough panel. Sunny is always owned.
class WeatherSelection : public engine::Component {
 public:
  const char* KindName() const override { return "WeatherSelection"; }

  Weathers selectedWeatherName = Sunny;
  engine::Ref<engine::Text> topCash;
  engine::Ref<engine::CanvasGroup> weatherCP;
  std::vector<Weather> weathers;
  engine::Ref<engine::GameObject> NotenoughPanel;
  engine::Ref<LoadSceneManager> loading;
  // The picker's backdrop, in each mode's own (City, OffRoad); a mode without one keeps the backdrop it has.
  engine::Ref<engine::Image> background;
  std::vector<std::string> modeBackdrops;

  void Start() override;

  void CheckWeatherStatus();
  // Every weather button: the tapped one is the event system's selected object.
  void ClickWeather();
  void WatchWeatherAdReward();
  void GiveReward();
  void ActiveAdFailedPanel();
  void CloseNotEnough();
  void BackToLevl();
  void BarishKarniha(bool value);
  void SnowKarniha(bool value);

 private:
  engine::Routine RewardGiven();
  engine::Routine AdFailedPanel();
  void StartOwnedWeather(const std::string& name);
  void UnlockWithCoins(const std::string& name);
  void ShowCash();
};

}  // namespace game
