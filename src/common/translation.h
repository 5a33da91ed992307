// The texts the game draws at run time, in the player's language. Every such
// text is written in English in the code, inside tr() (or trc() where one
// English word has two meanings, or N_() where it is only marked and looked
// up later); the translation template is extracted from those marks, and a
// language pack's catalog (a gettext .mo file) gives the translations. A text
// the catalog lacks is shown in English. Texts are UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Marks a text for the template without looking it up (tables of names).
#define N_(text) text
#define NC_(context, text) text

// The translation of an English text, or the text itself.
const char* tr(const char* english);
// The same for a text whose English is ambiguous: context says which meaning
// (gettext's msgctxt).
const char* trc(const char* context, const char* english);

// Loads the catalog at path (a gettext .mo file; a content name such as
// "lang//fennrow.mo" read through the content stack, so the language's pack
// serves it) in place of the current one; an empty path goes back to English. False, with *why saying what is true,
// when the file cannot be read or is not a catalog; the game then speaks
// English.
bool loadTranslationCatalog(const std::string& path, std::string* why);
// How many translations the current catalog holds (0 for English).
int translationCount();
// Every translation of the current catalog (for the content checks).
std::vector<std::string> translatedTexts();

// A UTF-8 text in the encoding the kit's font draws (Shift-JIS); a text
// that does not convert is given back as it came.
std::string fontText(const std::string& utf8);

// A pattern's "%s" (or "%1$s", "%2$s" where a language puts them in another
// order) replaced by the arguments in turn; "%%" is one "%".
std::string formatText(const char* pattern, std::initializer_list<std::string> args);

// A message both as the player sees it (their language) and as the record on
// stderr keeps it (English, the texts the documentation gives).
struct Telling {
  std::string english;
  std::string shown;
};
// The pattern formatted in English and, translated, in the player's language.
Telling tell(const char* pattern, std::initializer_list<std::string> args = {});
