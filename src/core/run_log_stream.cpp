// Forwarding to the file, with a flush after each line end.
#include "core/run_log_stream.h"

#include <cstring>

LineFlushingBuffer::int_type LineFlushingBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::eq_int_type(file_.sputc(traits_type::to_char_type(c)), traits_type::eof())) {
    return traits_type::eof();
  }
  if (traits_type::to_char_type(c) == '\n' && file_.pubsync() != 0) return traits_type::eof();
  return c;
}

std::streamsize LineFlushingBuffer::xsputn(const char* text, std::streamsize count) {
  const std::streamsize written = file_.sputn(text, count);
  if (written > 0 && std::memchr(text, '\n', static_cast<size_t>(written)) != nullptr && file_.pubsync() != 0) {
    return 0;
  }
  return written;
}

bool RunLogStream::open(const std::string& path) {
  if (!buffer_.open(path)) return false;
  clear();
  return true;
}
