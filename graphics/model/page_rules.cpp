// Rules of the property pages and style lists.
#include "graphics/model/page_rules.h"

#include "graphics/model/style_choosers.h"

#include <algorithm>

namespace dcs::graphics {

std::vector<LinkPage> LinkPagesOf(bool changeColour, bool blink, bool hide, bool move)
{
    std::vector<LinkPage> pages;
    if (changeColour)
        pages.push_back(LinkPage::Colour);
    if (blink)
        pages.push_back(LinkPage::Blink);
    if (hide || move)
        pages.push_back(LinkPage::HideMove);
    return pages;
}

bool OffersColourChange(int ownerTypeCode) { return ownerTypeCode != 24; }
bool OffersMove(int ownerTypeCode) { return ownerTypeCode != 1 && ownerTypeCode != 24; }
bool OffersMoveChoice(int ownerTypeCode) { return ownerTypeCode != 24; }

int ShownPatternEntry(int stored) { return stored >= 0 && stored < kFillStyleEntries ? stored : -1; }
int StoredPatternEntry(int selected) { return selected == kFillEntryHollow ? 0 : selected; }

bool ShowsShapePercent(int shapeIndex) { return shapeIndex >= 8 && shapeIndex <= 11; }

std::string PointKindName(int kind)
{
    static const char* const kNames[9] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};
    return kind >= 0 && kind < 9 ? kNames[kind] : "";
}

std::vector<int> StationChoices(const PointDatabase& db, int current)
{
    std::vector<int> stations;
    for (const auto& node : db.listNodeProp)
        if (node && std::find(stations.begin(), stations.end(), node->m_station) == stations.end())
            stations.push_back(node->m_station);
    if (std::find(stations.begin(), stations.end(), current) == stations.end())
        stations.insert(stations.begin(), current);
    return stations;
}

} // namespace dcs::graphics
