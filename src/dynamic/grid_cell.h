// The cell of a coordinate on a grid laid over the area.
#pragma once

// Column (or row) of coordinate on an axis of areaSize metres cut into cells equal cells:
// coordinate / (areaSize / cells) truncated. Positions outside the area fall into the border
// cells, and an area size of 0 (or one that is not a number) puts every position in cell 0.
int gridCell(double coordinate, double areaSize, int cells);
