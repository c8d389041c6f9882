// The main frame in a temporary project for the tests of its search, exchange, message, legend,
// address and station parts: the session on ports of its own, the frame shown offscreen.
#pragma once

#include "pointdb/point_database.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/testing/nexlo_point_database.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/main_frame.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dcs::simulator::testing {

// The rows of a list model, each as its cells joined by "|".
inline QStringList rowTexts(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}


// Acts on the next modal dialog of type D once it is shown (polled from the event loop).
template <class D>
void whenModalShown(std::function<void(D*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        if (auto* d = dynamic_cast<D*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(d);
        } else if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

class FrameFixture : public ::testing::Test {
protected:
    // Starts over the small project's point database changed by `change`.
    void start(const std::function<void(PointDatabase&)>& change = {}, SessionPorts ports = anyPorts())
    {
        if (change) {
            PointDatabase db = smallProject();
            change(db);
            project.writeDatabase(db);
        }
        ASSERT_TRUE(app.InitInstance("1"));
        session = std::make_unique<NexloSession>(app, log, SessionHooks{}, ports);
        frame = std::make_unique<CMainFrame>(*session);
        ASSERT_TRUE(frame->OnCreate());
        ASSERT_TRUE(session->NewDocument());
        ASSERT_TRUE(session->OpenSockets());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    static SessionPorts anyPorts()
    {
        SessionPorts ports;
        ports.exchange.receive = 0;
        ports.stations = {0, 0};
        ports.replies = 0;
        return ports;
    }
    void TearDown() override
    {
        if (frame)
            frame->closeWithoutQuestions();
    }
    void trigger(int id)
    {
        QAction* a = frame->Action(id);
        ASSERT_TRUE(a) << id;
        frame->UpdateCommandUI();
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    void link(std::int32_t number, char kind, const std::string& tag, std::int32_t index, char type,
              const std::string& name)
    {
        ASSERT_TRUE(linkPoints(session->editing(), number, kind, tag, index, type, name));
    }

    NexloProject project;
    RecordingLog log;
    CNexloApp app{project.home(), log, project.hooks()};
    std::unique_ptr<NexloSession> session;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace dcs::simulator::testing
