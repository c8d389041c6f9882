/*
 * Builds small diagrams in memory, compiles them into a project folder and checks what comes out:
 * the written files, the messages shown, the block brought into view and the resolved sources and
 * run order. DiagramBuilder places and wires the blocks, and the Compiler fixture supplies the
 * folder and records messages and views. Tests that need another station's diagram save it into
 * the folder before compiling. Refused compilations are also checked for having written no files
 * or for leaving the old ones untouched.
 */
#include "diagram/blocks/analog/control2_senint.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/io/io_net_di.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_return_input.h"
#include "diagram/blocks/io/io_return_output.h"
#include "diagram/blocks/io/io_tm.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/testing/compile_fixture.h"
#include "diagram/testing/test_bytes.h"
#include "platform/file/file.h"

#include <functional>
#include <set>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using test::Compiler;

// Places a terminal already bound to a database point. An unbound terminal is refused before
// anything else about the diagram can be tested, as the first rows of the check table show.
template <class T>
T& Bound(DiagramBuilder& b, int page, int x, int y, int point)
{
    T& t = b.Place<T>(page, x, y);
    t.m_point.number = point;
    return t;
}

TEST(Compiler, FixtureDiagramGivesTheRunFileWrittenOut)
{
    CDovoDoc doc;
    doc.m_station = 4;
    DiagramBuilder b(doc);
    // Stored AO (2) before AI (1): AO waits in the first pass only.
    CIoAi& ai = b.Place<CIoAi>(1, 100, -100);     // sequence 1
    CIoAo& ao = b.Place<CIoAo>(3, 300, -100);     // sequence 2
    // Swaps only the stored order; the sequence numbers stay 1 for the AI and 2 for the AO.
    // Without the swap the document order and the run order would agree, and the test could not
    // tell them apart.
    doc.Objects()[0].swap(doc.Objects()[1]);
    ai.m_point.number = 5;
    ai.m_subKind = 1;
    ao.m_point.number = 41;
    ao.m_aiValues[0] = 2.5;
    b.Wire(ai, 1, ao, 1);
    // The line starts on page 1; the AO terminal takes its source through the line number only.
    Compiler compile;
    const CompileResult r = compile(doc);
    ASSERT_TRUE(r.ok) << (compile.sink.shown.empty() ? "" : compile.sink.shown[0].text);

    // The expected bytes are written out by hand so that a change of the record layout shows up
    // here. The AI's record comes first although the AO is stored first. The values set above
    // return at the ends of the records: 5 and 1 are the AI's point and sub-kind, 2.5 and 41 the
    // AO's start value and point.
    test::Fixture f;
    f.i({2, 1, 2});
    f.i({20, 1, 1, 1, 0, 0, 0, 1, 0}).zeros(160).i({5, 1});
    f.i({21, 2, 3, 1, 1, 1, 0, 0, 0}).i({1}).zeros(76).i({1}).zeros(76).d(2.5).i({41});
    EXPECT_EQ(readFile(compile.project.fbd("ps_4.fbd")), f.b);
    EXPECT_EQ(compile.sink.texts(), std::vector<std::string>{"经过 0 次努力，编译成功!"});
    EXPECT_EQ(compile.sink.shown[0].caption, "恭喜!恭喜!");
    // The diagram was saved with its resolved sources.
    CDovoDoc saved;
    saved.OpenFile(compile.project.fbd("dovo_4.fbd"));
    // After the swap, object 0 is the AO, and its source 1 is the AI's sequence number. Reading it
    // from the reopened file shows that the sources were resolved before the diagram was saved.
    EXPECT_EQ(saved.Objects()[0]->m_inputSources[0], 1);
    EXPECT_EQ(doc.m_changed, 0);
}

// A line whose far end reaches no pin leaves its input on its start value: the compilation still
// writes the run file, and its success message names each such line by page and number, page by
// page. A line drawn from an input that never reached an output is named the same way.
TEST(Compiler, FreeEndedLinesAreNamedAndTheRunFileIsStillWritten)
{
    CDovoDoc doc;
    doc.m_station = 2;
    DiagramBuilder b(doc);
    // Page 3: line 1 from nowhere into the multiplier's first input, line 2 attached.
    CSourceStep& step3 = b.Place<CSourceStep>(3, 100, -100, 40, 30);
    CMathMult& mult3 = b.Place<CMathMult>(3, 300, -100, 50, 45);
    // Wire makes a line attached at both ends, and the fields of its start are then cleared by
    // hand. The multiplier keeps the line in its own input list, because the line still ends
    // there.
    CQvLine& fromNowhere = b.Wire(step3, 1, mult3, 1);
    fromNowhere.m_fromBlock = 0;
    fromNowhere.m_fromPin = 0;
    fromNowhere.m_startsAtOutput = 0;
    b.Wire(step3, 1, mult3, 2);
    // Page 1: line 3 attached, line 4 ending short of the second input.
    CSourceStep& step1 = b.Place<CSourceStep>(1, 100, -100, 40, 30);
    CMathMult& mult1 = b.Place<CMathMult>(1, 300, -100, 50, 45);
    b.Wire(step1, 1, mult1, 1);
    CQvLine& toNowhere = b.Wire(step1, 1, mult1, 2);
    toNowhere.m_toBlock = 0;
    toNowhere.m_toPin = 0;
    // Here the missing end is the multiplier's, so the block must forget the line as well;
    // otherwise it would name a line that no longer reaches it.
    mult1.m_inputLines[1] = 0;

    Compiler compile;
    const CompileResult r = compile(doc);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(compile.sink.texts(),
              std::vector<std::string>{"经过 0 次努力，编译成功!\n第1页第4号连线的终端未连接!\n第3页第1号连线的终端未连接!"});
    EXPECT_EQ(compile.sink.shown[0].caption, "恭喜!恭喜!");
    // Both steps come in the first sweep, in the order they were placed, page 3 before page 1. The
    // multipliers wait for them and follow in the same document order, so pages play no part in
    // the run order.
    EXPECT_EQ(r.order, (std::vector<int>{step3.rectCount, step1.rectCount, mult3.rectCount, mult1.rectCount}));
    ASSERT_TRUE(std::filesystem::exists(compile.project.fbd("ps_2.fbd")));
    EXPECT_EQ(mult3.m_inputSources[0], 0) << "the free input runs on its start value";
    EXPECT_EQ(mult1.m_inputSources[1], 0);

    // Twenty are named; the further ones are counted: with lines 5 to 24 also ending short on
    // page 1, lines 4 to 23 are named and 24 and page 3's line 1 counted.
    for (int k = 0; k < 20; ++k) {
        // Clearing m_toBlock is enough to free the end, since the block number is what
        // FreeEndedLines tests. The input entry is reset after each Wire so that the multiplier
        // does not hold on to the detached line.
        CQvLine& l = b.Wire(step1, 1, mult1, 2);
        l.m_toBlock = 0;
        mult1.m_inputLines[1] = 0;
    }
    Compiler many;
    ASSERT_TRUE(many(doc).ok);
    std::string expected = "经过 0 次努力，编译成功!";
    for (int n = 4; n <= 23; ++n)
        expected += "\n第1页第" + std::to_string(n) + "号连线的终端未连接!";
    expected += "\n另有2条连线的终端未连接!";
    EXPECT_EQ(many.sink.texts(), std::vector<std::string>{expected});
}

// The NOT block between the two controllers must be missing from the faceplate file, and the
// controllers must keep their stored order. The document's station is left at its default, which
// the compiler writes as graph_1.fbd.
TEST(Compiler, FaceplateHoldsTheControlBlocksInDocumentOrder)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    b.Place<CControlPidEx>(1, 400, -100, 60, 130);
    b.Place<CLogicNot>(1, 100, -300);
    b.Place<CControlPid>(2, 400, -100, 70, 190);
    Compiler compile;
    ASSERT_TRUE(compile(doc).ok);
    const Bytes bytes = readFile(compile.project.fbd("graph_1.fbd"));
    CArchive ar(bytes, &CDovoDoc::Classes());
    CTypedObList<CQvObj> list;
    list.Serialize(ar);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(0)->m_typeCode, runfile::code(runfile::TypeCode::PIDEX));
    EXPECT_EQ(list.GetAt(1)->m_typeCode, runfile::code(runfile::TypeCode::PID));
    // Nothing may follow the list: a leftover byte would mean that a record was written longer
    // than its class reads it.
    EXPECT_EQ(ar.remaining(), 0u);
    using enum runfile::TypeCode;
    // The types are listed here by hand, so that a type added to or dropped from IsFaceplateType
    // fails the loop below. The loop also runs over -1 and over codes outside the set, which must
    // be refused.
    const std::set<int> faceplates = {runfile::code(PID),     runfile::code(ANMS),      runfile::code(DGMS),
                                      runfile::code(SETPOINT), runfile::code(DSETPOINT), runfile::code(STEPCTL),
                                      runfile::code(DEVICE),  runfile::code(EDEVICE),   runfile::code(PIDEX),
                                      runfile::code(ANMSEX),  runfile::code(DEVICEEX)};
    for (int t = -1; t < 120; ++t)
        EXPECT_EQ(IsFaceplateType(t), faceplates.count(t) == 1) << t;
}

TEST(Compiler, OrderFollowsTheSourcesThroughPageConnectors)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    // Page 5: NOT fed by a page input connector naming the output connector 2-2 on page 2, which
    // is fed by a DI terminal. Stored C, B, A.
    CLogicNot& consumer = b.Place<CLogicNot>(5, 200, -100);
    CIoPageDi& in = b.Place<CIoPageDi>(5, 100, -100);
    CIoDi& di = Bound<CIoDi>(b, 2, 100, -100, 51);
    CIoPageDo& out = b.Place<CIoPageDo>(2, 200, -100);
    // A partner is named by its page and its block number on that page, not by its sequence
    // number. The output connector is the second block placed on page 2, hence 2-2.
    in.SetPartner(2, out.m_blockNumber);
    b.Wire(in, 1, consumer, 1);
    b.Wire(di, 1, out, 1);
    Compiler compile;
    const CompileResult r = compile(doc);
    ASSERT_TRUE(r.ok);
    // The source is resolved past both connectors to the DI terminal and its pin, so the NOT
    // depends directly on a block that runs.
    EXPECT_EQ(consumer.m_inputSources[0], di.rectCount);
    EXPECT_EQ(consumer.m_inputSourcePins[0], 1);
    EXPECT_EQ(r.order, (std::vector<int>{di.rectCount, consumer.rectCount})); // no page connector runs
    // The NOT is stored before the DI and is set aside in the first sweep, but by the first pass
    // over the waiting blocks the DI is placed. No deferral is counted.
    EXPECT_EQ(r.deferrals, 0);

    // The analog pair the same way: an AO terminal on page 5 fed from an AI terminal on page 2.
    CDovoDoc analog;
    DiagramBuilder a(analog);
    // Both terminals need a point number, or the compilation would stop at the unbound check
    // before any connector is followed.
    CIoAo& ao = Bound<CIoAo>(a, 5, 200, -100, 41);
    CIoInput& ain = a.Place<CIoInput>(5, 100, -100);
    CIoAi& ai = Bound<CIoAi>(a, 2, 100, -100, 1);
    CIoOutput& aout = a.Place<CIoOutput>(2, 200, -100);
    ain.SetPartner(2, aout.m_blockNumber);
    a.Wire(ain, 1, ao, 1);
    a.Wire(ai, 1, aout, 1);
    Compiler again;
    const CompileResult ra = again(analog);
    ASSERT_TRUE(ra.ok);
    EXPECT_EQ(ao.m_inputSources[0], ai.rectCount);
    EXPECT_EQ(ra.order, (std::vector<int>{ai.rectCount, ao.rectCount}));
}

TEST(Compiler, ChainsOfPageConnectorsAreFollowedAndLoopsRefused)
{
    // out1 <- DI; in1 (names out1) -> out2; in2 (names out2) -> NOT. The NOT takes the DI.
    CDovoDoc doc;
    DiagramBuilder b(doc);
    CLogicNot& consumer = b.Place<CLogicNot>(3, 300, -100);
    CIoPageDi& in2 = b.Place<CIoPageDi>(3, 100, -100);
    CIoPageDo& out2 = b.Place<CIoPageDo>(2, 300, -100);
    CIoPageDi& in1 = b.Place<CIoPageDi>(2, 100, -100);
    CIoPageDo& out1 = b.Place<CIoPageDo>(1, 300, -100);
    CIoDi& di = Bound<CIoDi>(b, 1, 100, -100, 51);
    // Each input connector names the output connector one step nearer to the DI, so resolving the
    // NOT's source takes two hops: in2 to out2, then in1 to out1, then the DI.
    in2.SetPartner(2, out2.m_blockNumber);
    in1.SetPartner(1, out1.m_blockNumber);
    b.Wire(in2, 1, consumer, 1);
    b.Wire(in1, 1, out2, 1);
    b.Wire(di, 1, out1, 1);
    Compiler compile;
    ASSERT_TRUE(compile(doc).ok);
    EXPECT_EQ(consumer.m_inputSources[0], di.rectCount);

    // Rewire out1 to be fed by in2: a loop of connectors that feeds nothing real.
    Compiler again;
    // Moves the start of the existing line from the DI to in2. The line number test keeps other
    // objects out, since only the line is to change. Following in2 now leads through out2, in1 and
    // out1 back to in2.
    for (auto& obj : doc.Objects())
        if (obj->m_lineNumber != 0 && obj->m_fromBlock == di.rectCount)
            obj->m_fromBlock = in2.rectCount;
    EXPECT_FALSE(again(doc).ok);
    // The message names in2, the second block placed on page 3, and not the NOT that asked for the
    // source. The second Compiler has its own folder, so the files of the first, successful run
    // cannot upset the check below.
    EXPECT_EQ(again.sink.texts(), std::vector<std::string>{FormatMessage("第%d页第%d块不能编译！请检查！", 3, 2)});
    EXPECT_FALSE(again.wroteFiles(1));
}

// One failing check per row: the diagram, the message and the block brought into view.
struct CheckCase {
    const char* name;
    // The builder returns a sequence number because the sequence numbers are known only once the
    // blocks are placed.
    std::function<int(DiagramBuilder&)> build; // returns the sequence number brought into view
    std::string message;
    std::string caption = "错误";
};

// Each row gets its own document and project and must fail with exactly one message and one block
// in view, so a check that goes on after its first finding fails here too. A row's diagram
// therefore has to be correct in everything but the fault it is about.
TEST(Compiler, EveryCheckShowsItsMessageAndItsBlock)
{
    const std::vector<CheckCase> cases = {
        {"AI unbound", [](auto& b) { return b.template Place<CIoAi>(1, 100, -100).rectCount; }, "请将模拟量输入模块连接到数据库点上！"},
        {"AO unbound", [](auto& b) { return b.template Place<CIoAo>(1, 100, -100).rectCount; }, "请将模拟量输出模块连接到数据库点上！"},
        {"DI unbound", [](auto& b) { return b.template Place<CIoDi>(1, 100, -100).rectCount; }, "请将数字量输入模块连接到数据库点上！"},
        {"DO unbound", [](auto& b) { return b.template Place<CIoDo>(1, 100, -100).rectCount; }, "请将数字量输出模块连接到数据库点上！"},
        {"AM unbound", [](auto& b) { return b.template Place<CIoAm>(1, 100, -100).rectCount; }, "请将数值量模块连接到数据库点上！"},
        {"DM unbound", [](auto& b) { return b.template Place<CIoDm>(1, 100, -100).rectCount; }, "请将逻辑量模块连接到数据库点上！"},
        {"TM unbound", [](auto& b) { return b.template Place<CIoTm>(1, 100, -100).rectCount; }, "请将时间量模块连接到数据库点上！"},
        {"page AI input without partner",
         [](auto& b) { return b.template Place<CIoInput>(4, 100, -100).rectCount; },
         "第0页第0号模块不是页与页之间连接用的模拟量输出端，请重新设置！"},
        {"page AI input whose partner no longer exists",
         [](auto& b) {
             // The message gives the numbers of the partner, 6 and 9, rather than those of the
             // connector itself. That is also why the row above, with no partner set, expects page
             // 0 and block 0.
             auto& in = b.template Place<CIoInput>(4, 100, -100);
             in.SetPartner(6, 9);
             return in.rectCount;
         },
         "第6页第9号模块不是页与页之间连接用的模拟量输出端，请重新设置！"},
        {"page AO output without input", [](auto& b) { return b.template Place<CIoOutput>(4, 100, -100).rectCount; },
         "第4页第1号模块是页与页之间连接用的模拟量输出端，请指定其输入！"},
        {"page DI input without partner", [](auto& b) { return b.template Place<CIoPageDi>(4, 100, -100).rectCount; },
         "第0页第0号模块不是页与页之间连接用的数值量输出端，请重新设置！"},
        {"page DO output without input", [](auto& b) { return b.template Place<CIoPageDo>(4, 100, -100).rectCount; },
         "第4页第1号模块是页与页之间连接用的数字量输出端，请指定其输入！"},
        {"return AI without partner", [](auto& b) { return b.template Place<CIoReturnAI>(2, 100, -100).rectCount; },
         "第2页第1号模块是模拟量返回点输出端，请指定其输入！"},
        {"return AO without input", [](auto& b) { return b.template Place<CIoReturnAO>(2, 100, -100).rectCount; },
         "第2页第1号模块是模拟量返回点输出端，请指定其输入！"},
        {"return DI without partner", [](auto& b) { return b.template Place<CIoReturnInput>(2, 100, -100).rectCount; },
         "第2页第1号模块是数字量返回点输出端，请指定其输入！"},
        {"return DO without input", [](auto& b) { return b.template Place<CIoReturnOutput>(2, 100, -100).rectCount; },
         "第2页第1号模块是数字量返回点输出端，请指定其输入！"},
        {"station input whose station has no diagram",
         [](auto& b) {
             // The project folder holds no diagram for station 9. This is the one row that
             // overrides the default caption, with an empty one.
             auto& in = b.template Place<CIoNetAi>(1, 100, -100, 80, 20);
             in.m_sourceStation = 9;
             return in.rectCount;
         },
         "不存在该站，请重新设置参数！", ""},
        {"transmitter block with a free input",
         [](auto& b) { return b.template Place<CControl2Senint>(7, 100, -100, 60, 60).rectCount; },
         "第7页的1号模块是两个变送器整合模块，其输入端不应悬空!"},
        {"transmitter block fed by a block that is not an AI terminal",
         [](auto& b) {
             // Of the two inputs, the second is fed correctly by an AI terminal, so the NOT on the
             // first is the only fault. The block brought into view is that NOT, the feeding
             // block, not the transmitter block. The AM and AI terminals get point numbers to keep
             // the unbound checks quiet.
             auto& src = b.template Place<CIoAm>(1, 100, -200);
             src.m_point.number = 71;
             auto& num = b.template Place<CLogicNot>(1, 100, -100);
             auto& t = b.template Place<CControl2Senint>(1, 300, -100, 60, 60);
             auto& ai = b.template Place<CIoAi>(1, 100, -300);
             ai.m_point.number = 1;
             b.Wire(num, 1, t, 1);
             b.Wire(ai, 1, t, 2);
             return num.rectCount;
         },
         "两变送器整合模块的输入端模块必须是模拟量输入模块！"},
        {"a loop that no forcing can enter",
         [](auto& b) {
             // Each NOT waits for the other, and neither has a placed source or a free input, so
             // the ordering has no block to force in. It ends with NoProgress and reports the
             // first one left over, x.
             auto& x = b.template Place<CLogicNot>(3, 100, -100);
             auto& y = b.template Place<CLogicNot>(3, 200, -100);
             b.Wire(x, 1, y, 1);
             b.Wire(y, 1, x, 1);
             return x.rectCount;
         },
         "第3页第1块不能编译！请检查！"},
        {"a second block with a sequence number already used",
         [](auto& b) {
             auto& first = b.template Place<CLogicAnd>(2, 100, -100, 50, 50);
             auto& second = b.template Place<CLogicAnd>(2, 300, -100, 50, 50);
             // Both blocks now carry the same sequence number, so the view check below would
             // accept either of them. The message tells them apart by their block numbers, 2 and
             // 1.
             second.rectCount = first.rectCount;
             return second.rectCount;
         },
         "第2页第2号模块的模块号1已被第2页第1号模块使用，不能编译！请检查！"},
        {"a plain rectangle in the execution order",
         [](auto& b) { return b.template Place<CQvRect>(3, 100, -100, 40, 30).rectCount; },
         "第3页第1号模块不是功能块，不能编译！请检查！"},
        {"a text object of execution class 0",
         [](auto& b) {
             auto& text = b.template Place<CText>(3, 100, -100, 20, 20);
             // Class 0 makes the text object count as a source, which puts it into the execution
             // order although it is no function block.
             text.m_executionClass = 0;
             return text.rectCount;
         },
         "第3页第1号模块不是功能块，不能编译！请检查！"},
        {"a plain rectangle feeding an input",
         [](auto& b) {
             auto& rect = b.template Place<CQvRect>(3, 100, -100, 40, 30); // refused before the order
             auto& consumer = b.template Place<CLogicNot>(3, 200, -100);
             b.Wire(rect, 1, consumer, 1);
             return rect.rectCount;
         },
         "第3页第1号模块不是功能块，不能编译！请检查！"},
        {"a block whose class is not the class of its type code",
         [](auto& b) {
             auto& block = b.template Place<CLogicNot>(3, 100, -100);
             // The object stays a CLogicNot while its type code says XOR, so the class and the
             // code disagree.
             block.m_typeCode = runfile::code(runfile::TypeCode::XOR);
             return block.rectCount;
         },
         "第3页第1号模块不是功能块，不能编译！请检查！"},
        {"an extended device drive fed on an input beyond the run record's 20",
         [](auto& b) {
             auto& dev = b.template Place<CControlDeviceEx>(3, 300, -100, 70, 230);
             auto& di = b.template Place<CIoDi>(3, 100, -100);
             di.m_point.number = 5;
             // Pin 20 is the last input that the run record carries and must be accepted; pin 22
             // is the one refused. Wiring both shows that the limit lies between them and that the
             // message names the right pin.
             b.Wire(di, 1, dev, 20);
             b.Wire(di, 1, dev, 22);
             return dev.rectCount;
         },
         "第3页第1号模块的第22个输入端已连接，运行文件只能传送前20个输入，不能编译！请检查！"},
        {"a line from a block that no longer exists",
         [](auto& b) {
             auto& x = b.template Place<CLogicNot>(3, 100, -100);
             auto& gone = b.template Place<CLogicNot>(3, 200, -100);
             b.Wire(gone, 1, x, 1);
             // The block is removed only after wiring, so the line keeps a sequence number that no
             // block has. The source of x can then never be placed, and x is the block reported.
             b.Document().RemoveObject(&gone);
             return x.rectCount;
         },
         "第3页第1块不能编译！请检查！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDovoDoc doc;
        // The entries are stored out of step with the page numbers: entry 0 is page 2 and entry 1
        // is page 3. A title looked up by index would be the wrong one.
        doc.m_pageTitles[1] = "3:     水泵"; // page-list entries name the page by number
        doc.m_pageTitles[0] = "2:      给水";
        DiagramBuilder b(doc);
        const int shown = c.build(b);
        Compiler compile;
        EXPECT_FALSE(compile(doc).ok);
        ASSERT_EQ(compile.sink.shown.size(), 1u);
        EXPECT_EQ(compile.sink.shown[0].text, c.message);
        EXPECT_EQ(compile.sink.shown[0].caption, c.caption);
        ASSERT_EQ(compile.view.shown.size(), 1u);
        EXPECT_EQ(compile.view.shown[0].sequence, shown);
        EXPECT_FALSE(compile.wroteFiles(1));
        // Only rows with their fault on page 2 can check the title, which must come without the
        // page number, colon and padding of its entry.
        if (compile.view.shown[0].page == 2) {
            EXPECT_EQ(compile.view.shown[0].title, "给水");
        }
    }
}

TEST(Compiler, StationInputsAreComparedWithThePeerDiagram)
{
    Compiler compile;
    // Station 2's saved diagram holds a NETAO on page 3 as block 1.
    CDovoDoc peer;
    peer.m_station = 2;
    DiagramBuilder pb(peer);
    CIoNetAo& netAo = pb.Place<CIoNetAo>(3, 200, -100, 80, 20);
    // Saved into the first fixture's folder. The later cases that need this peer point their
    // program folder here, while the others start from a folder of their own.
    peer.SaveFile(compile.project.fbd("dovo_2.fbd"));

    // Places a network input that names its partner by station, page, block and key. The builder
    // is local, but the block belongs to the document, so the returned reference outlives it.
    auto make = [](CDovoDoc& doc, int station, int page, int block, int key = 0) -> CIoNetAi& {
        DiagramBuilder b(doc);
        CIoNetAi& in = b.Place<CIoNetAi>(1, 100, -100, 80, 20);
        in.m_sourceStation = station, in.m_partnerPage = page, in.m_partnerBlock = block, in.m_partnerKey = key;
        return in;
    };
    {
        CDovoDoc doc;
        make(doc, 2, 3, netAo.m_blockNumber, netAo.rectCount);
        EXPECT_TRUE(compile(doc).ok);
    }
    {
        // The NETAO deleted and placed again at the same page and number has another sequence
        // number: the key the input connector took from the old one would find no value.
        CDovoDoc again;
        again.m_station = 2;
        DiagramBuilder ab(again);
        // Placing and removing a block uses up the first sequence number but frees its place on
        // the page. The next block therefore gets the same block number and a new sequence number.
        // The two assertions below make sure of this, since the case would test nothing otherwise.
        again.RemoveObject(&ab.Place<CIoNetAo>(3, 200, -100, 80, 20));
        CIoNetAo& replaced = ab.Place<CIoNetAo>(3, 200, -100, 80, 20);
        ASSERT_EQ(replaced.m_blockNumber, netAo.m_blockNumber);
        ASSERT_NE(replaced.rectCount, netAo.rectCount);
        Compiler c1;
        again.SaveFile(c1.project.fbd("dovo_2.fbd"));
        CDovoDoc doc;
        // Page and block number match the new NETAO, and only the key is the old one, so the
        // refusal can come from the key alone.
        make(doc, 2, 3, replaced.m_blockNumber, netAo.rectCount);
        EXPECT_FALSE(c1(doc).ok);
        EXPECT_EQ(c1.sink.texts(), std::vector<std::string>{"第2号站第3页第1号模块的模块号已改变，请重新设置参数！"});
        ASSERT_EQ(c1.view.shown.size(), 1u);
        EXPECT_EQ(c1.view.shown[0].sequence, doc.Objects()[0]->rectCount);
        EXPECT_FALSE(c1.wroteFiles(1));
    }
    {
        CDovoDoc doc;
        // Page 3 of station 2 has no block 7, so the lookup fails before the key matters.
        make(doc, 2, 3, 7);
        Compiler c2;
        c2.options.programFolder = compile.project.root;
        EXPECT_FALSE(c2(doc).ok);
        EXPECT_EQ(c2.sink.texts(), std::vector<std::string>{"第2号站第3页第7号模块不是模拟量输出端，请重新设置参数！"});
    }
    {
        // Station 50 stands for external points: never compared with a file.
        CDovoDoc doc;
        // Page and block are 0 and only the key is set; the folder of this fixture has no diagram
        // for station 50, yet the compilation must succeed.
        make(doc, 50, 0, 0).m_partnerKey = 71;
        Compiler c3;
        EXPECT_TRUE(c3(doc).ok);
    }
    {
        // Single-station compilation leaves the peer check out.
        CDovoDoc doc;
        // The same missing station 9 is refused in the check table; the single-station option
        // alone makes the difference.
        make(doc, 9, 1, 1);
        Compiler c4;
        c4.options.singleStation = true;
        EXPECT_TRUE(c4(doc).ok);
    }
    {
        CDovoDoc doc;
        DiagramBuilder b(doc);
        // Page, block number and key all match the saved NETAO, which leaves its kind as the only
        // reason to refuse it.
        CIoNetDi& in = b.Place<CIoNetDi>(1, 100, -100, 80, 20);
        in.m_sourceStation = 2, in.m_partnerPage = 3, in.m_partnerBlock = netAo.m_blockNumber; // a NETAO is no NETDO
        in.m_partnerKey = netAo.rectCount;
        Compiler c5;
        c5.options.programFolder = compile.project.root;
        EXPECT_FALSE(c5(doc).ok);
        EXPECT_EQ(c5.sink.texts(), std::vector<std::string>{"第2号站第3页第1号模块不是数字量输出端，请重新设置参数！"});
    }
}

// The run file, the faceplate file and the diagram file are replaced together: when any of them
// cannot be written, all three old files stay as they were, nothing is reported as compiled and no
// temporary file is left.
TEST(Compiler, AFileThatCannotBeWrittenLeavesAllThreeOldFiles)
{
    for (const char* blocked : {"ps_1.fbd", "graph_1.fbd", "dovo_1.fbd"}) {
        SCOPED_TRACE(blocked);
        CDovoDoc doc;
        DiagramBuilder b(doc);
        b.Place<CLogicNot>(1, 100, -100);
        Compiler compile;
        const std::filesystem::path folder = compile.project.fbd("");
        for (const char* name : {"ps_1.fbd", "graph_1.fbd", "dovo_1.fbd"}) {
            // A folder of the same name cannot be replaced by a file, which makes just this one of
            // the three writes fail. Each of the other files holds its own name as content, so an
            // overwritten file can be recognised afterwards.
            if (std::string_view(name) == blocked)
                std::filesystem::create_directories(compile.project.fbd(name)); // a folder in the way
            else
                writeFileAtomic(compile.project.fbd(name), std::string_view(name));
        }
        EXPECT_FALSE(compile(doc).ok);
        ASSERT_EQ(compile.sink.shown.size(), 1u);
        // Compares only the beginning of the message, as rfind with position 0 matches nowhere
        // else; the rest of the text is left open.
        EXPECT_EQ(compile.sink.shown[0].text.rfind("错误: 不能打开文件！", 0), 0u);
        // The document must still count as changed, because its diagram file was not saved.
        EXPECT_EQ(doc.m_changed, 1);
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            ++entries;
            const std::string name = e.path().filename().string();
            if (name != blocked) {
                const Bytes kept = readFile(e.path());
                EXPECT_EQ(std::string(kept.begin(), kept.end()), name);
            }
        }
        // Three entries are the two old files and the blocking folder. A temporary file left
        // behind would raise the count.
        EXPECT_EQ(entries, 3);
    }
}

} // namespace
} // namespace dcs::diagram
