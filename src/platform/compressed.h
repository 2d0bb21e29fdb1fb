// Gzip-compressed inputs (".gz"), read whole.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The bytes a gzip stream (one member or several) holds; empty optional when bytes are not gzip,
// are cut short, or would grow past limit bytes.
std::optional<std::string> gunzip(const std::string& bytes, size_t limit = size_t{1} << 31);

// text as one gzip member (for tests and fuzz targets, which make gzip inputs).
std::string gzip(const std::string& text);

}  // namespace platform
