// The look shared by the menus and panels: colours, corner radii, font and touch sizes, in
// reference pixels of the 1280 x 720 layout.
#pragma once

#include "engine/math.h"

namespace content::ui_style {

using engine::Color;
using engine::Vec2;

// Panels: deep blue glass with a faint rim; the dim layer behind a modal panel.
constexpr Color kPanel{0.07f, 0.1f, 0.16f, 1};
constexpr Color kPanelRim{1, 1, 1, 0.14f};
constexpr float kPanelRadius = 18;
constexpr float kPanelPadding = 28;
constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.55f};

// Buttons by what they do.
constexpr Color kPrimary{0.2f, 0.47f, 0.88f, 1};
constexpr Color kNeutral{0.3f, 0.35f, 0.43f, 1};
constexpr Color kDanger{0.76f, 0.25f, 0.2f, 1};
constexpr Color kChosen{0.2f, 0.6f, 0.36f, 1};  // a toggle that is on, the picked choice
constexpr float kButtonRadius = 12;
// Touch-sized: a finger is about 9 mm, 48 px or more on a phone at 1280 x 720.
constexpr Vec2 kWideButton{340, 68};
constexpr Vec2 kChoiceButton{124, 56};
constexpr float kButtonGap = 14;

// Text.
constexpr Color kInk{0.95f, 0.96f, 0.98f, 1};
constexpr Color kMutedInk{0.72f, 0.76f, 0.83f, 1};
constexpr Color kWarningInk{1, 0.78f, 0.45f, 1};
constexpr float kTitleSize = 40;
constexpr float kHeroTitleSize = 68;
constexpr float kLabelSize = 24;
constexpr float kButtonTextSize = 26;
constexpr float kNoteSize = 19;

// The player's text sizes: how much larger than authored each draws text.
constexpr float kTextScaleSmall = 0.85f;
constexpr float kTextScaleNormal = 1;
constexpr float kTextScaleLarge = 1.2f;

// Sliders.
constexpr Vec2 kSliderSize{300, 34};
constexpr Color kSliderTrack{0.18f, 0.21f, 0.27f, 1};
constexpr Color kSliderFill{0.3f, 0.62f, 0.95f, 1};

}  // namespace content::ui_style
