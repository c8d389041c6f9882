// The channel table of a card.
#include "diagnosis/model/probex_channels.h"

#include <cstdio>

namespace dcs::diagnosis {

namespace {

// The points of one list on the card; the channel address is the record's first word after its
// texts and alarm group (m_word1).
template <class Record>
void collect(std::vector<ChannelRow>& rows, const CTypedObList<Record>& list, const std::vector<PointRuntime>& values,
             std::int32_t station, std::int32_t cardNo, ChannelKind kind, bool integer)
{
    // The index i counts the whole list, including the points of other cards, because values is in
    // list order. The row limit is tested before each record, so the loop stops as soon as the
    // table is full.
    for (std::size_t i = 0; i < list.GetCount() && rows.size() < kChannelRows; ++i) {
        const Record* p = list.GetAt(i);
        if (!p || p->m_station != station || p->m_cardNumber != cardNo)
            continue;
        // A point beyond the end of values still gets its row, with a default runtime.
        const PointRuntime v = i < values.size() ? values[i] : PointRuntime{};
        rows.push_back(ChannelRow{station, cardNo, p->m_tag, p->m_word1, p->m_description, v.bad ? 1 : 0,
                                  integer ? 1 : 0, v.value, v.intValue, kind, p->m_pointNumber});
    }
}

} // namespace

// Exactly one list is searched per card, so the row limit applies to the whole card. Card types
// and ChannelKind number the kinds differently: type 2 gives RT, which is 2, but type 3 gives TC,
// which is 1, so neither can be computed from the other.
std::vector<ChannelRow> CollectChannels(const ProbexModel& model, std::int32_t station, std::int32_t cardNo,
                                        std::int32_t cardType)
{
    std::vector<ChannelRow> rows;
    const PointDatabase& db = model.Database();
    switch (cardType) {
    case 1:
        collect(rows, db.listDataAI, model.Points(IoPointKind::AI), station, cardNo, ChannelKind::AI, false);
        break;
    case 2:
        collect(rows, db.listDataRT, model.Points(IoPointKind::RT), station, cardNo, ChannelKind::RT, false);
        break;
    case 3:
        collect(rows, db.listDataTC, model.Points(IoPointKind::TC), station, cardNo, ChannelKind::TC, false);
        break;
    case 4:
        collect(rows, db.listDataAO, model.Points(IoPointKind::AO), station, cardNo, ChannelKind::AO, false);
        break;
    case 5:
        collect(rows, db.listDataDI, model.Points(IoPointKind::DI), station, cardNo, ChannelKind::DI, true);
        break;
    case 6:
        collect(rows, db.listDataDO, model.Points(IoPointKind::DO), station, cardNo, ChannelKind::DO, true);
        break;
    default:
        break;
    }
    return rows;
}

std::string ChannelValueText(const ChannelRow& row, bool stationOnline)
{
    if (!stationOnline)
        return "超时";
    char text[64];
    // A real 3.14159 becomes " 3.14", padded to five characters. snprintf cuts a very large real
    // to the 63 characters that fit. A bad point still shows its number, as quality is a separate
    // field of the row.
    if (row.valueKind == 0)
        std::snprintf(text, sizeof text, "%5.2f", row.realValue);
    else
        std::snprintf(text, sizeof text, "%d", row.intValue);
    return text;
}

} // namespace dcs::diagnosis
