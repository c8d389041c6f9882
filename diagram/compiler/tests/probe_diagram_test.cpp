// A probe diagram that holds the cases where numbers, connections, keys and files went astray:
// sequence numbers at the top of the 16-bit range, a block pasted beside the builder, a transfer
// function with its coefficient texts as typed, a line on the extended device drive's input 22, a
// station input connector whose partner was placed anew. Compiled as the engineer meets them, each
// case either refuses with its message and writes nothing, or survives the diagram file; the
// mended diagram compiles, its run file loads into the controller and runs there, and a damaged
// run file is refused by the upload without changing anything.
#include "controller/testing/test_station.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/registry/record_completeness.h"
#include "diagram/compiler/upload.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"

#include <stdexcept>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using runfile::TypeCode;

auto yes = [](const Message&) { return true; };

TEST(ProbeDiagram, EveryCaseRefusesOrRoundTripsAndTheResultRunsInTheController)
{
    test::Compiler compile;

    // Station 2: its NETAO deleted and placed again at page 1, block 1, under a new sequence number.
    CDovoDoc peer;
    peer.m_station = 2;
    DiagramBuilder pb(peer);
    CIoNetAo& removed = pb.Place<CIoNetAo>(1, 200, -100, 80, 20);
    const int oldKey = removed.rectCount;
    peer.RemoveObject(&removed);
    CIoNetAo& netAo = pb.Place<CIoNetAo>(1, 200, -100, 80, 20);
    peer.SaveFile(compile.project.fbd("dovo_2.fbd"));

    // Station 1, its sequence numbers running up to 65535.
    CDovoDoc doc;
    doc.m_blockCounter = 65525;
    DiagramBuilder b(doc);
    CConst& k1 = b.Place<CConst>(1, 100, -100, 50, 40);
    k1.m_k = 2.0;
    k1.m_aiValues[0] = 3.0;
    CConst& k2 = b.Place<CConst>(1, 200, -100, 50, 40);
    k2.m_k = 2.0;
    b.Wire(k1, 1, k2, 1);
    // A block pasted beside the builder takes its number from the document too.
    auto pasted = std::make_shared<CLogicNot>(CRect{0, -300, 30, -330});
    pasted->rectCount = *doc.AllocateSequenceNumber();
    pasted->m_blockNumber = *doc.NextBlockNumber(1);
    doc.AddObject(pasted);
    CCtf1& ctf = b.Place<CCtf1>(1, 300, -100, 50, 40);
    b.Wire(k2, 1, ctf, 1);
    CIoNetAi& netAi = b.Place<CIoNetAi>(2, 100, -100, 80, 20);
    netAi.m_sourceStation = 2, netAi.m_partnerPage = 1, netAi.m_partnerBlock = netAo.m_blockNumber;
    netAi.m_partnerKey = oldKey;
    CLogicNot& feeder = b.Place<CLogicNot>(3, 100, -100);
    CControlDeviceEx& dev = b.Place<CControlDeviceEx>(3, 300, -100, 70, 230);
    CQvLine& toInput22 = b.Wire(feeder, 1, dev, 22);
    CControlPid& pid = b.Place<CControlPid>(4, 100, -100, 60, 100);
    b.Place<CLogicNot>(5, 100, -100);
    CLogicNot& last = b.Place<CLogicNot>(5, 200, -100);
    EXPECT_EQ(last.rectCount, 65535);
    EXPECT_EQ(pasted->rectCount, 65528);
    // No further number fits the diagram file: the next block is refused, as is a block number
    // typed above 65535.
    const std::size_t objects = doc.Objects().size();
    EXPECT_THROW(b.Place<CLogicNot>(5, 300, -100), std::runtime_error);
    EXPECT_EQ(doc.Objects().size(), objects);
    EXPECT_TRUE(CheckBlockDialog(5, 1, 70001, {}));

    // The line on input 22 survives the diagram file, and the compiler refuses it.
    {
        CDovoDoc reread;
        reread.OpenBytes(doc.StoreBytes(), "dovo_1.fbd");
        const CQvObj* devBack = nullptr;
        for (const auto& o : reread.Objects())
            if (o->rectCount == dev.rectCount)
                devBack = o.get();
        ASSERT_NE(devBack, nullptr);
        EXPECT_EQ(devBack->m_inputLines[21], toInput22.m_lineNumber);
    }
    ASSERT_FALSE(compile(doc).ok);
    EXPECT_EQ(compile.sink.texts().back(), "第3页第2号模块的第22个输入端已连接，运行文件只能传送前20个输入，不能编译！请检查！");
    EXPECT_FALSE(compile.wroteFiles(1));
    dev.m_inputLines[21] = 0;
    doc.RemoveObject(&toInput22);
    if (!WritesFullRunRecord("CControlDeviceEx"))
        doc.RemoveObject(&dev); // its family has not completed its run record yet

    // The station input connector still holds the key of the removed NETAO.
    ASSERT_FALSE(compile(doc).ok);
    EXPECT_EQ(compile.sink.texts().back(), "第2号站第1页第1号模块的模块号已改变，请重新设置参数！");
    EXPECT_FALSE(compile.wroteFiles(1));
    NetInputDialog dialog;
    dialog.page = netAi.m_page, dialog.oldBlock = dialog.block = netAi.m_blockNumber;
    dialog.station = 2, dialog.ownStation = 1, dialog.partnerPage = 1, dialog.partnerBlock = netAo.m_blockNumber;
    ASSERT_FALSE(CheckNetInputDialog(dialog, {}, compile.project.root));
    netAi.m_partnerKey = dialog.partnerKey;
    EXPECT_EQ(netAi.m_partnerKey, netAo.rectCount);

    // A faceplate file that cannot be replaced leaves no run file and no diagram file behind.
    std::filesystem::create_directories(compile.project.fbd("graph_1.fbd"));
    ASSERT_FALSE(compile(doc).ok);
    EXPECT_FALSE(std::filesystem::exists(compile.project.fbd("ps_1.fbd")));
    EXPECT_FALSE(std::filesystem::exists(compile.project.fbd("dovo_1.fbd")));
    std::filesystem::remove(compile.project.fbd("graph_1.fbd"));

    // The mended diagram compiles.
    const CompileResult result = compile(doc);
    ASSERT_TRUE(result.ok) << compile.sink.texts().back();
    const Bytes stored = doc.StoreBytes();

    // The diagram file holds the numbers up to 65535 and the coefficient texts as typed.
    CDovoDoc reopened;
    reopened.OpenFile(compile.project.fbd("dovo_1.fbd"));
    EXPECT_EQ(reopened.StoreBytes(), stored);
    EXPECT_EQ(reopened.HighestSequenceInUse(), 65535);

    // The run file loads into the controller and runs there: 3 x 2 x 2 at the second constant.
    const Bytes runFile = readFile(compile.project.fbd("ps_1.fbd"));
    fixture::TestStation station(runFile);
    station.scans(2);
    EXPECT_EQ(station.ao(TypeCode::CONST, k1.rectCount), 6.0);
    EXPECT_EQ(station.ao(TypeCode::CONST, k2.rectCount), 12.0);
    EXPECT_GE(station.instance(TypeCode::NOT, last.rectCount), 0);
    EXPECT_GE(station.instance(TypeCode::CTF1, ctf.rectCount), 0);

    // A damaged run file is refused by the upload and changes nothing, the coefficient texts as
    // typed included; the file as compiled uploads the values the diagram holds (the transfer
    // function shows its texts in the uploaded form then).
    Bytes damaged = runFile;
    const std::size_t firstRecord = 4 + 4 * result.order.size();
    storeLE<std::int32_t>(damaged.data() + firstRecord + 16, 3); // the first record's computation class
    test::RecordingSink sink;
    EXPECT_EQ(UploadRunRecords(doc, damaged, compile.project.root, sink), UploadStatus::Refused);
    EXPECT_EQ(doc.StoreBytes(), stored);
    EXPECT_EQ(ctf.m_denominatorText, "1., 1., ");
    auto runRecords = [&] {
        CArchive ar;
        for (const auto& o : doc.Objects())
            o->WriteRunRecord(ar);
        return ar.takeBuffer();
    };
    const Bytes records = runRecords();
    EXPECT_EQ(UploadRunFile(doc, compile.project.root, compile.sink, yes), UploadStatus::Done);
    EXPECT_EQ(runRecords(), records);
    EXPECT_EQ(ctf.m_denominatorText, "1.000000,1.000000,");

    // A damaged diagram file whose PID carries other pin counts is refused where the counts stand.
    pid.m_aiCount = 7;
    const Bytes badPid = doc.StoreBytes();
    pid.m_aiCount = 8;
    CDovoDoc refused;
    try {
        refused.OpenBytes(badPid, "dovo_1.fbd");
        ADD_FAILURE() << "loaded";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadValue);
        EXPECT_EQ(loadLE<std::uint16_t>(badPid.data() + e.offset() + 4), 7u) << e.what(); // the AI count
    }
    EXPECT_TRUE(refused.Objects().empty());
}

} // namespace
} // namespace dcs::diagram
