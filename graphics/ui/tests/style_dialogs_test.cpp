// The style chooser dialogs and lists, the turn dialog and the rounded-rectangle dialog, driven
// offscreen through their widgets.
#include "graphics/ui/style_dialogs.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/turn_dialogs.h"

#include <QComboBox>
#include <QRadioButton>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// The style and turn dialogs are opened, worked and then asked for their choice through an
// accessor, with -1 meaning that nothing was chosen. Where numbers are typed, Answers records each
// refusal, and the growing count shows which action caused it. Samples are checked by grabbing a
// widget into an image and reading pixels at fixed places, so a changed layout or paint position
// can fail these tests without any change in behaviour.
TEST(StyleLists, EntriesAreBlanksAndTheFirstSelectionIsTheMemberIndex)
{
    CLineStyleCombo lines(3);
    EXPECT_EQ(lines.count(), 7);
    EXPECT_EQ(lines.currentIndex(), 3);
    EXPECT_EQ(lines.itemText(0), " ");
    lines.setCurrentIndex(5);
    EXPECT_EQ(lines.selectedIndex(), 3) << "the member changes only when read";
    // UpdateSelection copies the list's current entry into the member and returns it; until then
    // the member keeps the 3 given at construction.
    EXPECT_EQ(lines.UpdateSelection(), 5);
    EXPECT_EQ(lines.selectedIndex(), 5);

    CFillStyleCombo fills(7);
    EXPECT_EQ(fills.count(), 8);
    EXPECT_EQ(fills.currentIndex(), 7);
    EXPECT_EQ(CFillStyleCombo(-1).currentIndex(), -1);
    EXPECT_EQ(CFillStyleCombo(9).currentIndex(), -1) << "no such entry";
}

TEST(StyleLists, TheClosedListShowsTheSampleOfItsSelection)
{
    CFillStyleCombo fills(7);
    // The fixed height of 26 makes row 13, read below, the middle of the closed list.
    fills.resize(160, 26);
    fills.show();
    // The shaded sample's first band is pure blue.
    const QImage shaded = fills.grab().toImage();
    // The frame and margin take up some columns before the sample starts, so the first 40 are
    // searched and not one exact column tested.
    bool blue = false;
    for (int x = 0; x < 40 && !blue; ++x)
        blue = shaded.pixel(x, 13) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue);
    fills.setCurrentIndex(6);
    const QImage hollow = fills.grab().toImage();
    // The same span must hold no pure blue for entry 6, which shows that the blue found before
    // came from the sample and not from the frame.
    for (int x = 0; x < 40; ++x)
        EXPECT_NE(hollow.pixel(x, 13), qRgb(0, 0, 255)) << x;
}

TEST(LineTypeDialog, OkTakesTheListSelectionAndCancelNothing)
{
    CLineTypeDlg dialog(2);
    dialog.show();
    auto* list = child<QComboBox>(dialog, "lineStyleList");
    EXPECT_EQ(list->currentIndex(), 2);
    list->setCurrentIndex(6);
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenIndex(), 6);

    CLineTypeDlg cancelled(2);
    cancelled.show();
    child<QComboBox>(cancelled, "lineStyleList")->setCurrentIndex(4);
    click(cancelled, "cancel");
    // Cancel gives -1, neither the 2 the dialog opened with nor the 4 selected in the list.
    EXPECT_EQ(cancelled.chosenIndex(), -1);
}

TEST(DashLineDialog, OpensWithNoChoiceAndReturnsTheButtonChosen)
{
    CDashLineDlg first;
    first.show();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(child<QRadioButton>(first, QString("dashKind%1").arg(i))->isChecked());
    // OK is accepted without a choice; the caller has to be ready for -1 after an accepted dialog
    // too.
    click(first, "ok");
    EXPECT_EQ(first.dashKind(), -1);

    CDashLineDlg dialog(0);
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>(dialog, "dashKind0")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "dashKind3")->text(), "DashDotDot");
    click(dialog, "dashKind2");
    click(dialog, "ok");
    EXPECT_EQ(dialog.dashKind(), 2);
}

TEST(DashLineDialog, EachSampleLiesBesideItsButton)
{
    CDashLineDlg dialog;
    dialog.show();
    const QImage picture = dialog.grab().toImage();
    // These are the heights at which the four samples are painted. Each must fall within the top
    // and bottom of its radio button, so 35 has to lie inside dashKind0; moving the buttons or the
    // samples alone breaks the pairing.
    const int rows[4] = {35, 77, 117, 160};
    for (int i = 0; i < 4; ++i) {
        const QRect button = child<QRadioButton>(dialog, QString("dashKind%1").arg(i))->geometry();
        EXPECT_TRUE(button.top() <= rows[i] && rows[i] <= button.bottom()) << i;
        EXPECT_EQ(picture.pixel(150, rows[i]), qRgb(0, 0, 0)) << "each sample starts at x 150";
    }
}

TEST(FillStyleDialog, OpensWithTenHorizontalLevelsAndRefusesLevelsOutside5To50)
{
    Answers answers;
    CFillStyleDlg dialog(3, answers.services());
    dialog.show();
    EXPECT_EQ(child<QComboBox>(dialog, "fillStyleList")->currentIndex(), 3);
    EXPECT_EQ(text(dialog, "levels"), "10");
    EXPECT_TRUE(child<QRadioButton>(dialog, "direction0")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "direction1")->text(), "垂直");
    // One value below the range, one above it, an empty edit and a non-number are all refused with
    // the same text; the dialog is reused, so the refusals add up to four.
    for (const char* refused : {"4", "51", "", "x"}) {
        type(dialog, "levels", refused);
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible()) << refused << ": the dialog stays open";
        // This has to stop the test when it fails, because back() on an empty vector is undefined.
        ASSERT_FALSE(answers.refusals.empty());
        EXPECT_EQ(answers.refusals.back(), "请输入 5 到 50 之间的整数。");
    }
    EXPECT_EQ(answers.refusals.size(), 4u);
    // 50 is the upper limit itself and must be accepted.
    type(dialog, "levels", "50");
    click(dialog, "direction1");
    child<QComboBox>(dialog, "fillStyleList")->setCurrentIndex(7);
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().entry, 7);
    EXPECT_EQ(dialog.choice().levels, 50);
    EXPECT_EQ(dialog.choice().direction, 1);

    // The next opening starts again from 10 levels, horizontal.
    CFillStyleDlg again(7, answers.services());
    EXPECT_EQ(text(again, "levels"), "10");
    EXPECT_TRUE(child<QRadioButton>(again, "direction0")->isChecked());
}

TEST(RotateAngleDialog, NoChoiceUntilOneIsMade)
{
    CRotateAngleDlg none;
    none.show();
    click(none, "ok");
    EXPECT_EQ(none.choice(), -1);
    CRotateAngleDlg dialog;
    dialog.show();
    EXPECT_EQ(child<QRadioButton>(dialog, "angle1")->text(), "180度");
    click(dialog, "angle1");
    click(dialog, "ok");
    EXPECT_EQ(dialog.choice(), 1);
    CRotateAngleDlg cancelled;
    cancelled.show();
    click(cancelled, "angle2");
    click(cancelled, "cancel");
    // The button was clicked, yet the choice is handed over only by OK.
    EXPECT_EQ(cancelled.choice(), -1);
}

// The sample's top-left corner: with δ = 0 the pixel just inside the test rectangle's corner is
// green; with δ = 1 the corners are 40 x 40 and that pixel is the dialog's background.
bool sampleCornerIsGreen(QDialog& dialog)
{
    // grab() paints the dialog afresh, so the pixel reflects the ratio typed last. Corners of 40 x
    // 40 have a radius of 20; a pixel one step in from the corner is about 27 from the arc's
    // centre and so falls outside the figure.
    return dialog.grab().toImage().pixel(91, 91) == qRgb(0, 128, 0);
}

TEST(RoundRectDialog, OpensWithAHalfAndRedrawsTheSampleAsTheRatioIsTyped)
{
    Answers answers;
    CRoundRectDlg dialog(answers.services());
    dialog.show();
    EXPECT_EQ(text(dialog, "roundness"), "0.5");
    EXPECT_EQ(dialog.roundness(), 0.5);
    EXPECT_EQ(dialog.grab().toImage().pixel(140, 110), qRgb(0, 128, 0)) << "the sample's middle";
    // 0 is the lower limit and valid: the ratio is taken as typed, with no OK needed.
    type(dialog, "roundness", "0");
    EXPECT_EQ(dialog.roundness(), 0.0);
    EXPECT_TRUE(sampleCornerIsGreen(dialog));
    type(dialog, "roundness", "1");
    EXPECT_EQ(dialog.roundness(), 1.0);
    EXPECT_FALSE(sampleCornerIsGreen(dialog));
    EXPECT_TRUE(answers.refusals.empty());

    type(dialog, "roundness", "3");
    ASSERT_EQ(answers.refusals.size(), 1u) << "refused as it is typed";
    EXPECT_EQ(answers.refusals.back(), "请输入 0 到 2 之间的数值。");
    EXPECT_EQ(dialog.roundness(), 1.0) << "the last good ratio stays";
    click(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    // OK checks the edit again, so the 3 still standing there is refused a second time.
    EXPECT_EQ(answers.refusals.size(), 2u);
    type(dialog, "roundness", "");
    EXPECT_EQ(answers.refusals.size(), 2u) << "an emptied edit waits";
    click(dialog, "ok");
    // Emptiness is tolerated while typing but not at OK, which brings the count to three.
    EXPECT_EQ(answers.refusals.size(), 3u);
    EXPECT_TRUE(dialog.isVisible());
    type(dialog, "roundness", "1.25");
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.roundness(), 1.25);

    CRoundRectDlg again(answers.services());
    EXPECT_EQ(again.roundness(), 0.5) << "every opening starts from 0.5";
}

} // namespace
