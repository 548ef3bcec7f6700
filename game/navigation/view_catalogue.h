#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/types.h"

namespace tr {

// One view of the world panel and the grid cell it sits in. The panel carries all views
// side by side; a view is shown by moving the panel so that its cell covers the viewport.
struct ViewEntry {
  std::string_view name;
  int8_t row;     // 1 to 8
  int8_t column;  // 1 to 21
};

inline constexpr int kCatalogueRows = 8;
inline constexpr int kCatalogueColumns = 21;
// Width of a cell; also the viewport's width.
inline constexpr float kCellWidth = 700;

// The 143 views, column by column.
std::span<const ViewEntry> viewCatalogue();

// The cell of the view with exactly that name (case matters), or nullptr.
const ViewEntry* findView(std::string_view name);

// The world panel's local position that shows `cell`. Rows are not evenly spaced: the first
// step down is 716, every later one 600.
Vec3 panelPositionOf(const ViewEntry& cell);

// The panel position for a view name, or nothing for a name outside the catalogue.
std::optional<Vec3> panelPositionOf(std::string_view name);

}  // namespace tr
