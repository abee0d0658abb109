#pragma once

// The colours of the game's screens by role, so every builder paints the
// same thing the same way.

#include <glm/glm.hpp>

namespace scenes::kit::palette {

inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
inline constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kDarkText{0.1f, 0.1f, 0.14f, 1.f};

// Buttons by role: neutral, the screen's main action, going back or closing,
// spending coins, offers paid by watching a video, and the bus door.
inline constexpr glm::vec4 kButton{0.16f, 0.55f, 0.92f, 1.f};
inline constexpr glm::vec4 kPrimary{1.f, 0.58f, 0.08f, 1.f};
inline constexpr glm::vec4 kBack{0.42f, 0.47f, 0.58f, 1.f};
inline constexpr glm::vec4 kBuy{0.2f, 0.7f, 0.3f, 1.f};
inline constexpr glm::vec4 kVideo{0.6f, 0.3f, 0.88f, 1.f};
inline constexpr glm::vec4 kDoor{0.18f, 0.72f, 0.32f, 1.f};
// The HUD's round buttons over the driving view.
inline constexpr glm::vec4 kHudButton{0.12f, 0.46f, 0.86f, 0.92f};

inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.13f, 0.94f};
inline constexpr glm::vec4 kTitleBar{0.05f, 0.07f, 0.14f, 0.6f};
inline constexpr glm::vec4 kModalDim{0.f, 0.f, 0.f, 0.7f};
inline constexpr glm::vec4 kBacking{0.f, 0.f, 0.f, 0.55f};  // behind texts and pictures over the driving view
inline constexpr glm::vec4 kCoin{1.f, 0.82f, 0.1f, 1.f};
inline constexpr glm::vec4 kGauge{0.98f, 0.75f, 0.12f, 1.f};
inline constexpr glm::vec4 kGaugeFrame{0.2f, 0.22f, 0.28f, 1.f};
inline constexpr glm::vec4 kSignBoard{0.98f, 0.85f, 0.15f, 1.f};

}  // namespace scenes::kit::palette
