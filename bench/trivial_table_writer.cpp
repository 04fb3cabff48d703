// The floor under the stand-in stopping module: a program that does nothing
// but write a table of a given size, started the same way.
//   trivial_table_writer NAME BYTES
// writes BYTES bytes of table-like rows (46 bytes each, CR LF ended) to NAME
// in the current folder, replacing it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: trivial_table_writer NAME BYTES\n");
    return 1;
  }
  const std::size_t size = std::strtoull(argv[2], nullptr, 10);
  static const std::string kRow = "  5.0000000E+03  1.0829497E+02  1.5377069E-01\r\n";
  std::string table;
  table.reserve(size + kRow.size());
  while (table.size() < size) table += kRow;
  table.resize(size);
  const int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, table.data(), table.size()) != static_cast<ssize_t>(table.size())) {
    std::perror(argv[1]);
    return 1;
  }
  return ::close(fd) == 0 ? 0 : 1;
}
