// A terminal cannot show an icon, but the dialogue still needs to know whether the icon file is
// a readable image, so the terminal recognises the common image formats by their first bytes.
#pragma once

#include <filesystem>

namespace braidwick {

// True when the file can be read and starts like a BMP, PNG, JPEG or GIF image.
bool looksLikeImageFile(const std::filesystem::path& path);

}  // namespace braidwick
