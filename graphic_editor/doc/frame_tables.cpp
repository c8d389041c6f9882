// The tables of Graphic's main frame.
#include "graphic_editor/doc/frame_tables.h"

namespace dcs::graphics {

namespace {

// Holds the main menu, pop-up menu and tool box as constant tables and tells who handles a
// command. The one-letter aliases keep the handler column of the menu rows short. Accessors hand
// out views of the tables, while HandlerOf searches the main menu, then the outline shapes, then a
// switch. It doesn't search the pop-up or the tool box, so a command placed there also needs a
// main menu row, an outline shape row or a case in the switch.
constexpr Handler S = Handler::Shell;
constexpr Handler D = Handler::Document;
constexpr Handler V = Handler::View;
constexpr Handler N = Handler::None;

// Exit has to stay the last row, because the recent files are inserted before the last item. In
// the texts, & marks the access key and the part after \t is the shortcut shown at the right; the
// table itself binds no key.
constexpr MenuItem kFile[] = {
    {57600, "新建(&N)\tCtrl+N", S}, {57601, "打开(&O)...\tCtrl+O", S}, {57603, "保存(&S)\tCtrl+S", D},
    {32900, "另存为...", D},       {0, "", S},                        {57607, "打印(&P)...\tCtrl+P", V},
    {57609, "打印预览(&V)", V},     {57606, "打印设置(&R)...", S},       {0, "", S},
    {32876, "文件下装", V},         {0, "", S},                        {57665, "退出(&X)", S},
};
constexpr MenuItem kEdit[] = {
    {57643, "撤消\tCtrl+Z", V},  {57644, "重复", V},  {0, "", V},        {57635, "剪切(&T)\tCtrl+X", V},
    {57634, "复制(&C)\tCtrl+C", V}, {57637, "粘贴(&P)\tCtrl+V", V}, {32837, "删除", V}, {32863, "撤消删除", V},
    {0, "", N},          {32848, "部分选中", V}, {32771, "全选(&A)", V},
};
// Separators split the rows into alignment, spacing, equal size, stacking order, grouping, and
// turning or mirroring.
constexpr MenuItem kArrange[] = {
    {32775, "左对齐", V},   {32829, "右对齐", V},   {32777, "上对齐", V},   {32778, "下对齐", V},
    {32780, "水平对齐", V}, {32779, "垂直对齐", V}, {0, "", V},            {32832, "水平方向等间隔", V},
    {32833, "垂直方向等间隔", V}, {0, "", V},       {32889, "同宽", V},     {32890, "同高", V},
    {32891, "同大小", V},   {0, "", V},            {32849, "图元前移", V}, {32850, "图元后移", V},
    {0, "", V},            {32852, "成组", V},     {32853, "分裂", V},     {0, "", V},
    {32781, "翻转", V},     {32904, "左右翻转", V}, {32902, "上下翻转", V},
};
constexpr MenuItem kLibrary[] = {
    {32854, "存储图形", V}, {32855, "引入图形", V}, {32858, "编辑图库", V},
};
constexpr MenuItem kTools[] = {
    {32785, "选中", V},       {32834, "全选", V},       {0, "", V},           {32786, "直线", V},
    {32787, "矩形", V},       {32789, "圆角矩形", V},   {32791, "椭圆", V},   {32793, "扇形", V},
    {32795, "多边形", V},     {32797, "折线", V},       {32799, "文字", V},   {0, "", V},
    {32800, "时钟", V},       {32801, "动态数据", V},   {32869, "开关量", V}, {32802, "棒图", V},
    {32870, "指针", V},       {32803, "实时曲线", V},   {32804, "历史曲线", V}, {32805, "XY关系曲线", V},
    {32806, "按钮", V},       {32868, "热点", V},       {32898, "弹出对话框", V}, {32807, "报警窗口", V},
    {32908, "七段数码管", V}, {32880, "加入位图", V},   {0, "", V},           {32836, "线属性", V},
    {32888, "直线类型", V},   {32838, "填充属性", V},   {32839, "字体属性", V}, {32860, "前景色", V},
    {32861, "填充色", V},
};
// Each id is one above that of the filled shape in kTools: rectangle 32787 and 32788, ellipse
// 32791 and 32792.
constexpr MenuItem kOutlineShapes[] = {
    {32788, "矩形", V}, {32790, "圆角矩形", V}, {32792, "椭圆", V}, {32794, "扇形", V}, {32796, "多边形", V},
};
// Handlers are mixed here: the tool box and full screen belong to the shell, the other rows to the
// view.
constexpr MenuItem kView[] = {
    {32772, "显示工具箱 (&B)", S}, {32773, "显示调色板(&P)", V}, {32774, "光标位置(&C)", V},
    {32826, "对齐网格", V},        {32864, "全屏", S},           {32867, "底图层次表", V},
};
constexpr MenuItem kWindow[] = {
    {57648, "新建窗口(&N)", S}, {57650, "层叠(&C)", S}, {57651, "平铺(&T)", S}, {57649, "排列图标(&A)", S},
};
constexpr MenuItem kHelp[] = {{57664, "关于 Graphic(&A)...", S}};

// Shares ids with the main menu but has its own shorter texts: 57635 is "剪切" here and
// "剪切(&T)\tCtrl+X" in kEdit. A changed handler must be changed in both tables, since HandlerOf
// reads only the main menu's.
constexpr MenuItem kPopup[] = {
    {57603, "保存", D},     {0, "", D},          {32836, "线属性", V},   {32888, "直线类型", V},
    {32838, "填充属性", V}, {0, "", D},          {57635, "剪切", V},     {57634, "复制", V},
    {57637, "粘贴", V},     {32852, "成组", V},   {32853, "分裂", V},     {32848, "部分选中", V},
    {0, "", D},            {32866, "刷新", V},   {32840, "画面属性", V}, {32901, "操作器", V},
    {32906, "提示框设置", V},
};

// A popup holds plain items and can't nest, which is why the outline shapes' submenu is kept apart
// and not listed here.
constexpr MenuPopup kMenu[] = {
    {"文件(&F)", kFile}, {"编辑(&E)", kEdit}, {"排列(&A)", kArrange}, {"图库(&L)", kLibrary}, {"工具(&T)", kTools},
    {"查看(&V)", kView}, {"窗口(&W)", kWindow}, {"帮助(&H)", kHelp},
};

// Buttons carry no handler; it is found by passing the id to HandlerOf. Tips are worded
// independently of the menu: 32780 is "水平居中" here and "水平对齐" in kArrange.
constexpr ToolBoxButton kToolBox[] = {
    {32785, "选中"},     {32786, "直线"},       {32787, "矩形"},       {32789, "圆角矩形"},   {32791, "椭圆"},
    {32795, "多边形"},   {32797, "折线"},       {32799, "文字"},       {32800, "时钟"},       {32801, "动态数据"},
    {32869, "开关量"},   {32802, "棒图"},       {32870, "指针"},       {32803, "实时曲线"},   {32805, "XY关系曲线"},
    {32806, "按钮"},     {32868, "热点"},       {32898, "弹出对话框"}, {32807, "报警窗口"},   {32880, "位图"},
    {32793, "三维图形"}, {32908, "七段数码管"}, {32840, "画面属性"},   {57635, "剪切"},       {57634, "复制"},
    {57637, "粘贴"},     {57600, "新建"},       {57601, "打开"},       {57603, "保存"},       {32826, "对齐网格"},
    {57643, "撤消"},     {57644, "重新执行"},   {32904, "左右翻转"},   {32902, "上下翻转"},   {32781, "特殊角翻转"},
    {32771, "全选"},     {32775, "左对齐"},     {32829, "右对齐"},     {32777, "上对齐"},     {32778, "下对齐"},
    {32780, "水平居中"}, {32779, "垂直居中"},   {32889, "同宽"},       {32890, "同高"},       {32891, "同大小"},
    {32832, "水平等间隔"}, {32833, "垂直等间隔"}, {32849, "图元前移"}, {32850, "图元后移"},   {32852, "成组"},
    {32853, "分裂"},     {32864, "全屏"},       {32855, "引入图库"},   {32774, "光标位置"},   {32773, "调色板"},
};

} // namespace

// The view refers to a static table, so it stays valid for the whole run; the same holds for the
// three accessors below.
std::span<const MenuPopup> MainMenu() { return kMenu; }

std::span<const MenuItem> OutlineShapeItems() { return kOutlineShapes; }

std::span<const ToolBoxButton> ToolBoxButtons() { return kToolBox; }

std::span<const MenuItem> PopupMenuItems() { return kPopup; }

// A linear search in which the first match wins, so a main menu row takes precedence over the
// outline shapes and the switch.
Handler HandlerOf(int id)
{
    for (const MenuPopup& popup : kMenu)
        for (const MenuItem& item : popup.items)
            if (item.id == id)
                return item.handler;
    // The main menu table doesn't refer to these rows; without this loop 32788, for one, would
    // come out as None.
    for (const MenuItem& item : kOutlineShapes)
        if (item.id == id)
            return item.handler;
    // Covers commands that have no row in the tables searched above. Picture properties, refresh,
    // faceplates and tooltip do appear in the pop-up, but that table isn't consulted, so they need
    // their cases here.
    switch (id) {
    case cmd::kSetPictureFolder: return Handler::None; // its folder picker comes with the folder dialogs
    case cmd::kTipOfTheDay: return Handler::Shell;
    case cmd::kDatabaseBrowse:
    case cmd::kPictureProperties:
    case cmd::kSaveObjects:
    case cmd::kReadObjects:
    case cmd::kRefresh:
    case cmd::kFaceplates:
    case cmd::kTooltip: return Handler::View;
    // Any other id ends here, for example kPrintDirect (57608), which has neither a row nor a
    // case.
    default: return Handler::None;
    }
}

} // namespace dcs::graphics
