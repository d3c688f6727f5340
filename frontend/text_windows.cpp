/*
 * Draws the fixed contents of the four text windows: the about box, the help page and the two
 * rules pages, each a list of Latin-1 lines plus one or two framed buttons. Each XScreen::Ecrit
 * method sets the colour to black, draws its lines through draw_padded, then its buttons. Each
 * button frame encloses the hit area that text_button_at in panel.cpp tests, one pixel inside the
 * outline. The help and rules pages hold one x and one drawn length per page, outside the lines,
 * which keep only their baseline and text.
 */
#include <algorithm>
#include <cstring>

#include "frontend/x_screen.h"

namespace korvan {

namespace {

// A line of a text window: baseline position, drawn length, Latin-1 text (padded with blanks
// up to the drawn length when it is shorter).
struct TextLine {
  int x, y, length;
  const char* text;
};

// A line of the help or rules pages; x and length are those of the page.
struct PageLine {
  int y;
  const char* text;
};

// Each about line has its own x and length: the third starts further left, at 24, and draws 27
// cells where the others draw 20.
constexpr TextLine kApropos[] = {
    {35, 24, 20, " "},
    {35, 52, 20, "    Jeu de Dames    "},
    {24, 80, 27, "Ver. 1.5 [UNIX-10 threads] "},
    {35, 108, 20, "      15/12/2023    "},
};

constexpr int kAideX = 10;
constexpr int kAideLength = 60;
// Literals are split right after an escape such as \xe9 when a hex digit a to f follows, since the
// escape would otherwise swallow it: "\xe9e" would be one escape with a value out of range. Every
// help line is padded to 60 cells at x 10.
constexpr PageLine kAide[] = {
    {28, "QUELQUES POINTS IMPORTANTS :"},
    {58, "D\xe9placement d'un pion: Cliquer sur la case de d\xe9part avec"},
    {78, " le bouton gauche de la souris et ensuite sur la case"},
    {98,
     " d'arriv\xe9"
     "e,toujours avec le bouton gauche."},
    {118, " En cas de prise multiple recommencer cette op\xe9ration."},
    {148, "D\xe9placement de la dame: Identique au d\xe9placement du pion."},
    {168,
     " En cas de prise multiple la case d'arriv\xe9"
     "e doit etre sur"},
    {188, " une ligne permettant une nouvelle prise."},
    {218, "L'option recule un coup permet de reculer 10 coups"},
    {238, " en arri\xe8re au maximum."},
    {268, "Le fichier utilis\xe9 par les options sauvegarder et restaurer"},
    {288, " s'appelle KORVAN.SVG. Il doit se trouver dans le m\xeame"},
    {318, "r\xe9pertoire que Korvan."},
    {348, "Dans le mode probl\xe8me le bouton gauche met en place les"},
    {368, " \xe9l\xe9ments noirs et le bouton droit les blancs."},
};

constexpr int kReglesX = 2;
constexpr int kReglesLength = 90;
// Lines within one rule are 15 pixels apart, and rules are separated by 30. Every line is padded
// to 90 cells at x 2.
constexpr PageLine kRegles1[] = {
    {15, "                           REGLES DU JEU DE DAMES"},
    {45,
     "1- Le jeu de dames se joue \xe0 deux sur un damier de cent cases dont cinquante noires et"},
    {60,
     "   cinquante blanches. Le jeu se joue sur les cases fonc\xe9"
     "es."},
    {90,
     "2- Le damier doit \xeatre plac\xe9 de fa\xe7on que les joueurs aient une case noire \xe0 "
     "leur gauche."},
    {105,
     "   Ces cases noires sont num\xe9rot\xe9"
     "es de 1 \xe0 50,en commen\xe7"
     "ant par le haut \xe0 gauche et en"},
    {120, "   finissant par le bas \xe0 droite."},
    {150, "3- On dispose sur les cases noires vingt pions blancs et vingt pions noirs."},
    {180,
     "4- Le jeu consiste \xe0 prendre ou \xe0 immobiliser toutes les pi\xe8"
     "ces de l'adversaire. La partie"},
    {195,
     "   est donc gagn\xe9"
     "e par le joueur qui obtient l'un de ces r\xe9sultats. Elle est remise, c'est"},
    {210,
     "   \xe0 dire nulle, s'il reste aux concurrents une ou plusieurs pi\xe8"
     "ces imprenables."},
    {240,
     "5- Les joueurs avancent diagonalement, tour \xe0 tour, un pion sur la case voisine, gauche "
     "ou"},
    {255, "   droite, puis un autre,etc... toujours \xe0 raison d'une case par coup."},
    {285, "6- Les pions ne peuvent aller \xe0 reculons."},
    {315,
     "7- Lorsqu'un pion arrive en pr\xe9sence d'un pion adverse dont la case de derri\xe8re est"},
    {330,
     "   inoccup\xe9"
     "e, il passe par dessus ce pion, se pose sur cette case et prend ce pion;"},
    {345,
     "   \xe9ventuellement il prend,dans les m\xeames conditions, un deuxi\xe8me, un troisi\xe8me "
     "pion etc.."},
    {375, "8- Les prises s'effectuent en avant et en arri\xe8re. ELLES SONT OBLIGATOIRES."},
    {405,
     "9- Quand on peut prendre de diff\xe9rents cot\xe9s, on est tenu d'ex\xe9"
     "cuter la prise qui comporte"},
    {420,
     "   LE PLUS GRAND NOMBRE de pi\xe8"
     "ces. Si les prises sont \xe9gales on prend o\xf9 l'on veut."},
};

// There is no rule 17: the page goes from 16 to 18.
constexpr PageLine kRegles2[] = {
    {15,
     "10-Les pi\xe8"
     "ces prises ne doivent \xeatre enlev\xe9"
     "es qu'apr\xe8s l'ex\xe9"
     "cution compl\xe8te de la rafle."},
    {45,
     "11-Dans une rafle de plusieurs pions, on repasse sur une m\xeame case autant de fois que la"},
    {60,
     "    rafle l'exige, mais non sur une pi\xe8"
     "ce d\xe9ja prise."},
    {90,
     "12-Si un pion noir atteint l'une des cases 1 \xe0 5 ou un pion blanc une des cases 46 \xe0 "
     "50,"},
    {105,
     "   on le couvre d'un autre pion de sa couleur. Ces deux pions superpos\xe9s sont "
     "d\xe9sormais"},
    {120, "   une \"DAME\""},
    {150,
     "13-Lorsqu'\xe0 la fin d'une rafle un pion s'ARRETE sur l'une de ces cases, on le transforme"},
    {165, "   en dame. Le PASSAGE sur l'une de ces cases NE SUFFIT PAS pour obtenir une dame."},
    {195, "14-La marche d'une dame est plus complexe que celle d'un pion :"},
    {210,
     "   la dame peut parcourir d'un coup mais toujours diagonalement, toutes les cases d'une"},
    {225,
     "   ligne, en avant comme en arri\xe8re, \xe0 droite comme \xe0 gauche, \xe0 condition "
     "naturellement"},
    {240,
     "   qu'aucun obstacle ne l'en emp\xea"
     "che."},
    {270,
     "15-La dame prend, \xe0 quelque distance que ce soit, toute pi\xe8"
     "ce suivie d'une ou de plusieurs"},
    {285,
     "   cases vides. Et lorsque, dans son trajet elle croise une ligne o\xf9 d'autres pi\xe8"
     "ces sont"},
    {300,
     "   en prise, elle bifurque sur cette ligne et rafle \xe9galement ces pi\xe8"
     "ces."},
    {330,
     "16-Lorsqu'on peut prendre d'une part, une dame ou, d'autre part, un pion, on prend \xe0"},
    {345,
     "   volont\xe9 le pion ou la dame; on n'est pas oblig\xe9 de tenir compte de la valeur des "
     "pi\xe8"
     "ces"},
    {375,
     "18-Toute pi\xe8"
     "ce touch\xe9"
     "e doit \xeatre jou\xe9"
     "e."},
    {405,
     "19-Une pi\xe8"
     "ce pouss\xe9"
     "e sur un case peut, si elle n'a pas \xe9t\xe9 lach\xe9"
     "e, \xeatre jou\xe9"
     "e sur une"},
    {420, "   autre case."},
};

// The size of draw_padded's buffer, equal to the longest drawn length (kReglesLength). Any longer
// length is clipped to it.
constexpr int kMaxLineLength = 90;

// The buttons: a 50 x 30 frame and a short label inside it.
struct Button {
  // x and y are the frame's corner; label_x and label_y are the label's baseline, for example 13
  // pixels right of the frame for " OK".
  int x, y, label_x, label_y;
  const char* label;
};
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 30;
// XDrawRectangle covers x to x + width, so this frame spans 80..130 by 120..150, and the panel's
// hit area 81..129 by 121..149 lies just inside it.
constexpr Button kAproposOk = {80, 120, 93, 141, " OK"};
constexpr Button kAideOk = {195, 380, 208, 401, " OK"};
constexpr Button kReglesOk = {195, 430, 208, 451, " OK"};
// Suite and Début share one frame at (255, 430), so the second page's Début stands where the first
// page's Suite stood and one hit area serves both.
constexpr Button kReglesSuite = {255, 430, 260, 451, "Suite"};
constexpr Button kReglesDebut = {255, 430, 260, 451,
                                 "D\xe9"
                                 "but"};

// Texts shorter than their line are drawn padded with blanks, which draw nothing.
void draw_padded(XScreen& s, Window w, int x, int y, const char* text, int length) {
  // The buffer starts all blanks and is not NUL-terminated; XDrawString takes the count instead.
  char line[kMaxLineLength];
  std::memset(line, ' ', sizeof line);
  // The copy takes the shorter of the text and the drawn length. For example, " " with length 20
  // copies 1 character and draws 19 blanks after it.
  const int drawn = std::min(length, kMaxLineLength);
  std::memcpy(line, text, std::min(std::strlen(text), static_cast<std::size_t>(drawn)));
  XDrawString(s.dpy, w, s.gcontext, x, y, line, drawn);
}

void draw_button(XScreen& s, Window w, const Button& b) {
  // Draws in whatever colour is current, so callers set black before calling it.
  XDrawRectangle(s.dpy, w, s.gcontext, b.x, b.y, kButtonWidth, kButtonHeight);
  XDrawString(s.dpy, w, s.gcontext, b.label_x, b.label_y, b.label,
              static_cast<int>(std::strlen(b.label)));
}

// Taking the array by reference keeps its size N, which the range-for over the lines needs.
template <std::size_t N>
void draw_page(XScreen& s, Window w, const PageLine (&lines)[N], int x, int length) {
  // The colour is set once here and also holds for the buttons drawn afterwards by EcritAide and
  // the rules pages.
  s.set_colour(s.noir.pixel);
  for (const PageLine& line : lines) draw_padded(s, w, x, line.y, line.text, length);
}

}  // namespace

void XScreen::EcritApropos() {
  // The about box does not go through draw_page, so it sets black itself.
  set_colour(noir.pixel);
  for (const TextLine& line : kApropos)
    draw_padded(*this, winapro, line.x, line.y, line.text, line.length);
  draw_button(*this, winapro, kAproposOk);
}

void XScreen::EcritAide() {
  draw_page(*this, winaide, kAide, kAideX, kAideLength);
  draw_button(*this, winaide, kAideOk);
}

// Page 1 draws Suite, and EcritRegles2 draws Début into the same frame.
void XScreen::EcritRegles1() {
  draw_page(*this, winregles1, kRegles1, kReglesX, kReglesLength);
  draw_button(*this, winregles1, kReglesOk);
  draw_button(*this, winregles1, kReglesSuite);
}

void XScreen::EcritRegles2() {
  draw_page(*this, winregles2, kRegles2, kReglesX, kReglesLength);
  draw_button(*this, winregles2, kReglesOk);
  draw_button(*this, winregles2, kReglesDebut);
}

}  // namespace korvan
