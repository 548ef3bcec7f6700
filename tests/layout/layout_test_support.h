#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tr::test {

// The stand-in assets folder of these tests (pictures/box.svg, pictures/door.svg, layouts/).
std::filesystem::path fixtureAssets();

// Writes `text` to a file of its own under the test's temporary folder and returns its path;
// the stem is `name`, which becomes the screen's name.
std::filesystem::path writeLayout(std::string_view name, std::string_view text);

}  // namespace tr::test
