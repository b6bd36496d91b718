// zorp_bare_curses: the yardstick of the game's start. A program that does
// what any full-screen ncurses program showing the game's kind of screen
// must, and nothing of the game's own: the locale for UTF-8, the terminal
// set up as the game sets it (raw keys, no echo, the keypad, colours), one
// full 80 x 25 screen of coloured shade glyphs drawn, then it waits for a
// key and gives the terminal back.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  for (short pair = 1; pair < 8; ++pair) init_pair(pair, COLOR_WHITE, pair);
  const wchar_t shade[] = {L'\u2591', L'\0'};  // the promo's background glyph
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      cchar_t cell;
      setcchar(&cell, shade, A_NORMAL, static_cast<short>(1 + (row + col) % 7), nullptr);
      mvadd_wch(row, col, &cell);
    }
  mvaddstr(12, 30, " Press any key ");
  refresh();
  getch();
  endwin();
  return 0;
}
