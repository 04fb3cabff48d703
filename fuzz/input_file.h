// The fuzz input as a file that a record-layer unit can open: rewritten for
// every input, one file per process (so that two targets, or two jobs of
// one target, never share it), in /dev/shm where there is one.
#ifndef VELMOR_FUZZ_INPUT_FILE_H_
#define VELMOR_FUZZ_INPUT_FILE_H_

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmor::fuzz {

class InputFile {
 public:
  explicit InputFile(const char* target) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    name_ = (folder / (std::string("velmor_") + target + "_" + std::to_string(::getpid()))).string();
  }
  ~InputFile() { std::remove(name_.c_str()); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The file's name, after it has been given exactly these bytes.
  const std::string& holding(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name_.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
      std::perror(name_.c_str());
      std::abort();  // not a finding: the machine cannot hold the input
    }
    return name_;
  }

 private:
  std::string name_;
};

}  // namespace velmor::fuzz

#endif  // VELMOR_FUZZ_INPUT_FILE_H_
