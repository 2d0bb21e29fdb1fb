// Inflating gzip with zlib.
#include "platform/compressed.h"

#include "platform/filesystem.h"

#include <sstream>

namespace platform {

// The base starts without a buffer because buffer_ is a member and not yet constructed at that
// point; the rdbuf call at the end attaches it and clears the error state the null buffer left.
GzipInput::GzipInput(std::unique_ptr<std::istream> compressed) : std::istream(nullptr) {
  buffer_.source = std::move(compressed);
  // Adding 16 to the window bits makes zlib expect a gzip wrapper. A failed setup or a null source
  // also sets ended, so underflow returns before it touches source.
  buffer_.damaged = inflateInit2(&buffer_.stream, 16 + MAX_WBITS) != Z_OK || !buffer_.source;
  buffer_.ended = buffer_.damaged;
  rdbuf(&buffer_);
}

GzipInput::~GzipInput() { inflateEnd(&buffer_.stream); }

bool GzipInput::Inflating::fill() {
  source->read(in, sizeof in);
  // A short last read sets the source's fail state but still delivers bytes, so the count decides
  // and not the stream state.
  const std::streamsize got = source->gcount();
  if (got <= 0) return false;
  if (!started) {
    started = true;
    if (got < 2 || static_cast<unsigned char>(in[0]) != 0x1f || static_cast<unsigned char>(in[1]) != 0x8b) {
      damaged = true;  // not gzip
      return false;
    }
  }
  stream.next_in = reinterpret_cast<Bytef*>(in);
  stream.avail_in = static_cast<uInt>(got);
  return true;
}

// Loops until at least one byte comes out, since a call to inflate may consume just a header or an
// empty member and produce nothing.
GzipInput::Inflating::int_type GzipInput::Inflating::underflow() {
  while (!ended) {
    if (stream.avail_in == 0 && !fill()) {
      // Running out of input is a proper end only between members, which is what inMember records.
      damaged = damaged || inMember || !started;  // no bytes, or a member cut short
      ended = true;
      break;
    }
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = sizeof out;
    inMember = true;
    const int status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR with no input left merely asks for more, and the next round fills it; with input
    // still waiting it counts as damage.
    if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || (status == Z_BUF_ERROR && stream.avail_in > 0)) {
      damaged = ended = true;
      break;
    }
    if (status == Z_STREAM_END) {
      inMember = false;
      inflateReset(&stream);  // a further member may follow
    }
    const size_t produced = sizeof out - stream.avail_out;
    if (produced > 0) {
      setg(out, out, out + produced);
      return traits_type::to_int_type(out[0]);
    }
  }
  return traits_type::eof();
}

std::optional<std::string> gunzip(const std::string& bytes, size_t limit) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1f || static_cast<unsigned char>(bytes[1]) != 0x8b) {
    return std::nullopt;
  }
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string text;
  char chunk[1 << 16];
  int status = Z_OK;
  while (true) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    // Input cut short ends here too: inflate cannot progress, and the status is then not
    // Z_STREAM_END, so the result is empty.
    if (status != Z_OK && status != Z_STREAM_END) break;
    text.append(chunk, sizeof chunk - stream.avail_out);
    // Checked after each chunk, so the text exceeds limit by at most 64 KiB before the loop stops.
    // The status is overwritten because the member may have ended in this very chunk.
    if (text.size() > limit) {
      status = Z_MEM_ERROR;
      break;
    }
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      inflateReset(&stream);  // a further member
    }
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return text;
}

std::string gzip(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound covers the worst case, so one deflate call with Z_FINISH completes the member;
  // total_out then trims the unused tail.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::unique_ptr<std::istream> openText(FileSystem& files, const std::string& path) {
  std::unique_ptr<std::istream> file = files.openForReading(path);
  const bool compressed = path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
  if (!file || !compressed) return file;
  return std::make_unique<GzipInput>(std::move(file));
}

bool damagedText(const std::istream& text) {
  // Plain files are not a GzipInput, so the cast gives null and they count as undamaged.
  const auto* inflated = dynamic_cast<const GzipInput*>(&text);
  return inflated && inflated->damaged();
}

}  // namespace platform
