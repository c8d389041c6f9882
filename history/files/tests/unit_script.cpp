// The units of the crash and power-cut tests and the check of what a folder holds.
#include "history/files/tests/unit_script.h"

#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/recall_file.h"
#include "history/files/statistics_file.h"
#include "history/testing/history_builders.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace script {

using namespace dcs::history;

namespace {

// 2024-01-01 00:00:00 UTC; the tests run in UTC. The steps keep unit kMaxSeq before 2038.
constexpr std::int32_t kBase = 1704067200;

// Seconds between two neighbouring units of a family. check() divides by this to get from a stored
// time back to the unit, so it must not be 0, also for a value outside the enum.
std::int32_t stepOf(HistoryFileFamily family)
{
    switch (family) {
    case HistoryFileFamily::NormalAnalog:
    case HistoryFileFamily::NormalDigital: return 900;  // a new file every 4 units
    case HistoryFileFamily::Alarm:
    case HistoryFileFamily::Hour: return 11 * 86400;    // every 3 units
    case HistoryFileFamily::Day: return 40 * 86400;     // every 9 units
    case HistoryFileFamily::Recall: return 9 * 3600;    // every 3 units
    }
    return 1;
}

// Seconds by which the time stored in a recall record lies before the unit's time. Unit 8 falls on
// midnight of 4 January, for example, while its record says 23:59:50 of the 3rd; pieceTime() adds
// the lead back before the unit is worked out.
constexpr std::int32_t kTriggerLead = 10;

// Shared by the whole process. check() composes the expected bytes anew, so a process that checks
// units must have the same value here as the one that wrote them.
int analogRecords = 700;

// The block depends only on the family, seq and analogRecords, so the same call gives the same
// bytes in the writer and in the check.
Bytes normalTick(HistoryFileFamily family, int seq)
{
    Bytes out;
    beginNormalBlock(out, timeOf(family, seq));
    if (family == HistoryFileFamily::NormalAnalog) {
        // Every other block may be large (see useLargeUnits), the others stay small.
        const int n = 1 + (seq * 3701) % (seq % 2 == 0 ? analogRecords : 700);
        for (int i = 0; i < n; ++i)
            addAnalogNormalRecord(out, HistoryPointKind::AI, i, static_cast<float>(seq) + static_cast<float>(i) / 1000);
    } else {
        const int n = (seq * 13) % 900;
        for (int i = 0; i < n; ++i)
            addDigitalNormalRecord(out, HistoryPointKind::DI, i, (seq + i) % 2);
    }
    endNormalBlock(out);
    return out;
}

// Bears the same time as the unit's tick but uses other point kinds, AM or DM instead of AI or DI,
// so check() can tell the two blocks apart by their bytes.
Bytes normalCreation(HistoryFileFamily family, int seq)
{
    Bytes out;
    beginNormalBlock(out, timeOf(family, seq));
    if (family == HistoryFileFamily::NormalAnalog) {
        for (int i = 0; i < 3; ++i)
            addAnalogNormalRecord(out, HistoryPointKind::AM, i, -1.0f);
    } else {
        for (int i = 0; i < 2; ++i)
            addDigitalNormalRecord(out, HistoryPointKind::DM, i, 1);
    }
    endNormalBlock(out);
    return out;
}

// The time stored in a piece, from which its unit is found.
std::int32_t pieceTime(HistoryFileFamily family, dcs::ByteView piece)
{
    // An alarm event has kind and number, four bytes each, before its time; a recall record has
    // the group number before it; the other blocks begin with the time.
    switch (family) {
    case HistoryFileFamily::Alarm: return dcs::loadLE<std::int32_t>(piece.data() + 8);
    case HistoryFileFamily::Recall: return dcs::loadLE<std::int32_t>(piece.data() + 4) + kTriggerLead;
    default: return dcs::loadLE<std::int32_t>(piece.data());
    }
}

// Calls f(piece) for each complete piece of the file; the walk's end.
WalkEnd forEachPiece(const HistorySource& source, HistoryFileFamily family, const RecallLayouts& layouts,
                     const std::function<void(dcs::ByteView)>& f)
{
    switch (family) {
    case HistoryFileFamily::NormalAnalog:
    case HistoryFileFamily::NormalDigital: {
        NormalFileWalker w(source, family == HistoryFileFamily::NormalAnalog ? NormalFileKind::Analog
                                                                             : NormalFileKind::Digital);
        NormalBlock b;
        while (w.next(b))
            f(b.bytes);
        return w.result().end;
    }
    case HistoryFileFamily::Alarm: {
        AlarmFileWalker w(source);
        StoredAlarmEvent e;
        while (w.next(e))
            f(e.bytes);
        return w.result().end;
    }
    case HistoryFileFamily::Hour:
    case HistoryFileFamily::Day: {
        StatisticsFileWalker w(source);
        StatisticsBlock b;
        while (w.next(b))
            f(b.bytes);
        return w.result().end;
    }
    case HistoryFileFamily::Recall: {
        RecallFileWalker w(source, layouts);
        RecallRecord r;
        while (w.next(r))
            f(r.bytes);
        return w.result().end;
    }
    }
    // Reached only for a value outside the enum. check() accepts this end for no file, so such a
    // family cannot pass unnoticed.
    return WalkEnd::ReadError;
}

bool belongsTo(HistoryFileFamily family, const std::string& name)
{
    // A set-aside file repeats units that the mended file also holds, so reading it would make
    // check() report them as out of order.
    if (isSetAsideName(name))
        return false;
    if (family == HistoryFileFamily::NormalAnalog)
        return name.front() == 'A';
    if (family == HistoryFileFamily::NormalDigital)
        return name.front() == 'D';
    return true;
}

} // namespace

// One record of group 1 takes 8 + 100 * 4 + 20 = 428 bytes. The sample counts must agree with the
// loops in piecesOf(), or the walker would cut the records at the wrong places.
HistoryDefinitions definitions()
{
    using dcs::history::testing::RecallGroupRow;
    return dcs::history::testing::DefinitionsBuilder()
        .recall(RecallGroupRow{1,
                               "",
                               {{"DI01", HistoryPointKind::DI, 1}},
                               {{"AI01", HistoryPointKind::AI, 1, 50, 50}, {"DI02", HistoryPointKind::DI, 1, 10, 10}}})
        .build();
}

// Call it before the first unit is composed. Point numbers up to 24999 still fit the int16 of the
// record, so they stay distinct.
void useLargeUnits() { analogRecords = 25000; }

// The day family sets the limit: 128 steps of 3456000 seconds end at 2146435200, just below the
// int32 maximum of 2147483647, and step 129 would overflow. A longer step or a higher kMaxSeq has
// to be checked against this.
std::int32_t timeOf(HistoryFileFamily family, int seq) { return kBase + seq * stepOf(family); }

// Pieces come in file order, each being what a walker hands out at once. newFile matters only to
// the normal families, where it puts the creation block in front.
std::vector<Bytes> piecesOf(HistoryFileFamily family, int seq, bool newFile)
{
    const std::int32_t t = timeOf(family, seq);
    std::vector<Bytes> pieces;
    switch (family) {
    case HistoryFileFamily::NormalAnalog:
    case HistoryFileFamily::NormalDigital:
        if (newFile)
            pieces.push_back(normalCreation(family, seq));
        pieces.push_back(normalTick(family, seq));
        break;
    case HistoryFileFamily::Alarm:
        for (int j = 0; j < 1 + seq % 4; ++j) {
            Bytes e;
            AlarmEvent ev;
            ev.kind = j % 2 ? LivePointKind::DI : LivePointKind::AI;
            ev.pointNumber = seq;
            ev.time = t;
            // Events 0 and 2 of a unit are both AI with equal number, time and value, so only j in
            // the status sets them apart for check().
            ev.status = kStatusInAlarm | j;
            ev.analogValue = static_cast<float>(seq);
            ev.digitalValue = seq % 2;
            addAlarmEvent(e, ev);
            pieces.push_back(e);
        }
        break;
    case HistoryFileFamily::Hour:
    case HistoryFileFamily::Day: {
        std::vector<StatisticsRecord> records;
        // Unit 4 has five records: 0 and 3 are DO, 1, 2 and 4 are AI. The encoder groups them by
        // kind, so the stored order differs from this one.
        for (int i = 0; i < 1 + seq % 50; ++i)
            records.push_back(StatisticsRecord{i % 3 ? HistoryPointKind::AI : HistoryPointKind::DO, i,
                                               static_cast<float>(seq), static_cast<std::int16_t>(seq)});
        Bytes b;
        addStatisticsBlock(b, t, records);
        pieces.push_back(b);
        break;
    }
    case HistoryFileFamily::Recall: {
        Bytes r;
        beginRecallRecord(r, 1, t - kTriggerLead);
        for (int k = 0; k < 100; ++k)
            addAnalogSample(r, static_cast<float>(seq + k));
        for (int k = 0; k < 20; ++k)
            addDigitalSample(r, (seq + k) % 2);
        pieces.push_back(r);
        break;
    }
    }
    return pieces;
}

AppendOutcome append(HistoryFileWriter& writer, HistoryFileFamily family, int seq)
{
    const std::int32_t t = timeOf(family, seq);
    // Asked before the unit is composed, because the answer decides whether the creation block
    // goes in front. Its length is handed to Append() with the unit, 0 meaning that there is none.
    const bool newFile = (family == HistoryFileFamily::NormalAnalog || family == HistoryFileFamily::NormalDigital) &&
                         writer.MayStartNewFile(family, t);
    const std::vector<Bytes> pieces = piecesOf(family, seq, newFile);
    Bytes unit;
    for (const auto& p : pieces)
        unit.insert(unit.end(), p.begin(), p.end());
    return writer.Append(family, t, unit, newFile ? pieces.front().size() : 0);
}

// Each block is 14 bytes: whole has 28, damaged 42. The times from f.time to f.time + 3 lie within
// one hour and so belong to one file.
SetAsideFixture setAsideFixture()
{
    SetAsideFixture f;
    f.time = timeOf(HistoryFileFamily::NormalAnalog, 1);
    auto block = [](Bytes& out, std::int32_t time, float value) {
        beginNormalBlock(out, time);
        addAnalogNormalRecord(out, HistoryPointKind::AI, 1, value);
        endNormalBlock(out);
    };
    block(f.whole, f.time, 1);
    block(f.whole, f.time + 1, 2);
    f.damaged = f.whole;
    block(f.damaged, f.time + 2, 3);
    // Past the block's four bytes of time, at offset 32 of the file, stands the low byte of the
    // kind. 9 lies outside the codes 0 to 7, so the block has its full length but cannot be read
    // as one.
    f.damaged[f.whole.size() + 4] = 0x09; // the third block's record kind
    block(f.next, f.time + 3, 4);
    return f;
}

Check check(const std::filesystem::path& home, HistoryFileFamily family, const std::set<int>& recorded)
{
    Check result;
    // Keeps the first problem only, since later ones are often its consequences.
    auto fail = [&](const std::string& why) {
        if (result.ok)
            result.problem = why;
        result.ok = false;
    };
    const HistoryFolders folders(home);
    const RecallLayouts layouts(definitions());
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With ec a missing folder gives an empty range instead of an exception; the units expected
    // from it are then reported as missing at the end.
    for (const auto& e : std::filesystem::directory_iterator(folders.folder(family), ec))
        if (belongsTo(family, e.path().filename().string()))
            files.push_back(e.path());
    // The order check runs on from one file to the next, so it relies on names that sort by time.
    std::sort(files.begin(), files.end());
    std::set<std::pair<int, int>> found;
    // Lies below every id from unit 1 on, where the scripts begin.
    std::pair<int, int> last{0, -1};
    std::map<int, std::vector<Bytes>> candidatesOf;
    for (const auto& file : files) {
        const HistorySource source = HistorySource::openFile(file);
        bool first = true;
        const WalkEnd end = forEachPiece(source, family, layouts, [&](dcs::ByteView piece) {
            const bool firstPiece = std::exchange(first, false);
            const std::int32_t offset = pieceTime(family, piece) - kBase;
            const int seq = offset / stepOf(family);
            auto known = candidatesOf.find(seq);
            if (known == candidatesOf.end())
                known = candidatesOf.emplace(seq, piecesOf(family, seq, true)).first;
            const std::vector<Bytes>& candidates = known->second;
            // The comparison covers length and content, so a piece that is merely the beginning of
            // a unit does not match.
            const auto it = std::find_if(candidates.begin(), candidates.end(), [&](const Bytes& c) {
                return std::equal(c.begin(), c.end(), piece.begin(), piece.end());
            });
            if (offset % stepOf(family) != 0 || it == candidates.end()) {
                fail(file.string() + ": a piece that is no unit of the script");
                return;
            }
            // A normal file's first piece of a unit may be its creation block, which only the
            // file's first piece is.
            int part = static_cast<int>(it - candidates.begin());
            // Candidates were composed with a creation block at index 0 and the tick at 1. Shifted
            // to -1 and 0, the tick has the same part number as in the list without a creation
            // block that the last loop uses.
            if ((family == HistoryFileFamily::NormalAnalog || family == HistoryFileFamily::NormalDigital))
                part = part == 0 ? -1 : 0;
            if (part == -1 && !firstPiece)
                fail(file.string() + ": a creation block behind the file's start");
            const std::pair<int, int> id{seq, part};
            // Ids must rise strictly, so a unit stored twice fails as well as one out of order.
            // Alarm unit 3 gives (3,0) to (3,3), and (4,0) may follow.
            if (id <= last)
                fail(file.string() + ": unit " + std::to_string(seq) + " out of order");
            last = id;
            found.insert(id);
            result.lastSeq = std::max(result.lastSeq, seq);
        });
        // The file of the last unit was opened for it and mended; the older ones may still end in
        // a unit cut short, which their readers pass over.
        const bool last = !recorded.empty() && file == folders.file(family, timeOf(family, *recorded.rbegin()));
        // A read error fails for each file, old or last.
        if (end != WalkEnd::Complete && (last || (end != WalkEnd::Incomplete && end != WalkEnd::Damaged)))
            fail(file.string() + ": does not read to its end");
    }
    // Only this direction is checked: a unit found but not reported is fine, as a writer may be
    // killed between storing and reporting it. No creation block is demanded, but each piece of a
    // reported unit is.
    for (const int seq : recorded) {
        const auto pieces = piecesOf(family, seq, false);
        for (int part = 0; part < static_cast<int>(pieces.size()); ++part)
            if (!found.count({seq, part}))
                fail("unit " + std::to_string(seq) + " was reported as recorded but is missing");
    }
    return result;
}

} // namespace script
