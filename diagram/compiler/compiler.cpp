#include "diagram/compiler/compiler.h"

#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_source_diagram.h"
#include "diagram/blocks/io/io_terminal.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/registry/record_completeness.h"
#include "diagram/compiler/execution_order.h"
#include "diagram/compiler/free_ended_lines.h"
#include "diagram/model/block_kinds.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "runfile/kind_catalogue.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

const char* const kErrorCaption = "错误";
const char* const kCannotCompile = "第%d页第%d块不能编译！请检查！";
// The checks of the records against the block-kind catalogue.
const char* const kSequenceUsed = "第%d页第%d号模块的模块号%d已被第%d页第%d号模块使用，不能编译！请检查！";
const char* const kNotABlock = "第%d页第%d号模块不是功能块，不能编译！请检查！";
const char* const kRunRecordToCome = "第%d页第%d号模块的运行参数尚不完整，不能编译！请检查！";
const char* const kRunRecordMismatch = "第%d页第%d号模块的运行参数与控制器不符，不能编译！请检查！";
const char* const kFaceplateRecordToCome = "第%d页第%d号模块的面板参数尚不完整，不能编译！请检查！";
const char* const kPartnerKeyStale = "第%d号站第%d页第%d号模块的模块号已改变，请重新设置参数！";
const char* const kInputBeyondRunRecord = "第%d页第%d号模块的第%d个输入端已连接，运行文件只能传送前20个输入，不能编译！请检查！";

std::string_view className(const CQvObj& obj) { return obj.GetRuntimeClass()->m_lpszClassName; }

// The catalogue's kind of a block that writes a run record: its class is a block class of the
// kind table whose type code is the block's own. Nothing for the plain rectangle, the text and any
// object whose class and type code disagree.
const runfile::KindInfo* runRecordKind(const CQvObj& obj)
{
    const BlockKind* kind = KindByClass(className(obj));
    if (!kind || !kind->typeCode || *kind->typeCode != obj.m_typeCode)
        return nullptr;
    return kind->catalogueEntry();
}

// Whether the bytes a block wrote are a run record of its kind as the catalogue describes it: the
// type code, the record's length after it, the block's sequence number and the kind's pin counts.
bool recordMatches(ByteView entry, const runfile::KindInfo& kind, int sequence)
{
    if (entry.size() != 4 + static_cast<std::size_t>(kind.recordLength))
        return false;
    ByteReader r(entry);
    const std::int32_t typeCode = r.i32();
    const std::int32_t blockId = r.i32();
    r.skip(runfile::kAnalogInputCountOffset - runfile::kPageOffset);
    const std::int32_t pins[] = {r.i32(), r.i32(), r.i32(), r.i32()};
    return typeCode == kind.typeCode && blockId == sequence && pins[0] == kind.analogInputs &&
           pins[1] == kind.digitalInputs && pins[2] == kind.analogOutputs && pins[3] == kind.digitalOutputs;
}

std::filesystem::path fbdPath(const std::filesystem::path& folder, const std::string& name)
{
    const std::string rel = "\\Project\\Fbd\\" + name;
    return folder.empty() ? resolvePath(rel) : resolvePath(folder, rel);
}

bool isPageConnector(int type) { return type >= code(TypeCode::PAGEAI) && type <= code(TypeCode::PAGEDO); }

// The objects the compiler looks up by number, each the first of the document with that number.
struct DocumentIndex {
    struct Placed {
        std::pair<int, int> pageBlock;
        CQvObj* obj;
    };
    std::unordered_map<int, CQvObj*> bySequence;
    std::unordered_map<int, const CQvObj*> byLine;
    // The objects that are no lines, by page and block number, in document order within each.
    std::vector<Placed> byPageBlock;

    explicit DocumentIndex(const CDovoDoc& doc)
    {
        const std::size_t n = doc.Objects().size();
        bySequence.reserve(n);
        byLine.reserve(n);
        byPageBlock.reserve(n);
        for (const auto& p : doc.Objects()) {
            CQvObj* obj = p.get();
            bySequence.try_emplace(obj->rectCount, obj);
            if (obj->m_lineNumber != 0)
                byLine.try_emplace(obj->m_lineNumber, obj);
            else
                byPageBlock.push_back({{obj->m_page, obj->m_blockNumber}, obj});
        }
        std::stable_sort(byPageBlock.begin(), byPageBlock.end(),
                         [](const Placed& a, const Placed& b) { return a.pageBlock < b.pageBlock; });
    }
    CQvObj* Block(int sequence) const
    {
        auto it = bySequence.find(sequence);
        return it == bySequence.end() ? nullptr : it->second;
    }
    // The first object of the type on the page with the block number.
    CQvObj* At(int page, int block, int type) const
    {
        const std::pair<int, int> key{page, block};
        auto it = std::lower_bound(byPageBlock.begin(), byPageBlock.end(), key,
                                   [](const Placed& a, const std::pair<int, int>& k) { return a.pageBlock < k; });
        for (; it != byPageBlock.end() && it->pageBlock == key; ++it)
            if (it->obj->m_typeCode == type)
                return it->obj;
        return nullptr;
    }
};

class Compilation {
public:
    Compilation(CDovoDoc& doc, const CompileOptions& options, Log& messages, ICompileView* view)
        : m_doc(doc), m_options(options), m_messages(messages), m_view(view)
    {
        for (const auto& p : doc.Objects())
            if (p->m_lineNumber == 0 && p->rectCount != 0)
                m_blocks.push_back(p.get());
    }

    CompileResult Run(IDiagramView* compilingView);

private:
    bool Fail(const CQvObj& block, const std::string& text, const std::string& caption = kErrorCaption)
    {
        m_messages.Show({text, caption, MessageKind::Warning});
        BringIntoView(block);
        return false;
    }
    void BringIntoView(const CQvObj& block)
    {
        if (m_view)
            m_view->BringIntoView(block, block.m_page, PageTitle(m_doc, block.m_page));
    }

    bool CheckSequenceNumbers();
    bool CheckInputsBeyondTheRunRecord();
    bool CheckTerminals();
    bool CheckConnectors(const DocumentIndex& index);
    bool CheckStationInputs();
    void ResolveLines(const DocumentIndex& index, IDiagramView* compilingView);
    bool CheckTransmitterInputs(const DocumentIndex& index);
    bool BypassConnectors(const DocumentIndex& index);
    bool CheckSources(const DocumentIndex& index);
    std::optional<Bytes> BuildFaceplateFile();
    std::optional<Bytes> BuildRunFile(const DocumentIndex& index, const std::vector<int>& order);
    bool Write(const Bytes& run, const Bytes& faceplate);

    CDovoDoc& m_doc;
    const CompileOptions& m_options;
    Log& m_messages;
    ICompileView* m_view;
    std::vector<CQvObj*> m_blocks; // every block in document order
};

bool Compilation::CheckSequenceNumbers()
{
    // A second block with a number already used would lose its record: the run file takes the
    // first block with each number.
    std::unordered_map<int, const CQvObj*> first;
    for (CQvObj* b : m_blocks) {
        const auto [it, inserted] = first.try_emplace(b->rectCount, b);
        if (!inserted)
            return Fail(*b, FormatMessage(kSequenceUsed, b->m_page, b->m_blockNumber, b->rectCount, it->second->m_page,
                                          it->second->m_blockNumber));
    }
    return true;
}

bool Compilation::CheckInputsBeyondTheRunRecord()
{
    // The run record carries the sources of 20 inputs: a line on a further input would reach
    // nothing in the controller.
    for (CQvObj* b : m_blocks) {
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputLines.size()));
        for (int i = kStoredInputSlots; i < n; ++i)
            if (b->m_inputLines[static_cast<std::size_t>(i)] != 0)
                return Fail(*b, FormatMessage(kInputBeyondRunRecord, b->m_page, b->m_blockNumber, i + 1));
    }
    return true;
}

bool Compilation::CheckTerminals()
{
    static const std::map<int, const char*> messages = {
        {code(TypeCode::ANIN), "请将模拟量输入模块连接到数据库点上！"}, {code(TypeCode::ANOP), "请将模拟量输出模块连接到数据库点上！"},
        {code(TypeCode::DGIN), "请将数字量输入模块连接到数据库点上！"}, {code(TypeCode::DGOP), "请将数字量输出模块连接到数据库点上！"},
        {code(TypeCode::IOAM), "请将数值量模块连接到数据库点上！"},     {code(TypeCode::IODM), "请将逻辑量模块连接到数据库点上！"},
        {code(TypeCode::IOTM), "请将时间量模块连接到数据库点上！"},
    };
    for (CQvObj* b : m_blocks) {
        auto it = messages.find(b->m_typeCode);
        if (it == messages.end())
            continue;
        const auto* t = dynamic_cast<const CIoTerminal*>(b);
        if (!t || t->m_point.number == 0)
            return Fail(*b, it->second);
    }
    return true;
}

bool Compilation::CheckConnectors(const DocumentIndex& index)
{
    for (CQvObj* b : m_blocks) {
        const int page = b->m_page, number = b->m_blockNumber;
        switch (b->m_typeCode) {
        case code(TypeCode::PAGEAI):
        case code(TypeCode::PAGEDI): {
            // An input connector must name an existing output connector of its kind.
            const bool analog = b->m_typeCode == code(TypeCode::PAGEAI);
            const int pp = b->m_partnerRef[analog ? 1 : 3], pb = b->m_partnerRef[analog ? 2 : 4];
            if ((pp == 0 && pb == 0) || !index.At(pp, pb, analog ? code(TypeCode::PAGEAO) : code(TypeCode::PAGEDO)))
                return Fail(*b, FormatMessage(analog ? "第%d页第%d号模块不是页与页之间连接用的模拟量输出端，请重新设置！"
                                                     : "第%d页第%d号模块不是页与页之间连接用的数值量输出端，请重新设置！",
                                              pp, pb));
            break;
        }
        case code(TypeCode::PAGEAO):
            if (b->m_inputLines.empty() || b->m_inputLines[0] == 0)
                return Fail(*b, FormatMessage("第%d页第%d号模块是页与页之间连接用的模拟量输出端，请指定其输入！", page, number));
            break;
        case code(TypeCode::PAGEDO):
            if (b->m_inputLines.empty() || b->m_inputLines[0] == 0)
                return Fail(*b, FormatMessage("第%d页第%d号模块是页与页之间连接用的数字量输出端，请指定其输入！", page, number));
            break;
        case code(TypeCode::RETURNAI):
        case code(TypeCode::LDI): {
            const std::optional<ConnectorRef> ref = b->ReturnPointPartner();
            if (!ref || (ref->page == 0 && ref->block == 0))
                return Fail(*b, FormatMessage(b->m_typeCode == code(TypeCode::RETURNAI) ? "第%d页第%d号模块是模拟量返回点输出端，请指定其输入！"
                                                                                        : "第%d页第%d号模块是数字量返回点输出端，请指定其输入！",
                                              page, number));
            break;
        }
        case code(TypeCode::RETURNAO):
        case code(TypeCode::LDO):
            if (b->m_inputLines.empty() || b->m_inputLines[0] == 0)
                return Fail(*b, FormatMessage(b->m_typeCode == code(TypeCode::RETURNAO) ? "第%d页第%d号模块是模拟量返回点输出端，请指定其输入！"
                                                                                        : "第%d页第%d号模块是数字量返回点输出端，请指定其输入！",
                                              page, number));
            break;
        default:
            break;
        }
    }
    return true;
}

bool Compilation::CheckStationInputs()
{
    if (m_options.singleStation)
        return true;
    std::map<int, std::optional<SourceObjects>> peers; // each peer file is read once
    for (CQvObj* b : m_blocks) {
        if (b->m_typeCode != code(TypeCode::NETAI) && b->m_typeCode != code(TypeCode::NETDI))
            continue;
        const auto* in = dynamic_cast<const CIoNetInput*>(b);
        if (!in || in->m_sourceStation == kExternalDataStation)
            continue;
        auto it = peers.find(in->m_sourceStation);
        if (it == peers.end())
            it = peers.emplace(in->m_sourceStation, ReadSourceDiagram(m_options.programFolder, in->m_sourceStation)).first;
        if (!it->second)
            return Fail(*b, "不存在该站，请重新设置参数！", "");
        const int wanted = b->m_typeCode == code(TypeCode::NETAI) ? code(TypeCode::NETAO) : code(TypeCode::NETDO);
        const auto found = std::find_if(it->second->begin(), it->second->end(), [&](const auto& o) {
            return o->m_typeCode == wanted && o->m_page == in->m_partnerPage && o->m_blockNumber == in->m_partnerBlock;
        });
        if (found == it->second->end())
            return Fail(*b, FormatMessage(b->m_typeCode == code(TypeCode::NETAI) ? "第%d号站第%d页第%d号模块不是模拟量输出端，请重新设置参数！"
                                                                                 : "第%d号站第%d页第%d号模块不是数字量输出端，请重新设置参数！",
                                          in->m_sourceStation, in->m_partnerPage, in->m_partnerBlock));
        // The controller finds the value by the partner's sequence number: an output connector
        // placed anew at the same page and number has another one, and the key taken from the old
        // one would find nothing. The engineer confirms the connector's dialog again, which takes
        // the new key.
        if ((*found)->rectCount != in->m_partnerKey)
            return Fail(*b, FormatMessage(kPartnerKeyStale, in->m_sourceStation, in->m_partnerPage, in->m_partnerBlock));
    }
    return true;
}

void Compilation::ResolveLines(const DocumentIndex& index, IDiagramView* compilingView)
{
    for (CQvObj* b : m_blocks) {
        b->m_view = compilingView;
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputLines.size()));
        for (int i = 0; i < n; ++i) {
            const int line = b->m_inputLines[i];
            if (line == 0) {
                b->m_inputSources[i] = 0;
                b->m_inputSourcePins[i] = 0;
                continue;
            }
            auto it = index.byLine.find(line);
            if (it == index.byLine.end())
                continue; // a line number that names no line keeps the old source
            b->m_inputSources[i] = it->second->m_fromBlock;
            b->m_inputSourcePins[i] = it->second->m_fromPin;
        }
    }
}

bool Compilation::CheckTransmitterInputs(const DocumentIndex& index)
{
    struct Texts { const char* unconnected; const char* notTerminal; };
    static const std::map<int, Texts> texts = {
        {code(TypeCode::TRANS2), {"第%d页的%d号模块是两个变送器整合模块，其输入端不应悬空!", "两变送器整合模块的输入端模块必须是模拟量输入模块！"}},
        {code(TypeCode::TRANS3), {"第%d页的%d号模块是三个变送器整合模块，其输入端不应悬空!", "三变送器整合模块的输入端模块必须是模拟量输入模块！"}},
        {code(TypeCode::DFQC), {"第%d页的%d号模块是点质量检测模块，其输入端不应悬空!", "点质量检测模块的输入端模块必须是模拟量输入模块！"}},
    };
    for (CQvObj* b : m_blocks) {
        auto it = texts.find(b->m_typeCode);
        if (it == texts.end())
            continue;
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputSources.size()));
        for (int i = 0; i < n; ++i) {
            const int s = b->m_inputSources[i];
            if (s == 0)
                return Fail(*b, FormatMessage(it->second.unconnected, b->m_page, b->m_blockNumber));
            if (CQvObj* src = index.Block(s); src && src->m_typeCode != code(TypeCode::ANIN))
                return Fail(*src, it->second.notTerminal);
        }
    }
    return true;
}

bool Compilation::BypassConnectors(const DocumentIndex& index)
{
    // Every input fed by a page input connector takes the feeder of the partner output connector,
    // following chains of connectors; a chain that returns to a connector cannot be compiled.
    for (CQvObj* b : m_blocks) {
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputSources.size()));
        for (int i = 0; i < n; ++i) {
            int source = b->m_inputSources[i], pin = b->m_inputSourcePins[i];
            std::unordered_set<const CQvObj*> visited;
            while (source != 0) {
                CQvObj* src = index.Block(source);
                if (!src || (src->m_typeCode != code(TypeCode::PAGEAI) && src->m_typeCode != code(TypeCode::PAGEDI)))
                    break;
                if (!visited.insert(src).second)
                    return Fail(*src, FormatMessage(kCannotCompile, src->m_page, src->m_blockNumber));
                const bool analog = src->m_typeCode == code(TypeCode::PAGEAI);
                const CQvObj* partner = index.At(src->m_partnerRef[analog ? 1 : 3], src->m_partnerRef[analog ? 2 : 4],
                                                 analog ? code(TypeCode::PAGEAO) : code(TypeCode::PAGEDO));
                if (!partner || partner->m_inputSources.empty())
                    break; // refused by the connector check already
                source = partner->m_inputSources[0];
                pin = partner->m_inputSourcePins[0];
            }
            b->m_inputSources[i] = source;
            b->m_inputSourcePins[i] = pin;
        }
    }
    return true;
}

bool Compilation::CheckSources(const DocumentIndex& index)
{
    // Every source must be a block that gets a run record, or the controller would read nothing.
    for (CQvObj* b : m_blocks) {
        if (b->m_executionClass == 3 || isPageConnector(b->m_typeCode))
            continue;
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputSources.size()));
        for (int i = 0; i < n; ++i) {
            const int s = b->m_inputSources[i];
            if (s == 0)
                continue;
            const CQvObj* src = index.Block(s);
            if (!src || src->m_lineNumber != 0 || src->m_executionClass < 0 || src->m_executionClass > 2 ||
                isPageConnector(src->m_typeCode))
                return Fail(*b, FormatMessage(kCannotCompile, b->m_page, b->m_blockNumber));
            // An object without a run record (a plain rectangle, a text) would feed nothing.
            if (!runRecordKind(*src))
                return Fail(*src, FormatMessage(kNotABlock, src->m_page, src->m_blockNumber));
        }
    }
    return true;
}

std::optional<Bytes> Compilation::BuildFaceplateFile()
{
    // The control blocks in document order, each with the whole record its readers expect.
    CTypedObList<CQvObj> list;
    for (const auto& p : m_doc.Objects()) {
        if (p->m_lineNumber != 0 || !IsFaceplateType(p->m_typeCode))
            continue;
        if (!runRecordKind(*p)) {
            Fail(*p, FormatMessage(kNotABlock, p->m_page, p->m_blockNumber));
            return std::nullopt;
        }
        if (!StoresFullFaceplateRecord(className(*p))) {
            Fail(*p, FormatMessage(kFaceplateRecordToCome, p->m_page, p->m_blockNumber));
            return std::nullopt;
        }
        list.AddTail(p);
    }
    CArchive ar;
    list.Serialize(ar);
    return ar.takeBuffer();
}

std::optional<Bytes> Compilation::BuildRunFile(const DocumentIndex& index, const std::vector<int>& order)
{
    // Count, order, then the run record of each block, each checked against the catalogue: the
    // controller reads the records back to back by the lengths the catalogue gives.
    // Its size is known from the catalogue's record lengths: it is stored without moving.
    std::vector<std::pair<CQvObj*, const runfile::KindInfo*>> blocks;
    blocks.reserve(order.size());
    std::size_t size = 4 + 4 * order.size();
    for (int s : order) {
        CQvObj* b = index.Block(s); // the order holds sequence numbers of blocks only
        const runfile::KindInfo* kind = b ? runRecordKind(*b) : nullptr;
        if (kind)
            size += 4 + static_cast<std::size_t>(kind->recordLength);
        blocks.emplace_back(b, kind);
    }
    CArchive ar;
    ar.ReserveOutput(size);
    ar.WriteInt(static_cast<std::int32_t>(order.size()));
    for (int s : order)
        ar.WriteInt(s);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int s = order[i];
        const auto [b, kind] = blocks[i];
        if (!b || !kind) {
            if (b)
                Fail(*b, FormatMessage(kNotABlock, b->m_page, b->m_blockNumber));
            else
                m_messages.Show({FormatMessage("模块号%d不能编译！请检查！", s), kErrorCaption, MessageKind::Warning});
            return std::nullopt;
        }
        if (!WritesFullRunRecord(className(*b))) {
            Fail(*b, FormatMessage(kRunRecordToCome, b->m_page, b->m_blockNumber));
            return std::nullopt;
        }
        // Written in place and checked where it lies.
        const std::size_t at = ar.offset();
        b->WriteRunRecord(ar);
        if (!recordMatches(ar.written().subspan(at), *kind, s)) {
            Fail(*b, FormatMessage(kRunRecordMismatch, b->m_page, b->m_blockNumber));
            return std::nullopt;
        }
    }
    return ar.takeBuffer();
}

bool Compilation::Write(const Bytes& run, const Bytes& faceplate)
{
    // The three files go together: a run file beside the faceplate file or diagram of another
    // compilation would mislead the controller and the operator stations.
    const int station = m_doc.m_station;
    m_doc.SetChanged(1);
    const Bytes diagram = m_doc.StoreBytes();
    const FileReplacement files[] = {{RunFilePath(m_options.programFolder, station), run},
                                     {FaceplateFilePath(m_options.programFolder, station), faceplate},
                                     {DiagramFilePath(m_options.programFolder, station), diagram}};
    try {
        replaceFilesTogether(files);
    } catch (const std::exception& e) {
        m_messages.Show({std::string("错误: 不能打开文件！\n") + e.what(), kErrorCaption, MessageKind::Warning});
        return false;
    }
    m_doc.SetChanged(0);
    return true;
}

CompileResult Compilation::Run(IDiagramView* compilingView)
{
    CompileResult result;
    if (!CheckSequenceNumbers() || !CheckInputsBeyondTheRunRecord())
        return result;
    const DocumentIndex index(m_doc);
    if (!CheckTerminals() || !CheckConnectors(index) || !CheckStationInputs())
        return result;
    ResolveLines(index, compilingView);
    if (!CheckTransmitterInputs(index) || !BypassConnectors(index) || !CheckSources(index))
        return result;

    // The blocks that run: classes 0 to 2; page connectors never do.
    std::vector<OrderBlock> blocks;
    std::vector<CQvObj*> owners;
    for (CQvObj* b : m_blocks) {
        if (b->m_executionClass < 0 || b->m_executionClass > 2 || isPageConnector(b->m_typeCode))
            continue;
        if (b->rectCount < 0 || b->rectCount > kMaxDeferrals)
            m_messages.Show({"pObj->rectCount<0||pObj->rectCount>1e7", "", MessageKind::Warning});
        OrderBlock ob{b->rectCount, b->m_executionClass, {}};
        const int n = std::min<int>(b->m_inputCount, static_cast<int>(b->m_inputSources.size()));
        ob.sources.assign(b->m_inputSources.begin(), b->m_inputSources.begin() + n);
        blocks.push_back(std::move(ob));
        owners.push_back(b);
    }
    const ExecutionOrder order = ComputeExecutionOrder(blocks);
    if (order.status != ExecutionOrder::Status::Done) {
        if (order.status == ExecutionOrder::Status::TooManyDeferrals)
            m_messages.Show({FormatMessage("numOfcal = %d", order.deferrals), "", MessageKind::Warning});
        const CQvObj& stuck = *owners[static_cast<std::size_t>(order.stuckIndex)];
        Fail(stuck, FormatMessage(kCannotCompile, stuck.m_page, stuck.m_blockNumber));
        return result;
    }
    const std::optional<Bytes> faceplate = BuildFaceplateFile();
    if (!faceplate)
        return result;
    const std::optional<Bytes> run = BuildRunFile(index, order.order);
    if (!run || !Write(*run, *faceplate))
        return result;
    // The lines that reach no pin at one end are named with the success: their inputs run on
    // their start values.
    std::string text = FormatMessage("经过 %d 次努力，编译成功!", order.deferrals);
    if (const std::string freeEnded = FreeEndedLinesText(FreeEndedLines(m_doc)); !freeEnded.empty())
        text += '\n' + freeEnded;
    m_messages.Show({text, "恭喜!恭喜!", MessageKind::Information});
    result.ok = true;
    result.deferrals = order.deferrals;
    result.order = order.order;
    return result;
}

} // namespace

CompileResult Compile(CDovoDoc& doc, const CompileOptions& options, Log& messages, ICompileView* view,
                      IDiagramView* compilingView)
{
    RegisterBlockClasses(); // the peer stations' diagrams are read
    Compilation c(doc, options, messages, view);
    return c.Run(compilingView);
}

std::filesystem::path RunFilePath(const std::filesystem::path& folder, int station)
{
    return fbdPath(folder, "ps_" + std::to_string(station) + ".fbd");
}

std::filesystem::path FaceplateFilePath(const std::filesystem::path& folder, int station)
{
    return fbdPath(folder, "graph_" + std::to_string(station) + ".fbd");
}

std::filesystem::path DiagramFilePath(const std::filesystem::path& folder, int station)
{
    return fbdPath(folder, "dovo_" + std::to_string(station) + ".fbd");
}

bool IsFaceplateType(int t)
{
    const runfile::KindInfo* kind = runfile::findKind(t);
    return kind && kind->faceplate;
}

std::string PageTitle(const CDovoDoc& doc, int page)
{
    for (const auto& entry : doc.m_pageTitles) {
        const char* s = entry.c_str();
        char* end = nullptr;
        const long n = std::strtol(s, &end, 10);
        if (end == s)
            continue; // an entry without a number never matches
        if (n == page)
            return entry.size() > 8 ? entry.substr(8) : std::string();
    }
    return {};
}

} // namespace dcs::diagram
