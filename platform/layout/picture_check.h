#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tr::layout {

// What is wrong with a picture file a layout names (a path inside the assets folder, its name
// already checked), or "" when it is good. Without one the loader looks at the file itself; a
// build that keeps its pictures elsewhere (the browser's, which fetches each when it is first
// drawn) answers from its list of them.
using PictureCheck = std::function<std::string(const std::filesystem::path& relative)>;

}  // namespace tr::layout
