#pragma once

#include <filesystem>

#include "platform/layout/layout_json.h"
#include "platform/layout/layout_problems.h"
#include "platform/layout/picture_check.h"
#include "platform/screen.h"

namespace tr::layout {

// Fills the screen's sprites from the layout's "sprites" table (id to source). Every id is
// entered, even one whose source is wrong, so that fields naming it are not reported again.
void readSprites(const Json& table, const std::filesystem::path& assetsDir, const Where& where,
                 Screen& screen, const PictureCheck* pictureCheck = nullptr);

// Fills the screen's clips from the layout's "clips" table (id to sound recipe name).
void readClips(const Json& table, const Where& where, Screen& screen);

}  // namespace tr::layout
