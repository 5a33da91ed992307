// Languages of the default content: the translation template of words.cpp
// and the translations put in place while a language is drawn.
#pragma once

#include <string>
#include <vector>

// Writes the entries of words.cpp as a gettext template (.pot) to file:
// msgid the English, msgctxt where the list gives one, the field names as
// comments. Texts that are the same in the same context are one entry.
bool writeWordsTemplate(const std::string& file, std::string& err);

// Puts the translations of the current catalog (common/translation.h, loaded
// from a language's .mo) in place of the English of words.cpp. Returns the
// texts it found no translation for, by field name.
std::vector<std::string> translateWords();

// The font the game draws its run-time texts and conversations with (the
// kit's first choice on this system): FENNROW_FONT, else IPA Gothic.
std::string runtimeFontPath();

// Every character of the language's run-time texts (the catalog) and story
// sources in the run-time font: one problem per text with a character the
// font lacks, naming the characters and the text.
void checkRuntimeGlyphs(const std::string& language, std::vector<std::string>& problems);
