// The renderer's diff of frames, its cursor-move and colour-change choices, and the
// mapping of PC colours and glyphs onto an ANSI terminal.
#include "render.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace console {
namespace {

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

// Longest run of unchanged cells worth rewriting instead of jumping over: the
// cursor-forward sequence is at least four bytes.
constexpr int kMaxRewrittenGap = 6;

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::size_t digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

std::size_t utf8_length(char32_t glyph) {
  return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

void append_number(std::string& out, int n) {
  out += std::to_string(n);
}

// CUP: the cursor to a terminal row and column, both 1-based.
void append_position(std::string& out, int row, int column) {
  out += "\x1b[";
  append_number(out, row);
  out += ';';
  append_number(out, column);
  out += 'H';
}

}  // namespace

ColourDepth colour_depth_for(const char* term, const char* colorterm) {
  if (colorterm != nullptr && *colorterm != '\0') return ColourDepth::kSixteen;
  if (term == nullptr) return ColourDepth::kSixteen;
  const std::string_view t = term;
  if (t.find("-16color") != std::string_view::npos ||
      t.find("-256color") != std::string_view::npos) {
    return ColourDepth::kSixteen;
  }
  if (t == "linux" || starts_with(t, "vt") || starts_with(t, "ansi") || starts_with(t, "cons25") ||
      starts_with(t, "pcansi") || ends_with(t, "-color") || ends_with(t, "-8color")) {
    return ColourDepth::kEight;
  }
  return ColourDepth::kSixteen;
}

int ansi_colour(int pc) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7];
}

TerminalColour terminal_colour(int fg, int bg, ColourDepth depth) {
  const bool bright_fg = (fg & 8) != 0;
  const bool bright_bg = (bg & 8) != 0;
  TerminalColour c;
  if (depth == ColourDepth::kSixteen) {
    c.fg_code = (bright_fg ? 90 : 30) + ansi_colour(fg);
    c.bg_code = (bright_bg ? 100 : 40) + ansi_colour(bg);
  } else {
    c.fg_code = 30 + ansi_colour(fg);
    c.bg_code = 40 + ansi_colour(bg);
    c.bold = bright_fg;
  }
  return c;
}

char32_t printable_glyph(char32_t glyph) {
  // Code page 437's pictures for the control codes, as the PC's text mode shows them.
  static constexpr char32_t kControlPictures[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',
                                                    U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
                                                    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',
                                                    U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
  if (glyph < 0x20) return kControlPictures[glyph];
  if (glyph == 0x7F) return U'⌂';
  if ((glyph >= 0x80 && glyph < 0xA0) || (glyph >= 0xD800 && glyph < 0xE000) || glyph > 0x10FFFF) {
    return U'\uFFFD';
  }
  return glyph;
}

Charset charset_for(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* locale = nullptr;
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (locale == nullptr) return Charset::kAscii;
  std::string_view codeset(locale);
  const std::size_t dot = codeset.find('.');
  if (dot == std::string_view::npos) return Charset::kAscii;
  codeset = codeset.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string lower;
  for (const char c : codeset) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower == "utf-8" || lower == "utf8" ? Charset::kUtf8 : Charset::kAscii;
}

namespace {

// The lines a box-drawing glyph joins, as bits, for the nearest single-line glyph.
constexpr unsigned kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

struct BoxGlyph {
  char32_t glyph;
  unsigned lines;
};

constexpr BoxGlyph kBoxGlyphs[] = {
    {U'─', kLeft | kRight},
    {U'═', kLeft | kRight},
    {U'│', kUp | kDown},
    {U'║', kUp | kDown},
    {U'┌', kDown | kRight},
    {U'╒', kDown | kRight},
    {U'╓', kDown | kRight},
    {U'╔', kDown | kRight},
    {U'┐', kDown | kLeft},
    {U'╕', kDown | kLeft},
    {U'╖', kDown | kLeft},
    {U'╗', kDown | kLeft},
    {U'└', kUp | kRight},
    {U'╘', kUp | kRight},
    {U'╙', kUp | kRight},
    {U'╚', kUp | kRight},
    {U'┘', kUp | kLeft},
    {U'╛', kUp | kLeft},
    {U'╜', kUp | kLeft},
    {U'╝', kUp | kLeft},
    {U'├', kUp | kDown | kRight},
    {U'╞', kUp | kDown | kRight},
    {U'╟', kUp | kDown | kRight},
    {U'╠', kUp | kDown | kRight},
    {U'┤', kUp | kDown | kLeft},
    {U'╡', kUp | kDown | kLeft},
    {U'╢', kUp | kDown | kLeft},
    {U'╣', kUp | kDown | kLeft},
    {U'┬', kDown | kLeft | kRight},
    {U'╤', kDown | kLeft | kRight},
    {U'╥', kDown | kLeft | kRight},
    {U'╦', kDown | kLeft | kRight},
    {U'┴', kUp | kLeft | kRight},
    {U'╧', kUp | kLeft | kRight},
    {U'╨', kUp | kLeft | kRight},
    {U'╩', kUp | kLeft | kRight},
    {U'┼', kUp | kDown | kLeft | kRight},
    {U'╪', kUp | kDown | kLeft | kRight},
    {U'╫', kUp | kDown | kLeft | kRight},
    {U'╬', kUp | kDown | kLeft | kRight},
};

char line_drawing_byte(unsigned lines) {
  switch (lines) {
    case kLeft | kRight:
      return 'q';
    case kUp | kDown:
      return 'x';
    case kDown | kRight:
      return 'l';
    case kDown | kLeft:
      return 'k';
    case kUp | kRight:
      return 'm';
    case kUp | kLeft:
      return 'j';
    case kUp | kDown | kRight:
      return 't';
    case kUp | kDown | kLeft:
      return 'u';
    case kDown | kLeft | kRight:
      return 'w';
    case kUp | kLeft | kRight:
      return 'v';
    default:
      return 'n';
  }
}

struct StandIn {
  char32_t glyph;
  char byte;
};

// Letters with diacritics (code page 437's and Latin-1's), µ and the arrows.
constexpr StandIn kStandIns[] = {
    {U'ä', 'a'}, {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'å', 'a'},      {U'ã', 'a'},
    {U'æ', 'a'}, {U'Ä', 'A'}, {U'Å', 'A'}, {U'À', 'A'}, {U'Á', 'A'},      {U'Â', 'A'},
    {U'Æ', 'A'}, {U'ç', 'c'}, {U'Ç', 'C'}, {U'é', 'e'}, {U'è', 'e'},      {U'ê', 'e'},
    {U'ë', 'e'}, {U'É', 'E'}, {U'È', 'E'}, {U'ï', 'i'}, {U'î', 'i'},      {U'ì', 'i'},
    {U'í', 'i'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ö', 'o'}, {U'ô', 'o'},      {U'ò', 'o'},
    {U'ó', 'o'}, {U'ø', 'o'}, {U'Ö', 'O'}, {U'Ø', 'O'}, {U'ü', 'u'},      {U'û', 'u'},
    {U'ù', 'u'}, {U'ú', 'u'}, {U'Ü', 'U'}, {U'ÿ', 'y'}, {U'ß', 's'},      {U'µ', 'u'},
    {U'←', '<'}, {U'→', '>'}, {U'↑', '^'}, {U'↓', 'v'}, {U'↔', '-'},      {U'↕', '|'},
    {U'►', '>'}, {U'◄', '<'}, {U'▲', '^'}, {U'▼', 'v'}, {U'\u00A0', ' '}, {U'\uFFFD', '?'},
};

// Glyphs the line-drawing set has, besides the boxes.
constexpr StandIn kLineDrawing[] = {
    {U'◆', '`'}, {U'♦', '`'}, {U'■', '`'}, {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'█', 'a'},
    {U'▄', 'a'}, {U'▀', 'a'}, {U'▌', 'a'}, {U'▐', 'a'}, {U'°', 'f'}, {U'±', 'g'}, {U'≤', 'y'},
    {U'≥', 'z'}, {U'π', '{'}, {U'≠', '|'}, {U'£', '}'}, {U'·', '~'}, {U'•', '~'}, {U'∙', '~'},
};

}  // namespace

AsciiGlyph ascii_glyph(char32_t glyph) {
  glyph = printable_glyph(glyph);
  if (glyph < 0x7F) return {static_cast<char>(glyph), false};
  for (const BoxGlyph& box : kBoxGlyphs)
    if (box.glyph == glyph) return {line_drawing_byte(box.lines), true};
  for (const StandIn& s : kLineDrawing)
    if (s.glyph == glyph) return {s.byte, true};
  for (const StandIn& s : kStandIns)
    if (s.glyph == glyph) return {s.byte, false};
  return {'?', false};
}

std::string too_small_notice(int columns, int rows) {
  return "Das Fenster ist zu klein: " + std::to_string(Screen::kColumns) + "x" +
         std::to_string(Screen::kRows) + " nötig, " + std::to_string(columns) + "x" +
         std::to_string(rows) + " vorhanden.";
}

Renderer::Renderer(ColourDepth depth, int columns, int rows, Charset charset)
    : depth_(depth), charset_(charset), columns_(0), rows_(0) {
  resize(columns, rows);
}

void Renderer::resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  left_ = std::max(0, (columns_ - Screen::kColumns) / 2);
  top_ = std::max(0, (rows_ - Screen::kRows) / 2);
  valid_ = false;
}

std::string Renderer::frame(const Screen& screen) {
  const bool full = !valid_;
  std::string body;
  if (full) {
    // Reset first so the clear paints the margins in the terminal's own colours.
    body += "\x1b[0m\x1b[2J";
    pen_ = Pen{};
    at_column_ = at_row_ = 0;
  }
  if (!fits()) {
    if (!full) return "";
    draw_notice(body);
    back_to_ascii(body);
    body += kHideCursor;
    cursor_shown_ = false;
    valid_ = true;
    return std::string(kSyncBegin) + body + std::string(kSyncEnd);
  }

  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(column, row);
      Cell& sent = last_[static_cast<std::size_t>((row - 1) * Screen::kColumns + (column - 1))];
      if (!full && sent == cell) continue;
      move_to(body, screen, column, row);
      put_cell(body, cell);
      sent = cell;
    }
  }

  back_to_ascii(body);

  const bool want_cursor = screen.cursor_visible();
  std::string tail;
  if (want_cursor) {
    const int column = screen.cursor_column(), row = screen.cursor_row();
    if (at_column_ != column || at_row_ != row) {
      append_position(tail, top_ + row, left_ + column);
      at_column_ = column;
      at_row_ = row;
    }
  }
  // A shown cursor is hidden while cells are drawn, so terminals without
  // synchronized updates never show it wandering across the screen.
  const bool hide_while_drawing = want_cursor && cursor_shown_ && !body.empty();
  if (want_cursor && (!cursor_shown_ || full || hide_while_drawing)) tail += kShowCursor;
  if (!want_cursor && (cursor_shown_ || full)) tail += kHideCursor;
  cursor_shown_ = want_cursor;
  valid_ = true;
  if (body.empty() && tail.empty()) return "";

  const bool synchronized = full || body.size() + tail.size() >= kSynchronizedFrameBytes;
  std::string out;
  out.reserve(kSyncBegin.size() + body.size() + tail.size() + kSyncEnd.size() + 8);
  if (synchronized) out += kSyncBegin;
  if (hide_while_drawing) out += kHideCursor;
  out += body;
  out += tail;
  if (synchronized) out += kSyncEnd;
  return out;
}

void Renderer::draw_notice(std::string& out) {
  // Wrap at blanks to the terminal's width; a word longer than a line is cut.
  const std::string notice = too_small_notice(columns_, rows_);
  std::vector<std::u32string> lines;
  std::u32string line, word;
  std::u32string text;
  // The notice is ASCII but for "ö"; two-byte sequences are all it needs.
  for (std::size_t i = 0; i < notice.size(); ++i) {
    const auto byte = static_cast<unsigned char>(notice[i]);
    if (byte < 0x80) {
      text += static_cast<char32_t>(byte);
    } else if ((byte & 0xE0) == 0xC0 && i + 1 < notice.size()) {
      text += static_cast<char32_t>(((byte & 0x1Fu) << 6) |
                                    (static_cast<unsigned char>(notice[i + 1]) & 0x3Fu));
      ++i;
    }
  }
  const auto width = static_cast<std::size_t>(columns_);
  auto flush_word = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += U' ';
    line += word.substr(0, width);
    word.clear();
  };
  for (char32_t c : text) {
    if (c == U' ') {
      flush_word();
    } else {
      word += c;
    }
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);

  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(rows_); ++i) {
    append_position(out, static_cast<int>(i) + 1, 1);
    for (char32_t c : lines[i]) put_glyph(out, c);
  }
}

void Renderer::put_glyph(std::string& out, char32_t glyph) {
  if (charset_ == Charset::kUtf8) {
    append_utf8(out, printable_glyph(glyph));
    return;
  }
  const AsciiGlyph shown = ascii_glyph(glyph);
  if (shown.line_drawing != line_drawing_) {
    out += shown.line_drawing ? "\x1b(0" : "\x1b(B";
    line_drawing_ = shown.line_drawing;
  }
  out += shown.byte;
}

void Renderer::back_to_ascii(std::string& out) {
  if (!line_drawing_) return;
  out += "\x1b(B";
  line_drawing_ = false;
}

void Renderer::move_to(std::string& out, const Screen& screen, int column, int row) {
  if (at_row_ == row && at_column_ == column) return;
  if (at_row_ == row && at_column_ > 0 && at_column_ < column) {
    const int gap = column - at_column_;
    const Cell& target = screen.at(column, row);
    const std::size_t jump = 3 + digits(gap) + pen_cost(target.fg, target.bg);
    if (gap <= kMaxRewrittenGap) {
      // Rewriting the unchanged cells in between may be cheaper than jumping over them.
      std::size_t rewrite = 0;
      const Pen saved = pen_;
      for (int c = at_column_; c < column; ++c) {
        const Cell& cell = screen.at(c, row);
        rewrite += pen_cost(cell.fg, cell.bg) +
                   (charset_ == Charset::kUtf8 ? utf8_length(printable_glyph(cell.glyph)) : 1);
        pen_ = Pen{cell.fg, cell.bg};
      }
      rewrite += pen_cost(target.fg, target.bg);
      pen_ = saved;
      if (rewrite < jump) {
        for (int c = at_column_; c < column;) put_cell(out, screen.at(c++, row));
        return;
      }
    }
    out += "\x1b[";
    if (gap > 1) append_number(out, gap);
    out += 'C';
    at_column_ = column;
    return;
  }
  append_position(out, top_ + row, left_ + column);
  at_column_ = column;
  at_row_ = row;
}

void Renderer::put_cell(std::string& out, const Cell& cell) {
  set_pen(out, cell.fg, cell.bg);
  pen_ = Pen{cell.fg, cell.bg};
  put_glyph(out, cell.glyph);
  // The terminal's cursor stays in its last column (no autowrap), so the
  // position after the screen's last column is left unknown.
  if (at_column_ > 0 && at_column_ < Screen::kColumns) {
    ++at_column_;
  } else {
    at_column_ = at_row_ = 0;
  }
}

void Renderer::set_pen(std::string& out, int fg, int bg) const {
  if (pen_.fg == fg && pen_.bg == bg) return;
  const TerminalColour to = terminal_colour(fg, bg, depth_);
  TerminalColour from;  // the defaults after a reset
  if (pen_.fg >= 0) from = terminal_colour(pen_.fg, pen_.bg, depth_);
  std::string codes;
  auto add = [&codes](int code) {
    if (!codes.empty()) codes += ';';
    codes += std::to_string(code);
  };
  if (from.bold && !to.bold) {
    // Plain reset rather than SGR 22, which the oldest eight-colour terminals lack.
    add(0);
    from = TerminalColour{};
  }
  if (to.bold && !from.bold) add(1);
  if (to.fg_code != from.fg_code) add(to.fg_code);
  if (to.bg_code != from.bg_code) add(to.bg_code);
  // Different PC colours can look the same on eight colours; then nothing changes.
  if (codes.empty()) return;
  out += "\x1b[";
  out += codes;
  out += 'm';
}

std::size_t Renderer::pen_cost(int fg, int bg) const {
  std::string probe;
  set_pen(probe, fg, bg);
  return probe.size();
}

}  // namespace console
