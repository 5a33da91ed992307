// The packs of a run: found in packs/ of the content root and of the
// player's data folder, checked, and those asked for put on the content
// stack (files/content_stack.h) before the game loads anything.
#pragma once

#include <string>
#include <vector>

#include "files/content_stack.h"

struct FoundPack {
  ContentPack pack;      // its pack.ini, kind, path and files, as far as they were read
  std::string stem;      // the folder's or archive's name, without ".qpk"
  std::string shownName; // pack.ini's name, else the file's
  bool refused = false;
  std::string reason;    // the file and what is wrong with it
};
// Every pack found, in the order found (the content root's packs/ first,
// each folder by name).
extern std::vector<FoundPack> foundPacks;
// Where packs are looked for, in that order: "packs" of the content root
// (the working folder) unless the shell adds the player's.
extern std::vector<std::string> packFolders;
// The ids to turn on, bottom first: settings.ini's packs= or the command
// line's --pack; the bot sets them too.
extern std::vector<std::string> packsAsked;

// Finds every pack in packFolders and checks what can be checked without
// playing it: pack.ini, the game version, its files (links out of it, names
// that climb out or come twice, a damaged archive), an id taken by a pack
// found before.
void findPacks();
// Puts the asked packs on, each after the checks of what it replaces (its
// floors through the floor check, its land tables), and fills the Settings
// screen's Packs list and save.packs' record. Every refusal goes to stderr
// and into one start-up notice; the game plays without the refused packs.
void turnOnPacks();

// The first lines of a refusal, for a message: the whole is on stderr.
std::string packRefusalShown(const FoundPack& found);
