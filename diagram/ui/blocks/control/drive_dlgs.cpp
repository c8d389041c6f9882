// The device drives' dialogs.
#include "diagram/ui/blocks/control/drive_dlgs.h"

#include "diagram/ui/blocks/control/control_block_dlg.h"
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"
#include "diagram/ui/hyperlink_button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace dcs::diagram {

namespace {

// Builds the dialogs of three device drives. Two share a base that lays out the common drive
// parameters, while the electrical drive has a parameter set of its own. Each dialog edits copies,
// and Apply writes them back into the block. The plain and the electrical drive also copy their
// pin bindings, which the point list edits, Check examines and Apply returns with the rest. The
// operation buttons take no part in this: they send a command as soon as they are pressed.
QString u(const char* s) { return QString::fromUtf8(s); }

// A drop-down list whose opened list is at least `width` pixels wide, however narrow the box, and
// as wide as its longest item, so that no item is cut.
void DropWidth(QComboBox* c, int width)
{
    // Needs the items to be in the list already, since the longest one is measured here. The frame
    // and the scroll bar take room from the items and are added: items of 480 with a frame of 1
    // and a bar of 15 need 497, so a `width` of 500 wins, while items of 520 give 537.
    QAbstractItemView* view = c->view();
    const int longest =
        view->sizeHintForColumn(0) + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(std::max(width, longest));
    // These two settings go together: the closed box asks for room for about 16 characters instead
    // of its longest item, so long items widen the opened list but not the dialog.
    c->setMinimumContentsLength(16);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

// The operation buttons of the drives: manual, automatic, open, close, (stop,) acknowledge.
void AddOperationButtons(DebugButtonGroup& g, DebugKind kind, int station, int sequence, bool withStop)
{
    struct Op {
        const char* caption;
        int id;
        std::int32_t code;
    };
    // The code is what the frame carries, while the id only names the button. Manual 0 and
    // automatic 1 agree with the mode buttons of the analog stations' panel.
    const Op ops[] = {{"手动", 1396, 0}, {"自动", 1326, 1}, {"开启", 1397, 2},
                      {"关闭", 1327, 3}, {"停止", 1398, 4}, {"确认", 1328, 5}};
    for (const Op& op : ops) {
        // Leaving out the stop button does not renumber the codes: acknowledge still sends 5,
        // though it moves up to the fifth place in the grid.
        if (op.code == 4 && !withStop)
            continue;
        const std::int32_t code = op.code;
        g.Add(u(op.caption), op.id, [=] { return std::vector<Bytes>{MdsFrame(station, kind, sequence, code)}; });
    }
}

QHBoxLayout* DescriptionButtons(QWidget* parent, std::function<void()> inputs, std::function<void()> outputs)
{
    // The layout has no parent until the caller adds it to another one; the buttons belong to
    // `parent` from the start.
    auto* row = new QHBoxLayout;
    row->addWidget(LinkButton(parent, u("输入变量说明..."), 1322, std::move(inputs)));
    row->addWidget(LinkButton(parent, u("输出变量说明..."), 1323, std::move(outputs)));
    row->addStretch();
    return row;
}

// Pin radio buttons and the sorted logic point list in the group "请将输入输出变量连接到DM点上".
QGroupBox* BindingGroup(QWidget* parent, PointBindingList* list, std::span<const PinButton> pins, int columns)
{
    auto* box = new QGroupBox(u("请将输入输出变量连接到DM点上"), parent);
    auto* v = new QVBoxLayout(box);
    v->addWidget(list->MakePinButtons(pins, columns));
    v->addWidget(list->List());
    // Comes after MakePinButtons, so that the buttons exist when the first pin is chosen as the
    // one to bind.
    list->ChoosePin(0);
    return box;
}

// Gives exactly N numbers whatever the state holds: missing pins become 0 and surplus ones are
// dropped. Pins 7, 8, 9 with N = 5 give 7, 8, 9, 0, 0.
template <std::size_t N>
std::array<int, N> numbers(const PinBindingState& s)
{
    std::array<int, N> out{};
    for (std::size_t i = 0; i < N && i < s.pins.size(); ++i)
        out[i] = s.pins[i].number;
    return out;
}

} // namespace

DriveDlg::DriveDlg(const char* className, const char* caption, const CQvRect& block, const DriveParams& params,
                   const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg(className, u(caption), block, context, parent), m_params(params)
{
}

// Called by the constructors of both derived dialogs, which choose the layout to fill and supply
// their own input description. The output description is the same for both and is opened here; its
// result is ignored, as nothing is read back from it.
void DriveDlg::AddDriveControls(QBoxLayout* into, std::function<void()> inputDescription)
{
    into->addLayout(DescriptionButtons(this, std::move(inputDescription), [this] {
        CDeviceOutputDescDlg d(Context().log, this);
        d.exec();
    }));
    FieldGrid& g = Group(u("参数设置"), 1, into);
    DriveParams& p = m_params;
    // `member` is a reference, so each list is bound to the field in m_params itself. A plain
    // value would bind it to an entry of `lists`, which is gone when this function returns.
    struct ListSpec {
        const char* label;
        int id;
        DriveList list;
        std::int32_t& member;
        int width;
    };
    const ListSpec lists[] = {{"OutM：", 1337, DriveList::OutM, p.OutM, 500}, {"Mod0：", 1338, DriveList::Mod0, p.Mod0, 200},
                              {"STP：", 1339, DriveList::STP, p.STP, 400},    {"MP：", 1356, DriveList::MP, p.MP, 500},
                              {"FLB：", 1340, DriveList::FLB, p.FLB, 200},    {"Tout：", 1341, DriveList::Tout, p.Tout, 500}};
    for (const ListSpec& l : lists)
        DropWidth(ChoiceList(g, u(l.label), l.id, DriveListItems(l.list), l.member), l.width);
    IntegerEdit(g, u("SetT(秒)："), 1071, p.SetT);
    IntegerEdit(g, u("ResT(秒)："), 1072, p.ResT);
    IntegerEdit(g, u("Tover(秒)："), 1074, p.Tover);
}

CControlDeviceDlg::CControlDeviceDlg(const CControlDevice& b, const BlockDialogContext& c, QWidget* parent)
    : DriveDlg("CControlDeviceDlg", "设备驱动功能块", b, b.m_params, c, parent), m_bindings(BindingStateOf(b.m_points))
{
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    AddDriveControls(left, [this] {
        CDeviceInputDescDlg d(Context().log, this);
        // These drives edit digital initial values only, so an empty vector fills the analog place
        // and is dropped afterwards.
        std::vector<double> none;
        EditInputValues(d, none, m_diValues, m_inputEnabled);
    });
    // The group keeps a reference to the context, hence Context() and not the constructor's
    // argument `c`.
    auto* debug = new DebugButtonGroup(this, Context(), b.m_typeCode, 3);
    AddOperationButtons(*debug, DebugKind::Device, c.Station(), b.rectCount, true);
    left->addWidget(debug);
    // The entries hold an id and a caption but no index, so their order ties them to the entries
    // of m_bindings. There are 19, the number that Check reads. Being static, the array stays
    // valid for a span held beyond the constructor.
    static constexpr PinButton pins[] = {
        {1342, "Ovr1"}, {1343, "Ovr2"}, {1344, "S1p"},  {1345, "S2p"},  {1346, "ToM"},  {1347, "ReqA"}, {1348, "Dmd1"},
        {1349, "Dmd2"}, {1350, "Dmd3"}, {1351, "ToTP"}, {1352, "Out1"}, {1353, "Out2"}, {1354, "Out3"}, {1355, "M"},
        {1128, "A"},    {1357, "Stat"}, {1358, "FL"},   {1359, "Trip"}, {1360, "OpFL"}};
    PointBindingList* list = LogicPointList(this, 1277, m_bindings, b.m_typeCode, c, true);
    row->addWidget(BindingGroup(this, list, pins, 5));
}

CheckResult CControlDeviceDlg::Check()
{
    // The count has to follow the pin table in the constructor: a smaller one would leave the last
    // bindings unchecked, a larger one would add zeros.
    const auto points = numbers<19>(m_bindings);
    return CheckDriveDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), points);
}

void CControlDeviceDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlDevice&>(block);
    b.m_params = m_params;
    ApplyBindingState(m_bindings, b.m_points);
}

// Unlike the plain drive, this dialog has no point list, so it overrides no Check for bindings and
// its Apply adds only the parameters. Its operations use the same debug kind, DebugKind::Device,
// but are given this block's own type code.
CControlDeviceExDlg::CControlDeviceExDlg(const CControlDeviceEx& b, const BlockDialogContext& c, QWidget* parent)
    : DriveDlg("CControlDeviceExDlg", "扩展设备驱动功能块", b, b.m_params, c, parent)
{
    AddDriveControls(Body(), [this] {
        CDeviceExInputDescDlg d(Context().log, this);
        std::vector<double> none;
        EditInputValues(d, none, m_diValues, m_inputEnabled);
    });
    auto* debug = new DebugButtonGroup(this, Context(), b.m_typeCode, 3);
    AddOperationButtons(*debug, DebugKind::Device, c.Station(), b.rectCount, true);
    AddToBody(debug);
}

void CControlDeviceExDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CControlDeviceEx&>(block).m_params = m_params;
}

namespace {

// The texts in these tables begin with the number they stand for, which is also their position in
// the array. Reordering the items would break that match.
constexpr std::array<std::string_view, 2> kEdeviceMod0Items = {"0为手动", "1为自动"};
constexpr std::array<std::string_view, 3> kEdeviceResetMItems = {
    "0-手动、自动指令均需Reset", "1-手动指令需Reset，自动指令无需Reset", "2-手、自动指令均不需Reset"};
constexpr std::array<std::string_view, 2> kEdeviceLockMItems = {"0-设备在如HW、FW描述中所述情况下不进入闭锁状态",
                                                                "1-进入闭锁状态"};
constexpr std::array<std::string_view, 2> kEdeviceFllItems = {"0-不闭锁", "1-闭锁"};
constexpr std::array<std::string_view, 2> kEdeviceStMItems = {"0-为用CLSF、OPNF产生", "1-为用CLSF、OPNF加RESET产生变化"};

} // namespace

// The block holds these parameters as separate members, so the braces gather them by position:
// five times, then five choices. The order must be that of the fields in EdeviceParams; swapping
// two of the same type would still compile and show each value in the other's field.
CControlEdeviceDlg::CControlEdeviceDlg(const CControlEdevice& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlEdeviceDlg", u("电气设备驱动功能块"), b, c, parent),
      m_params{b.m_SetT1, b.m_SetT2, b.m_ResetTout, b.m_Tover1, b.m_Tover2, b.m_Mod0, b.m_ResetM, b.m_LockM,
               b.m_FLL,   b.m_StM},
      m_bindings(BindingStateOf(b.m_points))
{
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    left->addLayout(DescriptionButtons(
        this,
        [this] {
            CEdeviceInputDescDlg d(Context().log, this);
            std::vector<double> none;
            EditInputValues(d, none, m_diValues, m_inputEnabled);
        },
        [this] {
            CEdeviceOutputDescDlg d(Context().log, this);
            d.exec();
        }));
    EdeviceParams& p = m_params;
    FieldGrid& g = Group(u("参数设置"), 1, left);
    // The times of this drive are edited as reals, while the drives above take whole seconds.
    RealEdit(g, u("SetT1:"), 1071, p.SetT1);
    RealEdit(g, u("SetT2:"), 1070, p.SetT2);
    RealEdit(g, u("ResetTout:"), 1072, p.ResetTout);
    RealEdit(g, u("Tover1:"), 1073, p.Tover1);
    RealEdit(g, u("Tover2:"), 1368, p.Tover2);
    DropWidth(ChoiceList(g, u("Mod0:"), 1338, kEdeviceMod0Items, p.Mod0), 100);
    DropWidth(ChoiceList(g, u("ResetM:"), 1364, kEdeviceResetMItems, p.ResetM), 300);
    DropWidth(ChoiceList(g, u("LockM:"), 1365, kEdeviceLockMItems, p.LockM), 350);
    DropWidth(ChoiceList(g, u("FLL:"), 1367, kEdeviceFllItems, p.FLL), 100);
    DropWidth(ChoiceList(g, u("StM:"), 1366, kEdeviceStMItems, p.StM), 250);
    auto* debug = new DebugButtonGroup(this, Context(), b.m_typeCode, 3);
    // This drive is given no stop button, which leaves five operations.
    AddOperationButtons(*debug, DebugKind::Edevice, c.Station(), b.rectCount, false);
    left->addWidget(debug);
    // As in the plain drive, the order ties the buttons to the bindings. There are 21 here, so
    // Check asks for 21 numbers.
    static constexpr PinButton pins[] = {
        {1369, "ACLS"}, {1370, "AOPN"}, {1371, "CLSP"}, {1372, "OPNP"}, {1346, "ToM"},  {1347, "ReqA"}, {1375, "Reset"},
        {1376, "CLSF"}, {1377, "OPNF"}, {1378, "CLSW"}, {1379, "OPNW"}, {1380, "Local"}, {1381, "CLS1"}, {1382, "OPN1"},
        {1383, "CLS2"}, {1384, "OPN2"}, {1385, "Mod"},  {1357, "Stat"}, {1358, "FL"},   {1359, "Trip"}, {1362, "LOCK"}};
    PointBindingList* list = LogicPointList(this, 1277, m_bindings, b.m_typeCode, c, true);
    row->addWidget(BindingGroup(this, list, pins, 4));
}

CheckResult CControlEdeviceDlg::Check()
{
    const auto points = numbers<21>(m_bindings);
    return CheckDriveDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), points);
}

void CControlEdeviceDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlEdevice&>(block);
    // Reverses the gathering done in the constructor, field by field. A parameter added there must
    // be added here as well, or its edited value would be lost when the dialog is accepted.
    const EdeviceParams& p = m_params;
    b.m_SetT1 = p.SetT1;
    b.m_SetT2 = p.SetT2;
    b.m_ResetTout = p.ResetTout;
    b.m_Tover1 = p.Tover1;
    b.m_Tover2 = p.Tover2;
    b.m_Mod0 = p.Mod0;
    b.m_ResetM = p.ResetM;
    b.m_LockM = p.LockM;
    b.m_FLL = p.FLL;
    b.m_StM = p.StM;
    // Until this call the point list has changed only the dialog's copy, so a cancelled dialog
    // leaves the block's points as they were.
    ApplyBindingState(m_bindings, b.m_points);
}

} // namespace dcs::diagram
