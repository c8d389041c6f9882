// The tables of Dovo's main frame.
#include "diagram/ui/core/frame_tables.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

// Holds the frame's menus, tool bar, shortcuts, palettes and startable programs as constant
// arrays, and hands them out as spans or finds one entry by a linear search. The command
// identifier links the tables: the same number ties a menu item to its tool bar button, tool tip,
// shortcut, palette or program. A search for an unlisted identifier gives null or an empty text,
// which callers have to allow for. The arrays have static storage, so the spans, pointers and
// texts handed out stay valid while the program runs.
constexpr Handler S = Handler::Shell;
constexpr Handler N = Handler::None;
constexpr Handler V = Handler::View;

// In a text, "&" marks the mnemonic letter and the part after the tab is the shortcut shown to the
// user. The key itself is listed in kAccelerators, so a changed shortcut has to be edited in both
// tables, and in kContext where the command appears there.
constexpr MenuItem kFile[] = {
    {57600, "站切换(&N)\tCtrl+N", S},  {57603, "保存(&S)\tCtrl+S", S},       {57607, "打印(&P)...\tCtrl+P", V},
    {57609, "打印预览(&V)", V},        {57606, "打印设置(&R)...", V},       {32928, "设置项目名称(&P)...", S},
    {32937, "上传下位运行文件(&U)", S}, {32946, "另存为其它站(&C)", S},       {57665, "退出(&X)", S},
};
constexpr MenuItem kEdit[] = {
    {57635, "剪切(&T)\tCtrl+X", V},   {57634, "复制(&C)\tCtrl+C", V},     {57637, "粘贴(&P)\tCtrl+V", V},
    {57632, "删除(&D)\tCtrl+D", V},   {57643, "撤销(&U)\tCtrl+Z", V},     {32898, "全选(&A)\tCtrl+A", V},
    {32890, "跳到引用(&J)\tCtrl+J", V}, {57636, "查找(&F)...\tCtrl+F", V}, {32939, "模块个数统计(&M)", V},
};
// Shell and view commands are mixed in this popup, which is why the handler is kept per item and
// not per popup.
constexpr MenuItem kView[] = {
    {59392, "工具栏(&T)", S}, {59393, "状态栏(&S)", S}, {32871, "网格(&G)", V}, {32929, "边框(&R)", S},
    {32940, "显示模块号(&C)", V}, {32951, "显示或隐藏IO点名", V},
};
constexpr MenuItem kPage[] = {
    {32867, "页切换(&S)", V}, {32913, "新建页(&N)", V}, {32869, "删除页(&E)", V}, {32914, "页属性(&A)", V},
};
// The custom size has no handler yet, so it is the one entry here that is shown disabled.
constexpr MenuItem kPaper[] = {
    {32960, "A4", V}, {32961, "A3", V}, {32962, "11X17", V}, {32963, "11.7X17.7", V}, {32964, "B5", V},
    {32965, "自定义", N}, {32975, "图框信息", V},
};
// These are the palette switches. Each identifier has to equal a switchCommand in kPalettes,
// otherwise PaletteOfSwitch gives null for the item.
constexpr MenuItem kModules[] = {
    {32792, "信号源功能模块(&G)", S}, {32771, "输入输出模块(&I)", S}, {32772, "数学算法模块(&M)", S},
    {32773, "逻辑功能模块(&L)", S},   {32774, "选择功能模块(&S)", S}, {32775, "控制功能模块(&C)", S},
    {32776, "时间功能模块(&T)", S},   {32777, "线性功能模块(&E)", S}, {32778, "非线性功能模块(&N)", S},
};
constexpr MenuItem kCompile[] = {{32779, "编译(&C)", S}};
constexpr MenuItem kDebug[] = {{32895, "调试运行(&D)", V}};
// Each identifier here has its row in kPrograms, in another order. An item added without such a
// row makes SoftwareProgramOf give null.
constexpr MenuItem kSoftware[] = {
    {32917, "W8-DCS启动(&S)", S}, {32921, "系统数据库组态(&D)", S}, {32918, "图形界面组态(&G)", S},
    {32920, "历史数据库组态(&H)", S}, {32922, "操作员监控(&V)", S}, {32923, "趋势显示(&T)", S},
    {32924, "报警显示(&A)", S},   {32925, "报表系统(&R)", S},     {32927, "系统诊断(&C)", S},
};
constexpr MenuItem kHelp[] = {{57667, "帮助主题(&H)", S}, {57664, "关于 dovo(&A)...", S}};
constexpr MenuItem kSimulation[] = {{32971, "设置故障组...", S}, {32973, "设置变速组...", N}};

// The spans point at the arrays above and copy nothing. A new item list reaches the menu, and
// FindMenuItem, only when a row here names it.
constexpr MenuPopup kMenu[] = {
    {"文件(&F)", kFile},     {"编辑(&E)", kEdit},     {"查看(&V)", kView},       {"页操作(&P)", kPage},
    {"页面大小", kPaper},    {"功能模块(&M)", kModules}, {"编译(&C)", kCompile}, {"调试(&D)", kDebug},
    {"软件切换(&S)", kSoftware}, {"帮助(&H)", kHelp}, {"仿真设置", kSimulation},
};

// The identifiers 32879 and 32878 are in no popup of kMenu, so FindMenuItem gives null for them
// and a button cannot count on having a menu item.
constexpr int kToolBar[] = {57600, 57603, 0,     57635, 57634, 57637, 0,     57607, 0,     32792, 32771,
                            32772, 32773, 32774, 32775, 32776, 32777, 32778, 0,     32879, 0,     32878,
                            0,     57636, 0,     57664};

// Some commands here, such as 32915 and 32952, are not in the main menu, so their texts cannot be
// had from FindMenuItem.
constexpr ContextItem kContext[] = {
    {57635, "剪切(&T)\tCtrl+X"}, {57634, "复制(&C)\tCtrl+C"}, {57637, "粘贴(&P)\tCtrl+V"}, {57632, "删除(&D)\tCtrl+D"},
    {32898, "全选(&A)\tCtrl+A"}, {0, ""}, {32890, "跳到引用(&J)\tCtrl+J"}, {0, ""}, {32867, "页切换(&S)"},
    {32913, "新建页(&N)"}, {32869, "删除页(&E)"}, {32914, "页属性(&A)"}, {0, ""}, {32915, "强制模块输出(&F)"},
    {32942, "取消模块输出强制(&U)"}, {32916, "保持模块输出(&M)"}, {32943, "取消模块输出保持(&R)"}, {0, ""},
    {32952, "刷新(&E)"}, {32969, "添加到某故障组..."}, {-1, "添加到某变速组..."},
};

struct ToolTip {
    int id;
    std::string_view text;
};
// Has a row for each command of kToolBar; a button added there without a row here gets an empty
// tool tip.
constexpr ToolTip kToolTips[] = {
    {57600, "站切换"}, {57603, "保存"}, {57635, "剪切"}, {57634, "复制"}, {57637, "粘贴"}, {57607, "打印"},
    {32792, "信号源功能模块"}, {32771, "输入输出模块"}, {32772, "数学算法模块"}, {32773, "逻辑功能模块"},
    {32774, "选择功能模块"}, {32775, "控制功能模块"}, {32776, "时间功能模块"}, {32777, "线性功能模块"},
    {32778, "非线性功能模块"}, {32879, "插入文本"}, {32878, "显示比例"}, {57636, "查找"}, {57664, "关于"},
};

// Row order matters where a key is repeated: "Esc" stands for 61449 before 61448, and "Return" for
// 32897 before 61447, so swapping such rows changes what the key does. Two keys may share a
// command, as Ctrl+C and Ctrl+Ins do with 57634.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+A", 32898},      {"Ctrl+C", 57634},    {"Ctrl+D", 57632},    {"Ctrl+J", 32890},  {"Ctrl+N", 57600},
    {"Ctrl+O", 57601},      {"Ctrl+P", 57607},    {"Ctrl+S", 57603},    {"Ctrl+V", 57637},  {"Alt+Backspace", 57643},
    {"Shift+Del", 57635},   {"Esc", 61449},       {"Esc", 61448},       {"F1", 57670},      {"Shift+F1", 57669},
    {"F6", 57680},          {"Shift+F6", 57681},  {"Ctrl+Ins", 57634},  {"Shift+Ins", 57637}, {"Return", 32897},
    {"Return", 61447},      {"Ctrl+X", 57635},    {"Ctrl+Z", 57643},    {"Ctrl+F", 57636},
};

constexpr PaletteButton kSource[] = {
    {32796, "阶跃信号功能块", "~step"},     {32797, "斜坡信号功能块", "~ramp"},   {32798, "正弦信号功能块", "~sine"},
    {32799, "方波信号功能块", "~square"},   {32800, "锯齿波功能块", "~saw"},     {32801, "折线信号功能块", "~polyline"},
    {32802, "多段方波信号功能块", "~steps"}, {32803, "随机信号功能块", "~random"},
};
// Identifiers do not follow the button order (32888 stands before 32887), so one must not be
// computed from a button's position.
constexpr PaletteButton kIo[] = {
    {32884, "模拟量输入功能块", "AI"},   {32885, "模拟量输出功能块", "AO"}, {32888, "数字量输入功能块", "DI"},
    {32887, "数字量输出功能块", "DO"},   {32909, "数值量功能块", "AM"},     {32910, "逻辑量功能块", "DM"},
    {32911, "时间量功能块", "TM"},
    {32891, "站与站之间引用的模拟量输入功能块", "NAI"}, {32892, "站与站之间引用的模拟量输出功能块", "NAO"},
    {32893, "站与站之间引用的数字量输入功能块", "NDI"}, {32894, "站与站之间引用的数字量输出功能块", "NDO"},
    {32880, "页与页之间切换用模拟量输入端功能块", "PAI"}, {32881, "页与页之间切换用模拟量输出端功能块", "PAO"},
    {32882, "页与页之间切换用数字量输入端功能块", "PDI"}, {32883, "页与页之间切换用数字量输出端功能块", "PDO"},
};
// Signs such as "√" take several bytes in UTF-8, so the size of a glyph is not its number of
// characters.
constexpr PaletteButton kMath[] = {
    {32804, "加法功能块", "+"},      {32805, "减法功能块", "−"},      {32806, "乘法功能块", "×"},
    {32807, "除法功能块", "÷"},      {32808, "开方功能块", "√"},      {32809, "绝对值功能块", "|x|"},
    {32811, "指数函数功能块", "eˣ"}, {32873, "幂函数功能块", "xⁿ"},   {32812, "对数功能块", "ln"},
    {32813, "三角函数功能块", "sin"}, {32814, "反三角函数功能块", "asn"}, {32815, "数学多项式功能块", "Σ"},
};
// Signs are not unique: "DEV" marks 32876 here and 32944 in kControl. Only the identifier tells
// buttons apart.
constexpr PaletteButton kLogic[] = {
    {32824, "逻辑与功能块", "&"},    {32825, "逻辑或功能块", "≥1"},    {32826, "逻辑非功能块", "¬"},
    {32827, "异或功能块", "=1"},     {32875, "符号判断功能块", "±"},   {32828, "RS触发器功能块", "RS"},
    {32829, "D触发器功能块", "D"},   {32830, "计数器功能块", "CNT"},   {32831, "比较器功能块", "><"},
    {32876, "偏差报警功能块", "DEV"}, {32949, "点质量检测功能块", "Q"},
};
constexpr PaletteButton kChoice[] = {
    {32832, "模拟量输入选择功能块", "AIS"}, {32833, "模拟量输出选择功能块", "AOS"},
    {32903, "数字量输入选择功能块", "DIS"}, {32904, "数字量输出选择功能块", "DOS"},
    {32836, "中值选择功能块", "MED"},       {32837, "最大值功能块", "MAX"},
    {32838, "最小值功能块", "MIN"},         {32905, "数字信号三选二功能块", "2/3"},
};
constexpr PaletteButton kControl[] = {
    {32839, "PID控制功能块", "PID"},        {32953, "PID控制优化功能块", "PI+"},
    {32936, "基于单个神经元的自适应控制功能块", "SNC"}, {32840, "模拟手动站功能块", "MA"},
    {32954, "模拟手动站优化功能块", "MA+"},  {32841, "数字手动站功能块", "DM"},
    {32906, "模拟量给定值发生器功能块", "ASP"}, {32935, "数字量给定值发生器功能块", "DSP"},
    {32907, "超前滞后功能块", "LL"},         {32931, "步序控制器模块", "STP"},
    {32932, "8输入平衡功能块", "B8"},        {32950, "2输入平衡功能块", "B2"},
    {32933, "两个变送器整合功能块", "T2"},   {32934, "三个变送器整合功能块", "T3"},
    {32944, "设备驱动功能块", "DEV"},        {32974, "扩展设备驱动功能块", "DV+"},
};
constexpr PaletteButton kTime[] = {
    {32845, "定时器功能块", "TMR"},    {32955, "定时器优化功能块", "TM+"}, {32930, "周期定时器功能块", "CYC"},
    {32846, "积算器功能块", "TOT"},    {32958, "系统当前时间功能块", "T1"}, {32959, "系统当前时间功能块2", "T2"},
};
constexpr PaletteButton kLinearity[] = {
    {32847, "常系数功能块", "K"},         {32848, "纯迟延功能块", "τ"},     {32849, "积分功能块", "∫"},
    {32872, "微分功能块", "d/dt"},        {32850, "连续传递函数功能块（一）", "G1"},
    {32851, "连续传递函数功能块（二）", "G2"}, {32852, "离散传递函数功能块", "Gz"},
    {32908, "数字信号加法器功能块", "D+"},
};
constexpr PaletteButton kNonlinearity[] = {
    {32854, "幅值功能块", "LIM"},     {32855, "幅值报警功能块", "LMA"}, {32866, "速率功能块", "RAT"},
    {32861, "速率报警功能块", "RTA"}, {32858, "死区功能块", "DB"},     {32860, "开关功能块", "SW"},
    {32862, "齿轮间隙功能块", "BKL"}, {32863, "滞环开关功能块", "HYS"}, {32864, "磁放功能块", "MAG"},
    {32865, "分段线性功能块", "PWL"},
};

// The menu texts repeat those of kModules, so renaming a palette means changing both tables.
constexpr PaletteSpec kPalettes[] = {
    {"Source", 132, 32792, "信号源功能模块(&G)", "源", kSource},
    {"Io", 136, 32771, "输入输出模块(&I)", "IO", kIo},
    {"Math", 134, 32772, "数学算法模块(&M)", "数", kMath},
    {"Logic", 142, 32773, "逻辑功能模块(&L)", "逻", kLogic},
    {"Choice", 144, 32774, "选择功能模块(&S)", "选", kChoice},
    {"Control", 146, 32775, "控制功能模块(&C)", "控", kControl},
    {"Time", 148, 32776, "时间功能模块(&T)", "时", kTime},
    {"Linearity", 150, 32777, "线性功能模块(&E)", "线", kLinearity},
    {"Nonlinearity", 152, 32778, "非线性功能模块(&N)", "非", kNonlinearity},
};

// The leading backslash is part of each name, so the folder put before it should not end in a
// separator of its own.
constexpr SoftwareProgram kPrograms[] = {
    {32924, "报警显示(&A)", "\\Alarm.exe", false},     {32921, "系统数据库组态(&D)", "\\DataBase.exe", false},
    {32918, "图形界面组态(&G)", "\\Graphic.exe", true}, {32920, "历史数据库组态(&H)", "\\Parvek.exe", true},
    {32922, "操作员监控(&V)", "\\Turvel.exe", false},   {32925, "报表系统(&R)", "\\Tabulo.exe", false},
    {32917, "W8-DCS启动(&S)", "\\Ignivo.exe", false},   {32923, "趋势显示(&T)", "\\Trend.exe", false},
    {32927, "系统诊断(&C)", "\\Probex.exe", false},
};

} // namespace

std::span<const MenuPopup> MainMenu() { return kMenu; }

// Searches the popups in menu order and gives the first match.
const MenuItem* FindMenuItem(int id)
{
    // Both loops bind by reference, so the address returned is that of the table's own entry; with
    // a copied item it would dangle.
    for (const auto& popup : kMenu)
        for (const auto& item : popup.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

std::span<const int> StandardToolBar() { return kToolBar; }

// The separator value 0 has no row and gives an empty text, like an unknown command.
std::string_view ToolTipOf(int id)
{
    for (const auto& t : kToolTips)
        if (t.id == id)
            return t.text;
    return {};
}

// Repeated keys are still in the span, so the code that binds them has to let the first one win.
std::span<const Accelerator> Accelerators() { return kAccelerators; }

// The separators and the -1 item come along with the commands; a caller has to sort them out
// before using an id as a command.
std::span<const ContextItem> ViewContextMenu() { return kContext; }

std::span<const PaletteSpec> Palettes() { return kPalettes; }

// Compares switch commands only: 32771 gives the "Io" palette, while 32884, a button on that
// palette, gives null.
const PaletteSpec* PaletteOfSwitch(int id)
{
    const auto it = std::find_if(std::begin(kPalettes), std::end(kPalettes),
                                 [id](const PaletteSpec& p) { return p.switchCommand == id; });
    // The end test has to come first, since dereferencing the end iterator is undefined; &*it then
    // turns the iterator into a pointer to the table row.
    return it == std::end(kPalettes) ? nullptr : &*it;
}

std::span<const SoftwareProgram> SoftwarePrograms() { return kPrograms; }

// Gives the program row behind a software menu command: 32918 leads to "\Graphic.exe" with
// newProcess set, 32924 to "\Alarm.exe" without it.
const SoftwareProgram* SoftwareProgramOf(int id)
{
    const auto it = std::find_if(std::begin(kPrograms), std::end(kPrograms),
                                 [id](const SoftwareProgram& p) { return p.id == id; });
    return it == std::end(kPrograms) ? nullptr : &*it;
}

} // namespace dcs::diagram
