// The run log's stream: a text file flushed at every line end, so `tail -f` follows a run and a
// crash loses at most the line being written.
#pragma once

#include <fstream>
#include <ostream>
#include <string>

class LineFlushingBuffer : public std::streambuf {
 public:
  bool open(const std::string& path) { return file_.open(path, std::ios::out | std::ios::trunc) != nullptr; }
  bool is_open() const { return file_.is_open(); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return file_.pubsync(); }

 private:
  std::filebuf file_;
};

class RunLogStream : public std::ostream {
 public:
  RunLogStream() : std::ostream(&buffer_) {}
  // Creates the file, replacing an earlier one; false when it cannot be created.
  bool open(const std::string& path);
  bool is_open() const { return buffer_.is_open(); }

 private:
  LineFlushingBuffer buffer_;
};
