// The shading of a universal premise: each of the six routines fills the two regions that
// its premise declares empty, one after the other, from their seed points with fill colour 1
// and border colour 1. A region already shaded by the other premise of the entry has its seed
// pixel at the border colour, so its second fill does nothing and two premises add up region
// by region. Each fill is also noted in the diagram's record. Which routine serves which
// premise letter is premise entry's business.
#pragma once

#include <array>
#include <string_view>

#include "diagram/DiagramGeometry.h"
#include "diagram/DiagramRecord.h"
#include "screen/Screen.h"

namespace syllogrid {

// A routine that draws one premise onto the diagram and notes what it drew in the record.
using DiagramRoutine = void (*)(Screen&, DiagramRecord&);

struct ShadingRow {
  std::string_view name;
  Region firstFill;
  Region secondFill;
};

// clang-format off
constexpr std::array<ShadingRow, 6> ShadingTable = {{
    {"shadeMNotP", RegionM,  RegionSM},
    {"shadePNotM", RegionP,  RegionSP},
    {"shadeSNotM", RegionS,  RegionSP},
    {"shadeMNotS", RegionM,  RegionPM},
    {"shadeMAndP", RegionPM, RegionSPM},
    {"shadeMAndS", RegionSM, RegionSPM},
}};
// clang-format on
static_assert(ShadingTable.size() == 6);

// Fills one region from its seed point with fill colour 1 and border colour 1, and records
// it as shaded.
void shadeRegion(Screen& screen, DiagramRecord& record, const Region& region);

// "All M are P": M outside P.
void shadeMNotP(Screen& screen, DiagramRecord& record);
// "All P are M": P outside M.
void shadePNotM(Screen& screen, DiagramRecord& record);
// "All S are M": S outside M.
void shadeSNotM(Screen& screen, DiagramRecord& record);
// "All M are S": M outside S.
void shadeMNotS(Screen& screen, DiagramRecord& record);
// "No M are P" and "No P are M": M inside P.
void shadeMAndP(Screen& screen, DiagramRecord& record);
// "No M are S" and "No S are M": M inside S.
void shadeMAndS(Screen& screen, DiagramRecord& record);

}  // namespace syllogrid
