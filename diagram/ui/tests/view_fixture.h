// Test fixture of the diagram view: Dovo started on station 3 with its frame active, blocks placed
// with their palette commands and lines drawn with the mouse.
#pragma once

#include "diagram/model/drawing_tools.h"
#include "diagram/model/qv_line.h"
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"

#include <QTest>

#include <vector>

namespace dcs::dovotest {

struct ViewFixture : DovoFixture {
    void SetUp() override
    {
        DovoFixture::SetUp();
        diagram::g_currentShape = 0;
        ASSERT_TRUE(start(3));
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    diagram::CDovoView& view() { return *frame().View(); }
    // A block placed with its palette command and a click at the device point.
    diagram::CQvObj* place(int command, QPoint at)
    {
        view().OnCommand(command);
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, at);
        return doc().Objects().empty() ? nullptr : doc().Objects().back().get();
    }
    // A left-button drag from one device point to another.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(&view(), Qt::LeftButton, mods, from);
        QTest::mouseMove(&view(), QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(&view(), to);
        QTest::mouseRelease(&view(), Qt::LeftButton, mods, to);
    }
    std::vector<diagram::CQvLine*> lines()
    {
        std::vector<diagram::CQvLine*> out;
        for (const auto& o : doc().Objects())
            if (o->IsLine())
                out.push_back(static_cast<diagram::CQvLine*>(o.get()));
        return out;
    }
};

} // namespace dcs::dovotest
