#include "diagram/compiler/upload.h"

#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_source_diagram.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/compiler/compiler.h"
#include "diagram/model/qv_rect.h"
#include "platform/file/file.h"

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
        const std::int32_t type = loadLE<std::int32_t>(file.data() + at);
        const std::int32_t sequence = loadLE<std::int32_t>(file.data() + at + 4);
        if (type != block->m_typeCode || sequence != order[k]) {
            Refuse(messages, entry, "与组态图中的模块不符");
            return UploadStatus::Refused;
        }
        blocks.push_back(block);
        offsets.push_back(at);
        at += length;
    }

    // Then every record is read; a block that refuses its record puts every block back.
    std::vector<Bytes> before;
    for (CQvObj* b : blocks)
        before.push_back(RunRecordOf(*b));
    std::size_t done = 0;
    try {
        for (; done < blocks.size(); ++done) {
            CArchive ar(file.subspan(offsets[done]), nullptr);
            blocks[done]->ReadRunRecord(ar);
        }
    } catch (const std::exception&) {
        for (std::size_t k = 0; k <= done && k < blocks.size(); ++k) {
            CArchive ar(before[k], nullptr);
            blocks[k]->ReadRunRecord(ar);
        }
        Refuse(messages, static_cast<int>(done) + 1, "与组态图中的模块不符");
        return UploadStatus::Refused;
    }
    RefreshStationInputs(blocks, folder, messages);
    return UploadStatus::Done;
}

UploadStatus UploadRunFile(CDovoDoc& doc, const std::filesystem::path& folder, Log& messages,
                           const std::function<bool(const Message&)>& confirm)
{
    if (!confirm({"请问是否真需要上传下位正在运行的文件？", "DOVO图组态", MessageKind::Question}))
        return UploadStatus::Cancelled;
    Bytes data;
    try {
        data = readFile(RunFilePath(folder, doc.m_station));
    } catch (const std::exception&) {
        return UploadStatus::NoFile;
    }
    return UploadRunRecords(doc, data, folder, messages);
}

} // namespace dcs::diagram
