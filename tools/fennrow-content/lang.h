// Languages of the default content: the translation template of words.cpp
// and the translations put in place while a language is drawn.
#pragma once

#include <string>

// Writes the entries of words.cpp as a gettext template (.pot) to file:
// msgid the English, msgctxt where the list gives one, the field names as
// comments. Texts that are the same in the same context are one entry.
bool writeWordsTemplate(const std::string& file, std::string& err);
