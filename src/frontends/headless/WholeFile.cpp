// The temporary file and the rename that make a written file appear whole or not at all.
#include "frontends/headless/WholeFile.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace syllogrid {

std::optional<std::string> writeWholeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path, std::string_view kind) {
  namespace fs = std::filesystem;
  const std::string failure = "cannot write " + std::string(kind) + " " + path + ": ";
  std::error_code error;
  if (fs::is_directory(path, error)) return failure + "it is a directory";
  std::random_device randomDevice;
  const fs::path target(path);
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".part-" +
                                                     std::to_string(randomDevice()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return failure + "cannot create a file in its folder";
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temporary, error);
      return failure + "writing failed";
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    const std::string reason = error.message();
    fs::remove(temporary, error);
    return failure + reason;
  }
  return std::nullopt;
}

}  // namespace syllogrid
