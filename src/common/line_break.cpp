#include "common/line_break.h"

namespace {

bool inList(uint32_t cp, const char32_t* list) {
  for (const char32_t* p = list; *p; ++p)
    if (*p == cp) return true;
  return false;
}

// One piece a line is made of: a word of Latin text, or one wide character
// (with any run of characters that may not be parted from it).
struct Piece {
  std::string text;
  uint32_t first = 0, last = 0;
  bool spaceBefore = false;
};

// A break may come before piece i.
bool mayBreakBefore(const std::vector<Piece>& p, size_t i) {
  if (i == 0) return false;
  const Piece& a = p[i - 1];
  const Piece& b = p[i];
  if (mayNotStartLine(b.first) || mayNotEndLine(a.last)) return false;
  return b.spaceBefore || isWideScript(a.last) || isWideScript(b.first);
}

std::string join(const std::vector<Piece>& p, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) {
    if (i > from && p[i].spaceBefore) s += ' ';
    s += p[i].text;
  }
  return s;
}

std::vector<Piece> piecesOf(const std::string& para) {
  std::vector<Piece> pieces;
  bool space = false;
  size_t at = 0;
  while (at < para.size()) {
    size_t start = at;
    uint32_t cp = nextCodePoint(para, &at);
    if (cp == ' ') {
      space = true;
      continue;
    }
    const bool wide = isWideScript(cp);
    const bool joinsLatin = !pieces.empty() && !space && !wide && !isWideScript(pieces.back().last);
    if (joinsLatin) {
      pieces.back().text += para.substr(start, at - start);
      pieces.back().last = cp;
      continue;
    }
    pieces.push_back(Piece{para.substr(start, at - start), cp, cp, space});
    space = false;
  }
  return pieces;
}

// Breaks a piece too wide for any line between its characters: the full
// lines go to lines, the rest stays in the piece.
void breakPiece(Piece& piece, int width, const std::function<int(const std::string&)>& widthOf,
                std::vector<std::string>& lines) {
  std::string line;
  size_t at = 0;
  while (at < piece.text.size()) {
    size_t start = at;
    nextCodePoint(piece.text, &at);
    std::string more = line + piece.text.substr(start, at - start);
    if (!line.empty() && widthOf(more) > width) {
      lines.push_back(line);
      line = piece.text.substr(start, at - start);
    } else {
      line = more;
    }
  }
  piece.text = line;
  piece.spaceBefore = false;
}

bool onePoint(const std::string& s) {
  size_t at = 0;
  if (s.empty()) return false;
  nextCodePoint(s, &at);
  return at == s.size();
}

void breakParagraph(const std::string& para, int width, const std::function<int(const std::string&)>& widthOf,
                    std::vector<std::string>& lines) {
  std::vector<Piece> p = piecesOf(para);
  if (p.empty()) {
    lines.push_back("");
    return;
  }
  size_t start = 0;
  while (start < p.size()) {
    // A piece wider than the line by itself: its full lines first. A single
    // character wider than the line stands alone.
    if (widthOf(p[start].text) > width && !onePoint(p[start].text)) {
      breakPiece(p[start], width, widthOf, lines);
      continue;
    }
    size_t end = start + 1;
    while (end < p.size() && widthOf(join(p, start, end + 1)) <= width) ++end;
    // The last place the rules allow a break, at or before end; without
    // one, the line is cut where it is full.
    size_t cut = end;
    if (end < p.size()) {
      while (cut > start && !mayBreakBefore(p, cut)) --cut;
      if (cut == start) cut = end;
    }
    lines.push_back(join(p, start, cut));
    start = cut;
  }
}

} // namespace

uint32_t nextCodePoint(const std::string& s, size_t* at) {
  const unsigned char c = static_cast<unsigned char>(s[*at]);
  int n = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (c >= 0x80 && c < 0xC0) n = 0;
  uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  size_t i = *at + 1;
  for (int k = 0; k < n; ++k, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      ++*at;
      return c;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  *at = i;
  return cp;
}

bool isWideScript(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool mayNotStartLine(uint32_t cp) {
  static const char32_t list[] = U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐゠–—…‥）〕］｝〉》」』】〙〗〟’”｠»"
                                 U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                                 U",.)]}!?:;%";
  return inList(cp, list);
}

bool mayNotEndLine(uint32_t cp) {
  static const char32_t list[] = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";
  return inList(cp, list);
}

std::vector<std::string> breakIntoLines(const std::string& text, int width,
                                        const std::function<int(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    breakParagraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width, widthOf,
                   lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

int shiftJisBytes(const std::string& utf8) {
  int n = 0;
  size_t at = 0;
  while (at < utf8.size()) {
    uint32_t cp = nextCodePoint(utf8, &at);
    n += cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
  }
  return n;
}
