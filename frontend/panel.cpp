/*
 * Holds what the panel draws, in two tables, and the rectangles that clicks are tested against.
 * The hit areas lie one pixel inside the drawn frames, so a click on a frame's outline hits
 * nothing. panel_command_at scans the main window's areas and text_button_at the buttons of one
 * text window.
 */
#include "frontend/panel.h"

#include <iterator>

namespace korvan {

namespace {

// A frame keeps its width and height in the end-point fields and has no text.
constexpr PanelElement frame(int x, int y, int w, int h) {
  return {PanelElement::kFrame, x, y, w, h, nullptr, 0};
}
constexpr PanelElement line(int x1, int y1, int x2, int y2) {
  return {PanelElement::kLine, x1, y1, x2, y2, nullptr, 0};
}
// A label's size fields stay 0. Exactly length characters are drawn, so the text must hold at
// least that many.
constexpr PanelElement label(int x, int y, const char* text, int length) {
  return {PanelElement::kText, x, y, 0, 0, text, length};
}

// Each label is ten characters, blanks included; the blanks place the word within its box.
constexpr int kLabelLength = 10;

}  // namespace

// The literal is split after \xe9 because a following 'b' is a hex digit and would become part of
// the escape.
const PanelElement kPanelBoxes[] = {
    frame(440, 50, 60, 40),
    label(440, 77,
          "  D\xe9"
          "but   ",
          kLabelLength),
    frame(520, 50, 60, 40),
    label(520, 77, "  Fin     ", kLabelLength),
    frame(440, 100, 140, 50),
    label(475, 117, "  Niveau  ", kLabelLength),
    line(468, 120, 468, 150),
    line(496, 120, 496, 150),
    line(524, 120, 524, 150),
    line(552, 120, 552, 150),
    line(440, 120, 580, 120),
};
// Derived with std::size, so adding an element keeps the count right.
const int kPanelBoxCount = static_cast<int>(std::size(kPanelBoxes));

// The five level labels draw three cells each, 28 pixels apart, the same step as the level cells
// they lie over.
const PanelElement kPanelLabels[] = {
    label(440, 142, "  1", kLevelLabelLength),
    label(468, 142, "  2", kLevelLabelLength),
    label(496, 142, "  3", kLevelLabelLength),
    label(524, 142, "  4", kLevelLabelLength),
    label(552, 142, "  5", kLevelLabelLength),
    frame(440, 160, 140, 50),
    label(475, 177, " Probl\xe8me ", kLabelLength),
    line(510, 180, 510, 210),
    line(440, 180, 580, 180),
    label(440, 202, "  Pose    ", kLabelLength),
    label(520, 202, "   OK     ", kLabelLength),
    frame(440, 220, 60, 40),
    label(440, 247, "  Joue    ", kLabelLength),
    frame(520, 220, 60, 40),
    label(520, 247, " Recule   ", kLabelLength),
    frame(440, 270, 60, 40),
    label(440, 297, "  Save    ", kLabelLength),
    frame(520, 270, 60, 40),
    label(520, 297, " Restore  ", kLabelLength),
    frame(440, 320, 60, 40),
    label(442, 347, "A propos  ", kLabelLength),
    frame(520, 320, 60, 40),
    label(520, 347, "  Aide    ", kLabelLength),
    frame(440, 370, 140, 40),
    label(475, 397, "  R\xe8gles  ", kLabelLength),
};
const int kPanelLabelCount = static_cast<int>(std::size(kPanelLabels));

namespace {

// An inclusive hit area.
struct HitArea {
  // Field order is x1, x2, y1, y2, and the initializers below follow it, not x, y, x, y.
  int x1, x2, y1, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct PanelHit {
  HitArea area;
  PanelCommand command;
};

// For example, the Début frame covers 440..500 by 50..90 and its area is 441..499 by 51..89. Among
// the levels, each separating line belongs to the cell on its left (468 to level 1). The Pose/OK
// line at x 510 hits nothing.
constexpr PanelHit kPanelHits[] = {
    {{441, 499, 51, 89}, PanelCommand::kDebut},     {{521, 579, 51, 89}, PanelCommand::kFin},
    {{441, 468, 121, 149}, PanelCommand::kLevel1},  {{469, 496, 121, 149}, PanelCommand::kLevel2},
    {{497, 524, 121, 149}, PanelCommand::kLevel3},  {{525, 552, 121, 149}, PanelCommand::kLevel4},
    {{553, 579, 121, 149}, PanelCommand::kLevel5},  {{441, 509, 181, 209}, PanelCommand::kPose},
    {{511, 579, 181, 209}, PanelCommand::kOk},      {{441, 499, 221, 259}, PanelCommand::kJoue},
    {{521, 579, 221, 259}, PanelCommand::kRecule},  {{441, 499, 271, 309}, PanelCommand::kSave},
    {{521, 579, 271, 309}, PanelCommand::kRestore}, {{441, 499, 321, 359}, PanelCommand::kApropos},
    {{521, 579, 321, 359}, PanelCommand::kAide},    {{441, 579, 371, 409}, PanelCommand::kRegles},
};

// Matches the about window's OK frame at (80, 120), 50 by 30, one pixel inside it.
constexpr HitArea kAproposOk = {81, 129, 121, 149};
constexpr HitArea kAideOk = {196, 244, 381, 409};
constexpr HitArea kReglesOk = {196, 244, 431, 459};
constexpr HitArea kReglesOther = {256, 304, 431, 459};  // "Suite" on page 1, "Début" on page 2

}  // namespace

PanelCommand panel_command_at(int x, int y) {
  // The first area holding the point wins. None overlap, so gaps and outlines give kNone.
  for (const PanelHit& hit : kPanelHits)
    if (hit.area.contains(x, y)) return hit.command;
  return PanelCommand::kNone;
}

TextButton text_button_at(TextWindow window, int x, int y) {
  switch (window) {
    case TextWindow::kApropos:
      return kAproposOk.contains(x, y) ? TextButton::kOk : TextButton::kNone;
    case TextWindow::kAide:
      return kAideOk.contains(x, y) ? TextButton::kOk : TextButton::kNone;
    // Both rules pages share the OK area and the second button's area; only the window tells Suite
    // from Début.
    case TextWindow::kRegles1:
    case TextWindow::kRegles2:
      if (kReglesOk.contains(x, y)) return TextButton::kOk;
      if (!kReglesOther.contains(x, y)) return TextButton::kNone;
      return window == TextWindow::kRegles1 ? TextButton::kSuite : TextButton::kDebut;
  }
  // Reached only for a value outside the enumerators.
  return TextButton::kNone;
}

}  // namespace korvan
