/*
 * Supplies what the record classes need outside their declarations: the serial definitions, the
 * common start value of the time fields, and the explicit registration that lets an archive create
 * records by class name. A new record class needs a line in both lists here, and registration has
 * to be done before an archive reads its objects.
 */
#include "pointdb/records.h"

#include <ctime>

namespace dcs {

DCS_IMPLEMENT_SERIAL(CNodeProp, nullptr, 0)
DCS_IMPLEMENT_SERIAL(COSNodeProp, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CCardProp, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataAI, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataRT, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataTC, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataAO, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataDI, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataDO, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataAM, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataDM, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDataTM, nullptr, 0)

CTime defaultPointTime()
{
    // Computed once: every record constructed while loading takes it.
    static const CTime t = [] {
        std::tm tm{};
        tm.tm_year = 2000 - 1900;
        tm.tm_mon = 0;
        tm.tm_mday = 1;
        tm.tm_hour = 1;
        tm.tm_min = 1;
        tm.tm_sec = 0;
        // With -1, mktime works out from the local time zone whether daylight saving time applies;
        // a fixed value could shift the hour.
        tm.tm_isdst = -1;
        return CTime{static_cast<std::int64_t>(std::mktime(&tm))};
    }();
    return t;
}

void registerPointClasses(ClassRegistry& registry)
{
    registry.add(DCS_RUNTIME_CLASS(CNodeProp));
    registry.add(DCS_RUNTIME_CLASS(COSNodeProp));
    registry.add(DCS_RUNTIME_CLASS(CCardProp));
    registry.add(DCS_RUNTIME_CLASS(CDataAI));
    registry.add(DCS_RUNTIME_CLASS(CDataRT));
    registry.add(DCS_RUNTIME_CLASS(CDataTC));
    registry.add(DCS_RUNTIME_CLASS(CDataAO));
    registry.add(DCS_RUNTIME_CLASS(CDataDI));
    registry.add(DCS_RUNTIME_CLASS(CDataDO));
    registry.add(DCS_RUNTIME_CLASS(CDataAM));
    registry.add(DCS_RUNTIME_CLASS(CDataDM));
    registry.add(DCS_RUNTIME_CLASS(CDataTM));
}

} // namespace dcs
