// The command panel right of the board and the buttons of the text windows: what is drawn
// where, and which command a click hits.  Window pixels, never scaled.  Pure data, no display.
#pragma once

namespace korvan {

// The message strip: 22 character cells of the font, on the white background.
constexpr int kStripX = 440;
constexpr int kStripY = 30;
constexpr int kStripWidth = 154;
constexpr int kStripHeight = 14;
constexpr int kStripBaseline = 41;
constexpr int kMessageLength = 22;
constexpr char kBlankMessage[] = "                      ";  // 22 blanks
static_assert(sizeof(kBlankMessage) == kMessageLength + 1);

// The five level cells: the insides of the level box's compartments.
constexpr int kLevels = 5;
constexpr int kLevelCellX = 441;
constexpr int kLevelCellStep = 28;
constexpr int kLevelCellY = 121;
constexpr int kLevelCellWidth = 27;
constexpr int kLevelCellHeight = 29;
constexpr int kLevelLabelX = 440;
constexpr int kLevelLabelY = 142;
constexpr int kLevelLabelLength = 3;
constexpr const char* kLevelLabels[kLevels] = {"  1", "  2", "  3", "  4", "  5"};

inline int level_cell_x(int niveau) {
  return kLevelCellX + kLevelCellStep * (niveau - 1);
}

// One element of the panel, drawn in black.
struct PanelElement {
  enum Kind { kFrame, kLine, kText } kind;
  int x, y;
  int x2_or_width, y2_or_height;  // frame: size; line: end point; text: unused
  const char* text;               // text only
  int length;                     // drawn length of the text
};

// The panel's frames, lines and labels.  The grey cell of the chosen level and the empty
// message strip go between the first part (the boxes) and the second (the labels), so that the
// labels of the levels lie over the grey cell.
extern const PanelElement kPanelBoxes[];
extern const int kPanelBoxCount;
extern const PanelElement kPanelLabels[];
extern const int kPanelLabelCount;

enum class PanelCommand {
  kNone,
  kDebut,
  kFin,
  kLevel1,
  kLevel2,
  kLevel3,
  kLevel4,
  kLevel5,
  kPose,
  kOk,
  kJoue,
  kRecule,
  kSave,
  kRestore,
  kApropos,
  kAide,
  kRegles,
};

// The command that a button-1 click at (x, y) of the main window hits; kNone in the gaps.
PanelCommand panel_command_at(int x, int y);

// The text windows and their buttons.
enum class TextWindow { kApropos, kAide, kRegles1, kRegles2 };
enum class TextButton { kNone, kOk, kSuite, kDebut };

// The button that a button-1 click at (x, y) inside a text window hits.
TextButton text_button_at(TextWindow window, int x, int y);

}  // namespace korvan
