#include "diagram/compiler/upload.h"

#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_source_diagram.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/compiler/compiler.h"
#include "diagram/model/qv_rect.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <map>
#include <unordered_map>

namespace dcs::diagram {

namespace {

// Bytes of a block's run record, as its writer produces them.
Bytes RunRecordOf(CQvObj& block)
{
    CArchive ar;
    block.WriteRunRecord(ar);
    return ar.takeBuffer();
}

// What a block is before the upload, to put it back exactly when a later record is refused: its
// stored record, and what the stored record does not hold (the online output states, which storing
// clears, and the tables of inputs beyond the 20 stored slots).
struct BlockSnapshot {
    Bytes stored;
    std::vector<int> outputStates, inputLines, inputSources, inputSourcePins;

    explicit BlockSnapshot(CQvObj& b)
        : outputStates(b.m_outputStates), inputLines(b.m_inputLines), inputSources(b.m_inputSources),
          inputSourcePins(b.m_inputSourcePins)
    {
        CArchive ar;
        b.Serialize(ar);
        stored = ar.takeBuffer();
        b.m_outputStates = outputStates;
    }
    void Restore(CQvObj& b) const
    {
        CDovoDoc* document = b.m_document;
        CArchive ar(stored, &CDovoDoc::Classes());
        b.Serialize(ar);
        b.m_document = document;
        b.m_outputStates = outputStates;
        b.m_inputLines = inputLines;
        b.m_inputSources = inputSources;
        b.m_inputSourcePins = inputSourcePins;
    }
};

void Refuse(Log& messages, int entry, const std::string& why)
{
    messages.Show({"运行文件第" + std::to_string(entry) + "条记录" + why + "，未上传！", "错误", MessageKind::Warning});
}

// Station input connectors name their partner by key in the run file: find its page and number.
void RefreshStationInputs(const std::vector<CQvObj*>& blocks, const std::filesystem::path& folder,
                          Log& messages)
{
    std::map<int, std::optional<SourceObjects>> sources;
    for (CQvObj* b : blocks) {
        auto* in = dynamic_cast<CIoNetInput*>(b);
        if (!in || in->m_sourceStation == kExternalDataStation)
            continue;
        auto it = sources.find(in->m_sourceStation);
        if (it == sources.end())
            it = sources.emplace(in->m_sourceStation, ReadSourceDiagram(folder, in->m_sourceStation)).first;
        if (!it->second) {
            messages.Show({"不存在该站，请重新设置参数！", "", MessageKind::Warning});
            continue;
        }
        for (const auto& o : *it->second)
            if (o->rectCount == in->m_partnerKey) {
                in->m_partnerPage = o->m_page;
                in->m_partnerBlock = o->m_blockNumber;
                break;
            }
    }
}

} // namespace

UploadStatus UploadRunRecords(CDovoDoc& doc, ByteView file, const std::filesystem::path& folder,
                              Log& messages)
{
    RegisterBlockClasses(); // the source stations' diagrams are read
    std::unordered_map<int, CQvObj*> bySequence;
    for (const auto& p : doc.Objects())
        if (p->m_lineNumber == 0 && p->rectCount != 0)
            bySequence.try_emplace(p->rectCount, p.get());

    // First the whole file is checked against the diagram; no block changes before.
    ByteReader in(file);
    std::vector<int> order;
    try {
        const std::int32_t count = in.i32();
        if (count < 0 || static_cast<std::uint64_t>(count) * 4 > in.remaining()) {
            Refuse(messages, 0, "数目错误");
            return UploadStatus::Refused;
        }
        for (std::int32_t k = 0; k < count; ++k)
            order.push_back(in.i32());
    } catch (const ByteError&) {
        Refuse(messages, 0, "不完整");
        return UploadStatus::Refused;
    }
    std::vector<CQvObj*> blocks;
    std::vector<std::size_t> offsets;
    std::size_t at = in.pos();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int entry = static_cast<int>(k) + 1;
        auto it = bySequence.find(order[k]);
        if (it == bySequence.end()) {
            Refuse(messages, entry, "对应的模块" + std::to_string(order[k]) + "在组态图中不存在");
            return UploadStatus::Refused;
        }
        CQvObj* block = it->second;
        const std::size_t length = RunRecordOf(*block).size();
        if (length == 0 || file.size() - at < length) {
            Refuse(messages, entry, "不完整");
            return UploadStatus::Refused;
        }
        // The head: type code, sequence number, page, period, computation class, the four pin
        // counts. Everything but page and period must be the block's own.
        std::int32_t head[9];
        for (std::size_t i = 0; i < 9; ++i)
            head[i] = loadLE<std::int32_t>(file.data() + at + 4 * i);
        if (head[0] != block->m_typeCode || head[1] != order[k] || head[4] != block->m_executionClass ||
            head[5] != block->m_aiCount || head[6] != block->m_diCount || head[7] != block->m_aoCount ||
            head[8] != block->m_doCount) {
            Refuse(messages, entry, "与组态图中的模块不符");
            return UploadStatus::Refused;
        }
        blocks.push_back(block);
        offsets.push_back(at);
        at += length;
    }

    // Then every record is read; a block that refuses its own fields puts every block back as it
    // was, from its snapshot (reading back its own run record would not do: a run record does not
    // hold everything the block keeps, such as the coefficient texts as typed).
    std::vector<BlockSnapshot> before;
    before.reserve(blocks.size());
    for (CQvObj* b : blocks)
        before.emplace_back(*b);
    std::size_t done = 0;
    try {
        for (; done < blocks.size(); ++done) {
            CArchive ar(file.subspan(offsets[done]), nullptr);
            blocks[done]->ReadRunRecord(ar);
        }
    } catch (const std::exception&) {
        for (std::size_t k = 0; k <= done && k < blocks.size(); ++k)
            before[k].Restore(*blocks[k]);
        Refuse(messages, static_cast<int>(done) + 1, "与组态图中的模块不符");
        return UploadStatus::Refused;
    }
    RefreshStationInputs(blocks, folder, messages);
    return UploadStatus::Done;
}

std::filesystem::path RunningRunFilePath(const std::filesystem::path& folder, int station)
{
    const std::string rel = "\\Project\\Fbd\\n_ps_" + std::to_string(station) + ".fbd";
    std::filesystem::path copy = folder.empty() ? resolvePath(rel) : resolvePath(folder, rel);
    std::error_code ec;
    if (std::filesystem::is_regular_file(copy, ec))
        return copy;
    return RunFilePath(folder, station);
}

UploadStatus UploadRunFile(CDovoDoc& doc, const std::filesystem::path& folder, Log& messages,
                           const std::function<bool(const Message&)>& confirm)
{
    if (!confirm({"请问是否真需要上传下位正在运行的文件？", "DOVO图组态", MessageKind::Question}))
        return UploadStatus::Cancelled;
    Bytes data;
    try {
        data = readFile(RunningRunFilePath(folder, doc.m_station));
    } catch (const std::exception&) {
        return UploadStatus::NoFile;
    }
    return UploadRunRecords(doc, data, folder, messages);
}

} // namespace dcs::diagram
