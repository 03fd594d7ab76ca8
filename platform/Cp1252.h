// Conversion between the programs' single-byte Windows-1252 text and UTF-8, used only
// where text crosses into the window system.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view bytes);
// A character that Windows-1252 cannot hold becomes '?'; malformed UTF-8 too.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace platform
