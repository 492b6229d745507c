// How the interface looks and where its parts sit, on the 1920 x 1080 reference canvas
// (x right, y down). Touch targets stay at least 100 units high: on a phone-sized window of
// 800 x 450 that is still about a thumb's width.
#pragma once

#include "engine/base/base.h"

namespace glimmer::scene_data::ui {

inline constexpr int kCanvasOrder = 10;

// Type.
inline constexpr int kTitleSize = 168;
inline constexpr int kSubtitleSize = 40;
inline constexpr int kButtonSize = 56;
inline constexpr int kLabelSize = 46;
inline constexpr int kNarrationSize = 54;
inline constexpr float kNarrationLineSpacing = 1.35f;
// The mark that a whole narration waits for a tap, at the foot of its box.
inline constexpr int kNarrationCueSize = 48;
inline constexpr float kNarrationCueLift = 40;
inline constexpr int kGuideSize = 44;
inline constexpr int kCaptionSize = 48;
inline constexpr int kCornerSize = 30;
inline constexpr int kLevelButtonSize = 60;
inline constexpr int kLevelButtonTitleSize = 34;
inline constexpr int kLevelTitleSize = 76;

// Colours.
inline constexpr engine::Color kText{1.0f, 0.95f, 0.88f, 1};
inline constexpr engine::Color kTitle{1.0f, 0.86f, 0.72f, 1};
inline constexpr engine::Color kSubtitle{0.78f, 0.8f, 0.9f, 0.85f};
inline constexpr engine::Color kNarration{0.96f, 0.93f, 0.9f, 1};
inline constexpr engine::Color kGuide{0.88f, 0.9f, 1.0f, 0.9f};
inline constexpr engine::Color kCaption{0.92f, 0.94f, 1.0f, 0.95f};
inline constexpr engine::Color kShadow{0.02f, 0.02f, 0.06f, 0.7f};
inline constexpr engine::Color kPanelBackdrop{0.05f, 0.06f, 0.1f, 0.82f};
inline constexpr engine::Color kSliderFill{1.0f, 0.78f, 0.52f, 0.95f};
inline constexpr engine::Color kSliderHandle{1.0f, 0.95f, 0.88f, 1};
inline constexpr engine::Color kCheckmark{1.0f, 0.82f, 0.58f, 1};
// The clock's ring is drawn in the pledge's own light; its whole ring shows faintly behind.
inline constexpr engine::Color kClock{1, 1, 1, 0.95f};
inline constexpr engine::Color kClockTrack{1, 1, 1, 0.18f};
// A control's face by state; the focus of keys and pads is the warm one.
inline constexpr engine::Color kControlNormal{0.12f, 0.13f, 0.2f, 0.78f};
inline constexpr engine::Color kControlFocused{0.78f, 0.52f, 0.26f, 0.95f};
inline constexpr engine::Color kControlPressed{0.55f, 0.38f, 0.2f, 0.95f};
inline constexpr engine::Color kControlDisabled{0.1f, 0.1f, 0.12f, 0.4f};

// The start menu.
inline constexpr engine::Vector2 kMenuButton{560, 112};
inline constexpr float kMenuTop = 560;
inline constexpr float kMenuGap = 128;

// The play screen. Its two buttons are small and quiet, side by side in the top left corner:
// the left half steers only on a swipe, so a tap on them is never a jump as well.
inline constexpr engine::Vector2 kCornerButton{132, 60};
inline constexpr float kCornerMargin = 24;
inline constexpr float kCornerGap = 12;
inline constexpr engine::Color kCornerFace{0.12f, 0.13f, 0.2f, 0.3f};
inline constexpr engine::Color kCornerLabel{1.0f, 0.95f, 0.88f, 0.6f};
inline constexpr engine::Vector2 kClockSize{120, 120};

// The arrival caption (the date, the hour and the rain), which starts at this many times its
// size and shrinks to it.
inline constexpr float kArrivalTop = 200;
inline constexpr engine::Vector2 kArrivalBox{1200, 90};
inline constexpr float kArrivalLargest = 2;

// The narration.
inline constexpr engine::Vector2 kNarrationBox{1700, 900};
// Seconds per glyph and per step: three steps a glyph, a step every four frames at 60 Hz
// (both exact in binary, so the step count is exactly 3).
inline constexpr float kNarrationGlyphTime = 0.1875f;
inline constexpr float kNarrationStepTime = 0.0625f;

// The settings panel.
inline constexpr engine::Vector2 kSettingsBox{1720, 960};
inline constexpr float kSettingsTop = 210;
inline constexpr float kSettingsRow = 118;
inline constexpr engine::Vector2 kSlider{400, 84};
inline constexpr engine::Vector2 kToggle{96, 96};
inline constexpr float kFocusRingWidth = 7;
inline constexpr engine::Vector2 kSettingsButton{520, 104};
// Under the way back, a little lower than the buttons so that it stays inside the panel.
inline constexpr engine::Vector2 kLanguageButton{520, 80};

// The level chooser.
inline constexpr engine::Vector2 kLevelButton{200, 132};
inline constexpr engine::Vector2 kLevelButtonTitle{236, 50};
inline constexpr engine::Vector2 kChooserBack{300, 112};

// Fades.
inline constexpr float kScreenFadeTime = 0.5f;

}  // namespace glimmer::scene_data::ui
