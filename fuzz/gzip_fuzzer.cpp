// gzip inflated as it is read: the streamed text equals the whole-buffer inflation, and a damaged
// stream is known as such.
#include "fuzz_input.h"

#include <cstdlib>

#include "platform/compressed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = inputText(data, size);
  constexpr size_t kLimit = size_t{1} << 26;
  platform::GzipInput streamed(std::make_unique<std::istringstream>(bytes));
  std::string text;
  char chunk[4096];
  while (text.size() <= kLimit && streamed.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<size_t>(streamed.gcount()));
  }
  const std::optional<std::string> whole = platform::gunzip(bytes, kLimit);
  if (whole && (streamed.damaged() || text != *whole)) std::abort();
  if (!whole && text.size() <= kLimit && !streamed.damaged()) std::abort();
  return 0;
}
