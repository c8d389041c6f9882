// Probex's view offscreen: the tick's pictures sampled for their colours, the double clicks into
// the card view and the channel table and back, an operator station's address, the states kept
// over a scroll, printing both modes.
#include "diagnosis/ui/channel_info_dlg.h"
#include "diagnosis/ui/probex_view.h"

#include "platform/ipc/testing/scratch_session.h"
#include "platform/shm/shm.h"

#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagnosis;

namespace {

// Keeps only the text of a message and drops its kind, so the tests here can check the wording of
// a box but not whether it was an error.
class ViewLog : public Log {
public:
    std::vector<std::string> texts;
    void Show(const Message& m) override { texts.push_back(m.text); }
};

// Stations 2, 50, 3 and 4..12 (two rows and more), station 2 with one AI card of 17 points, an
// operator station 7 at 10.1.212.107.
struct ViewPlant {
    // The members are destroyed from the bottom up: the view goes first, then the areas, the model
    // and the logs it was given, and the session's folder last. Moving the view up would let it
    // outlive what it was built on.
    ipctest::ScratchSession session;
    ViewLog boxes, lines;
    ProbexModel model;
    ProbexAreas areas;
    std::unique_ptr<CProbexView> view;
    ViewPlant()
    {
        PointDatabase db;
        db.networkAddress = "10.1.212.7";
        // Station 50 stands second, so a slot is not the station number: slot 0 is station 2, slot
        // 1 is station 50, slot 2 is station 3. Number 7 is left out for the operator station,
        // which follows these eleven nodes in slot 11.
        for (std::int32_t n : {2, 50, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = n;
            node->m_address = "10.1.212." + std::to_string(n);
            db.listNodeProp.AddTail(node);
        }
        auto os = std::make_shared<COSNodeProp>();
        os->m_number = 7;
        os->m_stationKind = 1;
        os->m_address = "10.1.212.107";
        db.listOSNodeProp.AddTail(os);
        auto card = std::make_shared<CCardProp>();
        card->m_station = 2;
        card->m_cardNumber = 1;
        card->m_cardKind = 1;
        card->m_word1 = 0x2A1;
        db.listCardProp.AddTail(card);
        // One point more than the 16 rows the channel table is expected to show, so the cut-off is
        // exercised.
        for (int i = 0; i < 17; ++i) {
            auto ai = std::make_shared<CDataAI>();
            ai->m_station = 2;
            ai->m_cardNumber = 1;
            ai->m_tag = "AI" + std::to_string(i);
            db.listDataAI.AddTail(ai);
        }
        // Has to agree with the eleven nodes added above; change both together.
        db.recordCounts[0] = 11;
        // The database is on disk before the view gets the folder and its first update.
        savePointDatabase(db, pointDatabasePath(session.dir()));
        view = std::make_unique<CProbexView>(model, areas, boxes, lines);
        view->SetProgramFolder(session.dir());
        // Smaller than the whole picture, so the scroll bars have a range to move in.
        view->resize(800, 300);
        view->show();
        view->OnInitialUpdate();
    }
    ~ViewPlant()
    {
        // The areas are closed before the name is removed, so the next test does not find this
        // plant's states.
        areas.Close();
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }
    // Gives the eleven stations healthy values except where the arguments say otherwise: the first
    // sets station 2's online flag, the other two station 3's link and file difference.
    void state(std::int32_t online2, std::int32_t link3 = 1, std::int32_t fileDiff3 = 0)
    {
        std::vector<protocol::NetworkStateBlock> blocks;
        // The same numbers in the same order as in the constructor; a station added there needs a
        // block here too.
        for (std::int32_t n : {2, 50, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
            protocol::NetworkStateBlock b;
            b.station = n;
            b.word1 = 2;
            b.redundancy = 2;
            b.addressNumber = n;
            b.networkA = b.networkB = b.partnerNetworkA = b.partnerNetworkB = 1;
            b.online = n == 2 ? online2 : 1;
            b.canA = b.canB = 1;
            b.linkState = n == 3 ? link3 : 1;
            b.fileDiff1 = n == 3 ? fileDiff3 : 0;
            if (n == 2) {
                b.itemCount = 1;
                // The first word repeats the card's m_word1 from the database.
                b.cards = {{0x2A1, 0x1C}};
            }
            blocks.push_back(b);
        }
        Bytes area(protocol::kNetworkStateAreaSize);
        protocol::encodeNetworkState(area, {1, 1}, blocks, std::vector{protocol::OperatorStationState{}});
        // Hands the encoded bytes straight to the model and then runs one tick by hand, so no test
        // waits for a timer or a message.
        model.OnNSGetData(area);
        view->OnTimer();
    }
    // Turns a point of the whole picture into one of the visible part. With the vertical bar at
    // 60, (78, 130) becomes (78, 70).
    QPoint at(int x, int y) const
    {
        return {x - view->horizontalScrollBar()->value(), y - view->verticalScrollBar()->value()};
    }
    // Sent to the viewport, because that is the widget of a scroll area that gets the mouse
    // events.
    void doubleClick(int x, int y) { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(x, y)); }
};

// Alpha is dropped here, so the result compares equal to a plain red, green and blue colour.
QColor pixel(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

TEST(ProbexView, TickPicturesInTheirColours)
{
    ViewPlant p;
    p.state(1, -1, 1);
    const QImage picture = p.view->CurrentPicture();
    // Station 2: state 2 as master green, its partner blue (body pixels of the pictures).
    EXPECT_EQ(pixel(picture, 58 + 20, 100 + 30), QColor(0, 128, 0));
    // The partner's picture starts 70 to the right of the master's, 128 against 58.
    EXPECT_EQ(pixel(picture, 128 + 20, 100 + 30), QColor(0, 0, 255));
    // Station 3 (slot 2): link -1 over files differing shows red.
    EXPECT_EQ(pixel(picture, 498 + 15, 115), QColor(255, 0, 0));
    // Slots in a row lie 200 apart, so station 2's link is sampled at 98 and station 3's, two
    // slots on, at 498.
    EXPECT_EQ(pixel(picture, 98 + 15, 115), QColor(0, 128, 0)) << "station 2's link";
    // Network A bus green, B blue.
    EXPECT_EQ(pixel(picture, 600, 50), QColor(0, 128, 0));
    EXPECT_EQ(pixel(picture, 600, 70), QColor(0, 0, 255));
}

TEST(ProbexView, DoubleClicksOpenCardViewChannelTableAndAddress)
{
    ViewPlant p;
    p.state(1);
    p.doubleClick(58 + 20, 100 + 20);
    ASSERT_EQ(p.view->CurrentMode(), CProbexView::Mode::Cards);
    EXPECT_EQ(p.view->SelectedStation(), 2);
    QTest::mouseClick(p.view->viewport(), Qt::LeftButton, {}, p.at(20, 15));
    EXPECT_EQ(p.view->CurrentMode(), CProbexView::Mode::Overview) << "返回";

    // Station 3 comes after station 50 in the list: its card view opens too.
    p.doubleClick(458 + 20, 100 + 20);
    EXPECT_EQ(p.view->SelectedStation(), 3);
    // Calls the handler directly, to be back in the overview before the next station is
    // double-clicked.
    p.view->OnLButtonDown({10, 10});
    // Station 50 has no card view.
    p.doubleClick(258 + 20, 100 + 20);
    EXPECT_EQ(p.view->CurrentMode(), CProbexView::Mode::Overview);

    // The operator station (slot 11: row 2, column 1) shows its address.
    const CRect os = UnitIcon(OverviewSlot(11));
    // Brings the third row into the 300 pixel high window; at() subtracts whatever the bar really
    // took.
    p.view->verticalScrollBar()->setValue(200);
    p.doubleClick(os.left + 5, os.top + 5);
    p.view->verticalScrollBar()->setValue(0);
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(p.boxes.texts.empty());
    EXPECT_EQ(p.boxes.texts.back(), "该站的IP为:10.1.212.107");

    // The card's channel table: 16 of its 17 points; "超时" in every value once the station is silent.
    p.view->SelectStation(2);
    std::vector<std::string> values;
    // The hook runs in place of the user's turn at the dialog and returns its result, so nothing
    // blocks. The station goes silent while the dialog is open, which is the case to be checked.
    p.view->SetChannelDialogHook([&](CChannelInfoDlg& dialog) {
        EXPECT_EQ(dialog.Rows().size(), 16u);
        p.state(0);
        QImage image(dialog.size(), QImage::Format_RGB32);
        dialog.render(&image);
        for (const ChannelRow& row : dialog.Rows())
            values.push_back(ChannelValueText(row, p.model.Station(2).Online != 0));
        return static_cast<int>(QDialog::Rejected);
    });
    // The same point as the first double click, but with station 2 selected it now hits the card
    // and not the station.
    p.doubleClick(58 + 20, 100 + 20);
    // Also proves that the hook ran; without this an empty list would pass the loop below.
    ASSERT_EQ(values.size(), 16u);
    for (const std::string& v : values)
        EXPECT_EQ(v, "超时");
}

TEST(ProbexView, StatesStayShownAfterAScrollAndPrintBothModes)
{
    ViewPlant p;
    p.state(1);
    p.view->verticalScrollBar()->setValue(60);
    p.view->verticalScrollBar()->setValue(0);
    QImage shown(p.view->viewport()->size(), QImage::Format_RGB32);
    // Renders what the window shows, unlike CurrentPicture(), so a repaint after scrolling that
    // lost the states would be seen.
    p.view->viewport()->render(&shown);
    EXPECT_EQ(pixel(shown, 58 + 20, 100 + 30), QColor(0, 128, 0)) << "not the grey of the stateless picture";

    for (const bool cards : {false, true}) {
        if (cards) {
            p.view->SelectStation(2);
            p.view->OnTimer();
        }
        const auto pdf = p.session.dir() / (cards ? "cards.pdf" : "overview.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        p.view->PrintTo(printer);
        // file_size throws when the file was not written, so a print that produced nothing fails
        // as well.
        EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    }
}

} // namespace
