#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Stands in for libFuzzer where it is missing (g++ builds): every file named, and every file
// below the folders named, is passed once to the target, in name order. Arguments starting with
// '-' are libFuzzer's options and are skipped, so one command line serves both builds. Like
// libFuzzer, it lets the target set itself up first, and runs the empty input when it has none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const fs::path& argument) {
  std::vector<fs::path> files;
  if (fs::is_directory(argument)) {
    for (const auto& entry : fs::recursive_directory_iterator(argument))
      if (entry.is_regular_file()) files.push_back(entry.path());
  } else if (fs::is_regular_file(argument)) {
    files.push_back(argument);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with('-')) continue;
    if (!fs::exists(argument)) {
      std::fprintf(stderr, "%s: no such file or folder: %s\n", argv[0], argument.c_str());
      return 2;
    }
    for (const fs::path& file : inputsOf(argument)) {
      const std::string data = contentOf(file);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
      ++count;
    }
  }
  if (count == 0) {
    static const uint8_t none = 0;
    LLVMFuzzerTestOneInput(&none, 0);
    ++count;
  }
  std::printf("%s: %zu inputs run\n", argv[0], count);
  return 0;
}
