// Any bytes as a conversation script: loading, finding blocks, reading the
// portrait commands and laying out the pages must stay inside their buffers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/page_text.h"
#include "script/portraits.h"
#include "script/script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f && size > 0) return 0;
  if (!f) f = std::tmpfile();
  readScriptStream(f, "fuzz input");
  std::fclose(f);
  if (scriptBuffer.lineCount < 0 || static_cast<size_t>(scriptBuffer.lineCount) > size) std::abort();
  for (int i = 0; i < scriptBuffer.lineCount; ++i)
    if (std::strlen(scriptBuffer.lines[i]) > SCRIPT_READ_SIZE) std::abort();
  for (int block = 0; block < 8; ++block) {
    int start = blockStartLine(block);
    if (start > scriptBuffer.lineCount) std::abort();
  }
  resetPortraits();
  PageRows page;
  for (int i = 0; i < scriptBuffer.lineCount; ++i) {
    const char* line = scriptLine(i);
    applyPortraitCommand(line);
    layOutPage(&page, line);
    for (const char* row : page.rows)
      if (std::strlen(row) > PAGE_ROW_BYTES) std::abort();
  }
  releaseScript();
  return 0;
}
