// "自动对点" through the real frame offscreen: dialog 139 answered, the relations in the relation
// list, the status texts, the ready flag on every way out and the modified mark.
#include "simulator/frame/frame_commands.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/match_stations_dialog.h"
#include "simulator/ui/tests/frame_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace dcs::simulator {
namespace {

class AutoMatchCommand : public testing::FrameFixture {
protected:
    void SetUp() override
    {
        start();
        QObject::connect(frame->statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { statusTexts << text; });
    }
    // Runs the command with dialog 139 answered by `answer`.
    void run(const std::function<void(MatchStationsDialog*)>& answer)
    {
        testing::whenModalShown<MatchStationsDialog>([this, answer](MatchStationsDialog* d) {
            readyWhileAsked = session->doc().m_bReady.load();
            answer(d);
        });
        trigger(cmd::kAutoMatch);
    }
    QStringList relationRows() const { return testing::rowTexts(frame->views().relation->model()); }

    QStringList statusTexts;
    int readyWhileAsked = -1;
};

TEST_F(AutoMatchCommand, AllStationsMatchesTheSameNamedPointsAndShowsThem)
{
    run([](MatchStationsDialog* d) { d->accept(); });
    EXPECT_EQ(readyWhileAsked, 0);
    // AI FW_FLOW with analog 1, DI PUMP_RUN with digital 1, DO PUMP_CMD with digital 2.
    const QStringList rows = relationRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].contains("FW_FLOW"));
    EXPECT_TRUE(rows[1].contains("PUMP_RUN"));
    EXPECT_TRUE(rows[2].contains("PUMP_CMD"));
    const CNexloDoc& doc = session->doc();
    EXPECT_EQ(doc.m_listRelation.GetAt(2)->m_cSimType, 'D');
    EXPECT_EQ(doc.m_listRelation.GetAt(2)->m_nSimIndex, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_bReady.load(), 1);
    EXPECT_TRUE(statusTexts.contains(" 正在准备自动对点..."));
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(frame->statusBar()->findChildren<QWidget*>("percentProgress").isEmpty());

    // A second run keeps the relations and makes none twice.
    run([](MatchStationsDialog* d) { d->accept(); });
    EXPECT_EQ(relationRows(), rows);
}

TEST_F(AutoMatchCommand, CancelAndStationsWithoutPointsChangeNothingButTheMark)
{
    run([](MatchStationsDialog* d) { d->reject(); });
    EXPECT_EQ(readyWhileAsked, 0);
    EXPECT_EQ(session->doc().m_bReady.load(), 1);
    EXPECT_TRUE(relationRows().isEmpty());
    EXPECT_FALSE(session->doc().IsModified());
    EXPECT_TRUE(statusTexts.isEmpty());

    run([](MatchStationsDialog* d) {
        d->givenButton()->click();
        d->edit()->setText("7-9");
        d->accept();
    });
    EXPECT_TRUE(relationRows().isEmpty());
    EXPECT_TRUE(session->doc().IsModified());
    EXPECT_EQ(session->doc().m_bReady.load(), 1);
}

} // namespace
} // namespace dcs::simulator
