// The small controls and fixed dialogs: the hyperlink button's hover and press, the extent list
// box, the about box, the step output description and the station choice with an empty list.
#include "diagram/ui/about_dlg.h"
#include "diagram/ui/hext_list_box.h"
#include "diagram/ui/hyperlink_button.h"
#include "diagram/ui/station_select_dlg.h"
#include "diagram/ui/step_output_desc_dlg.h"
#include "diagram/ui/testing/dovo_project.h"
#include "modal_script.h"
#include "platform/registry/registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using dcs::dovotest::child;

namespace {

// The number of pixels of a picture close to a colour.
int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The distances of the three channels are summed, and the comparison adds 1 or 0 to
            // the count. Against pure blue, (20, 20, 240) gives 20 + 20 + 15 = 55 and counts; (30,
            // 30, 255) gives 60 and does not.
            n += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                     std::abs(qBlue(p) - qBlue(colour)) <
                 60;
        }
    return n;
}

// The looks are told apart by counting pixels near a colour in a grab of the button, so the test
// needs no reference picture. The steps build on each other: each one starts from the pointer
// position and hover state the last one left.
TEST(HyperLinkButton, HoverPressAndDisabledLooks)
{
    QWidget window;
    // The window owns the button as its parent and deletes it, so there is no delete here.
    auto* button = new CHyperLinkButton(QString::fromUtf8("技术支持..."), &window);
    button->setGeometry(QRect(QPoint(40, 20), button->sizeHint()));
    window.resize(240, 100);
    // The pointer is moved off before the window shows, so that the first grab is not taken with
    // the button hovered.
    QCursor::setPos(500, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(pixelsOf(button->grab().toImage(), blue), 0) << "plain text while the mouse is elsewhere";

    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(button->hovering());
    EXPECT_GT(pixelsOf(button->grab().toImage(), blue), 10) << "blue underlined text while hovered";

    QTest::mouseMove(&window, QPoint(230, 90));
    // The Leave event is sent directly, so the check does not depend on the platform making one
    // from the pointer move.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->hovering()) << "plain again once the mouse is off";
    EXPECT_EQ(pixelsOf(button->grab().toImage(), blue), 0);

    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseMove(button, button->rect().center());
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(button->pressedDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_FALSE(button->pressedDown());
    // The pointer is still over the button here; it is the release that ends the highlight, not a
    // move away.
    EXPECT_FALSE(button->hovering()) << "pressing and releasing clears the highlight";
    EXPECT_EQ(clicks, 1);

    button->setEnabled(false);
    const QImage etched = button->grab().toImage();
    // Both colours come from the button's own palette, so the check holds under other colour
    // schemes.
    EXPECT_GT(pixelsOf(etched, button->palette().color(QPalette::Highlight).rgb()), 5) << "the etched shadow";
    EXPECT_GT(pixelsOf(etched, button->palette().color(QPalette::Disabled, QPalette::WindowText).rgb()), 5);
    EXPECT_EQ(pixelsOf(etched, blue), 0);
}

TEST(ExtentListBox, ExtentFollowsTheWidestItem)
{
    CHExtListBox box;
    const QString longer = "a rather long line of text";
    const QString shorter = "short";
    EXPECT_EQ(box.GetHorizontalExtent(), 0);
    box.AddString(longer);
    const int wide = box.GetHorizontalExtent();
    // The extent is the text's advance plus one average character width as margin.
    EXPECT_EQ(wide, box.fontMetrics().horizontalAdvance(longer) + box.fontMetrics().averageCharWidth());
    box.AddString(shorter);
    EXPECT_EQ(box.GetHorizontalExtent(), wide) << "a shorter item leaves the extent";
    box.AddString("");
    EXPECT_EQ(box.GetHorizontalExtent(), wide) << "empty items never widen it";
    // The return value is the number of items left: three less one is 2.
    EXPECT_EQ(box.DeleteString(0), 2);
    // The widest item is gone, so the extent must be worked out again from "short" and the empty
    // item.
    EXPECT_EQ(box.GetHorizontalExtent(), box.TextWidth(shorter)) << "deleting the widest shrinks it";
    EXPECT_EQ(box.DeleteString(5), -1);
    EXPECT_EQ(box.InsertString(0, longer + longer), 0);
    EXPECT_EQ(box.GetHorizontalExtent(), box.TextWidth(longer + longer));
    // The list holds three items, so index 9 is past the end and nothing is inserted.
    EXPECT_EQ(box.InsertString(9, "x"), -1);
    box.ResetContent();
    EXPECT_EQ(box.GetHorizontalExtent(), 0);
    EXPECT_EQ(box.count(), 0);

    QTemporaryDir dir;
    // Each temporary QFile closes at the end of its statement, leaving an empty file with that
    // name in the folder.
    for (const char* name : {"dovo_1.fbd", "dovo_12.fbd", "ps_1.fbd", "notes.txt"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // Dir returns the index of the last item added: three of the four files match in a list just
    // emptied, so 2.
    EXPECT_EQ(box.Dir(dir.path(), "*.fbd"), 2);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.GetHorizontalExtent(), box.TextWidth("dovo_12.fbd"));
    EXPECT_EQ(box.Dir(dir.filePath("missing"), "*"), -1);
}

TEST(Dialogs, AboutBoxLinks)
{
    // Declared before the dialogs so that its private registry is in place while they are built
    // and outlives them.
    dovotest::DovoProject project;
    {
        CAboutDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("关于 dovo"));
        EXPECT_EQ(child<QLabel>(&dlg, "versionLabel")->text(), QString::fromUtf8("dovo 1.0 版"));
        EXPECT_EQ(dlg.contactButton()->text(), QString::fromUtf8("请联系我们..."));
        EXPECT_EQ(dlg.supportButton()->text(), QString::fromUtf8("技术支持..."));
        EXPECT_FALSE(dlg.contactButton()->isEnabled()) << "no address set";
        EXPECT_TRUE(child<QPushButton>(&dlg, "okButton"));
    }
    // Only the support address is written, so the second dialog also shows that the two buttons
    // are enabled independently.
    registry::writeProfileString("Local KR7700 DCS", "Dovo", "About", "SupportPage", "http://localhost/");
    CAboutDlg dlg;
    EXPECT_TRUE(dlg.supportButton()->isEnabled());
    EXPECT_FALSE(dlg.contactButton()->isEnabled());
}

TEST(Dialogs, StepOutputDescription)
{
    CStepOutputDescDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("输出变量说明"));
    QStringList lines;
    // All seven labels are looked up, but only the texts of the first and the last are compared.
    for (int i = 1; i <= 7; ++i)
        lines << child<QLabel>(&dlg, QString("line%1").arg(i).toLatin1().constData())->text();
    EXPECT_EQ(lines.front(), QString::fromUtf8("Step:当前步，输出正在进行的步号"));
    EXPECT_EQ(lines.back(), QString::fromUtf8("Step1-Step8:第n步指令，第n步指令有效时为1"));
    EXPECT_TRUE(child<QPushButton>(&dlg, "okButton"));
    EXPECT_TRUE(child<QPushButton>(&dlg, "cancelButton"));
    EXPECT_TRUE(child<QPushButton>(&dlg, "helpButton"));
    // show() rather than exec() returns at once, so the clicks can be made from the test itself
    // without a queued handler.
    dlg.show();
    QTest::mouseClick(child<QPushButton>(&dlg, "helpButton"), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible()) << "help has no action";
    QTest::mouseClick(child<QPushButton>(&dlg, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(Dialogs, EmptyStationListKeepsThePreset)
{
    CStationSelectDlg dlg({});
    dlg.m_station = 4;
    dovotest::ModalScript script;
    // Queued before exec(), which blocks until the dialog is closed.
    script.then([](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "okButton"), Qt::LeftButton); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_station, 4);
}

} // namespace
