// The step sequencer's, digital manual station's and set-point generators' dialogs.
#include "diagram/ui/blocks/control/station_dlgs.h"

#include "diagram/blocks/control/control_rules.h"
#include "diagram/ui/blocks/control/control_block_dlg.h"
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"
#include "diagram/ui/hyperlink_button.h"
#include "diagram/ui/step_output_desc_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Builds the dialogs of four control blocks, which edit copies of the block's values. The
// constructors fill members from the block and tie them to fields, the Check overrides judge those
// members, and Apply writes them into the block after the base class has done its part. Point
// bindings take the same path through a PinBindingState shown by PointGroup. Debug operations stay
// apart from this: they build frames from the station and the block's rectCount for the running
// controller and leave the block alone. OperateArea splits such an operation into a press and a
// release that share one PartedOperatorCommand.
QString u(const char* s) { return QString::fromUtf8(s); }

// A binding group: the point list under its caption, with pin buttons when there are several pins,
// or with the heads of its two columns.
QGroupBox* PointGroup(QWidget* parent, const QString& title, PointBindingList* list, std::span<const PinButton> pins,
                      int columns)
{
    auto* box = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(box);
    if (!pins.empty()) {
        v->addWidget(list->MakePinButtons(pins, columns));
    } else {
        auto* heads = new QHBoxLayout;
        heads->addWidget(new QLabel(u("点名"), box));
        heads->addSpacing(60);
        heads->addWidget(new QLabel(u("附加说明"), box));
        heads->addStretch();
        v->addLayout(heads);
    }
    v->addWidget(list->List());
    // Makes the first pin current, so that a point selected before a pin is chosen has a pin to go
    // to. The buttons must exist by now, or the first one would not be checked.
    list->ChoosePin(0);
    return box;
}

} // namespace

// --- step sequencer ---------------------------------------------------------------------------

CControlStepDlg::CControlStepDlg(const CControlStep& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlStepDlg", u("步序控制器功能块"), b, c, parent), m_maxSteps(b.m_maxSteps),
      m_setTimes(b.m_setTimes), m_limitTimes(b.m_limitTimes)
{
    // The analog inputs are whole numbers in this dialog; a wired input's value is left alone.
    for (std::size_t i = 0; i < m_aiValues.size(); ++i)
        if (i < m_inputEnabled.size() && m_inputEnabled[i])
            m_aiValues[i] = StepAnalogShown(m_aiValues[i]);
    auto* links = new QHBoxLayout;
    links->addWidget(LinkButton(this, u("输入变量说明..."), 1322, [this] {
        CStepInputDescDlg d(Context().log, this);
        // The description dialog takes one flat list, analog inputs first and digital ones after
        // them. With two analog inputs, values[2] is m_diValues[0].
        std::vector<int> values;
        for (double v : m_aiValues)
            values.push_back(StepAnalogShown(v));
        values.insert(values.end(), m_diValues.begin(), m_diValues.end());
        // No real values are handed over: the analog inputs travel as whole numbers in `values`.
        std::vector<double> none;
        EditInputValues(d, none, values, m_inputEnabled);
        const std::size_t analog = m_aiValues.size();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i < analog) {
                // Only enabled analog inputs are written back. The others went into the list as
                // whole numbers, and storing those would lose the fraction of the value they hold.
                if (i < m_inputEnabled.size() && m_inputEnabled[i])
                    m_aiValues[i] = values[i];
            } else if (i - analog < m_diValues.size())
                m_diValues[i - analog] = values[i];
        }
    }));
    links->addWidget(LinkButton(this, u("输出变量说明..."), 1323, [this] {
        CStepOutputDescDlg d(this);
        d.exec();
    }));
    links->addStretch();
    Body()->addLayout(links);
    FieldGrid& g = Group(u("步序参数"), 2);
    IntegerEdit(g, u("最大步数："), 1204, m_maxSteps);
    g.NextRow();
    // The ids are listed because they have a gap: 1204 belongs to the maximum step count above.
    // Step 3 (i = 2) gets 1213 for its set time and 1205 for its limit time. kMaxSteps must not
    // exceed the eight entries here.
    static constexpr int limitIds[] = {1202, 1203, 1205, 1206, 1207, 1208, 1209, 1210};
    for (int i = 0; i < CControlStep::kMaxSteps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        IntegerEdit(g, u("第%1步设定时间：").arg(i + 1), 1211 + i, m_setTimes[k]);
        IntegerEdit(g, u("第%1步限定时间：").arg(i + 1), limitIds[k], m_limitTimes[k]);
    }
}

CheckResult CControlStepDlg::Check()
{
    return CheckStepDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_maxSteps, m_setTimes,
                           m_limitTimes);
}

void CControlStepDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The cast is unchecked, so the caller must pass the kind of block this dialog was opened for;
    // the same holds for the other Apply methods.
    auto& b = static_cast<CControlStep&>(block);
    b.m_maxSteps = m_maxSteps;
    b.m_setTimes = m_setTimes;
    b.m_limitTimes = m_limitTimes;
}

// --- digital manual station ---------------------------------------------------------------------

CControlDgmsDlg::CControlDgmsDlg(const CControlDgms& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlDgmsDlg", u("数字手动站功能块"), b, c, parent), m_manualOutput(b.m_manualOutput),
      m_mode(b.m_mode), m_bindings(BindingStateOf(b.m_points))
{
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    FieldGrid& g = Group(u("参数设置"), 1, left);
    ChoiceList(g, u("工作方式："), 1165, kDgmsModeItems, m_mode);
    IntegerEdit(g, u("手动输出值："), 1166, m_manualOutput);
    DigitalInputList(g, u("PV初值："), 1251, 0);
    DigitalInputList(g, u("SI初值："), 1249, 1);
    auto* debug = new DebugButtonGroup(this, Context(), b.m_typeCode, 2);
    // Station and sequence are copied into locals that the lambdas capture by value, so a press
    // does not go back to the block.
    const int station = c.Station();
    const int seq = b.rectCount;
    // The last argument of MdsFrame is the mode, 0 for manual and 1 for automatic; that of
    // MdoFrame is the output value itself.
    debug->Add(u("手动"), 1396, [=] { return std::vector<Bytes>{MdsFrame(station, DebugKind::Dgms, seq, 0)}; });
    debug->Add(u("自动"), 1326, [=] { return std::vector<Bytes>{MdsFrame(station, DebugKind::Dgms, seq, 1)}; });
    debug->Add(u("输出0"), 1398, [=] { return std::vector<Bytes>{MdoFrame(station, DebugKind::Dgms, seq, 0)}; });
    debug->Add(u("输出1"), 1399, [=] { return std::vector<Bytes>{MdoFrame(station, DebugKind::Dgms, seq, 1)}; });
    left->addWidget(debug);
    left->addStretch();
    // The order must match m_bindings.pins, since a button's position is its pin index: PV is 0
    // and SO is 3. The numbers only name the buttons.
    static constexpr PinButton pins[] = {{1284, "PV"}, {1294, "SI"}, {1299, "DO"}, {1300, "SO"}};
    PointBindingList* list = LogicPointList(this, 1277, m_bindings, b.m_typeCode, c, false);
    row->addWidget(PointGroup(this, u("请将输入输出连接到逻辑量点上"), list, pins, 4));
}

CheckResult CControlDgmsDlg::Check()
{
    // Entries without a matching pin stay 0, so the check gets four numbers even if fewer pins are
    // bound.
    std::array<int, 4> points{};
    for (std::size_t i = 0; i < points.size() && i < m_bindings.pins.size(); ++i)
        points[i] = m_bindings.pins[i].number;
    return CheckDgmsDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), points);
}

void CControlDgmsDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlDgms&>(block);
    b.m_manualOutput = m_manualOutput;
    b.m_mode = m_mode;
    ApplyBindingState(m_bindings, b.m_points);
}

// --- analog set-point generator -----------------------------------------------------------------

CControlSetpointDlg::CControlSetpointDlg(const CControlSetpoint& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlSetpointDlg", u("模拟量给定值发生器功能块"), b, c, parent), m_initialOutput(b.m_initialOutput)
{
    // The single output becomes a one-pin state, set before PointGroup chooses pin 0. With one pin
    // there is nothing to choose, so PointGroup gets no pin buttons and shows column heads
    // instead.
    m_binding.pins = {b.m_point};
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    FieldGrid& g = Group(u("参数设置"), 1, left);
    DigitalInputList(g, u("DI初值："), 1251, 0);
    RealEdit(g, u("输出初值："), 1070, m_initialOutput);
    auto* debug = new DebugButtonGroup(this, Context(), b.m_typeCode, 3);
    const int station = c.Station();
    const int seq = b.rectCount;
    int r = 0;
    // `value` is a reference to a member of the dialog, so each row edits its own debug amount.
    // addRow itself runs only inside this constructor; the frame builders passed on capture by
    // value and can outlive it.
    auto addRow = [&](const char* label, int editId, double& value, const char* caption, int buttonId,
                      std::function<std::vector<Bytes>(double)> frames) {
        AmountButtonRow(debug->Grid(), r++, debug, u(label), editId, value, u(caption), buttonId, b.m_typeCode,
                        Context(), std::move(frames));
    };
    addRow("增加幅值：", 1080, m_increase, "增   加", 1327,
           [=](double v) { return MaoFrames(station, DebugKind::Setpoint, seq, v); });
    // The decrease is entered as a positive amount and its sign is turned here: 2.5 reaches
    // MaoFrames as -2.5.
    addRow("减小幅值：", 1084, m_decrease, "减   小", 1328,
           [=](double v) { return MaoFrames(station, DebugKind::Setpoint, seq, -1.0 * v); });
    // Here the amount is the output value itself and not a change to it, and it takes a single
    // frame.
    addRow("直接输出值：", 1083, m_direct, "直接输出", 1329,
           [=](double v) { return std::vector<Bytes>{FaoFrame(station, DebugKind::Setpoint, seq, v)}; });
    left->addWidget(debug);
    left->addStretch();
    PointBindingList* list = NumericPointList(this, 1275, m_binding, c);
    row->addWidget(PointGroup(this, u("请将AO连接到数值量点上"), list, {}, 1));
}

void CControlSetpointDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlSetpoint&>(block);
    b.m_initialOutput = m_initialOutput;
    // With no pin in the state the block keeps the point it had.
    if (!m_binding.pins.empty())
        b.m_point = m_binding.pins.front();
}

// --- digital set-point generator ----------------------------------------------------------------

OperateArea::OperateArea(const BlockDialogContext& context, int sequence, QWidget* parent)
    : QWidget(parent), m_context(context), m_sequence(sequence), m_button(new QPushButton(this))
{
    setObjectName("operateArea");
    m_button->setObjectName("button1417");
    m_button->setEnabled(false);
    // The button lets mouse events through, so that they reach the handlers of this widget, which
    // send the frames.
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_button);
    setMinimumSize(64, 24);
}

void OperateArea::mousePressEvent(QMouseEvent* event)
{
    // A message box shown while the press is being sent can let further events in. Without the
    // m_pressing test a second press would replace m_command while its First is still running.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_pressing) {
        m_pressed = true;
        // The flags are set before First, because a button-up may arrive while it runs and must
        // find them.
        m_pressing = true;
        m_releaseDue = false;
        // Each press needs a new command, as First sends only once per object. Whether the editor
        // is online is asked here, so an offline press sends nothing.
        m_command = std::make_unique<PartedOperatorCommand>(m_context.link, m_context.Online(), m_context.Station());
        const Bytes frame = OperatePressFrame(m_context.Station(), m_sequence);
        const OperatorCommandOutcome sent = m_command->First(std::span(&frame, 1));
        m_pressing = false;
        // A box took the button-up: the operator let go to answer it, and the press is over.
        if (sent.told > 0 || m_releaseDue)
            Release();
    }
    QWidget::mousePressEvent(event);
}

void OperateArea::mouseReleaseEvent(QMouseEvent* event)
{
    // A button-up while the press is still being sent is kept: the release follows the press.
    if (event->button() == Qt::LeftButton && m_pressed) {
        if (m_pressing)
            m_releaseDue = true;
        else
            Release();
    }
    QWidget::mouseReleaseEvent(event);
}

void OperateArea::Release()
{
    m_pressed = false;
    // Without a command there is no press to follow, so no release frame is built.
    if (!m_command)
        return;
    const Bytes frame = OperateReleaseFrame(m_context.Station(), m_sequence);
    // Next uses only the connections that took the press. If the main controller took it and the
    // partner did not, the release goes to the main one alone.
    m_command->Next(std::span(&frame, 1));
    // Destroying the command closes its connections; they must stay open until the release has
    // gone out.
    m_command.reset();
}

CControlDSetpointDlg::CControlDSetpointDlg(const CControlDSetpoint& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlDSetpointDlg", u("数字量给定值发生器功能块"), b, c, parent)
{
    // The block stores mode and pulse time in one number. It is split here for the two fields, and
    // Apply joins it again with WorkingModeOf.
    const DSetpointModeView view = ViewOfWorkingMode(b.m_workingMode);
    m_modeItem = static_cast<int>(view.item);
    m_pulseTime = view.pulseTime;
    m_binding.pins = {b.m_point};
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    FieldGrid& g = Group(u("参数设置"), 1, left);
    DigitalInputList(g, u("DI初值："), 1251, 0);
    QComboBox* mode = ChoiceList(g, u("工作方式："), 1271, kDSetpointModeItems, m_modeItem);
    // The working mode the controller has loaded is not changed while debugging.
    mode->setEnabled(!c.Online());
    auto* pulse = new QLineEdit(this);
    pulse->setObjectName("edit1465");
    pulse->setMaximumWidth(100);
    g.Add(u("脉冲时间(ms)："), pulse);
    // The first function fills the edit from the members; the second reads it back and returns
    // false when the text is no number.
    AddField(
        pulse,
        [this, pulse] {
            pulse->setText(QString::number(m_pulseTime));
            pulse->setEnabled(m_modeItem == 0);
        },
        [this, pulse] {
            // For the other modes the disabled edit is not read, so its text cannot hold up the
            // dialog. m_modeItem must already hold the chosen item here.
            if (m_modeItem != 0)
                return true;
            bool ok = false;
            // Reading 64 bits lets a number such as 3000000000 reach Check as typed, to be judged
            // by its range. Empty text or "12.5" fails right here.
            const qlonglong v = pulse->text().trimmed().toLongLong(&ok);
            if (!ok) {
                Context().log.Show(Message{kMsgPulseTimeRange, "", MessageKind::Warning});
                pulse->setFocus();
                return false;
            }
            m_pulseTime = v;
            return true;
        });
    connect(mode, qOverload<int>(&QComboBox::activated), this, [this, pulse](int index) {
        pulse->setEnabled(index == 0);
        // The text goes back to m_pulseTime at each choice of a mode, so a time typed but not yet
        // read into the member is dropped.
        pulse->setText(QString::number(m_pulseTime));
    });
    auto* debug = new QGroupBox(u("调试操作"), this);
    auto* dl = new QHBoxLayout(debug);
    dl->addWidget(new QLabel(u("操作"), debug));
    m_area = new OperateArea(Context(), b.rectCount, debug);
    dl->addWidget(m_area);
    dl->addStretch();
    left->addWidget(debug);
    left->addStretch();
    PointBindingList* list = LogicPointList(this, 1277, m_binding, b.m_typeCode, c, false);
    row->addWidget(PointGroup(this, u("请将DO连接到逻辑量点上"), list, {}, 1));
}

CheckResult CControlDSetpointDlg::Check()
{
    return CheckDSetpointDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(),
                                static_cast<std::size_t>(m_modeItem), m_pulseTime);
}

void CControlDSetpointDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlDSetpoint&>(block);
    // Check must have passed before this: it holds the pulse time within 0..100000 for "脉冲", so
    // the cast to 32 bits loses nothing.
    b.m_workingMode = WorkingModeOf(static_cast<std::size_t>(m_modeItem), static_cast<std::int32_t>(m_pulseTime));
    if (!m_binding.pins.empty())
        b.m_point = m_binding.pins.front();
}

} // namespace dcs::diagram
