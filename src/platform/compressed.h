// Gzip-compressed inputs (".gz"): inflated as they are read, so a reader holds what it keeps, never
// the whole text.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

#include <zlib.h>

namespace platform {

// The text of a gzip stream (one member or several), inflated a chunk at a time from compressed.
// A stream that is not gzip, or ends or breaks inside a member, ends the text there and is damaged().
class GzipInput : public std::istream {
 public:
  explicit GzipInput(std::unique_ptr<std::istream> compressed);
  ~GzipInput() override;
  GzipInput(const GzipInput&) = delete;
  GzipInput& operator=(const GzipInput&) = delete;

  // Whether the compressed bytes were not whole gzip (read to its end to know).
  bool damaged() const { return buffer_.damaged; }

 private:
  struct Inflating : std::streambuf {
    std::unique_ptr<std::istream> source;
    z_stream stream{};
    char in[1 << 16];
    char out[1 << 16];
    bool started = false, ended = false, damaged = false, inMember = false;
    int_type underflow() override;
    bool fill();  // more compressed bytes; false at their end
  };
  Inflating buffer_;
};

// The bytes a gzip stream (one member or several) holds; empty optional when bytes are not gzip,
// are cut short, or would grow past limit bytes.
std::optional<std::string> gunzip(const std::string& bytes, size_t limit = size_t{1} << 31);

// text as one gzip member (for tests and fuzz targets, which make gzip inputs).
std::string gzip(const std::string& text);

class FileSystem;
// The text of path as a reader takes it, inflated as it is read when the name ends in ".gz"; null
// when it cannot be opened.
std::unique_ptr<std::istream> openText(FileSystem& files, const std::string& path);
// Whether a text openText gave was to be gzip and is not, or breaks off (read to its end to know).
bool damagedText(const std::istream& text);

}  // namespace platform
