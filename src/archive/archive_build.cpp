// Building an archive image in memory: header, data area, then the table
// block (names, file entries, directory records), all scrambled by offset.
#include "archive/archive_format.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

// Turns a list of paths with data into one archive image in a byte vector. The paths are merged
// into a tree of nodes, which is then flattened into a file order and a directory order; those
// orders fix the offsets by which the tables refer to each other. Data goes straight to the output
// while names, entries and directory records grow in a separate table block, whose position is
// known only once the data is laid down. The header is filled in after that, and scrambling covers
// the finished image.
void put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}
void put64(std::vector<uint8_t>& v, size_t at, uint64_t x) {
  put32(v, at, uint32_t(x));
  put32(v, at + 4, uint32_t(x >> 32));
}

// Nodes refer to each other by index into one vector, with the root at index 0 under an empty
// name, because adding a node may move the others in memory.
struct Node {
  std::string name;
  bool directory = false;
  // Points into the caller's item list; stays null for the root and for parent directories that no
  // item names.
  const ArchiveBuildItem* item = nullptr;
  uint64_t time = 0;
  std::vector<size_t> children;
  uint32_t dirRecord = 0;  // directories: offset of their record
  uint32_t entry = 0;      // offset of the own file entry
};

// The key is the padded, upper-cased form that lookups compare, so Map.dat and MAP.DAT give the
// same key.
std::string searchKey(const std::string& name, uint32_t codePage) {
  std::vector<uint8_t> form;
  uint16_t sum;
  archiveSearchForm(name.data(), name.size(), codePage, form, sum);
  return std::string(form.begin(), form.end());
}

// Finds or adds the child `name` of node `parent`.
bool childOf(std::vector<Node>& nodes, size_t parent, const std::string& name, bool directory,
             uint32_t codePage, size_t& out, std::string& err) {
  std::string key = searchKey(name, codePage);
  for (size_t c : nodes[parent].children) {
    if (searchKey(nodes[c].name, codePage) != key) continue;
    // Only two directories may share a name: they merge and the first spelling is kept. A file
    // meeting a file or a directory of that name is an error.
    if (directory && nodes[c].directory) {
      out = c;
      return true;
    }
    err = "two entries named \"" + name + "\" (names ignore ASCII case)";
    return false;
  }
  Node n;
  n.name = name;
  n.directory = directory;
  nodes.push_back(std::move(n));
  out = nodes.size() - 1;
  nodes[parent].children.push_back(out);
  return true;
}

} // namespace

// With 6400 plain bytes the margin is 100, so the block must be 6299 bytes or smaller; below 64
// plain bytes the margin is 0 and a single byte saved is enough.
bool archiveCompressionPays(size_t plainSize, size_t blockSize) {
  // Saving under 1/64 is not worth decoding the entry into memory at open.
  return blockSize + plainSize / 64 < plainSize;
}

bool buildArchive(const std::vector<ArchiveBuildItem>& items, const ArchiveBuildOptions& opt,
                  std::vector<uint8_t>& out, std::string& err) {
  out.clear();
  if (opt.version < 0 || opt.version > ARCHIVE_NEWEST_VERSION) {
    err = "archive version must be 0 to " + std::to_string(ARCHIVE_NEWEST_VERSION);
    return false;
  }
  // Headers before version 4 have no code page field and the reader assumes 0 there, so the search
  // forms must be built with 0 too.
  uint32_t codePage = opt.version >= 4 ? opt.codePage : 0;
  std::vector<Node> nodes(1);
  nodes[0].directory = true;
  for (const ArchiveBuildItem& it : items) {
    size_t at = 0, cur = 0;
    while (true) {
      size_t slash = it.path.find('/', at);
      std::string part = it.path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
      bool last = slash == std::string::npos;
      if (part.empty() || part == "." || part == "..") {
        if (last && it.directory && cur != 0) break; // "dir/" names the directory itself
        err = "bad entry name \"" + it.path + "\"";
        return false;
      }
      bool dir = !last || it.directory;
      if (!childOf(nodes, cur, part, dir, codePage, cur, err)) return false;
      if (last) break;
      at = slash + 1;
    }
    nodes[cur].item = &it;
    nodes[cur].time = it.time;
  }
  for (Node& n : nodes)
    std::sort(n.children.begin(), n.children.end(),
              [&](size_t a, size_t b) { return nodes[a].name < nodes[b].name; });

  // File table order: the root's own entry, then each directory's entries
  // together, directories taken breadth first.
  std::vector<size_t> dirs{0}, entries{0};
  std::vector<uint32_t> firstEntry(nodes.size()), dirParent(nodes.size(), ARCHIVE_NO_PARENT);
  // dirs grows inside this loop, which makes the walk breadth first. For a/x and b the entries
  // become root, a, b, x: the root's children start at entry 1 and a's at entry 3, and a's record
  // sits at offset 16.
  for (size_t d = 0; d < dirs.size(); ++d) {
    Node& dn = nodes[dirs[d]];
    dn.dirRecord = uint32_t(d * 16);
    firstEntry[dirs[d]] = uint32_t(entries.size());
    for (size_t c : dn.children) {
      entries.push_back(c);
      if (nodes[c].directory) {
        dirs.push_back(c);
        dirParent[c] = dn.dirRecord;
      }
    }
  }
  uint32_t entrySize = opt.version >= 2 ? 44 : 40;
  size_t headerSize = opt.version >= 4 ? 28 : 24;

  // Data area, right after the header.
  out.assign(headerSize, 0);
  std::vector<uint32_t> dataOffset(nodes.size()), stored(nodes.size(), ARCHIVE_STORED_PLAIN);
  std::vector<uint8_t> block;
  for (size_t idx : entries) {
    const Node& n = nodes[idx];
    if (n.directory) continue;
    const std::vector<uint8_t>& data = n.item->data;
    if (data.size() > 0xFFFFFFFFu || out.size() - headerSize > 0xFFFFFFFFu) {
      err = "archive larger than 4 GiB";
      return false;
    }
    dataOffset[idx] = uint32_t(out.size() - headerSize);
    block.clear();
    // Entries before version 2 have no stored-size field, so a compressed block could not be told
    // from plain data.
    if (opt.compress && opt.version >= 2 && !data.empty()) encodeArchiveBlock(data.data(), data.size(), block);
    if (!block.empty() && archiveCompressionPays(data.size(), block.size())) {
      stored[idx] = uint32_t(block.size());
      out.insert(out.end(), block.begin(), block.end());
    } else {
      out.insert(out.end(), data.begin(), data.end());
    }
  }

  // Table block: names, file table, directory table.
  std::vector<uint8_t> table;
  std::vector<uint32_t> nameOff(nodes.size());
  for (size_t idx : entries) {
    const std::string& name = nodes[idx].name;
    std::vector<uint8_t> form;
    uint16_t sum;
    archiveSearchForm(name.data(), name.size(), codePage, form, sum);
    size_t words = form.size() / 4;
    if (words > 0xFFFF) {
      err = "name too long: " + name;
      return false;
    }
    nameOff[idx] = uint32_t(table.size());
    size_t at = table.size();
    // A record is 4 bytes plus two halves of 4 * words bytes. map.dat has 7 bytes, giving 2 words
    // and a 20-byte record; a half is longer than the name, so the written name is followed by a
    // zero.
    table.resize(at + 4 + 8 * words, 0);
    put16(table, at, uint16_t(words));
    put16(table, at + 2, sum);
    std::memcpy(table.data() + at + 4, form.data(), form.size());
    std::memcpy(table.data() + at + 4 + form.size(), name.data(), name.size());
  }
  uint32_t fileTable = uint32_t(table.size());
  table.resize(table.size() + entries.size() * entrySize, 0);
  for (size_t k = 0; k < entries.size(); ++k) {
    size_t idx = entries[k];
    Node& n = nodes[idx];
    // Directory records below store this offset, so the file table has to be filled before them.
    n.entry = uint32_t(k * entrySize);
    size_t at = fileTable + n.entry;
    put32(table, at, nameOff[idx]);
    put32(table, at + 4, n.directory ? ARCHIVE_ATTR_DIRECTORY : 0x20);
    put64(table, at + 8, n.time);
    put64(table, at + 16, n.time);
    put64(table, at + 24, n.time);
    if (n.directory) {
      put32(table, at + 32, n.dirRecord);
      put32(table, at + 36, 0);
      if (entrySize == 44) put32(table, at + 40, 0);
    } else {
      put32(table, at + 32, dataOffset[idx]);
      put32(table, at + 36, uint32_t(n.item->data.size()));
      if (entrySize == 44) put32(table, at + 40, stored[idx]);
    }
  }
  uint32_t dirTable = uint32_t(table.size());
  table.resize(table.size() + dirs.size() * 16, 0);
  for (size_t d = 0; d < dirs.size(); ++d) {
    const Node& n = nodes[dirs[d]];
    size_t at = dirTable + d * 16;
    put32(table, at, n.entry);
    put32(table, at + 4, dirParent[dirs[d]]);
    put32(table, at + 8, uint32_t(n.children.size()));
    put32(table, at + 12, firstEntry[dirs[d]] * entrySize);
  }

  uint64_t tableStart = out.size();
  if (tableStart + table.size() > 0xFFFFFFFFu) {
    err = "archive larger than 4 GiB";
    return false;
  }
  out.insert(out.end(), table.begin(), table.end());
  out[0] = 'D';
  out[1] = 'X';
  put16(out, 2, uint16_t(opt.version));
  put32(out, 4, uint32_t(table.size()));
  put32(out, 8, uint32_t(headerSize));
  put32(out, 12, uint32_t(tableStart));
  put32(out, 16, fileTable);
  put32(out, 20, dirTable);
  if (headerSize == 28) put32(out, 24, codePage);
  // Has to be last: a byte written after this would be changed when the reader applies the key.
  if (opt.scramble) scrambleArchiveBytes(out.data(), out.size(), 0, opt.key);
  return true;
}
