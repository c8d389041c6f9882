// The self-diagnosis display's model: loading, the state copy, the live values, the tick.
#include "diagnosis/model/probex_model.h"

#include "platform/net/address_field.h"
#include "protocol/live_value_areas.h"

#include <algorithm>

namespace dcs::diagnosis {

namespace {

// Either bit marks an AI, RT or TC point bad; DI points test kStatusBad1 alone.
constexpr std::int32_t kStatusBadEither = protocol::kStatusBad1 | protocol::kStatusBad2;

// A station's record as loading sets it.
StationStateRecord loadedRecord(std::int32_t station, const std::string& address)
{
    StationStateRecord r;
    r.StationNo = station;
    r.NetASilence = r.NetBSilence = r.OnlineSilence = 4;
    r.MasterNetA = r.MasterNetB = 0;
    // The address comes from the node list only; OnNSGetData leaves it alone, so it survives every
    // state copy.
    r.AddressText = address;
    r.MasterState = r.StandbyState = protocol::kUnitOffline;
    r.StandbyNetA = r.StandbyNetB = -1;
    // Until a state copy says otherwise the station counts as silent, and TickDerivations zeroes
    // its CAN words and its cards' flags.
    r.Online = 0;
    r.MasterAddress = 0;
    // With a count of 0 the tick's card matching skips this station, so the filler entries below
    // are not compared with any card.
    r.CardCount = 0;
    r.Cards.fill(CardStateEntry{1, 0, 0});
    r.CanA = r.CanB = 0;
    r.LinkState = protocol::kLinkNormal;
    r.FileDiff1 = r.FileDiff2 = 0;
    return r;
}

protocol::IoRecordKind areaKind(IoPointKind kind)
{
    switch (kind) {
    case IoPointKind::AI:
        return protocol::IoRecordKind::AI;
    case IoPointKind::RT:
        return protocol::IoRecordKind::RT;
    case IoPointKind::TC:
        return protocol::IoRecordKind::TC;
    case IoPointKind::AO:
        return protocol::IoRecordKind::AO;
    case IoPointKind::DI:
        return protocol::IoRecordKind::DI;
    case IoPointKind::DO:
        // DO leaves the switch and shares the return below it, which gives every path a value.
        break;
    }
    return protocol::IoRecordKind::DO;
}

} // namespace

ProbexModel::ProbexModel() { Clear(); }

// databaseChunkRead is not reset here: Load calls Clear before it passes the hook to the reader,
// so clearing it would lose the caller's hook.
void ProbexModel::Clear()
{
    m_db.clear();
    m_netA = m_netB = 0;
    m_header = {};
    m_stationNumbers.clear();
    // The table has a fixed size and is indexed by station number, so it is refilled with default
    // records, not emptied.
    m_table.fill(StationStateRecord{});
    m_stationCopies.clear();
    m_operators.clear();
    m_cardFlags.clear();
    for (auto& list : m_points)
        list.clear();
}

LoadResult ProbexModel::Load(const std::filesystem::path& programFolder, Log& log)
{
    Clear();
    // The address text is read whatever the lead word says.
    LoadResult loaded = LoadPointDatabase(m_db, programFolder, LoadOptions{.chunkRead = databaseChunkRead});
    if (!loaded.ok()) {
        // The log gets the reader's message only if it says more than the failure text the caller
        // can show; a database that is not there is not logged.
        if (loaded.status != LoadResult::Status::NotFound && loaded.message != pointDatabaseFailureText(loaded))
            log.message(loaded.message);
        // Drops whatever the failed read has already put into m_db, so a failed load ends as empty
        // as a new model.
        Clear();
        return loaded;
    }
    m_netA = AddressField(m_db.networkAddress, 2);
    // Network B's number is not read from the address but taken as one above A's: 212 gives 213.
    m_netB = m_netA + 1;

    // As many station numbers as the header counts and the list holds.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_db.stationCount(), 0)), m_db.listNodeProp.GetCount());
    for (std::size_t i = 0; i < count; ++i) {
        const CNodeProp* node = m_db.listNodeProp.GetAt(i);
        // An empty list entry still takes a place, as number 0. OnNSGetData pairs numbers with
        // blocks by position, so leaving it out would shift every later station onto the wrong
        // block. 0 is out of range and gets no record.
        m_stationNumbers.push_back(node ? node->m_station : 0);
    }

    // The run-time lists are sized by the full database lists, not by the header's count, because
    // they are read by the same index as their list.
    m_stationCopies.assign(m_db.listNodeProp.GetCount(), StationStateRecord{});
    m_operators.assign(m_db.listOSNodeProp.GetCount(), OperatorStationRuntime{});
    m_cardFlags.assign(m_db.listCardProp.GetCount(), 0);
    m_points[static_cast<std::size_t>(IoPointKind::AI)].assign(m_db.listDataAI.GetCount(), {});
    m_points[static_cast<std::size_t>(IoPointKind::RT)].assign(m_db.listDataRT.GetCount(), {});
    m_points[static_cast<std::size_t>(IoPointKind::TC)].assign(m_db.listDataTC.GetCount(), {});
    m_points[static_cast<std::size_t>(IoPointKind::AO)].assign(m_db.listDataAO.GetCount(), {});
    m_points[static_cast<std::size_t>(IoPointKind::DI)].assign(m_db.listDataDI.GetCount(), {});
    m_points[static_cast<std::size_t>(IoPointKind::DO)].assign(m_db.listDataDO.GetCount(), {});

    for (const std::int32_t n : m_stationNumbers) {
        if (!inRange(n))
            continue;
        // The scan does not stop at the first match: if two nodes carry the same number, the later
        // one's address stays in the record.
        for (const auto& node : m_db.listNodeProp)
            if (node && node->m_station == n)
                record(n) = loadedRecord(n, node->m_address);
    }
    return loaded;
}

const StationStateRecord& ProbexModel::Station(std::int32_t n) const
{
    // Static, so the reference returned for an out-of-range number stays valid after the call.
    static const StationStateRecord empty;
    return inRange(n) ? m_table[static_cast<std::size_t>(n - 1)] : empty;
}

void ProbexModel::OnNSGetData(ByteView area)
{
    // An area too short for the header changes nothing; the last header and records stay.
    if (area.size() < protocol::kNetworkStateHeaderSize)
        return;
    m_header = protocol::decodeNetworkStateHeader(area);
    // The blocks are found only by walking over the counts of the ones before; the walk never
    // passes the view, and stops at a negative count or one above the record's 100 entries.
    protocol::NetworkStateWalk walk(area, protocol::StationNumberCheck::TakeEvery);
    for (const std::int32_t n : m_stationNumbers) {
        // The block is taken before the range check, so a station without a record still uses up
        // its block and the next number meets its own.
        const auto b = walk.next();
        // Returning here also skips the operator stations, since their offset is known only once
        // every block has been walked.
        if (!b || b->itemCount > kMaxCardCount)
            return;
        if (!inRange(n))
            continue; // no record for it: its block is passed over
        StationStateRecord& r = record(n);
        // The record is chosen by the number table, but the number stored is the block's own;
        // TickDerivations matches cards against this stored number.
        r.StationNo = b->station;
        r.MasterState = b->word1;
        r.StandbyState = b->redundancy;
        r.MasterAddress = b->addressNumber;
        r.MasterNetA = b->networkA;
        r.MasterNetB = b->networkB;
        r.Online = b->online;
        r.StandbyNetA = b->partnerNetworkA;
        r.StandbyNetB = b->partnerNetworkB;
        r.CanA = b->canA;
        r.CanB = b->canB;
        r.CardCount = b->itemCount;
        // Entries beyond the copied ones keep their old contents; the tick reads only the first
        // CardCount of them.
        for (std::size_t i = 0; i < b->cards.size(); ++i)
            r.Cards[i] = CardStateEntry{r.StationNo, b->cards[i].key, b->cards[i].flags};
        r.FileDiff1 = b->fileDiff1;
        r.FileDiff2 = b->fileDiff2;
        r.LinkState = b->linkState;
    }
    copyOperatorStations(area, walk.offset());
}

void ProbexModel::copyOperatorStations(ByteView area, std::size_t offset)
{
    for (OperatorStationRuntime& o : m_operators) {
        const auto s = protocol::decodeOperatorStationState(area, offset);
        if (!s)
            return;
        o = OperatorStationRuntime{s->online, s->nic1State, s->nic1Net, s->nic2State, s->nic2Net};
        offset += protocol::kOperatorStationStateSize;
    }
}

void ProbexModel::RefreshPointValues(const PointAreaViews& areas)
{
    // Cleared before the areas are read, so a point whose record is not reached ends up not bad
    // while its value stays as it was. AO and DO points have no bad mark to clear.
    for (const IoPointKind kind : {IoPointKind::AI, IoPointKind::RT, IoPointKind::TC, IoPointKind::DI})
        for (PointRuntime& p : m_points[static_cast<std::size_t>(kind)])
            p.bad = false;
    for (std::size_t k = 0; k < kIoPointKinds; ++k) {
        const auto kind = static_cast<IoPointKind>(k);
        // The n-th record belongs to the n-th point; the walk ends with the area or the list.
        const protocol::PointAreaReader reader(areaKind(kind), areas[k]);
        std::vector<PointRuntime>& points = m_points[k];
        const std::size_t n = std::min(points.size(), reader.capacity());
        for (std::size_t i = 0; i < n; ++i) {
            const protocol::SharedPointRecord r = reader.at(i);
            PointRuntime& p = points[i];
            const bool alarmEnabled = (r.status & protocol::kStatusAlarmEnabled) != 0;
            switch (kind) {
            case IoPointKind::AI:
            case IoPointKind::RT:
            case IoPointKind::TC:
                p.value = static_cast<double>(r.value);
                // A point whose alarm is not enabled is not marked bad, whatever its bad bits say.
                p.bad = alarmEnabled && (r.status & kStatusBadEither) != 0;
                break;
            case IoPointKind::AO:
                p.value = static_cast<double>(r.value);
                break;
            case IoPointKind::DI:
                p.intValue = r.state;
                p.bad = alarmEnabled && (r.status & protocol::kStatusBad1) != 0;
                break;
            case IoPointKind::DO:
                p.intValue = r.state;
                break;
            }
        }
    }
}

void ProbexModel::TickDerivations()
{
    // Copies are made before the last loop below zeroes the CAN words of silent stations, so those
    // zeros reach the copies on the next tick.
    for (std::size_t i = 0; i < m_db.listNodeProp.GetCount() && i < m_stationCopies.size(); ++i) {
        const CNodeProp* node = m_db.listNodeProp.GetAt(i);
        m_stationCopies[i] = node ? Station(node->m_station) : StationStateRecord{};
    }

    for (std::size_t c = 0; c < m_db.listCardProp.GetCount() && c < m_cardFlags.size(); ++c) {
        const CCardProp* card = m_db.listCardProp.GetAt(c);
        if (!card)
            continue;
        for (const std::int32_t n : m_stationNumbers) {
            const StationStateRecord& r = Station(n);
            // Station() gives the shared empty record for an out-of-range number, hence the range
            // check. The count must be positive before the cast to an unsigned type below.
            if (!inRange(n) || r.StationNo != card->m_station || r.CardCount <= 0)
                continue;
            const auto count = static_cast<std::size_t>(std::min(r.CardCount, kMaxCardCount));
            // A card with key 0x201 whose station reports the pair 0x201, 0x1C gets flags 0x1C.
            // Without a match the card keeps the flags of the previous tick.
            for (std::size_t j = 0; j < count; ++j)
                if (r.Cards[j].Key == CardKey(*card))
                    m_cardFlags[c] = r.Cards[j].Flags; // the last match decides
        }
    }

    // This pass must follow the matching: a silent station's record still holds its old card
    // entries, and matching afterwards would bring their flags back. Because those entries are
    // kept, the flags return on the first tick after the station is online again.
    for (const std::int32_t n : m_stationNumbers) {
        if (!inRange(n) || record(n).Online != 0)
            continue;
        StationStateRecord& r = record(n);
        r.CanA = r.CanB = 0;
        for (std::size_t c = 0; c < m_db.listCardProp.GetCount() && c < m_cardFlags.size(); ++c)
            if (m_db.listCardProp.GetAt(c) && m_db.listCardProp.GetAt(c)->m_station == n)
                m_cardFlags[c] = 0;
    }
}

} // namespace dcs::diagnosis
