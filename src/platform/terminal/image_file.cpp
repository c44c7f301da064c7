/*
 * Judges a file by its first eight bytes alone, as many as the longest signature (PNG's) needs; a
 * file that cannot be opened counts as no image.
 */
#include "platform/terminal/image_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace braidwick {

namespace {

using namespace std::string_view_literals;

constexpr std::array imageSignatures = {
    "BM"sv, "\x89PNG\r\n\x1a\n"sv, "\xff\xd8\xff"sv, "GIF87a"sv, "GIF89a"sv,
};

}  // namespace

bool looksLikeImageFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::array<char, 8> head{};
  file.read(head.data(), head.size());
  // Only the bytes really read are compared, so a short file never matches through the array's
  // zero padding.
  const std::string_view start(head.data(), static_cast<std::size_t>(file.gcount()));
  return std::any_of(imageSignatures.begin(), imageSignatures.end(),
                     [start](std::string_view signature) { return start.starts_with(signature); });
}

}  // namespace braidwick
