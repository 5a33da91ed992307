/*
 * Turns Tiled maps, tilesets and CSV exports into grids of game codes and back. Text is read under
 * a size cap, parsed by a small XML reader into a tree of nodes, and checked; a tileset becomes a
 * table from tile id to layer and code, through which each cell's number is then resolved. Import
 * ends in two grids that can be written as the floor's CSV files, while export runs the table
 * backwards from code to tile. Readers append their complaints to a shared error list and hand
 * over their result only on success. The two layer constants also serve as array indexes, front 0
 * and back 1.
 */
#include "tmx.h"

#include "dungeon/floor/map_files.h"
#include "files/file_read.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A floor's map is about 30 KB; a tileset with Tiled's extras well under a
// megabyte. Anything near the cap is not a floor.
constexpr size_t TMX_CAP = 16u << 20;
// The map CSV files take at most four bytes a value, about 14 KB for 3600 cells, so this cap
// leaves ample room.
constexpr size_t CSV_CAP = 1u << 20;
// The parser recurses once per nested element, so this bounds the stack a file can use. The root
// is depth 0, and depth 64 is still read.
constexpr int XML_DEPTH = 64;
// After this many bad cells a map is reported as a count.
constexpr int CELL_ERRORS_SHOWN = 20;

// Tiled keeps flips and rotations in the top four bits of a cell's gid.
constexpr uint32_t GID_FLAGS = 0xF0000000u;

// ---- XML ----------------------------------------------------------------

struct XmlReader {
  // A reference, not a copy: the text must outlive the reader.
  const std::string& s;
  size_t i = 0;
  int line = 1;
  std::string err;
};

// Keeps the first message only, since later failures follow from it. It returns false so that a
// caller can report and leave in one statement.
bool fail(XmlReader& r, const std::string& what) {
  if (r.err.empty()) r.err = "line " + std::to_string(r.line) + ": " + what;
  return false;
}

bool at(const XmlReader& r, const char* lit) { return r.s.compare(r.i, std::strlen(lit), lit) == 0; }

// Moves on one byte at a time to count line feeds. Code that sets r.i directly must be sure it
// skips none, or the line numbers in errors and nodes go wrong.
void advance(XmlReader& r, size_t n) {
  for (size_t k = 0; k < n && r.i < r.s.size(); k++, r.i++)
    if (r.s[r.i] == '\n') r.line++;
}

void skipSpace(XmlReader& r) {
  while (r.i < r.s.size() && (r.s[r.i] == ' ' || r.s[r.i] == '\t' || r.s[r.i] == '\r' || r.s[r.i] == '\n'))
    advance(r, 1);
}

// Skips up to and past the terminator.
bool skipPast(XmlReader& r, const char* end, const char* what) {
  size_t found = r.s.find(end, r.i);
  if (found == std::string::npos) return fail(r, std::string("unterminated ") + what);
  advance(r, found + std::strlen(end) - r.i);
  return true;
}

// Bytes from 0x80 up are accepted unchecked, so names in UTF-8 pass without being decoded.
bool nameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ':' || c == '.' || (static_cast<unsigned char>(c) >= 0x80);
}

bool readName(XmlReader& r, std::string& out) {
  size_t start = r.i;
  while (r.i < r.s.size() && nameChar(r.s[r.i])) r.i++;
  // Name characters include no line feed, which is why the loop above may raise r.i without
  // advance.
  if (r.i == start) return fail(r, "expected a name");
  out.assign(r.s, start, r.i - start);
  return true;
}

// Spreads the bits of a code point over one to four bytes. For 0xE9 the second case applies: 0xC0
// | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Character data up to `stop`, with the five named entities and numeric ones.
bool readChars(XmlReader& r, char stop, std::string& out) {
  // Stops on the stop character without consuming it, and also ends with true when the text runs
  // out; the callers must tell the two apart.
  while (r.i < r.s.size() && r.s[r.i] != stop) {
    char c = r.s[r.i];
    if (stop == '<' && c == '>') {
      advance(r, 1);
      out += c;
      continue;
    }
    if (stop != '<' && c == '<') return fail(r, "'<' inside an attribute value");
    if (c != '&') {
      advance(r, 1);
      out += c;
      continue;
    }
    size_t semi = r.s.find(';', r.i);
    // The limit keeps a stray '&' from pairing with a semicolon far away. The longest plain
    // reference, &#x10FFFF;, has its semicolon 9 bytes on and fits.
    if (semi == std::string::npos || semi - r.i > 10) return fail(r, "an '&' that starts no entity");
    std::string ent = r.s.substr(r.i + 1, semi - r.i - 1);
    if (ent == "lt") out += '<';
    else if (ent == "gt") out += '>';
    else if (ent == "amp") out += '&';
    else if (ent == "quot") out += '"';
    else if (ent == "apos") out += '\'';
    else if (ent.size() > 1 && ent[0] == '#') {
      bool hex = ent[1] == 'x';
      const char* digits = ent.c_str() + (hex ? 2 : 1);
      char* end = nullptr;
      unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
      // Zero and anything above the last Unicode code point are refused, which also keeps the
      // value within the four bytes appendUtf8 can write.
      if (*digits == '\0' || *end != '\0' || cp == 0 || cp > 0x10FFFF) return fail(r, "bad character reference &" + ent + ";");
      appendUtf8(out, static_cast<uint32_t>(cp));
    } else {
      return fail(r, "unknown entity &" + ent + ";");
    }
    // Only now is the entity consumed, so the errors above carry the line on which it starts.
    advance(r, semi + 1 - r.i);
  }
  return true;
}

bool readElement(XmlReader& r, XmlNode& node, int depth);

// Reads from just after an opening tag through its matching closing tag. All character data is
// gathered in node.text, including pieces split by comments or child elements.
bool readContent(XmlReader& r, XmlNode& node, int depth) {
  for (;;) {
    // This is also where text that ran out inside readChars is caught, on the next turn of the
    // loop.
    if (r.i >= r.s.size()) return fail(r, "<" + node.name + "> is never closed");
    if (at(r, "</")) {
      advance(r, 2);
      std::string name;
      if (!readName(r, name)) return false;
      if (name != node.name) return fail(r, "</" + name + "> closes <" + node.name + ">");
      skipSpace(r);
      if (!at(r, ">")) return fail(r, "expected '>' after </" + name);
      advance(r, 1);
      return true;
    }
    // The longer openings must be tested first: a comment and a CDATA section also begin with
    // "<!", and all of them begin with "<".
    if (at(r, "<!--")) {
      if (!skipPast(r, "-->", "comment")) return false;
    } else if (at(r, "<![CDATA[")) {
      advance(r, 9);
      size_t end = r.s.find("]]>", r.i);
      if (end == std::string::npos) return fail(r, "unterminated CDATA section");
      // CDATA goes in as it stands, with no entities decoded.
      node.text.append(r.s, r.i, end - r.i);
      advance(r, end + 3 - r.i);
    } else if (at(r, "<?")) {
      if (!skipPast(r, "?>", "processing instruction")) return false;
    } else if (at(r, "<!")) {
      return fail(r, "a declaration inside an element");
    } else if (at(r, "<")) {
      // The child is filled in place. The reference stays good because this list does not grow
      // again until the child has been read.
      node.children.emplace_back();
      if (!readElement(r, node.children.back(), depth + 1)) return false;
    } else if (!readChars(r, '<', node.text)) {
      return false;
    }
  }
}

bool readElement(XmlReader& r, XmlNode& node, int depth) {
  if (depth > XML_DEPTH) return fail(r, "elements nested more than 64 deep");
  // Taken before the tag is consumed, so later errors about this element name the line where it
  // opens, even when its attributes span several.
  node.line = r.line;
  advance(r, 1); // '<'
  if (!readName(r, node.name)) return false;
  for (;;) {
    // Remembers whether any space was skipped: attributes must be separated, so a="1"b="2" is
    // refused at the b.
    size_t before = r.i;
    skipSpace(r);
    if (at(r, "/>")) {
      advance(r, 2);
      return true;
    }
    if (at(r, ">")) {
      advance(r, 1);
      // A self-closing element ended above with no content; here readContent also consumes the
      // closing tag.
      return readContent(r, node, depth);
    }
    if (r.i == before) return fail(r, "expected an attribute, '>' or '/>' in <" + node.name + ">");
    std::string name, value;
    if (!readName(r, name)) return false;
    skipSpace(r);
    if (!at(r, "=")) return fail(r, "attribute " + name + " has no value");
    advance(r, 1);
    skipSpace(r);
    if (r.i >= r.s.size() || (r.s[r.i] != '"' && r.s[r.i] != '\'')) return fail(r, "attribute " + name + " is not quoted");
    char quote = r.s[r.i];
    advance(r, 1);
    if (!readChars(r, quote, value)) return false;
    // readChars returns true at the end of the text as well, so the closing quote has to be
    // confirmed before it is skipped.
    if (r.i >= r.s.size()) return fail(r, "attribute " + name + " is never closed");
    advance(r, 1);
    node.attributes.emplace_back(name, value);
  }
}

// Space, comments and processing instructions before or after the root.
bool skipMisc(XmlReader& r) {
  for (;;) {
    skipSpace(r);
    if (at(r, "<?")) {
      if (!skipPast(r, "?>", "processing instruction")) return false;
    } else if (at(r, "<!--")) {
      if (!skipPast(r, "-->", "comment")) return false;
    } else if (at(r, "<!")) {
      // Without document types no entities can be defined, so the five named ones and numeric
      // references are the only ones readChars has to know.
      return fail(r, "document type declarations are not read");
    } else {
      return true;
    }
  }
}

// ---- helpers --------------------------------------------------------------

const XmlNode* child(const XmlNode& node, const char* name) {
  // Looks at direct children only and returns the first match. The pointer is into the node's own
  // list, so it lasts only while the tree is left unchanged.
  for (const XmlNode& c : node.children)
    if (c.name == name) return &c;
  return nullptr;
}

// Takes the whole text or nothing: empty text, trailing characters and values outside lo to hi all
// fail. out is left untouched then, so a caller's default survives.
bool intValue(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it, so an old value would look like a
  // failure.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool intAttribute(const XmlNode& node, const char* name, long long lo, long long hi, long long& out) {
  const std::string* v = xmlAttribute(node, name);
  // A missing attribute and a bad one both give false; callers that treat them differently test
  // xmlAttribute first.
  return v && intValue(*v, lo, hi, out);
}

// Name/value pairs of an element's <properties>.
std::vector<std::pair<std::string, std::string>> propertiesOf(const XmlNode& node) {
  std::vector<std::pair<std::string, std::string>> out;
  const XmlNode* props = child(node, "properties");
  if (!props) return out;
  for (const XmlNode& p : props->children) {
    if (p.name != "property") continue;
    const std::string* name = xmlAttribute(p, "name");
    const std::string* value = xmlAttribute(p, "value");
    // Tiled stores a multi-line string as the element's text in place of a value attribute, hence
    // the fallback.
    if (name) out.emplace_back(*name, value ? *value : p.text);
  }
  return out;
}

bool readText(const std::string& path, size_t cap, std::string& text, std::vector<std::string>& errors) {
  FileReadError e;
  if (readWholeText(path.c_str(), cap, text, &e)) return true;
  errors.push_back(path + ": " + describeFileReadError(e));
  return false;
}

// Turns a cell index into the "file:row:col: " prefix, counted from 1. Index 125 is row 125 / 60 +
// 1 = 3 and column 125 % 60 + 1 = 6.
std::string cellAt(const std::string& path, int index) {
  return path + ":" + std::to_string(index / FLOOR_SIDE + 1) + ":" + std::to_string(index % FLOOR_SIDE + 1) + ": ";
}

// Every value other than front reads as "back", so callers must rule out TILE_LAYER_NONE first.
const char* layerName(int layer) { return layer == TILE_LAYER_FRONT ? "front" : "back"; }

// Per-cell problems: the first few in full, then a count.
struct CellErrors {
  std::vector<std::string>* out;
  int count;
};

void addCellError(CellErrors& e, const std::string& line) {
  // The count goes on rising after the lines stop, because it gives both the remainder in
  // finishCellErrors and the verdict of the caller. With 25 bad cells, 20 lines are followed by
  // "and 5 more".
  if (e.count++ < CELL_ERRORS_SHOWN) e.out->push_back(line);
}

void finishCellErrors(CellErrors& e, const std::string& path) {
  if (e.count > CELL_ERRORS_SHOWN)
    e.out->push_back(path + ": and " + std::to_string(e.count - CELL_ERRORS_SHOWN) + " more cells like these");
}

// Comma-separated unsigned numbers (white space between them ignored).
bool readGids(const std::string& text, std::vector<uint32_t>& out, std::string& err) {
  size_t i = 0;
  auto space = [&](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < text.size()) {
    while (i < text.size() && space(text[i])) i++;
    if (i >= text.size()) break;
    size_t start = i;
    uint64_t v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + static_cast<uint64_t>(text[i] - '0');
      // Checked after each digit, so v is below 2^32 before the next multiplication and cannot
      // overflow its 64 bits.
      if (v > 0xFFFFFFFFull) {
        err = "a tile number larger than 4294967295";
        return false;
      }
      i++;
    }
    // No digit was read, which also catches two commas in a row, since a comma is not a digit.
    if (i == start) {
      err = std::string("'") + text[i] + "' where a tile number belongs";
      return false;
    }
    out.push_back(static_cast<uint32_t>(v));
    // Stops at the first cell too many, so an overlong layer is not read to its end.
    if (out.size() > static_cast<size_t>(FLOOR_CELLS)) {
      err = "more than 3600 cells";
      return false;
    }
    while (i < text.size() && space(text[i])) i++;
    if (i < text.size() && text[i] == ',') i++;
  }
  return true;
}

// Fills gids with exactly 3600 raw numbers, flip bits included, from either the CSV or the plain
// XML form. The caller must pass an empty vector, since both forms append.
bool readLayerGids(const XmlNode& layer, const std::string& path, const std::string& name, std::vector<uint32_t>& gids,
                   std::vector<std::string>& errors) {
  long long w = 0, h = 0;
  if (!intAttribute(layer, "width", 0, 1 << 20, w) || !intAttribute(layer, "height", 0, 1 << 20, h) || w != FLOOR_SIDE ||
      h != FLOOR_SIDE) {
    errors.push_back(path + ": layer \"" + name + "\" is not 60 x 60 cells");
    return false;
  }
  const XmlNode* data = child(layer, "data");
  if (!data) {
    errors.push_back(path + ": layer \"" + name + "\" holds no <data>");
    return false;
  }
  const std::string* encoding = xmlAttribute(*data, "encoding");
  const std::string* compression = xmlAttribute(*data, "compression");
  // Chunks are looked for before the encoding, so an infinite map gets the message that fits it
  // even when its chunks hold CSV.
  if (child(*data, "chunk")) {
    errors.push_back(path + ": layer \"" + name + "\" is stored in chunks (an infinite map); a floor is a fixed 60 x 60 map");
    return false;
  }
  if (encoding && *encoding != "csv") {
    errors.push_back(path + ": layer \"" + name + "\" is stored as " + *encoding +
                     (compression ? " (" + *compression + " compressed)" : std::string()) +
                     "; save the map with the tile layer format CSV (Map > Map Properties > Tile Layer Format)");
    return false;
  }
  if (encoding) {
    std::string err;
    if (!readGids(data->text, gids, err)) {
      errors.push_back(path + ":" + std::to_string(data->line) + ": layer \"" + name + "\": " + err);
      return false;
    }
  } else {
    // Tiled's plain XML form: one <tile gid="..."/> per cell, an empty one without gid.
    for (const XmlNode& t : data->children) {
      if (t.name != "tile") continue;
      long long g = 0;
      // A tile without a gid keeps g at 0, the number of an empty cell, which resolveLayer refuses
      // later with the cell's position.
      if (xmlAttribute(t, "gid") && !intAttribute(t, "gid", 0, 0xFFFFFFFFll, g)) {
        errors.push_back(path + ":" + std::to_string(t.line) + ": layer \"" + name + "\": a bad gid");
        return false;
      }
      gids.push_back(static_cast<uint32_t>(g));
      // Ends one past the limit, enough for the check below to see that there are too many; its
      // message then says "3601 or more".
      if (gids.size() > static_cast<size_t>(FLOOR_CELLS)) break;
    }
  }
  if (gids.size() != static_cast<size_t>(FLOOR_CELLS)) {
    errors.push_back(path + ": layer \"" + name + "\" holds " + std::to_string(gids.size()) +
                     (gids.size() > static_cast<size_t>(FLOOR_CELLS) ? " or more" : "") + " cells, not 3600");
    return false;
  }
  return true;
}

// The tileset a gid belongs to: the one with the largest first gid not above it.
const TilesetRef* tilesetOf(const std::vector<TilesetRef>& sets, uint32_t gid) {
  // With first gids 1 and 101, gid 100 belongs to the first set and 101 to the second. The order
  // of the list does not matter, and a gid below every first gid gives null.
  const TilesetRef* best = nullptr;
  for (const TilesetRef& t : sets)
    if (static_cast<uint32_t>(t.firstGid) <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
  return best;
}

// Turns the gids of one layer into codes, one cell at a time, and goes on past bad cells so that
// they are reported together. Bad cells stay 0 in out, which is why out must not be used after
// false.
bool resolveLayer(const std::vector<uint32_t>& gids, const std::vector<TilesetRef>& sets, int layer,
                  const std::string& path, std::vector<int32_t>& out, std::vector<std::string>& errors) {
  CellErrors bad{&errors, 0};
  out.assign(FLOOR_CELLS, 0);
  for (int i = 0; i < FLOOR_CELLS; i++) {
    const uint32_t gid = gids[static_cast<size_t>(i)];
    const std::string where = cellAt(path, i) + layerName(layer) + " layer: ";
    // Tested before the lookup: with a flag set the number is far above every tile id and would be
    // reported as an unknown tile instead.
    if (gid & GID_FLAGS) {
      addCellError(bad, where + "the tile is flipped or rotated; the game draws every tile as it is");
      continue;
    }
    if (gid == 0) {
      addCellError(bad, where + "the cell is empty; every cell of a floor needs a tile");
      continue;
    }
    const TilesetRef* set = tilesetOf(sets, gid);
    // A tile's id in its own tileset is the gid less the first gid: gid 105 in a set starting at
    // 101 is tile 4.
    const size_t local = set ? gid - static_cast<uint32_t>(set->firstGid) : 0;
    if (!set || local >= set->codes.layer.size() || set->codes.layer[local] == TILE_LAYER_NONE) {
      addCellError(bad, where + "tile " + std::to_string(gid) + " carries no code (unknown code)");
      continue;
    }
    const int tileLayer = set->codes.layer[local];
    const int32_t code = set->codes.code[local];
    // Each code belongs to one layer, so a tile of the right tileset on the wrong layer is
    // refused, not reinterpreted.
    if (tileLayer != layer) {
      addCellError(bad, where + "a " + layerName(tileLayer) + " tile (code " + std::to_string(code) + ") stands on the " +
              layerName(layer) + " layer");
      continue;
    }
    out[static_cast<size_t>(i)] = code;
  }
  finishCellErrors(bad, path);
  return bad.count == 0;
}

// Numbers of a strict CSV grid; -1 allowed when negatives is set (Tiled's empty cell).
bool readGrid(const std::string& path, size_t cap, bool negatives, std::vector<int32_t>& out,
              std::vector<std::string>& errors) {
  std::string text;
  if (!readText(path, cap, text, errors)) return false;
  // Values collect in a local grid and are moved to out only when all 60 lines have passed, so a
  // failure leaves out as it was.
  std::vector<int32_t> grid;
  grid.reserve(FLOOR_CELLS);
  size_t i = 0;
  int row = 0;
  auto where = [&](int r, int c) { return path + ":" + std::to_string(r + 1) + ":" + std::to_string(c + 1) + ": "; };
  while (i < text.size()) {
    if (row == FLOOR_SIDE) {
      errors.push_back(path + ":61:1: text after the 60th line");
      return false;
    }
    int col = 0;
    for (;;) {
      // Without negatives a '-' is left in place and fails below as "not a number".
      bool minus = negatives && i < text.size() && text[i] == '-';
      if (minus) i++;
      int32_t v = 0;
      // The loop below stops at a fourth digit: enough to know the value is too long, and v cannot
      // overflow however many digits follow.
      size_t digits = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) v = v * 10 + (text[i++] - '0'), digits++;
      if (digits == 0 || digits > 3 || (i < text.size() && text[i] >= '0' && text[i] <= '9')) {
        errors.push_back(where(row, col) + (digits == 0 ? "not a number" : "a value longer than three digits"));
        return false;
      }
      // Tested after the value is read, so the error points at the 61st value. A comma after the
      // 60th with nothing behind it has already failed as "not a number".
      if (col == FLOOR_SIDE) {
        errors.push_back(where(row, col) + "more than 60 values on the line");
        return false;
      }
      grid.push_back(minus ? -v : v);
      col++;
      if (i < text.size() && text[i] == ',') {
        i++;
        continue;
      }
      // Accepts a carriage return before the line feed, so files with Windows line ends read the
      // same.
      if (i < text.size() && text[i] == '\r') i++;
      if (i < text.size() && text[i] == '\n') {
        i++;
        break;
      }
      if (i >= text.size()) {
        // Every line needs its line feed, the 60th too; mapCsvText writes them that way.
        errors.push_back(where(row, col - 1) + "the last value has no line feed after it");
        return false;
      }
      errors.push_back(where(row, col - 1) + "'" + std::string(1, text[i]) + "' after a value");
      return false;
    }
    if (col != FLOOR_SIDE) {
      errors.push_back(where(row, col - 1) + "the line holds " + std::to_string(col) + " values, not 60");
      return false;
    }
    row++;
  }
  if (row != FLOOR_SIDE) {
    errors.push_back(path + ":" + std::to_string(row + 1) + ":1: the file ends after " + std::to_string(row) +
                     " lines, not 60");
    return false;
  }
  out = std::move(grid);
  return true;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the stream's state.
  out.close();
  return static_cast<bool>(out);
}

// The apostrophe can stay because the values are written between double quotes.
std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

} // namespace

bool parseXml(const std::string& text, XmlNode& root, std::string& err) {
  XmlReader r{text, 0, 1, {}};
  // A byte order mark is allowed before the declaration.
  if (at(r, "\xEF\xBB\xBF")) r.i = 3;
  // Parsed into a local node, so root changes only when the whole text is well formed.
  XmlNode node;
  bool ok = skipMisc(r);
  if (ok && !at(r, "<")) ok = fail(r, "no root element");
  ok = ok && readElement(r, node, 0) && skipMisc(r);
  // One root element is all that is allowed; after it only space, comments and processing
  // instructions may follow.
  if (ok && r.i < r.s.size()) ok = fail(r, "text after the root element");
  if (!ok) {
    err = r.err;
    return false;
  }
  root = std::move(node);
  return true;
}

const std::string* xmlAttribute(const XmlNode& node, const char* name) {
  for (const auto& a : node.attributes)
    if (a.first == name) return &a.second;
  return nullptr;
}

// The range is checked first, so the lookups see only 0 to 999. A back code counts as known when
// its lookup gives it back unchanged.
bool isKnownCode(int layer, int32_t code) {
  if (code < 0 || code > 999) return false;
  if (layer == TILE_LAYER_FRONT) return frontCodeOf(code).listed != 0;
  // 52 is what the loader makes of every unlisted back value.
  return code != 52 && backCodeOf(code) == code;
}

// Builds two parallel tables indexed by tile id, one of layers and one of codes. Serves both a
// tileset file's root and a tileset embedded in a map.
bool readTilesetNode(const XmlNode& node, const std::string& path, TilesetCodes& out, std::vector<std::string>& errors) {
  if (node.name != "tileset") {
    errors.push_back(path + ": not a Tiled tileset (the root is <" + node.name + ">)");
    return false;
  }
  TilesetCodes t;
  if (const std::string* name = xmlAttribute(node, "name")) t.name = *name;
  long long count = 0;
  if (xmlAttribute(node, "tilecount") && !intAttribute(node, "tilecount", 0, 100000, count)) {
    errors.push_back(path + ": the tileset's tilecount is not a number up to 100000");
    return false;
  }
  // The list may already hold errors from other tilesets, so success means that none were added
  // here, not that it is empty.
  size_t before = errors.size();
  // Both tables grow together and never shrink; new slots carry TILE_LAYER_NONE, meaning a tile
  // without a code. A tilecount of 8 gives 8 slots, and a tile with id 12 then stretches them to
  // 13.
  auto grow = [&](size_t n) {
    if (t.layer.size() < n) {
      t.layer.resize(n, TILE_LAYER_NONE);
      t.code.resize(n, 0);
    }
  };
  grow(static_cast<size_t>(count));
  for (const XmlNode& tile : node.children) {
    if (tile.name != "tile") continue;
    long long id = 0;
    const std::string where = path + ":" + std::to_string(tile.line) + ": ";
    if (!intAttribute(tile, "id", 0, 99999, id)) {
      errors.push_back(where + "a tile without a usable id");
      continue;
    }
    std::string layer, code;
    for (const auto& p : propertiesOf(tile)) {
      if (p.first == "layer") layer = p.second;
      if (p.first == "code") code = p.second;
    }
    // Only a tile with neither property is passed over. One with just a layer or just a code is
    // reported below, since half a description is more likely a slip.
    if (layer.empty() && code.empty()) continue; // a tile an author added for looks
    long long value = 0;
    int l = layer == "front" ? TILE_LAYER_FRONT : layer == "back" ? TILE_LAYER_BACK : TILE_LAYER_NONE;
    if (l == TILE_LAYER_NONE) {
      errors.push_back(where + "tile " + std::to_string(id) + ": layer is \"" + layer + "\", not \"front\" or \"back\"");
      continue;
    }
    // An empty code fails in intValue, so a tile with a layer but no code ends here too.
    if (!intValue(code, 0, 999, value) || !isKnownCode(l, static_cast<int32_t>(value))) {
      errors.push_back(where + "tile " + std::to_string(id) + ": \"" + code + "\" is no " + layerName(l) +
                       " code the game knows (unknown code)");
      continue;
    }
    grow(static_cast<size_t>(id) + 1);
    t.layer[static_cast<size_t>(id)] = static_cast<int8_t>(l);
    t.code[static_cast<size_t>(id)] = static_cast<int32_t>(value);
  }
  if (errors.size() != before) return false;
  out = std::move(t);
  return true;
}

bool readTilesetFile(const std::string& path, TilesetCodes& out, std::vector<std::string>& errors) {
  std::string text, err;
  if (!readText(path, TMX_CAP, text, errors)) return false;
  XmlNode root;
  if (!parseXml(text, root, err)) {
    errors.push_back(path + ": " + err);
    return false;
  }
  return readTilesetNode(root, path, out, errors);
}

bool readTmxFile(const std::string& path, FloorLayers& out, std::vector<std::string>& errors) {
  std::string text;
  if (!readText(path, TMX_CAP, text, errors)) return false;
  return readTmxText(text, path, out, errors);
}

// Checks the map's frame first and leaves at the first fault there. After that it gathers errors
// from all tilesets and layers before giving up, so an author sees them together.
bool readTmxText(const std::string& text, const std::string& path, FloorLayers& out, std::vector<std::string>& errors) {
  std::string err;
  XmlNode map;
  if (!parseXml(text, map, err)) {
    errors.push_back(path + ": " + err);
    return false;
  }
  if (map.name != "map") {
    errors.push_back(path + ": not a Tiled map (the root is <" + map.name + ">)");
    return false;
  }
  const std::string* orientation = xmlAttribute(map, "orientation");
  if (orientation && *orientation != "orthogonal") {
    errors.push_back(path + ": the map is " + *orientation + "; a floor is an orthogonal map");
    return false;
  }
  const std::string* infinite = xmlAttribute(map, "infinite");
  if (infinite && *infinite == "1") {
    errors.push_back(path + ": the map is infinite; a floor is a fixed 60 x 60 map");
    return false;
  }
  long long w = 0, h = 0;
  if (!intAttribute(map, "width", 0, 1 << 20, w) || !intAttribute(map, "height", 0, 1 << 20, h)) {
    errors.push_back(path + ": the map gives no width and height");
    return false;
  }
  if (w != FLOOR_SIDE || h != FLOOR_SIDE) {
    errors.push_back(path + ": the map is " + std::to_string(w) + " x " + std::to_string(h) +
                     " cells; a floor is 60 x 60");
    return false;
  }

  FloorLayers floor;
  for (const auto& p : propertiesOf(map)) {
    long long v = 0;
    // A missing or out-of-range number is ignored and the field keeps its initial value; the
    // caller can still supply the floor by other means.
    if (p.first == "dungeon" && intValue(p.second, 0, 5, v)) floor.dungeon = static_cast<int32_t>(v);
    if (p.first == "floor" && intValue(p.second, 0, 13, v)) floor.floor = static_cast<int32_t>(v);
  }

  const fs::path dir = fs::path(path).parent_path();
  std::vector<TilesetRef> sets;
  // These point into map.children, which stays unchanged until the function returns.
  const XmlNode* layers[2] = {nullptr, nullptr};
  bool ok = true;
  for (const XmlNode& c : map.children) {
    if (c.name == "tileset") {
      TilesetRef ref;
      long long first = 0;
      // The lower bound is 1 because gid 0 is the empty cell; the upper one keeps first gids clear
      // of the flag bits.
      if (!intAttribute(c, "firstgid", 1, 0x0FFFFFFF, first)) {
        errors.push_back(path + ":" + std::to_string(c.line) + ": a tileset without a first gid");
        ok = false;
        continue;
      }
      ref.firstGid = static_cast<int32_t>(first);
      if (const std::string* source = xmlAttribute(c, "source")) {
        // Tiled gives the source relative to the map file, so it is joined to the map's directory,
        // not the working directory.
        ref.file = (dir / *source).lexically_normal().string();
        if (!readTilesetFile(ref.file, ref.codes, errors)) ok = false;
      } else if (!readTilesetNode(c, path, ref.codes, errors)) {
        ok = false;
      }
      // Added even when its codes failed to load; ok is false then, so no cell is resolved against
      // it.
      sets.push_back(std::move(ref));
    } else if (c.name == "layer") {
      const std::string* name = xmlAttribute(c, "name");
      for (int l = 0; l < 2; l++) {
        // Layers with other names are passed over, so an author may keep extra ones in the map.
        if (!name || *name != layerName(l)) continue;
        if (layers[l]) {
          errors.push_back(path + ":" + std::to_string(c.line) + ": a second tile layer named \"" + *name + "\"");
          ok = false;
        }
        layers[l] = &c;
      }
    }
  }
  for (int l = 0; l < 2; l++)
    if (!layers[l]) {
      errors.push_back(path + ": the map has no tile layer named \"" + std::string(layerName(l)) +
                       "\" (at the top level, not inside a group)");
      ok = false;
    }
  // Either layer may be null up to here, so the code below cannot run without this return.
  if (!ok) return false;
  std::vector<uint32_t> gids[2];
  for (int l = 0; l < 2; l++)
    if (!readLayerGids(*layers[l], path, layerName(l), gids[l], errors)) ok = false;
  if (!ok) return false;
  ok = resolveLayer(gids[TILE_LAYER_FRONT], sets, TILE_LAYER_FRONT, path, floor.front, errors);
  // The call stands before "&& ok" so that the back layer is checked and reported even when the
  // front one failed.
  ok = resolveLayer(gids[TILE_LAYER_BACK], sets, TILE_LAYER_BACK, path, floor.back, errors) && ok;
  if (!ok) return false;
  out = std::move(floor);
  return true;
}

// The reverse of reading: finds a tile for each code and writes both layers as CSV data. out is
// set only when every cell has a tile.
bool tmxText(const FloorLayers& floor, const TilesetCodes& tileset, const std::string& tilesetSource,
             const std::string& frontFile, const std::string& backFile, std::string& out,
             std::vector<std::string>& errors) {
  const std::string* files[2] = {&frontFile, &backFile};
  // The tile of each code, per layer.
  std::vector<int32_t> tileOf[2] = {std::vector<int32_t>(1000, -1), std::vector<int32_t>(1000, -1)};
  for (size_t id = 0; id < tileset.layer.size(); id++) {
    int l = tileset.layer[id];
    int32_t code = tileset.code[id];
    // When several tiles carry the same code, the one with the lowest id is used, so an export
    // does not preserve which of them was drawn.
    if (l != TILE_LAYER_NONE && code >= 0 && code < 1000 && tileOf[l][static_cast<size_t>(code)] < 0)
      tileOf[l][static_cast<size_t>(code)] = static_cast<int32_t>(id);
  }
  const std::vector<int32_t>* grids[2] = {&floor.front, &floor.back};
  std::string data[2];
  bool ok = true;
  for (int l = 0; l < 2; l++) {
    const std::vector<int32_t>& g = *grids[l];
    if (g.size() != static_cast<size_t>(FLOOR_CELLS)) {
      errors.push_back(*files[l] + ": the " + layerName(l) + " layer does not hold 3600 cells");
      return false;
    }
    for (int i = 0; i < FLOOR_CELLS; i++) {
      int32_t code = g[static_cast<size_t>(i)];
      int32_t id = code >= 0 && code < 1000 ? tileOf[l][static_cast<size_t>(code)] : -1;
      if (id < 0) {
        // The messages stop once the list holds 20, but ok still turns false for each further
        // cell.
        if (errors.size() < static_cast<size_t>(CELL_ERRORS_SHOWN))
          errors.push_back(cellAt(*files[l], i) + layerName(l) + " code " + std::to_string(code) +
                           " has no tile in tileset \"" + tileset.name + "\" (unknown code)");
        ok = false;
        continue;
      }
      // A gid is the tile's id plus the first gid, and the only tileset below starts at 1: tile 7
      // is written as 8, leaving 0 for empty cells.
      data[l] += std::to_string(id + 1);
      // A comma follows every cell but the very last, also at the end of a row, where the line
      // feed comes after it.
      if (i != FLOOR_CELLS - 1) data[l] += ',';
      if (i % FLOOR_SIDE == FLOOR_SIDE - 1) data[l] += '\n';
    }
  }
  if (!ok) return false;
  // Laid out as Tiled writes it, so that opening and saving in Tiled changes little.
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
                  "width=\"60\" height=\"60\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" "
                  "nextobjectid=\"1\">\n";
  // A negative number means the floor is not known; the properties are then left out.
  if (floor.dungeon >= 0 && floor.floor >= 0) {
    s += " <properties>\n";
    s += "  <property name=\"dungeon\" type=\"int\" value=\"" + std::to_string(floor.dungeon) + "\"/>\n";
    s += "  <property name=\"floor\" type=\"int\" value=\"" + std::to_string(floor.floor) + "\"/>\n";
    s += " </properties>\n";
  }
  s += " <tileset firstgid=\"1\" source=\"" + escapeXml(tilesetSource) + "\"/>\n";
  // Tiled draws layers in file order, so the back goes first to lie under the front. The order is
  // spelled out because it is the reverse of the index order.
  const int order[2] = {TILE_LAYER_BACK, TILE_LAYER_FRONT};
  for (int k = 0; k < 2; k++) {
    int l = order[k];
    s += " <layer id=\"" + std::to_string(k + 1) + "\" name=\"" + layerName(l) + "\" width=\"60\" height=\"60\">\n";
    s += "  <data encoding=\"csv\">\n" + data[l] + "</data>\n </layer>\n";
  }
  s += "</map>\n";
  out = std::move(s);
  return true;
}

std::string tilesetText(const std::string& name, const std::string& imageSource, int imageWidth, int imageHeight,
                        const std::vector<TilesetTile>& tiles) {
  // Only whole 32-pixel tiles count: a 330 x 64 image has 10 columns and 2 rows, 20 tiles.
  const int columns = imageWidth / 32, count = columns * (imageHeight / 32);
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"" +
                  escapeXml(name) + "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" + std::to_string(count) +
                  "\" columns=\"" + std::to_string(columns) + "\">\n";
  s += " <image source=\"" + escapeXml(imageSource) + "\" width=\"" + std::to_string(imageWidth) + "\" height=\"" +
       std::to_string(imageHeight) + "\"/>\n";
  for (const TilesetTile& t : tiles) {
    s += " <tile id=\"" + std::to_string(t.id) + "\">\n  <properties>\n";
    // These two property names and the words from layerName are what readTilesetNode looks for, so
    // both sides must change together.
    s += "   <property name=\"code\" type=\"int\" value=\"" + std::to_string(t.code) + "\"/>\n";
    s += std::string("   <property name=\"layer\" value=\"") + layerName(t.layer) + "\"/>\n";
    s += "  </properties>\n </tile>\n";
  }
  s += "</tileset>\n";
  return s;
}

// Reads the game's own map files, whose values are codes already. It checks only the shape of the
// grid, not whether the codes are known.
bool readMapCsv(const std::string& path, std::vector<int32_t>& out, std::vector<std::string>& errors) {
  return readGrid(path, CSV_CAP, false, out, errors);
}

std::string mapCsvText(const std::vector<int32_t>& grid) {
  std::string s;
  // Three digits and a separator per cell, 3600 * 4 = 14400 bytes, so codes up to 999 need no
  // second allocation.
  s.reserve(FLOOR_CELLS * 4);
  for (int i = 0; i < FLOOR_CELLS && static_cast<size_t>(i) < grid.size(); i++) {
    s += std::to_string(grid[static_cast<size_t>(i)]);
    // The last cell of each row gets the line feed, the final row included, as readGrid demands
    // when the file is read back.
    s += i % FLOOR_SIDE == FLOOR_SIDE - 1 ? '\n' : ',';
  }
  return s;
}

// The values here are tile ids within the given tileset, counted from 0, not gids: no first gid is
// subtracted and an empty cell is negative, not 0.
bool readTiledCsv(const std::string& path, const TilesetCodes& tileset, int layer, std::vector<int32_t>& out,
                  std::vector<std::string>& errors) {
  std::vector<int32_t> ids;
  if (!readGrid(path, CSV_CAP, true, ids, errors)) return false;
  CellErrors bad{&errors, 0};
  std::vector<int32_t> codes(FLOOR_CELLS, 0);
  for (int i = 0; i < FLOOR_CELLS; i++) {
    int32_t id = ids[static_cast<size_t>(i)];
    const std::string where = cellAt(path, i);
    // Negative ids must be caught first, because the casts to size_t below would turn them into
    // huge indexes.
    if (id < 0) {
      addCellError(bad, where + "the cell is empty; every cell of a floor needs a tile");
    } else if (static_cast<size_t>(id) >= tileset.layer.size() || tileset.layer[static_cast<size_t>(id)] == TILE_LAYER_NONE) {
      addCellError(bad, where + "tile " + std::to_string(id) + " carries no code (unknown code)");
    } else if (tileset.layer[static_cast<size_t>(id)] != layer) {
      addCellError(bad, where + "a " + layerName(tileset.layer[static_cast<size_t>(id)]) + " tile stands on the " +
              layerName(layer) + " layer");
    } else {
      codes[static_cast<size_t>(i)] = tileset.code[static_cast<size_t>(id)];
    }
  }
  finishCellErrors(bad, path);
  if (bad.count) return false;
  out = std::move(codes);
  return true;
}

bool floorFromName(const std::string& path, int32_t& dungeon, int32_t& floor) {
  std::string stem = fs::path(path).stem().string();
  int d = 0, f = 0, used = 0;
  // used is the number of characters read and must cover the whole stem: "map0-3" matches with 6,
  // while "map0-3-old" stops at 6 of 10 and is refused. A refusal leaves both outputs untouched.
  if (std::sscanf(stem.c_str(), "map%d-%d%n", &d, &f, &used) != 2 || used != static_cast<int>(stem.size()) ||
      d < 0 || d > 5 || f < 0 || f > 13)
    return false;
  dungeon = d;
  floor = f;
  return true;
}

bool writeFloorFiles(const std::string& root, const FloorLayers& floor, std::vector<std::string>& written,
                     std::string& err) {
  std::error_code ec;
  // A directory that already exists is not an error here. With ec passed, failures come back as a
  // code instead of an exception.
  fs::create_directories(fs::path(root) / "map", ec);
  if (ec) {
    err = root + "/map: cannot be made: " + ec.message();
    return false;
  }
  const std::string paths[2] = {mapFilePath(root.c_str(), MAP_FRONT, floor.dungeon, floor.floor),
                                mapFilePath(root.c_str(), MAP_BACK, floor.dungeon, floor.floor)};
  const std::string texts[2] = {mapCsvText(floor.front), mapCsvText(floor.back)};
  // Both written beside their place first, so a failure leaves the old pair.
  for (int l = 0; l < 2; l++) {
    if (!writeText(paths[l] + ".new", texts[l])) {
      err = paths[l] + ".new: cannot be written";
      // Either file may not exist yet; removing a missing file is harmless, and whatever ec
      // receives here is not looked at.
      fs::remove(paths[0] + ".new", ec);
      fs::remove(paths[1] + ".new", ec);
      return false;
    }
  }
  for (int l = 0; l < 2; l++) {
    // The new file sits in the same directory as its target, so the rename stays within one file
    // system and replaces an existing map.
    fs::rename(paths[l] + ".new", paths[l], ec);
    if (ec) {
      err = paths[l] + ": cannot be replaced: " + ec.message();
      return false;
    }
    written.push_back(paths[l]);
  }
  return true;
}
