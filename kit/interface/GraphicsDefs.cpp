#include <GraphicsDefs.h>

// Patterns are 8 by 8 bit masks: a set bit takes the high colour.
constinit const pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
constinit const pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
constinit const pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};
