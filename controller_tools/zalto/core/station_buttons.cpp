// The button ids of the stations: regular runs of four with a few stations placed by hand.
#include "controller_tools/zalto/core/station_buttons.h"

namespace dcs::zalto {

StationButtonIds stationButtonIds(int k)
{
    if (k >= 1 && k <= 6)
        return {997 + 4 * k, 998 + 4 * k};
    if (k >= 18 && k <= 28)
        return {1069 + 4 * (k - 18), 1070 + 4 * (k - 18)};
    if (k >= 29 && k <= 49)
        return {1117 + 4 * (k - 29), 1118 + 4 * (k - 29)};
    switch (k) {
    case 7: return {1024, 1025};
    case 8: return {1029, 1030};
    case 9: return {1033, 1034};
    case 10: return {1041, 1042};
    case 11: return {1037, 1038};
    case 12: return {1044, 1046};
    case 13: return {1049, 1050};
    case 14: return {1053, 1054};
    case 15: return {1056, 1057};
    case 16: return {1061, 1062};
    case 17: return {1064, 1065};
    default: return {};
    }
}

} // namespace dcs::zalto
