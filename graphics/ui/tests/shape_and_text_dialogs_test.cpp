// The 3D shape sheet, the text dialog and the drawing tool box driven offscreen; the standard
// services' refusal in a real message box.
#include "graphics/ui/draw_tool_box.h"
#include "graphics/ui/number_edits.h"
#include "graphics/ui/shape_sheet.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/text_prop_dialog.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QLabel>
#include <QSlider>
#include <QTimer>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// Each test binds a data structure to a dialog, works the widgets by object name and then compares
// the structure with what was entered. The sheet and the text dialog take that structure by
// reference, so the checks that matter come after OK or Cancel. Answers supplies the chosen colour
// and font and collects the refusal texts, so no real chooser or message box opens in those tests.
// The refusal test near the end uses StandardServices itself and has to close a modal box from a
// timer.
TEST(ShapeSheet, ShowsTheFigureAndEffectsAndTakesThemOnOk)
{
    Answers answers;
    answers.colour = Rgb(200, 100, 0);
    ShapeSheet data;
    data.colour = Rgb(0, 160, 255);
    data.lightPosition = 30;
    data.shapePercent = 40;
    ShapePropertySheet sheet(data, answers.services());
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "3维图形属性");
    EXPECT_EQ(sheet.tabs()->tabText(0), "外形");
    EXPECT_EQ(sheet.tabs()->tabText(1), "效果");
    EXPECT_TRUE(child<QRadioButton>(sheet, "shape4")->isChecked()) << "index 4 when made";
    sheet.tabs()->setCurrentIndex(1);
    EXPECT_EQ(child<QSlider>(sheet, "light")->value(), 30);
    EXPECT_EQ(text(sheet, "lightEdit"), "30");
    // A widget on a page that is not current is never visible, so this check means something only
    // because the effects page was selected first.
    EXPECT_FALSE(child<QSlider>(sheet, "percent")->isVisible()) << "only for tapered tubes";

    sheet.tabs()->setCurrentIndex(0);
    click(sheet, "shape9");
    sheet.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(child<QSlider>(sheet, "percent")->isVisible());
    EXPECT_TRUE(child<QWidget>(sheet, "percentEdit")->isVisible());
    // The slider and its edit are tied in both directions: the light is moved by the slider and
    // read from the edit, the percentage is typed and read from the slider.
    child<QSlider>(sheet, "light")->setValue(75);
    EXPECT_EQ(text(sheet, "lightEdit"), "75");
    type(sheet, "percentEdit", "90");
    EXPECT_EQ(child<QSlider>(sheet, "percent")->value(), 90);
    click(sheet, "colour");
    click(sheet, "ok");
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(data.shapeIndex, 9);
    EXPECT_EQ(data.lightPosition, 75);
    EXPECT_EQ(data.shapePercent, 90);
    EXPECT_EQ(data.colour, Rgb(200, 100, 0));
}

TEST(ShapeSheet, RefusesEffectsOutside0To100AndCancelKeepsTheData)
{
    Answers answers;
    ShapeSheet data;
    ShapePropertySheet sheet(data, answers.services());
    sheet.show();
    click(sheet, "shape0");
    type(sheet, "lightEdit", "101");
    // Typed figure by figure the edit holds 1, 10 and then 101; the last is out of range, so the
    // slider stays at 10.
    EXPECT_EQ(child<QSlider>(sheet, "light")->value(), 10) << "the slider follows the figures while they fit";
    click(sheet, "ok");
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_EQ(answers.refusals.size(), 1u);
    EXPECT_EQ(answers.refusals[0], "请输入 0 到 100 之间的整数。");
    // OK was pressed while the figure page was in front; the refusal brings the page with the bad
    // value forward.
    EXPECT_EQ(sheet.tabs()->currentIndex(), 1);
    click(sheet, "cancel");
    // 4 and 50 are the values a new ShapeSheet starts with; neither the click on shape0 nor the
    // slider's move to 10 reached it.
    EXPECT_EQ(data.shapeIndex, 4);
    EXPECT_EQ(data.lightPosition, 50);
}

TEST(ShapeSheet, EffectPageTextsAndTheShapePositionFromItsTrackBar)
{
    Answers answers;
    ShapeSheet data;
    data.shapeIndex = 10;
    data.shapePercent = 40;
    ShapePropertySheet sheet(data, answers.services());
    sheet.show();
    sheet.tabs()->setCurrentIndex(1);
    QStringList labels;
    // findChildren follows the order in which the labels became children, so the expected list
    // fixes their order as well as their texts.
    for (const QLabel* l : sheet.tabs()->widget(1)->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{"颜色：", "光源：", "%", "形状：", "%", "预览："}));
    // The track bar follows the typed figures while they fit ("1", "15"); "150" is not refused, and
    // the track bar's position is what the owner gets.
    type(sheet, "percentEdit", "150");
    EXPECT_EQ(child<QSlider>(sheet, "percent")->value(), 15);
    click(sheet, "ok");
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.refusals.empty());
    EXPECT_EQ(data.shapePercent, 15);
    EXPECT_EQ(data.shapeIndex, 10);
}

TEST(TextDialog, OpensLockedAndWritesItsChoicesOnOk)
{
    Answers answers;
    // The description starts from a complete font so that its other fields are filled; only the
    // face and the height are then replaced.
    answers.font = DescriptionOfFont(QFont("Arial"));
    answers.font.faceName = "宋体";
    answers.font.height = -24;
    TextDialogData data;
    data.text = "主蒸汽压力";
    data.editText = true;
    data.transparent = true;
    data.direction = 1;
    data.font.faceName = "Arial";
    data.faceName = "Arial";
    CTextPropDlg dialog(data, answers.services());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "文字属性：");
    EXPECT_FALSE(child<QCheckBox>(dialog, "editText")->isChecked()) << "every opening clears it";
    EXPECT_FALSE(child<QLineEdit>(dialog, "text")->isEnabled());
    EXPECT_EQ(text(dialog, "text"), "主蒸汽压力");
    EXPECT_TRUE(child<QCheckBox>(dialog, "transparent")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "direction1")->isChecked());
    click(dialog, "editText");
    // The lock must be lifted before typing, since a disabled edit takes no key input.
    EXPECT_TRUE(child<QLineEdit>(dialog, "text")->isEnabled());
    type(dialog, "text", "再热汽温度");
    click(dialog, "transparent");
    click(dialog, "alwaysInFront");
    click(dialog, "direction0");
    click(dialog, "chooseFont");
    EXPECT_EQ(child<QLabel>(dialog, "fontName")->text(), "宋体 24");
    click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(data.editText);
    EXPECT_EQ(data.text, "再热汽温度");
    EXPECT_FALSE(data.transparent);
    EXPECT_TRUE(data.alwaysInFront);
    EXPECT_EQ(data.direction, 0);
    EXPECT_TRUE(data.fontChosen);
    EXPECT_EQ(data.faceName, "宋体");
    // The label shows the size without its sign, 24, while the stored height keeps the sign it was
    // chosen with.
    EXPECT_EQ(data.font.height, -24);
}

TEST(TextDialog, CancelKeepsEverythingEvenAChosenFont)
{
    Answers answers;
    answers.font.faceName = "宋体";
    TextDialogData data;
    data.text = "A";
    data.faceName = "Arial";
    CTextPropDlg dialog(data, answers.services());
    dialog.show();
    click(dialog, "editText");
    type(dialog, "text", "B");
    click(dialog, "chooseFont");
    click(dialog, "cancel");
    EXPECT_EQ(data.text, "A");
    // The chosen font lives in the dialog's own members until accept() copies it out, so after
    // Cancel the mark is still unset.
    EXPECT_FALSE(data.fontChosen);
    EXPECT_EQ(data.faceName, "Arial");
}

TEST(DrawToolBox, ButtonsFormRowsOfTheColumnCountAndOneToolIsChosen)
{
    CDrawToolBox box;
    EXPECT_EQ(box.windowTitle(), "工具箱");
    EXPECT_EQ(box.Columns(), 2);
    for (int id = 1; id <= 10; ++id)
        box.AddTool(id, QIcon(), QString::number(id));
    box.show();
    // The position is read anew at each call, so the same lambda serves for every column count
    // below.
    auto at = [&](int id) { return child<QToolButton>(box, QString("tool%1").arg(id))->geometry().topLeft(); };
    EXPECT_EQ(at(2).y(), at(1).y());
    EXPECT_GT(at(3).y(), at(1).y());
    EXPECT_EQ(at(3).x(), at(1).x());
    box.SetColumns(4);
    // Qt lays out again through a posted event; without this call the buttons would still report
    // their old places.
    QApplication::processEvents();
    for (int id : {2, 3, 4})
        EXPECT_EQ(at(id).y(), at(1).y()) << id;
    EXPECT_GT(at(5).y(), at(1).y());
    EXPECT_EQ(at(5).x(), at(1).x());
    // With four columns the rows are 1 to 4, 5 to 8 and 9 to 10, so tool 9 heads the third row.
    EXPECT_EQ(at(9).x(), at(1).x());
    EXPECT_GT(at(9).y(), at(5).y());
    box.SetColumns(0);
    QApplication::processEvents();
    EXPECT_EQ(at(10).y(), at(1).y()) << "no count: one row";

    int chosen = 0;
    box.onToolChosen = [&](int id) { chosen = id; };
    click(box, "tool3");
    click(box, "tool7");
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(box.CurrentTool(), 7);
    // Choosing tool 7 must also release tool 3, which was checked by the click before it.
    EXPECT_FALSE(child<QToolButton>(box, "tool3")->isChecked());
}

TEST(StandardServices, ARefusalShowsAWarningBox)
{
    const DialogServices services = StandardServices();
    QString shown;
    auto* timer = new QTimer;
    // ReadInteger returns only after the box is closed, so the closing has to be arranged
    // beforehand and run in the box's own event loop. The local string may be captured by
    // reference because it outlives that call.
    QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick that comes before the box is up does nothing, and the timer tries again 5 ms
        // later.
        if (!box)
            return;
        timer->stop();
        // The timer is running its own slot here, so it is deleted later and not on the spot.
        timer->deleteLater();
        shown = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    timer->start(5);
    QLineEdit edit;
    edit.setText("abc");
    EXPECT_FALSE(ReadInteger(&edit, services));
    EXPECT_EQ(shown, "请输入整数。");
}

TEST(StandardServices, FontDescriptionsRoundTripThroughTheFontDialogsFont)
{
    LogFont f;
    f.faceName = "Arial";
    f.height = -20;
    f.weight = 700;
    f.italic = 1;
    f.underline = 1;
    const LogFont back = DescriptionOfFont(FontOfDescription(f));
    EXPECT_EQ(back.height, -20);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.underline, 1);
    // Strike-out was never set, so it shows that the two conversions do not mix up the style
    // flags.
    EXPECT_EQ(back.strikeOut, 0);
}

} // namespace
