/*
 * Converts the changing state of a station, its point states and block runtime and value records,
 * to and from a state file, and finds, names and deletes such files. A save goes through
 * captureState and encodeStateFile, a load through decodeStateFile and restoreState, with
 * StateImage as the form in between. Decoding checks the whole file without touching the tables;
 * restoring then pairs records with current points and blocks by id, so a file still fits a
 * station whose tables have been reordered or partly changed. Capture and restore take no lock
 * themselves, so the caller must keep the scan off the tables.
 */
#include "controller/state/state_files.h"
#include "platform/file/file.h"

#include "controller/tables/block_index.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <unordered_map>

namespace dcs::controller {

namespace {

// The last four texts are printf formats that get the station number as their single argument, so
// each must keep exactly one %d.
const StateKindTexts kInitialTexts{"IC",
                                   "Init",
                                   ".simini",
                                   "WRITEINIERROR",
                                   "READINIERROR",
                                   "DPU%d站开始保存初始条件数据",
                                   "DPU%d站保存初始条件数据完毕",
                                   "---- DPU %d 站 开始 读取初始条件数据",
                                   "**** DPU %d 站 读取初始条件 数据完毕"};
const StateKindTexts kSnapshotTexts{"Snap",
                                    "Snap",
                                    ".simsnp",
                                    "WRITESNPERROR",
                                    "READSNPERROR",
                                    "DPU%d站开始保存抽点数据",
                                    "DPU%d站保存抽点数据完毕",
                                    "---- DPU %d 站 开始 读取抽点数据",
                                    "**** DPU %d 站 读取抽点 数据完毕"};

// Calls f(kind, table) for the nine point tables in database order.
template <class F>
void forEachPointTable(PointTables& p, F&& f)
{
    // The tables have different types, so f must be a generic callable; its body is compiled once
    // per table type.
    f(PointKind::AI, p.ai);
    f(PointKind::RT, p.rt);
    f(PointKind::TC, p.tc);
    f(PointKind::AO, p.ao);
    f(PointKind::DI, p.di);
    f(PointKind::DO, p.dout);
    f(PointKind::AM, p.am);
    f(PointKind::DM, p.dm);
    f(PointKind::TM, p.tm);
}

// Works with a reference type as well, which is what decltype(t) gives inside the generic lambdas:
// the decltype of a plain member access is the member's declared type.
template <class Table>
using StateOf = typename decltype(std::declval<Table>().states)::value_type;

[[noreturn]] void fail(const std::string& what, std::size_t offset)
{
    throw StateFileError(what + " at offset " + std::to_string(offset));
}

// Reads a count and checks that `count` records of `recordSize` bytes follow.
std::size_t readCount(ByteReader& r, std::size_t recordSize, const char* what)
{
    const std::size_t at = r.pos();
    if (r.remaining() < 4)
        fail(std::string("file ends before the ") + what, at);
    const std::int32_t n = r.i32();
    if (n < 0)
        fail(std::string("negative ") + what, at);
    // Dividing the remaining bytes avoids the overflow that n * recordSize could have. With 100
    // bytes left and records of 8 bytes, 12 pass and 13 are refused, so callers can reserve memory
    // by the result. recordSize must not be 0.
    if (static_cast<std::size_t>(n) > r.remaining() / recordSize)
        fail(std::string(what) + " " + std::to_string(n) + " beyond the end of the file", at);
    return static_cast<std::size_t>(n);
}

// Candidates of one kind: per id the current indexes not yet given a record, in table order.
class Candidates {
public:
    template <class IdOf>
    Candidates(std::int32_t count, IdOf idOf)
    {
        // Ids may repeat. Indexes are queued in table order, so the first file record with an id
        // gets the first table entry with it, the second record the second entry. With table ids
        // 1, 2, 2, taking id 2 three times gives 1, 2 and then -1.
        for (std::int32_t i = 0; i < count; ++i)
            m_byId[idOf(i)].push_back(i);
    }
    // The first remaining index with this id, taken out of the list; -1 when none is left.
    std::int32_t take(std::int32_t id)
    {
        const auto it = m_byId.find(id);
        if (it == m_byId.end() || it->second.empty())
            return -1;
        const std::int32_t i = it->second.front();
        it->second.pop_front();
        return i;
    }

private:
    std::unordered_map<std::int32_t, std::deque<std::int32_t>> m_byId;
};

// (current index, record index in the file) per matched record.
using Matches = std::vector<std::pair<std::int32_t, std::size_t>>;

} // namespace

// The letters are case-sensitive; anything but 'i' and 's' gives no kind, which the callers turn
// into a refusal.
std::optional<StateKind> stateKindOf(char c)
{
    if (c == 'i')
        return StateKind::InitialCondition;
    if (c == 's')
        return StateKind::Snapshot;
    return std::nullopt;
}

const StateKindTexts& stateTexts(StateKind kind)
{
    return kind == StateKind::InitialCondition ? kInitialTexts : kSnapshotTexts;
}

std::filesystem::path stateFolder(const ControllerSettings& settings, StateKind kind)
{
    const std::string n = std::to_string(settings.stationNumber);
    return resolvePath(settings.programFolder, std::string("ZALTO\\") + stateTexts(kind).folder + "\\Node" + n);
}

std::filesystem::path stateFilePath(const ControllerSettings& settings, StateKind kind, std::int32_t sn)
{
    const StateKindTexts& t = stateTexts(kind);
    const std::string n = std::to_string(settings.stationNumber);
    // For a snapshot of station 3 with state number 5 the name is Snap_3Node_5SN.simsnp.
    // parseStateFileName takes this form apart again, so the two must change together.
    return stateFolder(settings, kind) / (std::string(t.prefix) + "_" + n + "Node_" + std::to_string(sn) + "SN" + t.extension);
}

// Sets which kinds a capture saves and in what order. A kind missing here gets no section, and a
// kind listed twice would be written twice. Reading doesn't depend on the order, since each
// section carries its type code.
const std::vector<TypeCode> kStateSectionOrder = {
    TypeCode::STEP, TypeCode::RAMP, TypeCode::SINSIG, TypeCode::SQUEWAVE, TypeCode::HACKLE, TypeCode::REFRACT,
    TypeCode::RECT, TypeCode::RANDOM, TypeCode::ADD, TypeCode::SUB, TypeCode::MULT, TypeCode::DIV,
    TypeCode::SQRT, TypeCode::ABS, TypeCode::EXP, TypeCode::POWER, TypeCode::NL, TypeCode::SIN,
    TypeCode::ASIN, TypeCode::MATHS, TypeCode::PID, TypeCode::ANMS, TypeCode::DGMS, TypeCode::SETPOINT,
    TypeCode::DSETPOINT, TypeCode::BALANCE, TypeCode::LEADLEG, TypeCode::STEPCTL, TypeCode::TRANS2,
    TypeCode::TRANS3, TypeCode::TIMEMATH, TypeCode::TIMECOND, TypeCode::TIMER, TypeCode::CYCLETIMER,
    TypeCode::TOTAL, TypeCode::DELAYON, TypeCode::DELAYOFF, TypeCode::PULSE, TypeCode::PCM, TypeCode::CONST,
    TypeCode::DELAY, TypeCode::INTEG, TypeCode::DIFF, TypeCode::CTF1, TypeCode::CTF2, TypeCode::DTF,
    TypeCode::DGSUM, TypeCode::ANIN, TypeCode::ANOP, TypeCode::IOAM, TypeCode::DGIN, TypeCode::DGOP,
    TypeCode::IODM, TypeCode::IOTM, TypeCode::NETAI, TypeCode::NETAO, TypeCode::NETDI, TypeCode::NETDO,
    TypeCode::AND, TypeCode::OR, TypeCode::NOT, TypeCode::XOR, TypeCode::SIGN, TypeCode::RSTRIG,
    TypeCode::DTRIG, TypeCode::COMP, TypeCode::COUNT, TypeCode::ALM, TypeCode::HIALM, TypeCode::INSEL,
    TypeCode::OPSEL, TypeCode::MED, TypeCode::MAX, TypeCode::MIN, TypeCode::DISEL, TypeCode::DOSEL,
    TypeCode::DG2OF3, TypeCode::RANGE, TypeCode::RANGEALM, TypeCode::RATIO, TypeCode::RATIOALM,
    TypeCode::DEAD, TypeCode::SWITCH, TypeCode::GEARBL, TypeCode::HYLOOP, TypeCode::MAGAMP, TypeCode::LINE,
    TypeCode::SNC, TypeCode::DEVICE, TypeCode::DEVICEEX, TypeCode::LDI, TypeCode::LDO, TypeCode::DFQC,
    TypeCode::IB2,
};

// The size of the state struct in memory is also the record size in the file, so changing such a
// struct changes the file layout, and files saved before would be cut at the wrong places.
std::size_t pointStateSize(PointKind kind)
{
    switch (kind) {
    case PointKind::AI: return sizeof(AiPointState);
    case PointKind::RT: return sizeof(RtPointState);
    case PointKind::TC: return sizeof(TcPointState);
    case PointKind::AO: return sizeof(AoPointState);
    case PointKind::DI: return sizeof(DiPointState);
    case PointKind::DO: return sizeof(DoPointState);
    case PointKind::AM: return sizeof(AmPointState);
    case PointKind::DM: return sizeof(DmPointState);
    case PointKind::TM: return sizeof(TmPointState);
    }
    return 0;
}

StateImage captureState(ControllerTables& tables)
{
    StateImage image;
    forEachPointTable(tables.points, [&](PointKind kind, auto& t) {
        using State = StateOf<decltype(t)>;
        auto& section = image.points[static_cast<std::size_t>(kind)];
        // Sized in full up front, so that state i can be encoded straight into its slice at i *
        // sizeof(State).
        section.records.resize(t.states.size() * sizeof(State));
        for (std::size_t i = 0; i < t.states.size(); ++i) {
            // Records and states run in parallel: entry i of both belongs to the same point.
            section.ids.push_back(t.records[i].pointId);
            encodePointState(t.states[i], std::span(section.records).subspan(i * sizeof(State), sizeof(State)));
        }
    });
    BlockTables& b = tables.blocks;
    // The length of the whole execution list, not the sum of the sections below; restoreState
    // doesn't look at it.
    image.totalBlocks = static_cast<std::int32_t>(b.executionList().size());
    for (TypeCode kind : kStateSectionOrder) {
        const std::int32_t code = runfile::code(kind);
        const std::int32_t n = b.count(code);
        // Kinds without instances get no section, so the section count in the file varies with the
        // station.
        if (n <= 0)
            continue;
        StateImage::KindSection s;
        s.typeCode = code;
        // Ids are taken in instance order, the order in which the two tables copied below hold
        // their records; encodeStateFile relies on this when it cuts out record i.
        for (std::int32_t i = 0; i < n; ++i)
            s.ids.push_back(b.parameter(code, i).blockId());
        const auto rt = b.runtimeTable(code);
        const auto v = b.valueTable(code);
        s.runtime.assign(rt.begin(), rt.end());
        s.values.assign(v.begin(), v.end());
        image.kinds.push_back(std::move(s));
    }
    return image;
}

Bytes encodeStateFile(const StateImage& image)
{
    ByteWriter w;
    // All point counts come first, as one block, and the records follow kind by kind.
    // decodeStateFile reads in the same order, so a change here needs the same change there.
    for (const auto& p : image.points)
        w.i32(static_cast<std::int32_t>(p.ids.size()));
    for (std::size_t k = 0; k < image.points.size(); ++k) {
        const auto& p = image.points[k];
        const std::size_t size = pointStateSize(static_cast<PointKind>(k));
        for (std::size_t i = 0; i < p.ids.size(); ++i) {
            w.i32(p.ids[i]);
            w.bytes(ByteView(p.records).subspan(i * size, size));
        }
    }
    w.i32(image.totalBlocks);
    w.i32(static_cast<std::int32_t>(image.kinds.size()));
    for (const auto& s : image.kinds) {
        // The record sizes aren't stored in the file; writer and reader both take them from the
        // kind's entry, so a type code without one can't be written.
        const BlockKind* kind = acceptedKind(s.typeCode);
        if (!kind)
            throw StateFileError("no state layout for type code " + std::to_string(s.typeCode));
        const std::size_t r = kind->runtimeSize, v = kind->value.size;
        w.i32(s.typeCode);
        w.i32(static_cast<std::int32_t>(s.ids.size()));
        // Each instance is written as its id, its runtime record and its value record. With sizes
        // of 40 and 16 bytes, for instance, it takes 4 + 40 + 16 = 60 bytes.
        for (std::size_t i = 0; i < s.ids.size(); ++i) {
            w.i32(s.ids[i]);
            w.bytes(ByteView(s.runtime).subspan(i * r, r));
            w.bytes(ByteView(s.values).subspan(i * v, v));
        }
    }
    return w.take();
}

StateImage decodeStateFile(ByteView data)
{
    StateImage image;
    ByteReader r(data);
    // Checked once for the whole block of counts, so the loop below can read without asking again.
    if (r.remaining() < 4 * kPointKindCount)
        fail("file ends before the point counts", 0);
    std::array<std::int32_t, kPointKindCount> counts{};
    for (auto& c : counts) {
        const std::size_t at = r.pos();
        c = r.i32();
        if (c < 0)
            fail("negative point count", at);
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const std::size_t size = pointStateSize(static_cast<PointKind>(k));
        // Measured against what is left after the kinds before this one, and before anything is
        // reserved, so a wild count ends in an error instead of a huge allocation.
        if (static_cast<std::size_t>(counts[k]) > r.remaining() / (4 + size))
            fail(std::string(pointKindName(static_cast<PointKind>(k))) + " points beyond the end of the file", r.pos());
        auto& p = image.points[k];
        p.ids.reserve(static_cast<std::size_t>(counts[k]));
        p.records.reserve(static_cast<std::size_t>(counts[k]) * size);
        for (std::int32_t i = 0; i < counts[k]; ++i) {
            p.ids.push_back(r.i32());
            const ByteView rec = r.bytes(size);
            p.records.insert(p.records.end(), rec.begin(), rec.end());
        }
    }
    // Eight bytes hold the total block count and the section count.
    if (r.remaining() < 8)
        fail("file ends before the block counts", r.pos());
    image.totalBlocks = r.i32();
    // A section takes at least 8 bytes, its type code and instance count, which bounds the number
    // of sections the rest of the file can hold.
    const std::size_t sections = readCount(r, 8, "kind section count");
    for (std::size_t s = 0; s < sections; ++s) {
        // Kept so that an error about the type code names the start of the section and not the
        // position behind it.
        const std::size_t at = r.pos();
        if (r.remaining() < 8)
            fail("file ends in a kind section head", at);
        StateImage::KindSection k;
        k.typeCode = r.i32();
        const BlockKind* kind = acceptedKind(k.typeCode);
        // Without the kind's record sizes the end of the section can't be found, so an unknown
        // code refuses the file instead of being skipped.
        if (!kind)
            fail("unknown type code " + std::to_string(k.typeCode), at);
        const std::size_t rs = kind->runtimeSize, vs = kind->value.size;
        const std::size_t n = readCount(r, 4 + rs + vs, "instance count");
        k.ids.reserve(n);
        k.runtime.reserve(n * rs);
        k.values.reserve(n * vs);
        for (std::size_t i = 0; i < n; ++i) {
            k.ids.push_back(r.i32());
            const ByteView rt = r.bytes(rs);
            k.runtime.insert(k.runtime.end(), rt.begin(), rt.end());
            const ByteView v = r.bytes(vs);
            k.values.insert(k.values.end(), v.begin(), v.end());
        }
        image.kinds.push_back(std::move(k));
    }
    // Left-over bytes mean that counts and contents disagree, so the file is refused even though
    // each section could be read.
    if (r.remaining() != 0)
        fail(std::to_string(r.remaining()) + " bytes behind the last kind section", r.pos());
    return image;
}

RestoreReport restoreState(ControllerTables& tables, const StateImage& image)
{
    RestoreReport report;
    // Match everything first, then write. Records without a current point or instance are
    // skipped and counted, however many.
    std::array<Matches, kPointKindCount> pointMatches;
    forEachPointTable(tables.points, [&](PointKind kind, auto& t) {
        const auto& section = image.points[static_cast<std::size_t>(kind)];
        // Built from this station's points: a record is placed by id, and its position in the file
        // matters just among records with the same id.
        Candidates candidates(t.count(), [&](std::int32_t i) { return t.records[static_cast<std::size_t>(i)].pointId; });
        std::size_t unmatched = 0;
        for (std::size_t r = 0; r < section.ids.size(); ++r) {
            const std::int32_t i = candidates.take(section.ids[r]);
            // Stores the pair (table index, file record) for the write pass; nothing in the tables
            // has changed yet.
            if (i >= 0)
                pointMatches[static_cast<std::size_t>(kind)].emplace_back(i, r);
            else
                ++unmatched;
        }
        report.unmatchedRecords += unmatched;
    });
    BlockTables& b = tables.blocks;
    std::vector<Matches> blockMatches(image.kinds.size());
    // One candidate list per kind: a kind met in two sections goes on with what it has left.
    std::unordered_map<std::int32_t, Candidates> candidatesOf;
    for (std::size_t s = 0; s < image.kinds.size(); ++s) {
        const auto& section = image.kinds[s];
        const std::int32_t code = section.typeCode;
        auto it = candidatesOf.find(code);
        // Created when a kind is first met. If this station has no block of the kind, the list is
        // empty and all records of the section count as unmatched.
        if (it == candidatesOf.end())
            it = candidatesOf.emplace(code, Candidates(b.count(code), [&](std::int32_t i) {
                                         return b.parameter(code, i).blockId();
                                     })).first;
        std::size_t unmatched = 0;
        for (std::size_t r = 0; r < section.ids.size(); ++r) {
            const std::int32_t i = it->second.take(section.ids[r]);
            if (i >= 0)
                blockMatches[s].emplace_back(i, r);
            else
                ++unmatched;
        }
        report.unmatchedRecords += unmatched;
    }

    forEachPointTable(tables.points, [&](PointKind kind, auto& t) {
        const auto& section = image.points[static_cast<std::size_t>(kind)];
        const std::size_t size = pointStateSize(kind);
        for (const auto& [i, r] : pointMatches[static_cast<std::size_t>(kind)]) {
            auto& state = t.states[static_cast<std::size_t>(i)];
            const std::int32_t fileOffset = state.fileOffset; // belongs to this station's database copy
            decodePointState(ByteView(section.records).subspan(r * size, size), state);
            // Put back after the decode, which writes into the live state.
            state.fileOffset = fileOffset;
            ++report.pointsRestored;
        }
    });
    for (std::size_t s = 0; s < image.kinds.size(); ++s) {
        const auto& section = image.kinds[s];
        const std::int32_t code = section.typeCode;
        // Used without a null check: the image must hold only type codes that acceptedKind knows.
        // decodeStateFile refuses others.
        const BlockKind* kind = acceptedKind(code);
        // recordOffsetAt marks the end of the restored part of a runtime record. With a size of 48
        // and a mark at 40, bytes 0 to 39 come from the file and the last 8 stay as they are; the
        // step from record to record is still the full 48.
        const std::size_t rs = kind->runtimeSize, vs = kind->value.size, restored = kind->recordOffsetAt;
        for (const auto& [i, r] : blockMatches[s]) {
            auto rt = b.runtime(code, i).bytes().bytes();
            auto v = b.value(code, i).bytes().bytes();
            std::copy_n(section.runtime.begin() + static_cast<std::ptrdiff_t>(r * rs), restored, rt.begin());
            std::copy_n(section.values.begin() + static_cast<std::ptrdiff_t>(r * vs), vs, v.begin());
            // Done after the copy, so the inputs are resolved against this station's own block
            // index and not left as the copied bytes have them.
            resolveInputs(b, tables.index, code, i);
            ++report.blocksRestored;
        }
    }
    return report;
}

// Takes Snap_3Node_-2SN.simsnp apart as prefix, middle part "3Node_-2SN" and extension, giving
// station 3 and state number -2. The comparisons are case-sensitive, and any other form gives no
// result.
std::optional<StateFileName> parseStateFileName(StateKind kind, const std::string& fileName)
{
    const StateKindTexts& t = stateTexts(kind);
    const std::string prefix = std::string(t.prefix) + "_";
    const std::string extension = t.extension;
    // The length test comes first: it keeps the subtractions below from wrapping around and
    // refuses a name with nothing between prefix and extension.
    if (fileName.size() <= prefix.size() + extension.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    const std::string middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size());
    // <station>Node_<sn>SN
    auto number = [](const std::string& text, std::int32_t& out, bool signedNumber) {
        std::size_t i = 0;
        if (signedNumber && i < text.size() && text[i] == '-')
            ++i;
        // Refuses an empty text and a lone minus sign. Eleven characters are enough for
        // -2147483648, and the cap keeps stoll within long long, so it can't throw. Leading zeros
        // pass: "03" reads as 3.
        if (i == text.size() || text.size() > 11)
            return false;
        for (std::size_t j = i; j < text.size(); ++j)
            if (text[j] < '0' || text[j] > '9')
                return false;
        const long long v = std::stoll(text);
        if (v < INT32_MIN || v > INT32_MAX)
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    };
    const auto node = middle.find("Node_");
    // The 7 stands for the five characters of "Node_" and the two of "SN". With nothing between
    // them the number text is empty, and `number` refuses it.
    if (node == std::string::npos || middle.size() < node + 7 || middle.compare(middle.size() - 2, 2, "SN") != 0)
        return std::nullopt;
    StateFileName n{};
    if (!number(middle.substr(0, node), n.station, false) ||
        !number(middle.substr(node + 5, middle.size() - node - 7), n.sn, true))
        return std::nullopt;
    return n;
}

// A positive selector deletes the files with that state number, a negative one all of this
// station's files of the kind, and 0 none. State number 0 can therefore be reached only with a
// negative selector. Returns the files that could not be removed.
std::vector<std::filesystem::path> deleteStateFiles(const ControllerSettings& settings, StateKind kind,
                                                    std::int32_t selector)
{
    std::vector<std::filesystem::path> failed;
    if (selector == 0)
        return failed;
    std::error_code ec;
    // A missing folder sets `ec`, so the loop doesn't start and the result is empty, as when there
    // is nothing to delete.
    std::filesystem::directory_iterator it(stateFolder(settings, kind), ec), end;
    // Names are collected first and removed afterwards, because it is unspecified whether a
    // directory iterator notices changes made while it runs.
    std::vector<std::filesystem::path> doomed;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const auto name = parseStateFileName(kind, it->path().filename().string());
        // The name must also carry this station's number; a file of another station lying in the
        // folder stays.
        if (name && name->station == settings.stationNumber && (selector < 0 || name->sn == selector))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed) {
        std::error_code removeError;
        // remove gives false without an error when the file is already gone, and such a file is
        // reported as failed too.
        if (!std::filesystem::remove(p, removeError) || removeError)
            failed.push_back(p);
    }
    return failed;
}

} // namespace dcs::controller
