#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/compiler/upload.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"

namespace dcs::diagram {
namespace {

struct Plant {
    CDovoDoc doc;
    CIoAi* ai;
    CControlPid* pid;
    CIoAo* ao;
    Plant()
    {
        DiagramBuilder b(doc);
        ai = &b.Place<CIoAi>(1, 100, -100);
        ai->m_point.number = 1;
        pid = &b.Place<CControlPid>(1, 250, -200, 70, 190);
        ao = &b.Place<CIoAo>(1, 400, -100);
        ao->m_point.number = 41;
        ao->m_aiValues[0] = 3.25;
        b.Wire(*ai, 1, *pid, 1);
        b.Wire(*pid, 1, *ao, 1);
    }
};

Bytes Records(CDovoDoc& doc)
{
    CArchive ar;
    for (const auto& o : doc.Objects())
        o->WriteRunRecord(ar);
    return ar.takeBuffer();
}

auto yes = [](const Message&) { return true; };

TEST(Upload, AfterACompileEveryValueStaysAsItWas)
{
    Plant p;
    test::Compiler compile;
    ASSERT_TRUE(compile(p.doc).ok);
    const Bytes before = Records(p.doc);
    const Bytes stored = p.doc.StoreBytes();
    EXPECT_EQ(UploadRunFile(p.doc, compile.project.root, compile.sink, yes), UploadStatus::Done);
    EXPECT_EQ(Records(p.doc), before);
    EXPECT_EQ(p.doc.StoreBytes(), stored);
}

TEST(Upload, FileValuesReplaceTheDiagramsAndBadFilesChangeNothing)
{
    Plant p;
    test::Compiler compile;
    ASSERT_TRUE(compile(p.doc).ok);
    const auto path = compile.project.fbd("ps_1.fbd");
    Bytes file = readFile(path);
    // The AO record is the last: its initial value sits 12 bytes before the end.
    storeLE<double>(file.data() + file.size() - 12, 7.5);

    // A cancelled question reads nothing; a missing file ends silently.
    EXPECT_EQ(UploadRunFile(p.doc, compile.project.root, compile.sink, [](auto&) { return false; }),
              UploadStatus::Cancelled);
    test::TempProject empty;
    EXPECT_EQ(UploadRunFile(p.doc, empty.root, compile.sink, yes), UploadStatus::NoFile);

    const Bytes before = Records(p.doc);
    struct Damage {
        const char* name;
        std::function<void(Bytes&)> apply;
    };
    const Damage damages[] = {
        {"short", [](Bytes& f) { f.resize(f.size() - 3); }},
        {"type of a record", [](Bytes& f) { storeLE<std::int32_t>(f.data() + 16, 22); }},
        {"sequence of a record", [](Bytes& f) { storeLE<std::int32_t>(f.data() + 20, 2); }},
        {"block not in the diagram", [](Bytes& f) { storeLE<std::int32_t>(f.data() + 12, 77); }},
        {"count", [](Bytes& f) { storeLE<std::int32_t>(f.data(), 1000); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        Bytes bad = file;
        d.apply(bad);
        test::RecordingSink sink;
        EXPECT_EQ(UploadRunRecords(p.doc, bad, compile.project.root, sink), UploadStatus::Refused);
        EXPECT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(Records(p.doc), before);
    }
    test::RecordingSink sink;
    EXPECT_EQ(UploadRunRecords(p.doc, file, compile.project.root, sink), UploadStatus::Done);
    EXPECT_EQ(p.ao->m_aiValues[0], 7.5);
    EXPECT_TRUE(sink.shown.empty());
}

// The controller's own copy of the run file, which its online changes update, is the file it runs:
// the upload reads it when it is there, else the compiled run file.
TEST(Upload, ReadsTheControllersCopyWhenThereIsOne)
{
    Plant p;
    test::Compiler compile;
    ASSERT_TRUE(compile(p.doc).ok);
    EXPECT_EQ(RunningRunFilePath(compile.project.root, 1), compile.project.fbd("ps_1.fbd"));

    Bytes copy = readFile(compile.project.fbd("ps_1.fbd"));
    storeLE<double>(copy.data() + copy.size() - 12, 9.25);
    writeFileAtomic(compile.project.fbd("n_ps_1.fbd"), copy);
    EXPECT_EQ(RunningRunFilePath(compile.project.root, 1), compile.project.fbd("n_ps_1.fbd"));
    EXPECT_EQ(UploadRunFile(p.doc, compile.project.root, compile.sink, yes), UploadStatus::Done);
    EXPECT_EQ(p.ao->m_aiValues[0], 9.25);
}

// A refused upload changes nothing at all: the head of every record (type code, sequence number,
// computation class, pin counts) is checked before any block takes a value, and a record that its
// block refuses later puts every block back as it was stored, the transfer function's coefficient
// texts as typed included.
TEST(Upload, ARefusedUploadChangesNothingAtAll)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    CCtf1& first = b.Place<CCtf1>(1, 100, -100, 50, 40);
    b.Place<CConst>(1, 200, -100, 50, 40);
    b.Place<CCtf1>(1, 300, -100, 50, 40);
    test::Compiler compile;
    ASSERT_TRUE(compile(doc).ok);
    const Bytes file = readFile(compile.project.fbd("ps_1.fbd"));
    // Count and order (16 bytes), then the records in document order: the first transfer function
    // (880 bytes), the constant (212), the second transfer function at 1108.
    const std::size_t last = 16 + 880 + 212;
    ASSERT_EQ(file.size(), last + 880);
    ASSERT_EQ(first.m_denominatorText, "1., 1., ");
    const Bytes stored = doc.StoreBytes();

    struct Damage {
        const char* name;
        std::size_t at;
        std::int32_t value;
    };
    const Damage damages[] = {
        {"computation class of the last record", last + 16, 1},
        {"analog input count of the last record", last + 20, 2},
        {"digital output count of the last record", last + 32, 1},
        {"coefficient count that the last block refuses", last + 552, 21},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Bytes bad = file;
        storeLE<std::int32_t>(bad.data() + d.at, d.value);
        test::RecordingSink sink;
        EXPECT_EQ(UploadRunRecords(doc, bad, compile.project.root, sink), UploadStatus::Refused);
        EXPECT_EQ(sink.texts(), std::vector<std::string>{"运行文件第3条记录与组态图中的模块不符，未上传！"});
        EXPECT_EQ(first.m_denominatorText, "1., 1., ");
        EXPECT_EQ(doc.StoreBytes(), stored);
    }
}

TEST(Upload, StationInputsTakeTheirPartnersPageAndNumberByKey)
{
    test::TempProject project;
    CDovoDoc peer;
    peer.m_station = 1;
    DiagramBuilder pb(peer);
    pb.Place<CIoNetAo>(1, 100, -100, 80, 20);
    CIoNetAo& target = pb.Place<CIoNetAo>(6, 100, -100, 80, 20);
    peer.SaveFile(project.fbd("dovo_1.fbd"));

    CDovoDoc doc;
    doc.m_station = 2;
    DiagramBuilder b(doc);
    CIoNetAi& in = b.Place<CIoNetAi>(1, 100, -100, 80, 20);
    CIoNetAi& gone = b.Place<CIoNetAi>(1, 100, -200, 80, 20);
    in.m_sourceStation = 1, in.m_partnerKey = target.rectCount;
    gone.m_sourceStation = 8, gone.m_partnerPage = 3, gone.m_partnerBlock = 4;
    CArchive ar;
    ar.WriteInt(2);
    ar.WriteInt(in.rectCount);
    ar.WriteInt(gone.rectCount);
    in.WriteRunRecord(ar);
    gone.WriteRunRecord(ar);
    test::RecordingSink sink;
    EXPECT_EQ(UploadRunRecords(doc, ar.buffer(), project.root, sink), UploadStatus::Done);
    EXPECT_EQ(in.m_partnerPage, 6);
    EXPECT_EQ(in.m_partnerBlock, 1);
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"不存在该站，请重新设置参数！"});
    EXPECT_EQ(gone.m_partnerPage, 3);
}

} // namespace
} // namespace dcs::diagram
