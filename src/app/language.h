// The language of a run. English is the base content itself; every other
// language is a pack in lang/<code>/ of the content root (pack.ini with
// id=lang-<code>, its pictures, conv/, danjonConv/ and lang/fennrow.mo, the
// catalog of the texts drawn at run time). Its pack goes on the content stack
// beneath the player's packs, so that a pack of theirs still wins over it.
#pragma once

#include <string>

// The language asked for this run: a code ("ja", "en"); "" lets the first
// start choose (settings.ini's language= line, else the system's language
// when a pack for it exists, else English; a run that keeps no settings
// speaks English).
extern std::string languageAsked;

// settings.ini's language= line, kept apart from its numbers: the code, or ""
// when the file has none (or no good one: the problem goes to stderr).
std::string readLanguageSetting(const char* path);
// Writes the language= line into the file at path, the rest as it was; 0, or
// -1 with *why saying why.
int writeLanguageSetting(const char* path, const std::string& code, std::string* why);

// Finds the language packs (lang/*/ of the content root) for the Language
// row, refusing with a line on stderr one whose pack.ini is bad or that has
// no catalog; then puts on the language asked, or the first start's choice.
// Call after the player's packs are on and before anything is loaded.
void putLanguageOnAtStart();
// Puts the language the Language row asked for on, behind a loading screen:
// its pack on the stack, its catalog loaded, the front-end set read again.
void switchRequestedLanguage();
