// Dialog 140 "动画连接" driven offscreen: what it shows, the parts of the other link kind shown
// off, what OK writes, the refusals and Cancel.
#include "graphics/ui/animation_link_dialog.h"
#include "graphics/ui/tests/dialog_fixture.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

AnimationLinkData analogData()
{
    AnimationLinkData d;
    d.linkKind = 0;
    d.ownerTypeCode = 12;
    d.analogColourOn = true;
    d.values = {1, 2, 3, 4, 5};
    d.colours = {Rgb(255, 0, 0), 0, 0, 0, Rgb(0, 0, 255)};
    d.colourIndices = {15, 15, 15, 15, 15};
    d.analogColourPoint = {"AI_001", 1, 0, 0};
    d.digitalColourOn = true; // shown off for an analog link
    d.hideOn = true;
    d.hideCondition = 1;
    d.hideValue = 2.5;
    d.hidePoint = {"AI_002", 1, 0, 1};
    d.moveOn = true;
    d.moveHigh = 100;
    d.moveLow = 0;
    d.moveDistance = 200;
    d.moveDirection = 3;
    d.movePoint = {"AI_003", 1, 0, 2};
    return d;
}

bool checked(const QObject& dialog, const char* group) { return child<QGroupBox>(dialog, group)->isChecked(); }

TEST(AnimationLinkDialog, ShowsTheDataWithTheOtherKindsPartsOff)
{
    Answers answers;
    AnimationLinkData data = analogData();
    CAnimationLinkDlg dialog(data, answers.services());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "动画连接");
    EXPECT_TRUE(child<QRadioButton>(dialog, "linkKind0")->isChecked());
    EXPECT_TRUE(checked(dialog, "analogColour"));
    EXPECT_FALSE(checked(dialog, "digitalColour"));
    EXPECT_FALSE(child<QGroupBox>(dialog, "digitalColour")->isEnabled());
    EXPECT_EQ(text(dialog, "value4"), "5");
    EXPECT_EQ(child<ColourSwatch>(dialog, "colour0")->colour(), Rgb(255, 0, 0));
    EXPECT_TRUE(checked(dialog, "hide"));
    EXPECT_EQ(text(dialog, "hideValue"), "2.5");
    EXPECT_TRUE(child<QRadioButton>(dialog, "hideCondition1")->isChecked());
    EXPECT_FALSE(child<QWidget>(dialog, "hideState")->isVisible());
    EXPECT_EQ(child<QGroupBox>(dialog, "move")->title(), "移动：");
    EXPECT_EQ(text(dialog, "moveDistance"), "200");
    EXPECT_TRUE(child<QRadioButton>(dialog, "moveDirection3")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "moveDirection3")->text(), "向下");
    EXPECT_EQ(text(dialog, "movePointName"), "AI_003");

    // A digital link: the analog colours and the move are off, the states show.
    click(dialog, "linkKind1");
    EXPECT_FALSE(checked(dialog, "analogColour"));
    EXPECT_FALSE(checked(dialog, "move"));
    EXPECT_FALSE(child<QGroupBox>(dialog, "move")->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(dialog, "digitalColour")->isEnabled());
    EXPECT_TRUE(child<QWidget>(dialog, "hideState")->isVisible());
    EXPECT_FALSE(child<QWidget>(dialog, "hideValue")->isVisible());
}

TEST(AnimationLinkDialog, OkWritesTheParts)
{
    Answers answers;
    answers.colour = Rgb(1, 2, 3);
    AnimationLinkData data = analogData();
    CAnimationLinkDlg dialog(data, answers.services());
    dialog.show();
    type(dialog, "value0", "-4.5");
    click(dialog, "colour2");
    click(dialog, "hideCondition2");
    child<QGroupBox>(dialog, "blink")->setChecked(true);
    type(dialog, "blinkValue", "7");
    click(dialog, "blinkPointBrowse");
    type(dialog, "moveDistance", "500");
    click(dialog, "moveDirection0");
    click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(data.values[0], -4.5);
    EXPECT_EQ(data.colours[2], Rgb(1, 2, 3));
    EXPECT_EQ(data.colourIndices[2], 15) << "kept with the colour";
    EXPECT_FALSE(data.digitalColourOn);
    EXPECT_EQ(data.hideCondition, 2);
    EXPECT_TRUE(data.blinkOn);
    EXPECT_EQ(data.blinkValue, 7);
    EXPECT_EQ(data.blinkPoint, (PointChoice{"DI_012", 4, 4, 12}));
    EXPECT_EQ(data.moveDistance, 500);
    EXPECT_EQ(data.moveDirection, 0);

    AnimationLinkData digital = analogData();
    CAnimationLinkDlg second(digital, answers.services());
    second.show();
    click(second, "linkKind1");
    child<QGroupBox>(second, "digitalColour")->setChecked(true);
    click(second, "stateColour1");
    click(second, "hideState0");
    type(second, "moveDistance", "900"); // the move part is off: not read
    click(second, "ok");
    ASSERT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(digital.linkKind, 1);
    EXPECT_FALSE(digital.analogColourOn);
    EXPECT_FALSE(digital.moveOn);
    EXPECT_TRUE(digital.digitalColourOn);
    EXPECT_EQ(digital.colour1, Rgb(1, 2, 3));
    EXPECT_EQ(digital.hideState, 0);
    EXPECT_EQ(digital.moveDistance, 200);
}

TEST(AnimationLinkDialog, RefusalsAndCancel)
{
    const struct {
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {"moveDistance", "501", "请输入 0 到 500 之间的整数。"},
        {"moveDistance", "-1", "请输入 0 到 500 之间的整数。"},
        {"moveHigh", "x", "请输入数值。"},
        {"value3", "", "请输入数值。"},
        {"hideValue", "2..5", "请输入数值。"},
    };
    for (const auto& c : cases) {
        Answers answers;
        AnimationLinkData data = analogData();
        CAnimationLinkDlg dialog(data, answers.services());
        dialog.show();
        type(dialog, c.edit, c.typed);
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible()) << c.edit;
        ASSERT_EQ(answers.refusals.size(), 1u) << c.edit;
        EXPECT_EQ(answers.refusals[0], c.message) << c.edit;
        click(dialog, "cancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(data.moveDistance, 200) << c.edit;
        EXPECT_EQ(data.values[3], 4) << c.edit;
        EXPECT_EQ(data.hideValue, 2.5) << c.edit;
    }
}

} // namespace
