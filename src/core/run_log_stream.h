// The run log's stream: a text file flushed at every line end, so `tail -f` follows a run and a
// crash loses at most the line being written.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/filesystem.h"

class LineFlushingBuffer : public std::streambuf {
 public:
  void attach(std::unique_ptr<std::ostream> file) { file_ = std::move(file); }
  bool is_open() const { return file_ != nullptr; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::unique_ptr<std::ostream> file_;
};

class RunLogStream : public std::ostream {
 public:
  RunLogStream() : std::ostream(&buffer_) {}
  // Creates the file, replacing an earlier one; false when it cannot be created.
  bool open(platform::FileSystem& files, const std::string& path);
  // Sends the log to stream instead of a file: a scenario job's log, kept until its turn.
  void attach(std::unique_ptr<std::ostream> stream) {
    buffer_.attach(std::move(stream));
    clear();
  }
  bool is_open() const { return buffer_.is_open(); }

 private:
  LineFlushingBuffer buffer_;
};
