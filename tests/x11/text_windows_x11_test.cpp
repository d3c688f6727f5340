// The about, help and rules windows of the real program: their lines, buttons and glyphs, and
// the buttons that close them or turn the rules pages, and a close request sent to one.
#include <gtest/gtest.h>

#include <vector>

#include "tests/x11/board_check.h"
#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

// The children of the main window in the order the program creates them.
enum Child { kApropos, kAide, kRegles1, kRegles2 };

struct Text {
  int x, y;
  const char* text;
};

class TextWindows : public KorvanWindow {
 protected:
  // Clicks in `from` and waits until child `index` is viewable; returns it.
  Window open(Window from, int x, int y, Child index) {
    const std::vector<Window> kids = children(dpy_, win_);
    if (kids.size() != 4) {
      ADD_FAILURE() << "the main window has " << kids.size() << " children, not 4";
      return 0;
    }
    click(dpy_, from, x, y);
    if (!wait_viewable(dpy_, kids[index], kWait))
      ADD_FAILURE() << "child " << index << " not shown";
    return kids[index];
  }

  bool closed(Child index) { return wait_unmapped(dpy_, children(dpy_, win_)[index], kWait); }

  // Waits until every baseline has ink, the given lines show exactly their glyphs and the
  // button frames are drawn at their corners.  The program draws a text window just after
  // mapping it: a viewable window may not show its text yet.
  ::testing::AssertionResult shows_page(Window w, int x, int length,
                                        const std::vector<int>& baselines,
                                        const std::vector<Text>& exact,
                                        const std::vector<Text>& buttons) {
    return window_shows(w, [&](const Image& img) {
      for (int y : baselines)
        if (!has_ink(img, x, y, length)) return "no text at baseline " + std::to_string(y);
      for (const Text& t : exact) {
        const std::string err = check_text(dpy_, img, t.x, t.y, t.text);
        if (!err.empty()) return err;
      }
      for (const Text& b : buttons)
        if (img.at(b.x, b.y) != kBlack || img.at(b.x + 50, b.y + 30) != kBlack)
          return std::string("no frame around \"") + b.text + "\"";
      return std::string();
    });
  }
};

constexpr int kAproposX = 470, kAproposY = 340;
constexpr int kAideX = 550, kAideY = 340;
constexpr int kReglesX = 510, kReglesY = 390;

TEST_F(TextWindows, AboutBoxShowsItsLinesAndItsOkClosesIt) {
  const Window w = open(win_, kAproposX, kAproposY, kApropos);
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(shows_page(w, 35, 20, {52, 80, 108},
                         {{35, 52, "    Jeu de Dames    "},
                          {24, 80, "Ver. 1.5 [UNIX-10 threads] "},
                          {35, 108, "      15/12/2023    "},
                          {93, 141, " OK"}},
                         {{80, 120, " OK"}}));
  const Image img = grab_window(dpy_, w);
  EXPECT_FALSE(has_ink(img, 35, 24, 20));  // the first line is blank
  screenshot(w, "about");
  click(dpy_, w, 128, 148);
  EXPECT_TRUE(closed(kApropos));
  // The board it covered is exposed and drawn again.
  EXPECT_TRUE(wait_for_pixel(dpy_, win_, 31, 31, kYellow, kWait));
  EXPECT_TRUE(wait_for_pixel(dpy_, win_, 50, 31, kBlack, kWait));
}

TEST_F(TextWindows, HelpShowsItsLinesAndItsOkClosesTheAboutBoxToo) {
  ASSERT_NE(open(win_, kAproposX, kAproposY, kApropos), 0u);
  const Window w = open(win_, kAideX, kAideY, kAide);
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(
      shows_page(w, 10, 60, {28, 58, 78, 98, 118, 148, 168, 188, 218, 238, 268, 288, 318, 348, 368},
                 {{10, 28, "QUELQUES POINTS IMPORTANTS :"},
                  {10, 58, "D\xe9placement d'un pion: Cliquer sur la case de d\xe9part avec"},
                  {10, 288, " s'appelle KORVAN.SVG. Il doit se trouver dans le m\xeame"},
                  {10, 368, " \xe9l\xe9ments noirs et le bouton droit les blancs."},
                  {208, 401, " OK"}},
                 {{195, 380, " OK"}}));
  // The second character of "Déplacement" is the font's own glyph of the Latin-1 byte 0xE9.
  EXPECT_EQ(check_text(dpy_, grab_window(dpy_, w), 17, 58, "\xe9"), "");
  screenshot(w, "help");
  click(dpy_, w, 196, 381);
  EXPECT_TRUE(closed(kAide));
  EXPECT_TRUE(closed(kApropos));
}

TEST_F(TextWindows, RulesPagesTurnBothWaysAndOkClosesThem) {
  Window w = open(win_, kReglesX, kReglesY, kRegles1);
  ASSERT_NE(w, 0u);
  const std::vector<Text> buttons = {{195, 430, " OK"}, {255, 430, "right"}};
  EXPECT_TRUE(shows_page(
      w, 2, 90,
      {15, 45, 60, 90, 105, 120, 150, 180, 195, 210, 240, 255, 285, 315, 330, 345, 375, 405, 420},
      {{2, 15, "                           REGLES DU JEU DE DAMES"},
       {2, 90,
        "2- Le damier doit \xeatre plac\xe9 de fa\xe7on que les joueurs aient une case noire \xe0 "
        "leur gauche."},
       {2, 180,
        "4- Le jeu consiste \xe0 prendre ou \xe0 immobiliser toutes les pi\xe8"
        "ces de "
        "l'adversaire. La partie"},
       {2, 420,
        "   LE PLUS GRAND NOMBRE de pi\xe8"
        "ces. Si les prises sont \xe9gales on prend o\xf9 "
        "l'on veut."},
       {208, 451, " OK"},
       {260, 451, "Suite"}},
      buttons));
  screenshot(w, "rules_1");

  click(dpy_, w, 300, 455);  // "Suite"
  EXPECT_TRUE(closed(kRegles1));
  w = children(dpy_, win_)[kRegles2];
  ASSERT_TRUE(wait_viewable(dpy_, w, kWait));
  EXPECT_TRUE(shows_page(w, 2, 90, {15,  45,  60,  90,  105, 120, 150, 165, 195, 210,
                                    225, 240, 270, 285, 300, 330, 345, 375, 405, 420},
                         {{2, 15,
                           "10-Les pi\xe8"
                           "ces prises ne doivent \xeatre enlev\xe9"
                           "es qu'apr\xe8s l'ex\xe9"
                           "cution "
                           "compl\xe8te de la rafle."},
                          {2, 120, "   une \"DAME\""},
                          {2, 375,
                           "18-Toute pi\xe8"
                           "ce touch\xe9"
                           "e doit \xeatre jou\xe9"
                           "e."},
                          {208, 451, " OK"},
                          {260, 451,
                           "D\xe9"
                           "but"}},
                         buttons));
  screenshot(w, "rules_2");

  click(dpy_, w, 256, 431);  // "Début"
  EXPECT_TRUE(closed(kRegles2));
  w = children(dpy_, win_)[kRegles1];
  ASSERT_TRUE(wait_viewable(dpy_, w, kWait));
  click(dpy_, w, 244, 459);  // " OK"
  EXPECT_TRUE(closed(kRegles1));
}

TEST_F(TextWindows, ClicksBesideTheButtonsAndOtherButtonsCloseNothing) {
  const Window w = open(win_, kAproposX, kAproposY, kApropos);
  ASSERT_NE(w, 0u);
  click(dpy_, w, 130, 135);     // just right of " OK"
  click(dpy_, w, 100, 135, 3);  // on it, with another button
  // A later click on the panel is handled after those two: once help is up, they are done.
  ASSERT_NE(open(win_, kAideX, kAideY, kAide), 0u);
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(dpy_, w, &a));
  EXPECT_EQ(a.map_state, IsViewable);
}

// No window manager frames these children of the main window, but another client may still
// send one of them the close request: it closes what the window's " OK" closes, and the
// program goes on.
TEST_F(TextWindows, ACloseRequestOnATextWindowDoesWhatItsOkDoes) {
  ASSERT_NE(open(win_, kAproposX, kAproposY, kApropos), 0u);
  const Window aide = open(win_, kAideX, kAideY, kAide);
  ASSERT_NE(aide, 0u);
  send_close_request(dpy_, aide);
  EXPECT_TRUE(closed(kAide));
  EXPECT_TRUE(closed(kApropos));
  const Window regles1 = open(win_, kReglesX, kReglesY, kRegles1);
  ASSERT_NE(regles1, 0u);
  const Window regles2 = open(regles1, 300, 455, kRegles2);  // "Suite"
  ASSERT_NE(regles2, 0u);
  send_close_request(dpy_, regles2);
  EXPECT_TRUE(closed(kRegles2));
  // Still running and still answering clicks.
  EXPECT_NE(open(win_, kAproposX, kAproposY, kApropos), 0u);
  int status = -1;
  EXPECT_FALSE(korvan_.wait_exit(status, 0.0)) << "ended with status " << status;
}

}  // namespace
}  // namespace korvan::x11test
