// The renderer: turns the difference between the last frame sent and the virtual
// screen into one byte string for an ANSI terminal (cursor moves, colour changes,
// UTF-8 glyphs). Pure: it knows the terminal only by its size and colour depth.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "screen.hpp"

namespace console {

// How many colours the terminal can show as text colours.
enum class ColourDepth {
  kSixteen,  // SGR 90-97 and 100-107 give the bright colours
  kEight,    // only 30-37 and 40-47: bright text is drawn bold, bright backgrounds lose brightness
};

// The colour depth of a terminal from TERM and COLORTERM, by a small table instead
// of a terminfo lookup: TERM "linux", "vt*", "ansi*", "cons25*", "pcansi*" or ending
// in "-color" or "-8color" has eight colours, unless COLORTERM is set (the terminal
// then announces more) or TERM names 16 or 256 colours ("-16color", "-256color").
// Everything else, an unset TERM included, has sixteen.
ColourDepth colour_depth_for(const char* term, const char* colorterm);

// The ANSI colour number (0-7) of a PC colour's base hue: PC 1 blue is ANSI 4,
// PC 4 red is ANSI 1, PC 6 brown is ANSI 3 yellow. `pc` is taken modulo 8.
int ansi_colour(int pc);

// The SGR parameters that show PC text colour `fg` on PC background `bg` (both 0-15).
struct TerminalColour {
  int fg_code = 39;   // 30-37 or 90-97
  int bg_code = 49;   // 40-47 or 100-107
  bool bold = false;  // only in eight-colour mode, for the bright text colours
  bool operator==(const TerminalColour&) const = default;
};
TerminalColour terminal_colour(int fg, int bg, ColourDepth depth);

// The glyph sent for a cell: printable code points as they are; the C0 control codes
// and DEL as the PC draws them (code page 437: ☺ ☻ ♥ … ⌂); C1 controls, surrogates
// and values beyond Unicode as U+FFFD, so no cell can ever emit a control byte.
char32_t printable_glyph(char32_t glyph);

// What the terminal can show besides ASCII.
enum class Charset {
  kUtf8,   // every glyph as UTF-8
  kAscii,  // ASCII only: box drawing through the DEC line-drawing set, stand-ins for the rest
};

// The charset of the locale the environment names, as terminal programs decide it:
// the first of LC_ALL, LC_CTYPE and LANG that is set and not empty; UTF-8 when its
// codeset (after the '.', before any '@') is "UTF-8" or "utf8" in any case. None set,
// "C", "POSIX" or any other codeset give kAscii.
Charset charset_for(const char* lc_all, const char* lc_ctype, const char* lang);

// How a glyph is shown on an ASCII terminal: a byte, from the DEC line-drawing set
// (ESC ( 0) when `line_drawing`, else ASCII. Box drawing (single and double lines as
// single ones), shades and blocks, ◆ ■ ° ± ≤ ≥ π £ · come from the line-drawing set;
// letters with diacritics become the bare letter (ä a, ß s, µ u), arrows < > ^ v;
// anything else '?'. ASCII glyphs are themselves.
struct AsciiGlyph {
  char byte;
  bool line_drawing;
  bool operator==(const AsciiGlyph&) const = default;
};
AsciiGlyph ascii_glyph(char32_t glyph);

// The notice shown when the terminal is smaller than the screen, e.g.
// "Das Fenster ist zu klein: 80x25 nötig, 79x24 vorhanden."
std::string too_small_notice(int columns, int rows);

// Frames from this size on are wrapped in synchronized-update mode. A smaller frame
// goes out in one write and reaches the terminal in one read (one packet over SSH),
// so it cannot be seen half drawn, and the sixteen bytes of the brackets would
// double what a one-value change costs.
inline constexpr std::size_t kSynchronizedFrameBytes = 512;

class Renderer {
 public:
  // With Charset::kAscii every frame sends ASCII only, switching to the line-drawing
  // set where a glyph needs it and always back to ASCII before the frame ends.
  explicit Renderer(ColourDepth depth = ColourDepth::kSixteen, int columns = Screen::kColumns,
                    int rows = Screen::kRows, Charset charset = Charset::kUtf8);

  // The terminal's size in cells. Always makes the next frame a full redraw, since
  // a terminal that was resized may have moved or dropped what it showed.
  // Sizes below 1 are taken as 1.
  void resize(int columns, int rows);

  // Forgets what the terminal shows (after a suspend, or on the first frame): the
  // next frame clears the terminal and draws everything.
  void invalidate() { valid_ = false; }

  // The bytes that bring the terminal from the last frame to `screen`, or "" when the
  // terminal already shows it. A full redraw, and any frame of kSynchronizedFrameBytes
  // or more, is wrapped in synchronized-update mode; a smaller one is not. A terminal of
  // at least 80x25 shows the screen centred (odd margins put the extra column right and
  // the extra row below) with blanks in the default colours around it; a smaller one
  // shows too_small_notice() in the top left, wrapped at blanks, and no cursor.
  // The cursor is shown at the screen's cursor cell exactly when the screen's cursor is visible.
  std::string frame(const Screen& screen);

  bool fits() const { return columns_ >= Screen::kColumns && rows_ >= Screen::kRows; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  struct Pen {
    int fg = -1, bg = -1;  // PC colours; -1 after a reset (the terminal's defaults)
  };

  void draw_notice(std::string& out);
  void move_to(std::string& out, const Screen& screen, int column, int row);
  void put_cell(std::string& out, const Cell& cell);
  void put_glyph(std::string& out, char32_t glyph);
  void back_to_ascii(std::string& out);
  void set_pen(std::string& out, int fg, int bg) const;
  std::size_t pen_cost(int fg, int bg) const;

  ColourDepth depth_;
  Charset charset_;
  bool line_drawing_ = false;  // the line-drawing set is in use (within a frame only)
  int columns_, rows_;
  int left_ = 0, top_ = 0;  // terminal offset of the screen's top left cell, 0-based
  bool valid_ = false;      // the terminal shows last_ (or the notice)
  std::array<Cell, Screen::kColumns * Screen::kRows> last_{};
  bool cursor_shown_ = true;  // what the terminal does; a fresh terminal shows it
  Pen pen_;
  int at_column_ = 0, at_row_ = 0;  // the terminal cursor, 1-based virtual coordinates; 0 unknown
};

}  // namespace console
