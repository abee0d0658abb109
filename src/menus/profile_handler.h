#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class LoadSceneManager;

// One avatar button: its picture (a sprite name) and its selection frame.
struct AvatarData {
  std::string avatarSprite;
  engine::Ref<engine::GameObject> highlighter;
};

// One country button: its flag and its selection frame.
struct CountryData {
  std::string countrySprite;
  engine::Ref<engine::GameObject> highlighter;
};

// The profile scene: the player picks an avatar, then a country, sees both on
// a summary and goes on to the main menu. The choices live only on screen;
// nothing is saved.
class ProfileHandler : public engine::Component {
 public:
  const char* KindName() const override { return "ProfileHandler"; }

  engine::Ref<engine::GameObject> avatarScreen;
  engine::Ref<engine::GameObject> countryScreen;
  engine::Ref<engine::GameObject> profileScreen;
  engine::Ref<engine::Image> selectedAvatarImage;
  std::vector<AvatarData> avatarData;
  int currentAvatar = 0;
  engine::Ref<engine::Image> countryFlagImage;
  std::vector<CountryData> countryData;
  int currentCountry = 0;
  engine::Ref<engine::Image> selectedAvatarImageProfile;
  engine::Ref<engine::Image> selectedCountryImageProfile;
  engine::Ref<LoadSceneManager> loadSceneManager;

  void OnEnable() override;

  void ClickAvatarBtn(int index);
  void SelectAvatarButton();
  void ClickCountryBtn(int index);
  void SelectCountryButton();
  void CountryBackCLick();
  void ProfileBackClick();
  void SaveProfile();
};

}  // namespace game
