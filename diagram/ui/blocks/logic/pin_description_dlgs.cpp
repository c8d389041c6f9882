// The pin description dialogs of the control blocks.
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"

namespace dcs::diagram {

namespace {

using Row = DescriptionDlg::Row;
using Control = DescriptionDlg::Control;

// Builds the input and output description dialogs of the control blocks from tables of rows, and
// has no logic beyond that. The helpers turn UTF-8 literals into rows, the xxxInputs functions
// collect a block's input rows, and each constructor hands its list to DescriptionDlg. A row's
// place in its list matters: the two shown-order lists name rows by that place, so a row added or
// moved means renumbering them. Output rows carry text only.
QString u(const char* s) { return QString::fromUtf8(s); }

// Makes one row from its caption lines; unless told otherwise the row gets a digital list, as most
// inputs here are digital. An empty line list is allowed, for callers that add formatted lines
// afterwards.
Row in(int id, std::initializer_list<const char*> lines, Control control = Control::DigitalList)
{
    Row r;
    for (const char* l : lines)
        r.lines << u(l);
    r.control = control;
    r.id = id;
    return r;
}

// A row that only explains: no control, hence id 0. Control::None must be passed, because in()
// would otherwise give it a digital list.
Row text(std::initializer_list<const char*> lines) { return in(0, lines, Control::None); }

// Texts that several dialogs share.
constexpr const char* kToM1 = "ToM:强制手动，当该信号为1时，且无";
// kToM1 to kToM3 are a single sentence broken to fit the dialog, so they must be used together and
// in this order; the same goes for kReqA1 and kReqA2.
constexpr const char* kToM2 = "就地、保护及联锁条件时,算法为强制";
constexpr const char* kToM3 = "手动方式";
constexpr const char* kReqA1 = "ReqA:自动请求,当自动请求由0变为1";
constexpr const char* kReqA2 = "且手动请求不为1时，切为自动方式";
// The second line of a Dmd row; %1 takes the demand's number, so it has to go through arg() before
// it is shown.
constexpr const char* kDmd2 = "满足对应的允许条件时,作用于Out%1";

// Starts from a row without lines, since both lines need the number put in: n = 2 gives "Dmd2:..."
// and a second line ending in "Out2".
Row dmd(int id, int n)
{
    Row r = in(id, {});
    r.lines << u("Dmd%1:当设备处于自动(顺控)状态,并").arg(n) << u(kDmd2).arg(n);
    return r;
}

std::vector<Row> deviceInputs()
{
    return {in(1386, {"Ovr1:超驰（联锁）开指令"}),
            in(1387, {"Ovr2:超驰（联锁）关指令"}),
            in(1388, {"S1p:该允许信号为1时，顺控及手动的", "开指令Out1才有效"}),
            in(1389, {"S2p:该允许信号为1时，顺控及手动的", "开指令Out2才有效"}),
            in(1390, {kToM1, kToM2, kToM3}),
            in(1391, {kReqA1, kReqA2}),
            dmd(1392, 1),
            dmd(1393, 2),
            dmd(1394, 3),
            in(1327, {"FB1:与Out1对应的设备运行状态反馈"}),
            in(1328, {"FB2:与Out2对应的设备运行状态反馈"}),
            in(1329, {"FB3:设备处于就地状态"}),
            in(1385, {"ToTP:跳闸(保护)输入信号"})};
}

// Differs from deviceInputs() in more than length: the permits here are !S1p and !S2p, which
// permit at 0, while S1p and S2p there permit at 1. Those texts can't be shared between the two
// lists.
std::vector<Row> deviceExInputs()
{
    return {in(1327, {"FB1:与Out1对应的设备运行状态反馈"}),
            in(1328, {"FB2:与Out2对应的设备运行状态反馈"}),
            in(1386, {"Ovr1:超驰（联锁）开指令"}),
            in(1387, {"Ovr2:超驰（联锁）关指令"}),
            in(1385, {"ToTP:跳闸(保护)输入信号"}),
            dmd(1392, 1),
            dmd(1393, 2),
            in(1463, {"Rest: 复位指令"}),
            in(1461, {"!S1p:该允许信号为0时，顺控及手动的", "开指令Out1才有效"}),
            in(1462, {"!S2p:该允许信号为0时，顺控及手动的", "开指令Out2才有效"}),
            in(1464, {"PWFL: 电源故障"}),
            in(1329, {"FB3:在就地位置"}),
            in(1395, {"MSA:力矩开关动作"}),
            in(1331, {"WSA: 线圈状态异常"}),
            in(1396, {"EMWS:电机线圈状态"}),
            in(1397, {"EMERS:电机空开状态"}),
            in(1398, {"EPA:电气保护动作"}),
            in(1332, {"CLPS:控制回路监视"}),
            in(1399, {"ELFL:电气故障"}),
            in(1400, {"TstP:试验位置"}),
            in(1390, {kToM1, kToM2, kToM3}),
            in(1391, {kReqA1, kReqA2})};
}

// The rows of the extended drive's dialog top to bottom: Ovr1, Ovr2, !S1p, !S2p, ToM, ReqA, Dmd1,
// Dmd2, Rest, FB1, FB2, FB3, PWFL, ToTP, MSA, WSA, EMWS, EMERS, EPA, CLPS, ELFL, TstP.
std::vector<int> deviceExShownOrder() { return {2, 3, 8, 9, 20, 21, 5, 6, 7, 0, 1, 11, 10, 4, 12, 13, 14, 15, 16, 17, 18, 19}; }

// The ids don't follow the row order: AOPN, second, has 1384, and Local, last, has 1374. They
// can't be worked out from a row's place.
std::vector<Row> edeviceInputs()
{
    return {in(1373, {"ACLS:自动合闸信号"}),  in(1384, {"AOPN:自动分闸信号"}),
            in(1375, {"CLSP:合闸允许"}),      in(1376, {"OPNP:分闸允许"}),
            in(1390, {"ToM:外部置手动"}),     in(1391, {"ReqA:外部请求自动"}),
            in(1379, {"Reset:外部确认，上升沿作用"}), in(1380, {"CLSF:合反馈"}),
            in(1381, {"OPNF:分反馈"}),        in(1382, {"CLSW:合校验"}),
            in(1383, {"OPNW:分校验"}),        in(1374, {"Local:1=Local,就地时禁止一切输出"})};
}

std::vector<Row> stepInputs()
{
    // Tmode and BitDis are whole numbers, so they ask for an integer field in place of the default
    // digital list.
    std::vector<Row> rows = {in(1070, {"Tmode:置步"}, Control::IntegerEdit),
                             in(1071, {"BitDis:按位禁止步"}, Control::IntegerEdit),
                             in(1324, {"Start:启动"}),
                             in(1325, {"Stop:中止"}),
                             in(1326, {"Delay:步序延时"})};
    // Ids run from 1327 for FB1 to 1334 for FB8, right up to Rst's 1335; a ninth feedback counted
    // this way would collide with Rst.
    for (int n = 1; n <= 8; ++n) {
        Row r = in(1326 + n, {});
        r.lines << u("FB%1:第%1步动作完成").arg(n);
        rows.push_back(r);
    }
    // With two rows for the analog inputs, three for Start, Stop and Delay and eight feedbacks
    // before it, Rst is row 13, then Dstep 14 and Jstep 15, as stepShownOrder() expects.
    rows.push_back(in(1335, {"Rst:输出清零"}));
    rows.push_back(in(1336, {"Dstep:单步方式"}));
    rows.push_back(in(1337, {"Jstep:跳步方式"}));
    return rows;
}

// Two columns: on the left Tmode, Start, Delay, FB2, FB4, FB6, FB8, Dstep; on the right BitDis,
// Stop, FB1, FB3, FB5, FB7, Rst, Jstep.
std::vector<int> stepShownOrder() { return {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15}; }

} // namespace

CDeviceInputDescDlg::CDeviceInputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CDeviceInputDescDlg", u("输入变量说明"), {}, deviceInputs(), log, {}, 1, parent)
{
}

// Rows made by text() have no field, so this dialog has nothing to edit. M and A each pass two
// strings, which makes them one row of two lines.
CDeviceOutputDescDlg::CDeviceOutputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CDeviceOutputDescDlg", u("输出变量说明"), {},
                     {text({"Out1:开指令信号"}),
                      text({"Out2:关指令信号"}),
                      text({"Out3:停指令信号"}),
                      text({"M:手动指示,当算法为手动方式时输出为1,此时输出除", "就地或超驰外,由ToOpen、ToClose、ToStop决定"}),
                      text({"A:自动指示,当算法为自动(顺控)方式时输出为1,此时", "输出除就地或超驰外,由Dmd1、Dmd2、Dmd3决定"}),
                      text({"Stat:设备状态,当FB1为1时置1,当FB2为1时置0"}),
                      text({"FL:设备故障,当FB1、FB2同为1时置1,否则为0"}),
                      text({"Trip:跳闸显示"}),
                      text({"OpFL:操作失败"})},
                     log, {}, 1, parent)
{
}

// Needs the explicit order because the list starts with FB1 while the dialog starts with Ovr1: the
// order's first entry, 2, picks the third row.
CDeviceExInputDescDlg::CDeviceExInputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CDeviceExInputDescDlg", u("Dialog"), {}, deviceExInputs(), log, deviceExShownOrder(), 2, parent)
{
}

CEdeviceInputDescDlg::CEdeviceInputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CEdeviceInputDescDlg", u("输入变量说明"), {}, edeviceInputs(), log, {}, 1, parent)
{
}

// Paired outputs such as CLS1 and OPN1 share a row; the spaces inside the string set them apart.
CEdeviceOutputDescDlg::CEdeviceOutputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CEdeviceOutputDescDlg", u("输出变量说明"), {},
                     {text({"CLS1:预合闸指令        OPN1:预分闸指令"}),
                      text({"CLS2:合闸指令          OPN2:分闸指令"}),
                      text({"Mod:设备手自动状态,1为自动,0为手动"}),
                      text({"Stat:设备分合状态,1为合闸位,0为分闸位"}),
                      text({"FL:设备故障,预合预分都为1或合闸分闸都为1时"}),
                      text({"Trip:设备位置跳变        LOCK:设备闭锁"})},
                     log, {}, 1, parent)
{
}

CStepInputDescDlg::CStepInputDescDlg(Log& log, QWidget* parent)
    : DescriptionDlg("CStepInputDescDlg", u("输入变量说明"), {}, stepInputs(), log, stepShownOrder(), 2, parent)
{
}

} // namespace dcs::diagram
