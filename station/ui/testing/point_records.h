// Point records for tests of what the stations show of a point: a record of a kind's list with
// its station, number, tag and the description "<tag> 描述".
#pragma once

#include "pointdb/point_database.h"

#include <memory>
#include <string>

namespace dcs::station::ui::test {

template <class T>
T& AddPointRecord(CTypedObList<T>& list, std::int32_t station, std::int32_t number, const std::string& tag)
{
    auto p = std::make_shared<T>();
    p->m_station = station;
    p->m_pointNumber = number;
    p->m_tag = tag;
    p->m_description = tag + " 描述";
    list.AddTail(p);
    return *p;
}

} // namespace dcs::station::ui::test
