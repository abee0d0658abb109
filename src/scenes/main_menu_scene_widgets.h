#pragma once

// The handful of UI pieces the menu scenes are made of. Every piece is placed
// by its centre relative to its parent's centre, in canvas units.

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace scenes::menu_widgets {

inline constexpr glm::vec4 kPanelColor{0.07f, 0.09f, 0.13f, 0.94f};
inline constexpr glm::vec4 kTitleBarColor{0.05f, 0.07f, 0.14f, 0.6f};
// Buttons by role: neutral, the screen's main action, going back or closing,
// spending coins, and offers paid by watching a video.
inline constexpr glm::vec4 kButtonColor{0.16f, 0.55f, 0.92f, 1.f};
inline constexpr glm::vec4 kPrimaryColor{1.f, 0.58f, 0.08f, 1.f};
inline constexpr glm::vec4 kBackColor{0.42f, 0.47f, 0.58f, 1.f};
inline constexpr glm::vec4 kBuyColor{0.2f, 0.7f, 0.3f, 1.f};
inline constexpr glm::vec4 kVideoColor{0.6f, 0.3f, 0.88f, 1.f};
inline constexpr glm::vec4 kCoinColor{1.f, 0.82f, 0.1f, 1.f};
inline constexpr glm::vec4 kTextColor{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};

// A UI object with a rect of that size at that offset.
engine::GameObject* Box(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size);
// A UI object covering its parent, active or not.
engine::GameObject* Layer(const std::string& name, engine::GameObject& parent, bool active = true);
// A full-screen panel whose background takes every tap, so nothing behind it can be pressed.
engine::GameObject* ModalPanel(const std::string& name, engine::GameObject& parent);
// A picture or plain rect; decoration unless it should take taps.
engine::Image* Picture(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size,
                       glm::vec4 color, const std::string& sprite = {});
engine::Text* Label(const std::string& name, engine::GameObject& parent, const std::string& text, glm::vec2 centre,
                    glm::vec2 size, int fontSize);
// A button with an image and a caption; the name says what it is bound to.
engine::Button* Button(const std::string& name, engine::GameObject& parent, const std::string& caption,
                       glm::vec2 centre, glm::vec2 size, glm::vec4 color = kButtonColor);
// A menu screen's button: the image, then its caption in `fontSize`.
engine::Button* TextButton(const std::string& name, engine::GameObject& parent, const std::string& text,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 color, int fontSize);
// A rating bar: a frame with the filled image inside, named after its field.
engine::Image* Bar(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size);
// A coin balance box: a rounded dark card and a coin left of where the amount goes.
void CoinBox(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size);
// A full-screen painted backdrop (sky, skyline and road), under everything after it.
engine::Image* Backdrop(const std::string& name, engine::GameObject& parent, const std::string& sprite);
// A dark ribbon behind a screen title, so it reads on any backdrop.
void TitleBar(engine::GameObject& parent, glm::vec2 centre, glm::vec2 size);

}  // namespace scenes::menu_widgets
