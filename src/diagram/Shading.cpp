// The six shading routines, each one row of the shading table.
#include "diagram/Shading.h"

namespace syllogrid {

namespace {

// Each routine hands its own row of ShadingTable to shadeRow, which shades the row's two regions
// in order through shadeRegion. The routines pick their row by a bare index, so the static_assert
// ties every index to a row name: if rows are reordered or renamed in the table, the build stops
// instead of a premise shading the wrong regions.
void shadeRow(Screen& screen, DiagramRecord& record, const ShadingRow& row) {
  shadeRegion(screen, record, row.firstFill);
  shadeRegion(screen, record, row.secondFill);
}

static_assert(ShadingTable[0].name == "shadeMNotP" && ShadingTable[1].name == "shadePNotM" &&
                  ShadingTable[2].name == "shadeSNotM" && ShadingTable[3].name == "shadeMNotS" &&
                  ShadingTable[4].name == "shadeMAndP" && ShadingTable[5].name == "shadeMAndS",
              "each routine below takes the row of its name");

}  // namespace

void shadeRegion(Screen& screen, DiagramRecord& record, const Region& region) {
  // The fill call takes no position and starts from the screen's current point, so the seed must
  // be set first.
  screen.setPoint(region.seed);
  screen.fill(ShadeColour, ShadeColour);
  record.recordShading(region);
}

void shadeMNotP(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[0]);
}
void shadePNotM(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[1]);
}
void shadeSNotM(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[2]);
}
void shadeMNotS(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[3]);
}
void shadeMAndP(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[4]);
}
void shadeMAndS(Screen& screen, DiagramRecord& record) {
  shadeRow(screen, record, ShadingTable[5]);
}

}  // namespace syllogrid
