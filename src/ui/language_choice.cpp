/*
 * Keeps the chosen language and steps round the offered ones, only flagging the change.
 */
#include "ui/language_choice.h"

LanguageChoices languageChoices;

std::string currentLanguage() {
  const LanguageChoices& l = languageChoices;
  if (l.current < 0 || l.current >= static_cast<int32_t>(l.offered.size())) return "en";
  return l.offered[l.current].code;
}

bool stepLanguage(int step) {
  LanguageChoices& l = languageChoices;
  const int32_t n = static_cast<int32_t>(l.offered.size());
  if (n < 2) return false;
  // Adding n keeps the left step from going negative: of 3 languages, 0 steps to 2.
  const int32_t next = (l.current + step + n) % n;
  if (next == l.current) return false;
  l.current = next;
  l.changed = 1;
  l.requested = 1;
  return true;
}
