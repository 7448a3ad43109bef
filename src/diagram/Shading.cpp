// The six shading routines, each one row of the shading table.
#include "diagram/Shading.h"

namespace syllogrid {

namespace {

void shadeRow(Screen& screen, const ShadingRow& row) {
  shadeRegion(screen, row.firstFill);
  shadeRegion(screen, row.secondFill);
}

static_assert(ShadingTable[0].name == "shadeMNotP" && ShadingTable[1].name == "shadePNotM" &&
                  ShadingTable[2].name == "shadeSNotM" && ShadingTable[3].name == "shadeMNotS" &&
                  ShadingTable[4].name == "shadeMAndP" && ShadingTable[5].name == "shadeMAndS",
              "each routine below takes the row of its name");

}  // namespace

void shadeRegion(Screen& screen, const Region& region) {
  screen.setPoint(region.seed);
  screen.fill(ShadeColour, ShadeColour);
}

void shadeMNotP(Screen& screen) {
  shadeRow(screen, ShadingTable[0]);
}
void shadePNotM(Screen& screen) {
  shadeRow(screen, ShadingTable[1]);
}
void shadeSNotM(Screen& screen) {
  shadeRow(screen, ShadingTable[2]);
}
void shadeMNotS(Screen& screen) {
  shadeRow(screen, ShadingTable[3]);
}
void shadeMAndP(Screen& screen) {
  shadeRow(screen, ShadingTable[4]);
}
void shadeMAndS(Screen& screen) {
  shadeRow(screen, ShadingTable[5]);
}

}  // namespace syllogrid
