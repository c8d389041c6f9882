// Opening the document: the station database, the relation list from the cache or the text point
// table, the link records and the relation array bound to them.
#include "simulator/veldix/core/veldix_doc.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/point_table_cache.h"

#include <deque>
#include <system_error>
#include <unordered_map>

namespace dcs::veldix {

namespace {

// Builds everything the exchange needs from a point table. OnOpenDocument loads the station
// database, resets the link tables to its stations, and fills the relation list from the cache or,
// failing that, from the document text. Either way a PointFinder picks the database point for each
// item and a LinkMaker creates its link record. buildRelationArray then flattens the list and
// points each valid entry at its record. The order matters: the array holds pointers into the link
// tables, so it is cleared before they are reset and bound after they are filled.
constexpr const char* kFarPointText = "m_DataRelationArray[i].iDCSPointIndex>=MAX_PIONTINDEX";

// The records of one point list, in list order, found by tag or by number and station; a record
// taken for an input link is used up.
template <class Record>
class PointFinder {
public:
    // Keeps a reference and builds each index on its first search, so the list must outlive the
    // finder and stay unchanged while it is in use.
    explicit PointFinder(const CTypedObList<Record>& list) : m_list(list) {}

    // The first record with this tag; `use` takes it out of later searches.
    Record* byTag(const std::string& tag, bool use)
    {
        if (!m_tagsBuilt) {
            for (std::size_t i = 0; i < m_list.GetCount(); ++i)
                m_tags[m_list.GetAt(i)->m_tag].push_back(i);
            m_tagsBuilt = true;
        }
        return take(m_tags, tag, use);
    }
    Record* byNumber(std::int32_t number, std::int32_t station, bool use)
    {
        if (!m_numbersBuilt) {
            for (std::size_t i = 0; i < m_list.GetCount(); ++i)
                m_numbers[key(m_list.GetAt(i)->m_pointNumber, m_list.GetAt(i)->m_station)].push_back(i);
            m_numbersBuilt = true;
        }
        return take(m_numbers, key(number, station), use);
    }

private:
    static std::uint64_t key(std::int32_t number, std::int32_t station)
    {
        // Number in the high half, station in the low half: number 3 at station 2 gives
        // 0x0000000300000002. The casts through 32-bit unsigned keep a negative station from
        // spreading its sign bits over the number.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) << 32) | static_cast<std::uint32_t>(station);
    }
    template <class Map, class Key>
    Record* take(Map& map, const Key& k, bool use)
    {
        const auto it = map.find(k);
        if (it == map.end() || it->second.empty())
            return nullptr;
        // Duplicates are served in list order. With the same tag at positions 4 and 9, using
        // searches return 4, then 9, then null; searches that do not use up the record return 4
        // each time.
        Record* r = m_list.GetAt(it->second.front());
        if (use)
            it->second.pop_front();
        return r;
    }

    const CTypedObList<Record>& m_list;
    bool m_tagsBuilt = false;
    bool m_numbersBuilt = false;
    std::unordered_map<std::string, std::deque<std::size_t>> m_tags;
    std::unordered_map<std::uint64_t, std::deque<std::size_t>> m_numbers;
};

// The finders of the six point kinds of a database.
struct Finders {
    // The finders refer to the lists of `db`, so the database must not be cleared or read again
    // while they are in use.
    explicit Finders(const StationDatabase& db) : ai(db.ai), rt(db.rt), tc(db.tc), ao(db.ao), di(db.di), dOut(db.dOut) {}
    PointFinder<CDataAI> ai;
    PointFinder<CDataRT> rt;
    PointFinder<CDataTC> tc;
    PointFinder<CDataAO> ao;
    PointFinder<CDataDI> di;
    PointFinder<CDataDO> dOut;
};

template <class V>
void fillRecord(LinkRecord<V>& r, std::int32_t number, std::int32_t station, V value, std::int32_t simIndex)
{
    r.PointNumber = number;
    r.Station.store(station, std::memory_order_relaxed);
    r.Value.store(value, std::memory_order_relaxed);
    // Starting with the last sent value equal to the value means a fresh input record counts as
    // unmoved: it is not sent until it leaves the dead band or everything is sent.
    r.LastValue.store(value, std::memory_order_relaxed);
    r.SimIndex = simIndex;
}

// Takes the point for the item and creates or shares its link record (InsertInputLink,
// InsertOutputLink), filling a new one from the point record.
class LinkMaker {
public:
    LinkMaker(LinkTables& links, Log& log) : m_links(links), m_log(log) {}

    void input(InputTable kind, CDataRelationItem& item, const AnalogInputFields& point)
    {
        LinkTable<AnalogLink>& table = kind == InputTable::AI ? m_links.AI : kind == InputTable::RT ? m_links.RT : m_links.TC;
        if (const std::int32_t i = inputRecord(kind, item, point.m_pointNumber, point.m_station); i >= 0)
            fillRecord(table[i], point.m_pointNumber, point.m_station, point.m_real3, item.SimIndex);
    }
    void input(CDataRelationItem& item, const CDataDI& point)
    {
        if (const std::int32_t i = inputRecord(InputTable::DI, item, point.m_pointNumber, point.m_station); i >= 0)
            fillRecord(m_links.DI[i], point.m_pointNumber, point.m_station, point.m_word8, item.SimIndex);
    }
    void output(CDataRelationItem& item, const CDataAO& point)
    {
        if (const std::int32_t i = outputRecord(OutputTable::AO, item, point.m_pointNumber, point.m_station); i >= 0)
            fillRecord(m_links.AO[i], point.m_pointNumber, point.m_station, point.m_real2, item.SimIndex);
    }
    void output(CDataRelationItem& item, const CDataDO& point)
    {
        if (const std::int32_t i = outputRecord(OutputTable::DO, item, point.m_pointNumber, point.m_station); i >= 0)
            fillRecord(m_links.DO[i], point.m_pointNumber, point.m_station, point.m_word7, item.SimIndex);
    }

private:
    // The index of a new input record for the point, or -1 when none could be made.
    std::int32_t inputRecord(InputTable kind, CDataRelationItem& item, std::int32_t number, std::int32_t station)
    {
        // The item takes the point's number and station even when no record is made below. Its
        // validity is not touched, so it can stay valid and yet end up without a bound record.
        item.PointNumber = number;
        item.Station = static_cast<std::int16_t>(station);
        return m_links.InsertInputLink(kind, station, m_log);
    }
    // The index of a new output record for the point, or -1 when it shares one or none could be made.
    std::int32_t outputRecord(OutputTable kind, CDataRelationItem& item, std::int32_t number, std::int32_t station)
    {
        item.PointNumber = number;
        item.Station = static_cast<std::int16_t>(station);
        // An item that shares an existing output record gets -1, so the record keeps the values
        // and simulator index of the item that created it.
        return m_links.InsertOutputLink(kind, number, m_log).index;
    }
    LinkTables& m_links;
    Log& m_log;
};

// Copies the bytes as they are; the names are converted from GBK one by one in bindFromText.
std::string textOf(ByteView bytes) { return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

} // namespace

std::filesystem::path startDocumentPath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kDefaultStartDocument);
}

// These texts become the DcsName of command items, in place of the name written in the point
// table. A number without a text of its own gets the default one.
const char* commandWordText(std::int32_t number)
{
    switch (number) {
    case 0: return "运行\\冻结";
    case 1: return "初始条件装\\存";
    case 2: return "抽点\\回退";
    case 3: return "连盘\\脱盘";
    case 4: return "删除抽点某组\\所有抽点文件";
    case 5: return "删除某组\\所有初始条件文件";
    default: return "预留命令字";
    }
}

bool CVELDIX_COM_W8DCSDoc::OnOpenDocument(const std::filesystem::path& path)
{
    Bytes text;
    try {
        // Read before anything is cleared, so a file that cannot be read leaves the open document
        // as it was.
        text = readFile(path);
    } catch (const FileError& e) {
        m_context.log.message(std::string("打开文档失败: ") + e.what());
        return false;
    }
    // Also empties the relation array, whose entries point into the link records that Reset is
    // about to replace.
    DeleteContents();

    if (m_context.beforeDatabaseRead)
        m_context.beforeDatabaseRead();
    ReadStationDatabase(stationDatabasePath(m_context.programFolder), m_database, m_context.addresses, m_context.log);
    if (m_context.afterDatabaseRead)
        m_context.afterDatabaseRead();
    // Needs the station list just read, and must come before either bind function inserts records.
    m_context.links.Reset(m_database.SortedStations);

    const OpenProgress& progress = m_context.progress;
    if (progress.begin)
        progress.begin(OpenProgress::kCaption, 0);
    const auto cachePath = pointTableCachePath(m_context.programFolder);
    bool fromCache = false;
    std::error_code ec;
    // The error code overload does not throw; a failed check counts as no cache, and the text is
    // used.
    if (std::filesystem::exists(cachePath, ec)) {
        auto cached = ReadPointTableCache(cachePath);
        if (auto* list = std::get_if<RelationList>(&cached)) {
            // A cache that can be read is taken without comparing it with the document text, which
            // is then not parsed.
            fromCache = bindFromCache(std::move(*list));
        } else {
            m_context.log.message(std::get<std::string>(cached));
        }
    }
    if (!fromCache) {
        bindFromText(textOf(text));
        // A failed write is only logged. The document still opens, and a later open can build the
        // list from the text again.
        if (const auto failed = WritePointTableCache(cachePath, m_relations))
            m_context.log.message("点表缓存文件写入出错: " + *failed);
    }
    buildRelationArray();
    if (progress.end)
        progress.end();

    // The library is started once the array is complete. The flag tells DeleteContents that there
    // is something to close.
    if (m_context.library) {
        m_context.library->fn().SimOpen();
        m_context.library->fn().SimStart();
        m_libraryOpened = true;
    }
    return true;
}

bool CVELDIX_COM_W8DCSDoc::bindFromCache(RelationList cached)
{
    const OpenProgress& progress = m_context.progress;
    if (progress.begin)
        progress.begin(OpenProgress::kCaption, cached.GetCount());
    Finders find(m_database);
    LinkMaker make(m_context.links, m_context.log);
    for (const auto& item : cached) {
        CDataRelationItem& it = *item;
        if (it.Valid == 1) {
            // The point of the item's number and station (an input point not yet taken), linked by `link`.
            const auto bind = [&](auto& finder, bool input, auto&& link) {
                // Input points are used up, so two cached items with the same number and station
                // need two database points; the second is marked invalid if there is only one.
                // Output points can be found again and again.
                auto* p = finder.byNumber(it.PointNumber, it.Station, input);
                if (p)
                    link(*p);
                return p != nullptr;
            };
            bool found = true;
            switch (it.DcsKind) {
            case kDcsAI: found = bind(find.ai, true, [&](const auto& p) { make.input(InputTable::AI, it, p); }); break;
            case kDcsRT: found = bind(find.rt, true, [&](const auto& p) { make.input(InputTable::RT, it, p); }); break;
            case kDcsTC: found = bind(find.tc, true, [&](const auto& p) { make.input(InputTable::TC, it, p); }); break;
            case kDcsDI: found = bind(find.di, true, [&](const auto& p) { make.input(it, p); }); break;
            case kDcsAO: found = bind(find.ao, false, [&](const auto& p) { make.output(it, p); }); break;
            case kDcsDO: found = bind(find.dOut, false, [&](const auto& p) { make.output(it, p); }); break;
            default: break; // command items and other letters stay as they are
            }
            // The item stays in the list, merely marked invalid, so that the list keeps its length
            // and order.
            if (!found)
                it.Valid = 0;
        }
        if (progress.step)
            progress.step();
    }
    // Moved only after the loop, which edits the items in place and still needs the list.
    m_relations = std::move(cached);
    return true;
}

void CVELDIX_COM_W8DCSDoc::bindFromText(std::string_view text)
{
    const OpenProgress& progress = m_context.progress;
    if (progress.begin)
        progress.begin(OpenProgress::kCaption, lineBreakCount(text));
    Finders find(m_database);
    LinkMaker make(m_context.links, m_context.log);
    m_relations.RemoveAll();
    for (const PointTableLine& line : readPointTableText(text)) {
        // Counted before the line is judged, since the total given to begin comes from the line
        // breaks and includes refused lines.
        if (progress.step)
            progress.step();
        if (!line.accepted)
            continue;
        auto item = std::make_shared<CDataRelationItem>();
        CDataRelationItem& it = *item;
        it.SimKind = line.simKind;
        // The finders compare tags byte for byte, so the table's GBK names are converted before
        // any search.
        it.SimName = gbkToUtf8(line.simName);
        it.DcsName = gbkToUtf8(line.dcsName);
        it.SimIndex = line.index;
        it.Direction = (line.simKind == kSimAnalogIn || line.simKind == kSimDigitalIn) ? kDcsToSim : kSimToDcs;
        bool found = true;
        switch (line.simKind) {
        case kSimAnalogOut:
            // A low index makes the item a command word whatever its name says: index 0 becomes
            // the run and freeze command. It gets no point and no link record.
            if (line.index >= 0 && line.index < kSimCommandWords) {
                it.DcsName = commandWordText(line.index);
                it.DcsKind = kDcsCommand;
            } else if (auto* ai = find.ai.byTag(it.DcsName, true)) {
                it.DcsKind = kDcsAI;
                make.input(InputTable::AI, it, *ai);
            } else if (auto* rt = find.rt.byTag(it.DcsName, true)) {
                it.DcsKind = kDcsRT;
                make.input(InputTable::RT, it, *rt);
            } else if (auto* tc = find.tc.byTag(it.DcsName, true)) {
                it.DcsKind = kDcsTC;
                make.input(InputTable::TC, it, *tc);
            } else {
                found = false;
            }
            break;
        case kSimDigitalOut:
            if (auto* di = find.di.byTag(it.DcsName, true)) {
                it.DcsKind = kDcsDI;
                make.input(it, *di);
            } else {
                found = false;
            }
            break;
        case kSimAnalogIn:
            // The point is not used up, so several simulator variables may name the same AO; they
            // share one link record.
            if (auto* ao = find.ao.byTag(it.DcsName, false)) {
                it.DcsKind = kDcsAO;
                make.output(it, *ao);
            } else {
                found = false;
            }
            break;
        case kSimDigitalIn:
            if (progress.setCaption)
                progress.setCaption(OpenProgress::kDoCaption);
            if (auto* dOut = find.dOut.byTag(it.DcsName, false)) {
                it.DcsKind = kDcsDO;
                make.output(it, *dOut);
            } else {
                found = false;
            }
            break;
        default: found = false; break;
        }
        // Lines without a point are kept as invalid items, so they also reach the cache and the
        // relation array, where binding skips them.
        if (!found)
            it.Valid = 0;
        m_relations.AddTail(std::move(item));
    }
}

void CVELDIX_COM_W8DCSDoc::buildRelationArray()
{
    LinkTables& links = m_context.links;
    m_relationArray.clear();
    m_relationArray.reserve(m_relations.GetCount());
    for (const auto& item : m_relations) {
        RelationRecord r;
        r.DcsName = item->DcsName;
        r.SimName = item->SimName;
        r.DcsKind = item->DcsKind;
        r.PointNumber = item->PointNumber;
        r.Direction = item->Direction;
        r.Station = item->Station;
        r.SimKind = item->SimKind;
        r.SimIndex = item->SimIndex;
        r.Valid = item->Valid;
        // Converted back to GBK once here, so that each entry carries the name in both encodings.
        r.simNameGbk = utf8ToGbk(r.SimName);
        m_relationArray.push_back(std::move(r));
    }

    // Each kind's records by point number and simulator index, in index order; a record binds to
    // the first entry that asks for it only.
    using Pending = std::unordered_map<std::uint64_t, std::deque<std::int32_t>>;
    // The simulator index is part of the key, so an entry finds the record made for its own index.
    // If AO 42 is named with index 21 and then with 22, the shared record carries 21, and the
    // entry with 22 finds nothing and stays unbound.
    const auto key = [](std::int32_t number, std::int32_t simIndex) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) << 32) | static_cast<std::uint32_t>(simIndex);
    };
    const auto pendingOf = [&key](const auto& table) {
        Pending p;
        for (std::int32_t i = 0; i < table.count(); ++i)
            p[key(table[i].PointNumber, table[i].SimIndex)].push_back(i);
        return p;
    };
    // Taken as a snapshot, so all link records must have been inserted by now.
    Pending ai = pendingOf(links.AI), rt = pendingOf(links.RT), tc = pendingOf(links.TC), ao = pendingOf(links.AO),
            di = pendingOf(links.DI), dOut = pendingOf(links.DO);
    const auto takeFrom = [&key](Pending& pending, const RelationRecord& r) -> std::int32_t {
        const auto it = pending.find(key(r.PointNumber, r.SimIndex));
        if (it == pending.end() || it->second.empty())
            return -1;
        const std::int32_t i = it->second.front();
        // Removing the index keeps a second entry with the same number and index from binding to
        // the same record.
        it->second.pop_front();
        return i;
    };
    for (RelationRecord& r : m_relationArray) {
        if (r.Valid != 1)
            continue;
        switch (r.DcsKind) {
        case kDcsAI: if (const auto i = takeFrom(ai, r); i >= 0) r.analog = &links.AI[i]; break;
        case kDcsRT: if (const auto i = takeFrom(rt, r); i >= 0) r.analog = &links.RT[i]; break;
        case kDcsTC: if (const auto i = takeFrom(tc, r); i >= 0) r.analog = &links.TC[i]; break;
        case kDcsDI: if (const auto i = takeFrom(di, r); i >= 0) r.digital = &links.DI[i]; break;
        case kDcsAO:
        case kDcsDO: {
            const bool analog = r.DcsKind == kDcsAO;
            const auto i = takeFrom(analog ? ao : dOut, r);
            if (i < 0)
                break;
            if (analog)
                r.analog = &links.AO[i];
            else
                r.digital = &links.DO[i];
            // The entry is already bound at this point; only the map entry is left out.
            // TakeValueDatagram finds records through these maps, so the number must lie from 0 to
            // MAX_PIONTINDEX - 1 to be entered.
            if (r.PointNumber < 0 || r.PointNumber >= MAX_PIONTINDEX) {
                m_context.log.message(kFarPointText);
                break;
            }
            (analog ? links.aoMap : links.doMap).set(r.PointNumber, i);
            break;
        }
        default: break;
        }
    }
}

void CVELDIX_COM_W8DCSDoc::DeleteContents()
{
    m_relations.RemoveAll();
    m_database.clear();
    m_relationArray.clear();
    // Closes the library only if this document opened it. Clearing the flag afterwards makes a
    // repeated call, or one after a failed open, leave the library alone.
    if (m_libraryOpened && m_context.library)
        m_context.library->fn().SimClose();
    m_libraryOpened = false;
}

} // namespace dcs::veldix
