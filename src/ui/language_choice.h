// The Language row of the Settings screen as the game sees it: the languages
// the shell found (English, then each language pack in lang/ of the content
// root), the one in use, and the shell's step that puts another on at once
// (its pack on the content stack, its catalog loaded, the front-end pictures
// read again) before the next frame. The shell keeps the choice in
// settings.ini.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanguageChoice {
  std::string code; // "en", "ja", ...
  std::string name; // as the language names itself ("English", "日本語"), UTF-8
};
struct LanguageChoices {
  std::vector<LanguageChoice> offered; // English first
  int32_t current = 0;                 // index into offered
  int32_t changed = 0;                 // the player chose another since the shell last kept it
  // The player chose another: the shell puts it on before the next frame
  // (behind a loading screen, as every resource set is loaded).
  int32_t requested = 0;
};
extern LanguageChoices languageChoices;

// The code of the language in use ("en" when nothing was found).
std::string currentLanguage();
// One step left (-1) or right (+1) through the offered languages, asked of
// the shell for the next frame; false when there is no other to go to.
bool stepLanguage(int step);
