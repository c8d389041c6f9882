// Online changes through the math, nonlinear, source and time blocks' dialogs.
//
// Against a listener standing in for station 3's controller (port 6303 on loopback): the addition
// block's "确定" sends one 83-byte frame, built here by hand, and writes one log line into a log
// folder that did not exist; an offline station gets nothing; a frame that is not written whole is
// told and not logged.
//
// Against the controller process of the sample plant: after "确定" in the dialog of each class, the
// controller's copy of the run file equals a fresh compile byte for byte, and the outputs of the
// classes the controller computes follow the new parameters (values worked out by hand).
#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/online/change_log.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/station_addresses.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/blocks/tests/online_change_fixture.h"
#include "diagram/ui/testing/scripted_log.h"
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <numbers>
#include <random>

namespace dcs::diagram::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// --- driving a dialog ---

struct Drive {
    std::vector<std::pair<int, const char*>> typed = {}; // edit id, text
    std::vector<std::pair<int, int>> chosen = {};        // list id, item
    std::vector<int> clicked = {};                       // radio buttons
};

void DriveDialog(QWidget& dialog, const Drive& d)
{
    for (const auto& [id, text] : d.typed) {
        auto* edit = dialog.findChild<QLineEdit*>(QString("edit%1").arg(id));
        ASSERT_TRUE(edit) << "edit" << id;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    for (const auto& [id, item] : d.chosen) {
        auto* list = dialog.findChild<QComboBox*>(QString("combo%1").arg(id));
        ASSERT_TRUE(list) << "combo" << id;
        list->setCurrentIndex(item);
        emit list->activated(item);
    }
    for (int id : d.clicked) {
        auto* r = dialog.findChild<QRadioButton*>(QString("radio%1").arg(id));
        ASSERT_TRUE(r) << "radio" << id;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
    }
}

std::size_t LogLines(const fs::path& home)
{
    std::size_t lines = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(home / "HisData" / "Dovo", ec)) {
        std::ifstream in(e.path());
        lines += static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }
    return lines;
}

// --- the addition block against a listener on port 6303 ---

void PutInt(Bytes& b, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}
void PutDouble(Bytes& b, double v)
{
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// A link whose connections stand but whose writes fail.
class FailingWriteLink : public ControllerLink {
public:
    using ControllerLink::ControllerLink;

protected:
    bool WriteFrame(TcpStream&, ByteView) const override { return false; }
};

class AdditionOnStation3 : public ::testing::Test {
protected:
    static constexpr int kStation = 3;

    AdditionOnStation3()
    {
        std::random_device rd;
        home = fs::temp_directory_path() / ("dcs_add_online_" + std::to_string(rd()));
        fs::create_directories(home);
        doc.m_station = kStation;
        auto add = std::make_shared<CMathAdd>(CRect{100, -100, 150, -150});
        add->m_page = 1;
        add->m_blockNumber = 1;
        add->rectCount = 7;
        block = add.get();
        doc.AddObject(add);
        auto node = std::make_shared<CNodeProp>();
        node->m_station = kStation;
        node->m_address = "127.0.0.3";
        points.listNodeProp.AddTail(node);
    }
    ~AdditionOnStation3() override { fs::remove_all(home); }

    // "确定" in the addition block's dialog with debugging on, through the view's properties step;
    // the frames the listener took (one per connection).
    template <class Link = ControllerLink>
    std::vector<Bytes> ChangeOnline(bool stationOnline, BlockEditOutcome& outcome)
    {
        OnlineChangeLog changes(home, [] { return 1162339200; /* 2006-11-01 */ }, log);
        Link link(doc, points.listNodeProp, changes, log, ControllerLinkSettings{"127.0.0.1", 2000ms},
                  [stationOnline](CDovoDoc& d) {
                      auto& s = d.m_stationStatus[static_cast<std::size_t>(kStation - 1)];
                      s = {};
                      s[kStationOnline] = stationOnline;
                      s[kOwnAddressNumber] = true;
                  });
        TcpListener listener = TcpListener::listen(6300 + kStation, kLoopback);
        auto received = std::async(std::launch::async, [&listener] {
            std::vector<Bytes> frames;
            while (auto stream = listener.accept(1500ms)) {
                Bytes frame;
                while (auto part = stream->receiveSome(4096, 1000ms)) {
                    if (part->empty())
                        break;
                    frame.insert(frame.end(), part->begin(), part->end());
                }
                frames.push_back(frame);
            }
            return frames;
        });
        QTimer poll;
        poll.setInterval(20);
        bool driven = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CBlockDlg*>(QApplication::activeModalWidget());
            if (!dialog || driven)
                return;
            driven = true;
            DriveDialog(*dialog, Drive{{{1070, "1"}, {1075, "2"}, {1073, "3"}, {1074, "4"}, {1082, "0.5"}, {1083, "1.5"},
                                {1071, "2.5"}, {1072, "-1"}}});
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        });
        poll.start();
        BlockDialogContext context{doc, log, points, home};
        context.debugRunning = &kDebuggingOn;
        outcome = EditBlockProperties(*block, BlockEditServices{context, &link, nullptr}, nullptr);
        EXPECT_TRUE(driven);
        return received.get();
    }

    fs::path home;
    CDovoDoc doc;
    PointDatabase points;
    dovotest::ScriptedLog log;
    CMathAdd* block = nullptr;
};

TEST_F(AdditionOnStation3, OkSendsOne83ByteFrameAndLogsOneLine)
{
    ASSERT_FALSE(fs::exists(home / "HisData"));
    BlockEditOutcome outcome;
    const std::vector<Bytes> frames = ChangeOnline(true, outcome);
    Bytes expected;
    PutInt(expected, 83);
    for (char c : {'M', 'S', 'F'})
        expected.push_back(static_cast<std::uint8_t>(c));
    PutInt(expected, 3); // station
    PutInt(expected, 8); // the addition's type code
    PutInt(expected, 7); // its sequence number
    for (double v : {1.0, 2.0, 3.0, 4.0, 0.5, 1.5, 2.5, -1.0})
        PutDouble(expected, v);
    ASSERT_EQ(expected.size(), 83u);
    ASSERT_EQ(frames.size(), 1u) << "the controller host only: the station has no partner";
    EXPECT_EQ(frames[0], expected);
    EXPECT_TRUE(outcome.change.outcome.mainSent);
    EXPECT_TRUE(outcome.change.outcome.logged);
    EXPECT_EQ(LogLines(home), 1u) << "the log folder is made for the first change";
    EXPECT_EQ(doc.m_changed, 1);
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
}

TEST_F(AdditionOnStation3, AnOfflineStationIsToldAndSentNothing)
{
    BlockEditOutcome outcome;
    const std::vector<Bytes> frames = ChangeOnline(false, outcome);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(outcome.change.outcome.offline);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "第 3 站离线，不能在线修改！");
    EXPECT_EQ(LogLines(home), 0u);
    EXPECT_EQ(block->m_k1, 0.5) << "the block keeps its new values";
}

TEST_F(AdditionOnStation3, AFrameNotWrittenWholeIsToldAndNotLogged)
{
    BlockEditOutcome outcome;
    ChangeOnline<FailingWriteLink>(true, outcome);
    EXPECT_FALSE(outcome.change.outcome.mainSent);
    EXPECT_FALSE(outcome.change.outcome.logged);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown.back().text, "找不到服务器！未能在线修改主站中的DOVO图模块参数！");
    EXPECT_EQ(LogLines(home), 0u);
}

// --- every class against the sample plant's controller ---

struct Change {
    const char* className;
    std::vector<Drive> drives; // one online change per drive, in order
    // What the outputs show once the controller took the last change (none: no algorithm, or
    // outputs that only pulse).
    std::function<bool(const CQvRect&)> follows;
};

auto Ao(double expected)
{
    // The monitor carries single precision.
    return [expected](const CQvRect& b) {
        return !b.m_aoValues.empty() && std::fabs(b.m_aoValues[0] - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
    };
}
auto Do(int expected)
{
    return [expected](const CQvRect& b) { return !b.m_doValues.empty() && b.m_doValues[0] == expected; };
}

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        // 0.5 x 1 + 1.5 x 2 + 2.5 x 3 - 1 x 4
        {"CMathAdd", {{{{1070, "1"}, {1075, "2"}, {1073, "3"}, {1074, "4"}, {1082, "0.5"}, {1083, "1.5"},
                        {1071, "2.5"}, {1072, "-1"}}}},
         Ao(7)},
        {"CMathSub", {{{{1070, "5"}, {1075, "2"}, {1079, "3"}, {1080, "4"}}}}, Ao(7)},           // 15 - 8
        {"CMathMult", {{{{1070, "2"}, {1075, "3"}, {1082, "1.5"}, {1083, "2"}, {1084, "1"}}}}, Ao(19)}, // 3 x 6 + 1
        {"CMathDiv", {{{{1070, "6"}, {1075, "3"}, {1082, "2"}, {1083, "1"}, {1084, "0.5"}}}}, Ao(4.5)}, // 12 / 3 + 0.5
        {"CMathAbs", {{{{1070, "-3"}, {1015, "2"}, {1084, "0.5"}}}}, Ao(6.5)},
        {"CMathSqrt", {{{{1070, "16"}, {1088, "0.01"}, {1015, "2"}, {1084, "1"}}}}, Ao(9)},
        {"CMathExp", {{{{1070, "3"}, {1091, "2"}, {1015, "1.5"}, {1084, "0"}}}}, Ao(12)},   // 1.5 x 2^3
        {"CMathPower", {{{{1070, "3"}, {1091, "2"}, {1015, "1"}, {1084, "-1"}}}}, Ao(8)},   // 3^2 - 1
        {"CMathNl", {{{{1070, "4"}, {1091, "2"}, {1015, "3"}, {1084, "1"}}}}, Ao(7)},       // 3 x log2 4 + 1
        {"CMathSin", {{{{1070, "0"}, {1015, "2"}, {1084, "1"}}, {{1095, 1}}}}, Ao(3)},      // 2 cos 0 + 1
        {"CMathAsin", {{{{1070, "1"}, {1015, "4"}, {1084, "0"}}, {{1095, 2}}}}, Ao(std::numbers::pi)}, // 4 atan 1
        {"CMathMaths", {{{{1070, "2"}, {1015, "1,2,3"}}}}, Ao(17)},                         // 1 + 2 x 2 + 3 x 4
        {"CNonLinearityDead", {{{{1070, "3"}, {1015, "2"}, {1100, "-1"}, {1101, "1"}}}}, Ao(4)}, // (3 - 1) x 2
        // Bias 0.5 and D 1: the input 2 is beyond the switching point 1.5.
        {"CNonLinearitySwitch", {{{{1070, "2"}, {1084, "0.5"}, {1104, "1"}, {1109, "5"}}}}, Ao(5)},
        {"CNonLinearityGearbl", {{{{1070, "3"}, {1108, "0.5"}, {1109, "2"}}}}, Ao(2)},
        {"CNonLinearityHyloop", {{{{1070, "3"}, {1104, "1"}, {1105, "4"}, {1103, "-4"}}}}, Ao(4)},
        // A rising input beyond M gives Y.
        {"CNonLinearityMagamp", {{{{1070, "3"}, {1104, "1"}, {1112, "2"}, {1109, "6"}}}}, Ao(6)},
        // Halfway between the breakpoints (10, 50) and (20, 100).
        {"CNonLinearityLine", {{{{1070, "15"}, {1114, "0,10,20"}, {1115, "0,50,100"}}}}, Ao(75)},
        {"CNonLinearityRange", {{{{1070, "12"}, {1072, "9"}, {1071, "-9"}}}}, Ao(9)},
        {"CNonLinearityRatio", {{{{1070, "5"}, {1072, "1000"}, {1071, "1000"}}}}, Ao(5)},
        {"CNonLinearityRangeAlm", {{{{1070, "100"}, {1171, "1"}, {1075, "80"}, {1080, "-80"}}}}, Do(1)},
        // A steady input has the rate 0, above the high limit -1 by more than the band.
        {"CNonLinearityRatioAlm", {{{{1070, "5"}, {1171, "0.5"}, {1075, "-1"}, {1080, "-80"}}}}, Do(1)},
        // Disabled sources give their initial value (step, ramp) or 0.
        {"CSourceStep", {{{{1006, "7"}, {1047, "0"}, {1046, "3"}}, {{1243, 0}}}}, Ao(7)},
        {"CSourceRamp", {{{{1006, "4"}, {1051, "2"}, {1052, "0"}}, {{1243, 0}}}}, Ao(4)},
        // Frequency 0: A sin(phase) = 2 sin(pi / 2).
        {"CSourceSin", {{{{1055, "2"}, {1056, "0"}, {1057, "1.5707963267948966"}, {1052, "0"}}}}, Ao(2)},
        {"CSourceSqueware", {{{{1061, "5"}, {1062, "5"}, {1063, "1"}}}}, Ao(5)},
        {"CSourceHackle", {{{{1061, "4"}, {1062, "4"}, {1063, "1"}}}}, Ao(4)},
        {"CSourceRandom", {{{{1061, "3"}, {1062, "3"}}}}, Ao(3)},
        // Past the last point the last value stands.
        {"CSourceRefract", {{{{1071, "0.1,0.2"}, {1072, "6,6"}}}}, Ao(6)},
        {"CSourceRect", {{{{1075, "0.1,0.2"}, {1076, "6,6"}}}}, Ao(6)},
        {"CTimer", {{{{1200, "200"}}, {{1318, 0}, {1271, 1}}}}, {}},
        // SET falls, then rises with the largest-value mode: the total starts at the input.
        {"CTimeTotal",
         {{{{1070, "5"}, {1006, "0"}, {1071, "1"}}, {{1251, 0}, {1095, 2}}}, {{}, {{1251, 1}}}},
         Ao(5)},
        // No algorithm in the controller: the copy alone. (The controller takes no parameter change
        // for the optimised timer and the time condition and arithmetic blocks: they are left out.)
        {"CTimeDelayOn", {{{{1022, "2.5"}}, {{1251, 0}}}}, {}},
        {"CTimeDelayOff", {{{{1022, "1.5"}}}}, {}},
        {"CTimePcm", {{{{1022, "0.5"}}}}, {}},
        {"CTimePulse", {{{{1022, "3"}}}}, {}},
        {"CTimeSysCur", {{{{1198, "91"}}}}, {}},
        {"CTimeSysCurSec", {{{{1198, "92"}}}}, {}},
    };
    return changes;
}

// The blocks under test stand on a page of their own.
constexpr int kPage = 9;

TEST_F(DialogOnlineChange, EveryMathSourceAndTimeDialogChangesTheControllersCopy)
{
    RegisterBlockClasses();
    ASSERT_TRUE(StartPlant(
        [](CDovoDoc& doc) {
            int number = 0;
            for (const Change& c : Changes()) {
                auto obj = std::dynamic_pointer_cast<CQvRect>(
                    CreateObjectOfClass(c.className, CRect{100 + 80 * (number % 8), -100 - 100 * (number / 8),
                                                           160 + 80 * (number % 8), -160 - 100 * (number / 8)}));
                ASSERT_TRUE(obj) << c.className;
                obj->m_page = kPage;
                obj->m_blockNumber = ++number;
                obj->rectCount = *doc.AllocateSequenceNumber();
                doc.AddObject(obj);
            }
        },
        kPage));
    int number = 0;
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.className);
        CQvRect* block = BlockAt(kPage, ++number);
        ASSERT_TRUE(block);
        for (const Drive& d : c.drives) {
            const auto outcome = ChangeThroughDialog(*block, [&d](QWidget& dialog) { DriveDialog(dialog, d); });
            EXPECT_EQ(outcome.result, BlockEditOutcome::Result::Applied);
            EXPECT_TRUE(outcome.change.outcome.mainSent);
            EXPECT_TRUE(CopyEqualsFreshCompile());
        }
        if (c.follows) {
            EXPECT_TRUE(OutputsFollow(*block, c.follows))
                << "last seen " << (block->m_aoValues.empty() ? 0.0 : block->m_aoValues[0]) << " / "
                << (block->m_doValues.empty() ? 0 : block->m_doValues[0]);
        }
    }
}

} // namespace
} // namespace dcs::diagram::test
