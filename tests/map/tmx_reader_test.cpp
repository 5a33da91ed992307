// What the floor tools refuse, and say why: maps that are no floor (wrong
// size, a layer missing or twice, another encoding, unknown, empty or flipped
// tiles, a tile of the other layer, a broken tileset) are refused by
// fennrow-map with the reason and nothing is written; the strict map-file
// reader names the line and value; the XML reader takes what Tiled may write.
#include "map_support.h"
#include "tmx.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using namespace maptest;

namespace {

// The cell `index` (reading order) of a layer's CSV data set to `value`.
std::string withCell(std::string text, const std::string& layer, int index, const std::string& value) {
  // The search for the data starts at the layer's name, so the same index in the other layer stays
  // untouched. The 22 is the length of the searched tag with its line feed, which leaves `at` on
  // the first cell's first character.
  size_t at = text.find("name=\"" + layer + "\"");
  at = text.find("<data encoding=\"csv\">\n", at) + 22;
  // Each pass steps over one comma, so `index` commas lie behind `at`. With 60 cells to a row,
  // index 61 is row 2, column 2, and 3599 is the last cell of the floor.
  for (int i = 0; i < index; i++) at = text.find(',', at) + 1;
  while (text[at] == '\n') at++;
  // The last cell has no comma after it, so a line feed or the closing tag's `<` ends the value
  // too.
  size_t end = text.find_first_of(",\n<", at);
  return text.replace(at, end - at, value);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Changes only the first match. A pattern that isn't there gives back a text that is no map, so
  // a case whose edit no longer applies can't run on the unedited file, and the tool's output
  // helps show why.
  size_t at = text.find(from);
  return at == std::string::npos ? "(pattern " + from + " not found)" : text.replace(at, from.size(), to);
}

// Everything from the layer's start tag to its end tag.
std::string layerElement(const std::string& text, const std::string& layer) {
  // The name is found first and the tag searched backwards from it, since other attributes may
  // stand between `<layer` and the name. The layer has to be in the text.
  size_t start = text.rfind("<layer", text.find("name=\"" + layer + "\""));
  // The 8 takes in the closing tag itself, so removing or repeating the result leaves the XML well
  // formed.
  size_t end = text.find("</layer>", start) + 8;
  return text.substr(start, end - start);
}

// One broken map: `edit` turns the good map's text into the bad one, and `says` is a piece of the
// message the tool must print. `editTileset` stays empty where the fault is in the map alone.
struct BadMap {
  const char* name;
  std::function<std::string(const std::string&)> edit;
  const char* says;
  std::function<std::string(const std::string&)> editTileset = nullptr;
};

} // namespace

TEST(FloorImport, RefusesMapsThatAreNoFloorAndWritesNothing) {
  const std::string good = readFile(PROJECT / "map0-0.tmx");
  const std::string tileset = readFile(PROJECT / "dungeon0.tsx");
  ASSERT_FALSE(good.empty()) << "the Tiled project is not built";
  // Cells in the messages count from 1 while withCell counts from 0: index 59 is 1:60, index 120
  // is 3:1. Where a message is matched from its colon, the path before it is left open. The
  // flipped case sets the top bit of the tile number, which Tiled uses as a flip flag.
  const BadMap cases[] = {
      {"narrower", [](const std::string& t) { return replaced(t, "width=\"60\" height=\"60\" tilewidth", "width=\"59\" height=\"60\" tilewidth"); },
       ": the map is 59 x 60 cells; a floor is 60 x 60"},
      {"taller", [](const std::string& t) { return replaced(t, "width=\"60\" height=\"60\" tilewidth", "width=\"60\" height=\"64\" tilewidth"); },
       ": the map is 60 x 64 cells"},
      {"layer narrower", [](const std::string& t) { return replaced(t, "name=\"front\" width=\"60\"", "name=\"front\" width=\"59\""); },
       ": layer \"front\" is not 60 x 60 cells"},
      {"front missing", [](const std::string& t) { return replaced(t, layerElement(t, "front"), ""); },
       ": the map has no tile layer named \"front\""},
      {"back renamed", [](const std::string& t) { return replaced(t, "name=\"back\"", "name=\"Tile Layer 1\""); },
       ": the map has no tile layer named \"back\""},
      {"front twice", [](const std::string& t) { return replaced(t, "</map>", layerElement(t, "front") + "\n</map>"); },
       ": a second tile layer named \"front\""},
      {"base64", [](const std::string& t) {
         std::string l = layerElement(t, "back");
         // The whole data element is swapped, its end tag included (7 characters), while the
         // layer's own attributes stay good, so the encoding is the only thing to refuse.
         size_t a = l.find("<data"), b = l.find("</data>") + 7;
         return replaced(t, l, l.substr(0, a) + "<data encoding=\"base64\" compression=\"zlib\">eJwLAAAAAA==</data>" + l.substr(b));
       }, ": layer \"back\" is stored as base64 (zlib compressed); save the map with the tile layer format CSV"},
      {"infinite", [](const std::string& t) { return replaced(t, "infinite=\"0\"", "infinite=\"1\""); }, ": the map is infinite"},
      {"isometric", [](const std::string& t) { return replaced(t, "\"orthogonal\"", "\"isometric\""); }, ": the map is isometric"},
      {"a cell short", [](const std::string& t) {
         std::string l = layerElement(t, "front");
         // Cuts from the last comma up to the line feed before the end tag. The comma goes with
         // the value, so 3599 cells remain and no empty one trails them.
         size_t end = l.find("\n</data>"), comma = l.rfind(',', end);
         return replaced(t, l, l.substr(0, comma) + l.substr(end));
       }, ": layer \"front\" holds 3599 cells, not 3600"},
      {"tile without a code", [](const std::string& t) { return withCell(t, "front", 61, "7"); },
       "map0-0.tmx:2:2: front layer: tile 7 carries no code (unknown code)"},
      {"tile past the tileset", [](const std::string& t) { return withCell(t, "back", 0, "400"); },
       "map0-0.tmx:1:1: back layer: tile 400 carries no code (unknown code)"},
      {"empty cell", [](const std::string& t) { return withCell(t, "front", 3599, "0"); },
       "map0-0.tmx:60:60: front layer: the cell is empty"},
      {"flipped", [](const std::string& t) { return withCell(t, "front", 120, std::to_string(0x80000000u + 11)); },
       "map0-0.tmx:3:1: front layer: the tile is flipped or rotated"},
      {"back tile in front", [](const std::string& t) { return withCell(t, "front", 59, "251"); },
       "map0-0.tmx:1:60: front layer: a back tile (code 0) stands on the front layer"},
      {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "is never closed"},
      {"no map", [](const std::string&) { return std::string("<?xml version=\"1.0\"?>\n<tileset name=\"x\"/>\n"); },
       ": not a Tiled map (the root is <tileset>)"},
      {"tileset missing", [](const std::string& t) { return replaced(t, "source=\"dungeon0.tsx\"", "source=\"gone.tsx\""); },
       "gone.tsx: does not exist"},
      {"unknown code in the tileset", [](const std::string& t) { return t; },
       "tile 11: \"300\" is no front code the game knows (unknown code)",
       [](const std::string& s) { return replaced(s, "name=\"code\" type=\"int\" value=\"11\"", "name=\"code\" type=\"int\" value=\"300\""); }},
  };
  for (const BadMap& c : cases) {
    SCOPED_TRACE(c.name);
    // scratchDir empties the folder if it is there, so a case starts clean even when an earlier
    // one left files behind.
    const fs::path dir = scratchDir("bad");
    fs::copy_file(PROJECT / "dungeon0.png", dir / "dungeon0.png");
    // The map names its tileset by a relative path, so both files go into the same folder under
    // their usual names.
    std::ofstream(dir / "dungeon0.tsx", std::ios::binary) << (c.editTileset ? c.editTileset(tileset) : tileset);
    std::ofstream(dir / "map0-0.tmx", std::ios::binary) << c.edit(good);
    ToolRun r = run(quote(MAP_TOOL) + " import " + quote(dir / "map0-0.tmx") + " --into " + quote(dir / "root"), dir);
    // Status 3 means refused; a floor that is written but fails the floor check gives 1 instead.
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << "said: " << r.out;
    // The target folder is never created beforehand, so its mere existence would show that the
    // import began to write.
    EXPECT_FALSE(fs::exists(dir / "root")) << "something was written";
    fs::remove_all(dir);
  }
}

// A map with many bad cells names the first twenty and counts the rest.
TEST(FloorImport, ManyBadCellsAreCountedAfterTheFirstTwenty) {
  std::string text = readFile(PROJECT / "map0-0.tmx");
  ASSERT_FALSE(text.empty());
  // Indexes 0 to 24 are all in the first row, so the bad cells run from 1:1 to 1:25.
  for (int i = 0; i < 25; i++) text = withCell(text, "front", i, "0");
  FloorLayers floor;
  std::vector<std::string> errors;
  const fs::path dir = scratchDir("many");
  fs::copy_file(PROJECT / "dungeon0.tsx", dir / "dungeon0.tsx");
  std::ofstream(dir / "map0-0.tmx", std::ios::binary) << text;
  EXPECT_FALSE(readTmxFile((dir / "map0-0.tmx").string(), floor, errors));
  // Twenty named cells and one closing line that counts the other 25 - 20 = 5.
  ASSERT_EQ(errors.size(), 21u);
  EXPECT_NE(errors[19].find(":1:20: front layer: the cell is empty"), std::string::npos) << errors[19];
  EXPECT_NE(errors[20].find("and 5 more cells like these"), std::string::npos) << errors[20];
  EXPECT_TRUE(floor.front.empty()) << "nothing is filled on failure";
  fs::remove_all(dir);
}

TEST(MapCsvReader, TakesOnlyWhatTheGameReadsAsWrittenAndNamesTheValue) {
  // 60 one-digit values and 59 commas make 119 characters; with its line feed a row takes 120
  // bytes, which the offsets in the cases below rely on.
  std::string row(119, ' ');
  // Values sit at even offsets and commas at odd ones. The last column writes no comma, as 2 * 59
  // + 1 would be past the end of the row.
  for (int c = 0; c < 60; c++) row[static_cast<size_t>(2 * c)] = '0', c < 59 ? void(row[static_cast<size_t>(2 * c + 1)] = ',') : void();
  std::string good;
  for (int r = 0; r < 60; r++) good += row + "\n";
  struct Case {
    const char* name;
    std::string text;
    const char* says; // nullptr: read
  };
  std::string crlf;
  for (int r = 0; r < 60; r++) crlf += row + "\r\n";
  const Case cases[] = {
      {"as written", good, nullptr},
      {"carriage returns", crlf, nullptr},
      {"61 values", "0," + good, ":1:61: more than 60 values on the line"},
      {"59 values", good.substr(0, 120) + good.substr(122), ":2:59: the line holds 59 values, not 60"},
      {"four digits", "1000" + good.substr(1), ":1:1: a value longer than three digits"},
      {"a letter", good.substr(0, 4) + "x" + good.substr(5), ":1:3: not a number"},
      {"a space", good.substr(0, 4) + " 0" + good.substr(5), ":1:3: not a number"},
      {"no last line feed", good.substr(0, good.size() - 1), ":60:60: the last value has no line feed after it"},
      {"59 lines", good.substr(0, 120 * 59), ":60:1: the file ends after 59 lines, not 60"},
      {"61 lines", good + row + "\n", ":61:1: text after the 60th line"},
  };
  const fs::path dir = scratchDir("csv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "map0-0.csv";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    std::vector<int32_t> grid;
    std::vector<std::string> errors;
    const bool read = readMapCsv(file.string(), grid, errors);
    if (!c.says) {
      ASSERT_TRUE(read) << errors[0];
      // Compared with the line-feed text in both good cases, so carriage returns must leave no
      // trace in the grid.
      EXPECT_EQ(mapCsvText(grid), good);
    } else {
      ASSERT_FALSE(read);
      // The reader gives a single error, and the whole message is compared here, path included,
      // not just a piece of it.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], file.string() + c.says);
      EXPECT_TRUE(grid.empty());
    }
  }
  fs::remove_all(dir);
}

TEST(XmlReader, ReadsWhatTiledMayWriteAndRefusesBrokenText) {
  XmlNode root;
  std::string err;
  // Covers a byte order mark, a comment before the root, both kinds of quotes, and named, decimal
  // and hexadecimal references: &#65; is A and &#x42; is B.
  ASSERT_TRUE(parseXml("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n"
                       "<map a='x &amp; y' b=\"&#65;&#x42;&lt;&quot;\">\n <p>one<![CDATA[<two>]]><!-- no --></p>\n <q/>\n</map>\n",
                       root, err))
      << err;
  EXPECT_EQ(root.name, "map");
  ASSERT_NE(xmlAttribute(root, "a"), nullptr);
  EXPECT_EQ(*xmlAttribute(root, "a"), "x & y");
  EXPECT_EQ(*xmlAttribute(root, "b"), "AB<\"");
  ASSERT_EQ(root.children.size(), 2u);
  // Text around a CDATA section joins up with it, the section's `<two>` stays plain text, and the
  // comment leaves nothing.
  EXPECT_EQ(root.children[0].text, "one<two>");
  EXPECT_EQ(root.children[1].line, 5);

  std::string deep;
  // Every element is closed again, so the depth of 70 is the only thing wrong with this text.
  for (int i = 0; i < 70; i++) deep += "<a>";
  for (int i = 0; i < 70; i++) deep += "</a>";
  const struct {
    std::string text;
    const char* says;
  } bad[] = {
      {"<map a=\"1>\n", "attribute a is never closed"},
      {"<map>\n<b></c></map>", "line 2: </c> closes <b>"},
      {"<map a=1/>", "attribute a is not quoted"},
      {"<map>&nbsp;</map>", "unknown entity &nbsp;"},
      {"<map a=\"&#0;\"/>", "bad character reference"},
      {"<!DOCTYPE map><map/>", "document type declarations are not read"},
      {"<map/><map/>", "text after the root element"},
      {"", "no root element"},
      {deep, "nested more than 64 deep"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    XmlNode n;
    std::string e;
    EXPECT_FALSE(parseXml(b.text, n, e));
    EXPECT_NE(e.find(b.says), std::string::npos) << e;
  }
}
