// The player's language as the system knows it.
#include <cctype>
#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/platform.h"

namespace {

// "ja_JP.UTF-8", "ja-JP", "ja" -> "ja"; "C", "POSIX" and anything without a
// language in front -> "".
std::string codeOf(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.size() < 2 || code.size() > 3 || code == "c" || locale == "POSIX") return "";
  return code;
}

} // namespace

#ifdef __EMSCRIPTEN__
EM_JS(char*, browserLanguage, (), {
  var l = (typeof navigator !== 'undefined' && navigator.language) ? navigator.language : '';
  return stringToNewUTF8(l);
});

std::string systemLanguage() {
  char* l = browserLanguage();
  std::string code = l ? codeOf(l) : "";
  std::free(l);
  return code;
}
#else
std::string systemLanguage() {
  // The order POSIX gives them: the first that is set (and not empty) counts.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return codeOf(v);
  }
  return "";
}
#endif
