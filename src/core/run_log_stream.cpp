// Forwarding to the file, with a flush after each line end.
#include "core/run_log_stream.h"

#include <cstring>

LineFlushingBuffer::int_type LineFlushingBuffer::overflow(int_type c) {
  // An end-of-file argument carries no character to write; not_eof reports success without
  // touching the file.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (!file_ || !file_->put(traits_type::to_char_type(c))) return traits_type::eof();
  if (traits_type::to_char_type(c) == '\n' && !file_->flush()) return traits_type::eof();
  return c;
}

std::streamsize LineFlushingBuffer::xsputn(const char* text, std::streamsize count) {
  // With no file attached this fails, which puts the stream in a failed state and drops further
  // messages.
  if (!file_ || !file_->write(text, count)) return 0;
  // One flush serves the whole piece, however many line ends it holds.
  if (std::memchr(text, '\n', static_cast<size_t>(count)) != nullptr && !file_->flush()) return 0;
  return count;
}

int LineFlushingBuffer::sync() { return file_ && file_->flush() ? 0 : -1; }

bool RunLogStream::open(platform::FileSystem& files, const std::string& path) {
  std::unique_ptr<std::ostream> file = files.openForWriting(path);
  if (!file) return false;
  buffer_.attach(std::move(file));
  // Writes made before the file existed left the stream failed; without this it would stay mute.
  clear();
  return true;
}
