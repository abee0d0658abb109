/*
 * Walks the player through the avatar, country and summary panels by switching one off and the
 * next on; the back buttons take the same steps in reverse. A tap on an entry goes through
 * MoveSelection, which moves the highlight and the current index. The summary is filled from those
 * indices, so they are the only record of the choice.
 */
#include "menus/profile_handler.h"

#include "ads/ads_calling.h"
#include "menus/load_scene_manager.h"
#include "menus/menu_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "state/sound_manager.h"

#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void ShowSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (engine::Image* i = image.get()) i->sprite = sprite;
}

// Moves the selection frame from the current entry to the tapped one; false
// (logged) for an index outside the list, which leaves the choice as it was.
template <class Entry>
bool MoveSelection(std::vector<Entry>& entries, int& current, int index, const char* operation) {
  // The negative test comes first because a cast would turn -1 into a huge number. With 5 entries,
  // 0 to 4 pass while -1 and 5 are refused.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    engine::Log::Warning(std::string("ProfileHandler.") + operation + ": no entry " + std::to_string(index) + " of " +
                         std::to_string(entries.size()));
    return false;
  }
  // The old index is checked as well: it comes from a public field and may not fit the list, in
  // which case there is no frame to clear.
  if (current >= 0 && static_cast<std::size_t>(current) < entries.size())
    SetActive(entries[static_cast<std::size_t>(current)].highlighter, false);
  current = index;
  // Switched on after the old frame went off, so tapping the entry already chosen leaves it lit.
  SetActive(entries[static_cast<std::size_t>(current)].highlighter, true);
  return true;
}

// The entry at index, or null when the index is outside the list, as 0 is for an empty one. The
// pointer refers into the vector and holds only while the list is unchanged.
template <class Entry>
const Entry* At(const std::vector<Entry>& entries, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? &entries[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

void ProfileHandler::OnEnable() {
  if (AdsCalling* ads = AdsCalling::Instance.get()) {
    ads->ShowLeftBanner();
    ads->ShowRightBanner();
  }
}

void ProfileHandler::ClickAvatarBtn(int index) {
  menu::PlayUiClip(SoundManager::ButtonClick2);
  if (MoveSelection(avatarData, currentAvatar, index, "ClickAvatarBtn"))
    ShowSprite(selectedAvatarImage, avatarData[static_cast<std::size_t>(currentAvatar)].avatarSprite);
}

void ProfileHandler::SelectAvatarButton() {
  menu::PlayUiClip(SoundManager::ButtonClick1);
  SetActive(avatarScreen, false);
  SetActive(countryScreen, true);
}

void ProfileHandler::ClickCountryBtn(int index) {
  menu::PlayUiClip(SoundManager::ButtonClick2);
  if (MoveSelection(countryData, currentCountry, index, "ClickCountryBtn"))
    ShowSprite(countryFlagImage, countryData[static_cast<std::size_t>(currentCountry)].countrySprite);
}

void ProfileHandler::SelectCountryButton() {
  menu::PlayUiClip(SoundManager::ButtonClick1);
  // Both pictures are set before the summary opens. The indices start at 0, so a player who tapped
  // nothing gets the first entry of each list; an empty list leaves its picture as it was.
  if (const AvatarData* avatar = At(avatarData, currentAvatar))
    ShowSprite(selectedAvatarImageProfile, avatar->avatarSprite);
  if (const CountryData* country = At(countryData, currentCountry))
    ShowSprite(selectedCountryImageProfile, country->countrySprite);
  SetActive(countryScreen, false);
  SetActive(profileScreen, true);
}

void ProfileHandler::CountryBackCLick() {
  menu::PlayUiClip(SoundManager::BackButtonClick);
  SetActive(countryScreen, false);
  SetActive(avatarScreen, true);
}

void ProfileHandler::ProfileBackClick() {
  menu::PlayUiClip(SoundManager::BackButtonClick);
  SetActive(profileScreen, false);
  SetActive(countryScreen, true);
}

void ProfileHandler::SaveProfile() {
  menu::PlayUiClip(SoundManager::ButtonClick1);
  // No scene name is set here, so the loading screen uses the one it already holds.
  if (LoadSceneManager* loader = loadSceneManager.get())
    loader->gameObject().SetActive(true);
  else
    engine::Log::Error("ProfileHandler.SaveProfile: no loading screen; give the profile scene its loading screen");
  engine::Log::Debug("GoNext");
}

}  // namespace game
