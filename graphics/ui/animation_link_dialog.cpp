// Dialog 140 "动画连接".
#include "graphics/ui/animation_link_dialog.h"

#include "graphics/model/packed_points.h"
#include "graphics/model/type_codes.h"
#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/digital_link_dialogs.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "graphics/ui/three_state_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {

// Runs the dialog that links a picture object to points: one of four link kinds, plus ticks for
// colours and other effects that open further dialogs for their details. The members mirror the
// controls: ReadControls pulls the controls in and ShowMembers pushes the members out. Click
// handlers therefore read first, and one that changes members must show them again. The ticks and
// the kind reach m_data in accept, while most of the further dialogs work directly on parts of
// m_data.
constexpr const char* kChooseKind = "请选择连接的类型!";
constexpr const char* kMoveNeedsAnalog = "移动连接必须选择模拟量连接!";

// Control ids of the kind radios, in kind order.
constexpr int kKindIds[] = {1166, 1167, 1443, 1437};

} // namespace

// The object name is built from the id, so 1038 becomes "c1038"; the kind radios are named in the
// same way.
QCheckBox* CAnimationLinkDlg::Check(int id, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString("c%1").arg(id));
    return box;
}

CAnimationLinkDlg::CAnimationLinkDlg(AnimationLinkData& data, const DialogServices& services, const PointDatabase& db,
                                     LinkDialogServices link, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_db(db), m_link(std::move(link))
{
    setWindowTitle("动画连接");
    auto* layout = new QVBoxLayout(this);
    // The note doubles as the flag: any text in it makes the dialog read-only.
    const bool readOnly = !data.readOnlyNote.empty();
    if (readOnly) {
        auto* note = new QLabel(QString::fromStdString(data.readOnlyNote), this);
        note->setObjectName("readOnlyNote");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // The editable controls sit inside this one widget, so disabling it is enough for read-only
    // use. The note and the buttons are outside and stay active.
    auto* body = new QWidget(this);
    body->setObjectName("body");
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);

    auto* kinds = new QGroupBox("连接类型：", body);
    auto* kindColumn = new QVBoxLayout(kinds);
    const char* kindTexts[] = {"模拟量连接", "开关量连接", "三位开关连接", "打包点连接"};
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = new QRadioButton(kindTexts[kind], kinds);
        radio->setObjectName(QString("c%1").arg(kKindIds[kind]));
        // The button id is the kind itself, 0 to 3, so checkedId() can be stored as the link kind
        // without a table.
        m_kindGroup.addButton(radio, kind);
        kindColumn->addWidget(radio);
        // clicked fires for the user's clicks but not for setChecked, so ShowMembers can set the
        // radios and ticks without opening dialogs. The kind is captured by value because the loop
        // variable is gone by the time of the click.
        connect(radio, &QRadioButton::clicked, this, [this, kind] { KindClicked(kind); });
    }
    kindColumn->addStretch();
    columns->addWidget(kinds);

    auto* middle = new QVBoxLayout;
    m_analogBox = new QGroupBox("模拟量连接", body);
    auto* analog = new QVBoxLayout(m_analogBox);
    analog->addWidget(Check(1038, "修改边框色", m_analogBox));
    analog->addWidget(Check(1039, "修改填充色", m_analogBox));
    middle->addWidget(m_analogBox);
    m_digitalBox = new QGroupBox("开关量连接", body);
    auto* digital = new QVBoxLayout(m_digitalBox);
    digital->addWidget(Check(1168, "修改边框色", m_digitalBox));
    digital->addWidget(Check(1169, "修改填充色", m_digitalBox));
    middle->addWidget(m_digitalBox);
    middle->addStretch();
    columns->addLayout(middle);

    auto* others = new QGroupBox("其它连接：", body);
    auto* otherColumn = new QVBoxLayout(others);
    otherColumn->addWidget(Check(1040, "隐藏", others));
    otherColumn->addWidget(Check(1189, "闪烁", others));
    otherColumn->addWidget(Check(1246, "移动", others));
    otherColumn->addWidget(Check(1511, "状态切换", others));
    otherColumn->addStretch();
    columns->addWidget(others);

    auto* buttons = MakeOkCancel(this);
    layout->addWidget(buttons);

    // The colour ticks are off until a kind enables them.
    for (int id : {1038, 1039, 1168, 1169})
        Control(id)->setEnabled(false);

    // By the time of this signal the box has its new state, so reading the controls first tells
    // ticking from unticking. Unticking opens nothing and leaves the band data as it was.
    connect(Control<QCheckBox>(1038), &QCheckBox::clicked, this, [this] {
        ReadControls();
        if (m_analogBorder == 1) {
            CAnalogForeColorDlg dialog(m_data.analogForeBands, m_services, m_db, this);
            dialog.exec();
        }
    });
    connect(Control<QCheckBox>(1039), &QCheckBox::clicked, this, [this] {
        ReadControls();
        if (m_analogFill == 1) {
            CAnalogFillColorDlg dialog(m_data.analogFillBands, m_services, m_db, this);
            dialog.exec();
        }
    });
    connect(Control<QCheckBox>(1168), &QCheckBox::clicked, this, [this] {
        ReadControls();
        if (m_digitalBorder == 1) {
            CDigitalForeColorDlg dialog(m_data.digitalFore, m_db, this);
            dialog.exec();
        }
    });
    connect(Control<QCheckBox>(1169), &QCheckBox::clicked, this, [this] {
        ReadControls();
        if (m_digitalFill == 1) {
            // Digital and packed links share this dialog, so it is told the current kind before it
            // opens.
            m_data.digitalBack.linkKind = m_kind;
            CDigitalBackColorDlg dialog(m_data.digitalBack, m_db, this);
            dialog.exec();
        }
    });
    connect(Control<QCheckBox>(1040), &QCheckBox::clicked, this,
            [this] { HideOrBlinkClicked(m_hide, m_data.analogHide, m_data.digitalHide); });
    connect(Control<QCheckBox>(1189), &QCheckBox::clicked, this,
            [this] { HideOrBlinkClicked(m_blink, m_data.analogBlink, m_data.digitalBlink); });
    connect(Control<QCheckBox>(1246), &QCheckBox::clicked, this, [this] { MoveClicked(); });
    connect(Control<QCheckBox>(1511), &QCheckBox::clicked, this, [this] { StateSwitchClicked(); });

    // Initialisation: the members, the colour ticks of the kind, the owner's face.
    m_kind = data.linkKind;
    m_analogBorder = data.analogBorderOn;
    m_analogFill = data.analogFillOn;
    m_digitalBorder = data.digitalBorderOn;
    m_digitalFill = data.digitalFillOn;
    m_hide = data.hideOn;
    m_blink = data.blinkOn;
    m_move = data.moveOn;
    m_stateSwitch = data.stateSwitchOn;
    // The members must be filled before this call, which copies them into the controls.
    ShowMembers();
    // For a three-position link or no kind this changes nothing, and the colour ticks stay
    // disabled as set above.
    EnableColours();
    switch (data.ownerTypeCode) {
    case type_code::CLine:
    case type_code::CFoldLine: {
        // For lines the fill ticks are hidden and the border ticks are captioned as the line's
        // colour. A straight line loses the move tick too, while a fold line keeps it.
        const QString caption = data.ownerTypeCode == type_code::CLine ? "修改直线颜色" : "修改折线颜色";
        Control(1039)->hide();
        Control(1169)->hide();
        Control<QCheckBox>(1038)->setText(caption);
        Control<QCheckBox>(1168)->setText(caption);
        if (data.ownerTypeCode == type_code::CLine)
            Control(1246)->hide();
        break;
    }
    // A group loses the move tick and then shares the bitmap's case, which removes both colour
    // boxes.
    case type_code::CGroup:
        Control(1246)->hide();
        [[fallthrough]];
    case type_code::CMyBitmap:
        // A hidden box keeps its check state and ReadControls still reads it, so hiding alone does
        // not clear a stored flag.
        for (int id : {1038, 1039, 1168, 1169})
            Control(id)->hide();
        m_analogBox->hide();
        m_digitalBox->hide();
        break;
    default: break;
    }
    if (readOnly) {
        body->setEnabled(false);
        // The buttons are found by object name and used without a null test, so MakeOkCancel must
        // keep the names "ok" and "cancel".
        buttons->findChild<QPushButton*>("ok")->hide();
        buttons->findChild<QPushButton*>("cancel")->setText("关闭");
    }
}

void CAnimationLinkDlg::ReadControls()
{
    // checkedId() gives -1 while no radio is chosen, so the kind can be outside 0 to 3.
    m_kind = m_kindGroup.checkedId();
    auto ticked = [this](int id) { return Control<QCheckBox>(id)->isChecked() ? 1 : 0; };
    m_analogBorder = ticked(1038);
    m_analogFill = ticked(1039);
    m_hide = ticked(1040);
    m_digitalBorder = ticked(1168);
    m_digitalFill = ticked(1169);
    m_blink = ticked(1189);
    m_move = ticked(1246);
    m_stateSwitch = ticked(1511);
}

void CAnimationLinkDlg::ShowMembers()
{
    if (m_kind >= 0 && m_kind < 4) {
        m_kindGroup.button(m_kind)->setChecked(true);
    } else if (QAbstractButton* checked = m_kindGroup.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one step and then restored.
        m_kindGroup.setExclusive(false);
        checked->setChecked(false);
        m_kindGroup.setExclusive(true);
    }
    // Only 1 counts as ticked, which matches the 1 or 0 that ReadControls writes.
    auto tick = [this](int id, int value) { Control<QCheckBox>(id)->setChecked(value == 1); };
    tick(1038, m_analogBorder);
    tick(1039, m_analogFill);
    tick(1040, m_hide);
    tick(1168, m_digitalBorder);
    tick(1169, m_digitalFill);
    tick(1189, m_blink);
    tick(1246, m_move);
    tick(1511, m_stateSwitch);
}

void CAnimationLinkDlg::EnableColours()
{
    // Only these three kinds have a branch; for others the enabled states stay as they are, so
    // KindClicked disables the ticks itself for a three-position link.
    if (m_kind == link_kind::Analog) {
        Control(1038)->setEnabled(true);
        Control(1039)->setEnabled(true);
        Control(1168)->setEnabled(false);
        Control(1169)->setEnabled(false);
    } else if (m_kind == link_kind::Digital || m_kind == link_kind::Packed) {
        Control(1038)->setEnabled(false);
        Control(1039)->setEnabled(false);
        Control(1168)->setEnabled(true);
        Control(1169)->setEnabled(true);
    }
}

void CAnimationLinkDlg::KindClicked(int clicked)
{
    ReadControls();
    if (m_kind == clicked) {
        // Ticks that do not carry over to the chosen kind are cleared. Going from analog to
        // digital, for example, drops the analog colours and the move but keeps hide and blink;
        // the state switch is kept in every case.
        switch (clicked) {
        case link_kind::Analog: m_digitalBorder = m_digitalFill = m_hide = m_blink = 0; break;
        case link_kind::Digital:
        case link_kind::Packed: m_analogBorder = m_analogFill = m_move = 0; break;
        case link_kind::ThreePosition: m_analogBorder = m_analogFill = m_move = m_hide = m_blink = 0; break;
        default: break;
        }
        // The cleared members must be shown at once, or the next ReadControls would bring the old
        // ticks back.
        ShowMembers();
        if (clicked == link_kind::ThreePosition) {
            for (int id : {1038, 1039, 1168, 1169})
                Control(id)->setEnabled(false);
        } else {
            EnableColours();
        }
    }
    // Choosing the packed kind asks for its point straight away. The dialog edits a local copy,
    // and only an accepted choice goes back into m_data.
    if (clicked == link_kind::Packed) {
        PackedPointLinkData packed = PackedDialogOf(m_data.packed);
        CPackedPointLinkDlg dialog(packed, m_link.stations, m_services, this);
        if (dialog.exec() == QDialog::Accepted)
            m_data.packed = PackedChoiceOf(packed);
    }
}

void CAnimationLinkDlg::Tell(const char* message)
{
    // The refuse callback is optional; without one the message is dropped.
    if (m_services.refuse)
        m_services.refuse(this, message);
}

// Serves both the hide and the blink tick. The flag comes by reference to the member, so the test
// below sees the value that ReadControls has just stored, not the one from before the click.
void CAnimationLinkDlg::HideOrBlinkClicked(int& flag, VisibleDlgData& analog, DigitalLinkDlgData& digital)
{
    ReadControls();
    // No return is needed after the message, since neither branch below matches a three-position
    // link or a missing kind.
    if (m_kind != link_kind::Analog && m_kind != link_kind::Digital && m_kind != link_kind::Packed)
        Tell(kChooseKind);
    if (flag == 1 && m_kind == link_kind::Analog) {
        CVisibleDlg dialog(analog, m_services, m_db, this);
        dialog.exec();
    } else if (flag == 1 && (m_kind == link_kind::Digital || m_kind == link_kind::Packed)) {
        // One dialog serves digital and packed links, and the mode tells it which of the two it is
        // editing.
        digital.mode = m_kind;
        CDigitalLinkDlg dialog(digital, m_db, this);
        dialog.exec();
    }
}

void CAnimationLinkDlg::MoveClicked()
{
    ReadControls();
    // Moving follows an analog value, so any other kind gets the message and no dialog, whether
    // the box was ticked or unticked.
    if (m_kind != link_kind::Analog) {
        Tell(kMoveNeedsAnalog);
        return;
    }
    if (m_move == 1) {
        CMoveDlg dialog(m_data.move, m_services, m_db, this);
        dialog.exec();
    }
}

void CAnimationLinkDlg::StateSwitchClicked()
{
    ReadControls();
    // The kinds differ from those of hide and blink: a three-position link is accepted here and a
    // packed one is not.
    if (m_kind != link_kind::Analog && m_kind != link_kind::Digital && m_kind != link_kind::ThreePosition)
        Tell(kChooseKind);
    if (m_stateSwitch != 1)
        return;
    // Each kind has its own dialog and its own part of m_data, so the pictures set for one kind
    // are not overwritten by another. A packed link matches no branch.
    if (m_kind == link_kind::Analog) {
        m_data.valve.kindMode = 0;
        CValveStateDlg dialog(m_data.valve, m_db, m_link.chooseBitmap, this);
        dialog.exec();
    } else if (m_kind == link_kind::Digital) {
        CDigitalBitmapDlg dialog(m_data.digitalBitmap, m_db, m_link.chooseBitmap, this);
        dialog.exec();
    } else if (m_kind == link_kind::ThreePosition) {
        CThreeStateBitmapDlg dialog(m_data.threeStateBitmap, m_db, m_link.chooseBitmap, this);
        dialog.exec();
    }
}

void CAnimationLinkDlg::accept()
{
    // In read-only use accepting ends as a rejection, so nothing is written back and the caller
    // sees no change.
    if (!m_data.readOnlyNote.empty()) {
        reject();
        return;
    }
    // The controls are read once more so that ticks without a further dialog count too. An analog
    // link then drops the digital colour flags, and a digital link drops the analog ones and the
    // move.
    ReadControls();
    // Hide and blink are kept for every kind that has them: an analog link hides and blinks by
    // its conditions, a digital link by its states.
    if (m_kind == link_kind::Analog)
        m_digitalBorder = m_digitalFill = 0;
    else if (m_kind == link_kind::Digital)
        m_analogBorder = m_analogFill = m_move = 0;
    // From here on the members are final. With no radio chosen the stored kind is -1, which
    // ShowMembers presents as no selection when the dialog is next opened.
    m_data.linkKind = m_kind;
    m_data.analogBorderOn = m_analogBorder;
    m_data.analogFillOn = m_analogFill;
    m_data.hideOn = m_hide;
    m_data.digitalBorderOn = m_digitalBorder;
    m_data.digitalFillOn = m_digitalFill;
    m_data.blinkOn = m_blink;
    m_data.moveOn = m_move;
    m_data.stateSwitchOn = m_stateSwitch;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
