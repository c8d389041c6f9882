// Page 223 "基本属性".
#include "graphics/ui/button_prop1.h"

#include "graphics/faceplate/faceplate_lookup.h"
#include "graphics/model/command_buffers.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/number_edits.h"
#include "graphics/ui/popup_window_dlg.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {

// Runs the button's basic property page on a private copy, m_p, of the owner's data. Controls are
// named "c" + id and found again by that name, which lets the layout, the enabling rules and the
// data transfer share one set of ids. ReadControls moves the controls into m_p, ShowMembers moves
// m_p back into edits, ticks and operation radios, and UpdateControls refills the lists and sets
// what is enabled and visible. Handlers combine these three after each user action. The owner's
// data changes only through Store.
QString Name(int id) { return QString("c%1").arg(id); }

// Returns the same pointer with its own type, so a control can be created, named and added to a
// layout in one expression.
template <class T>
T* Named(T* w, int id)
{
    w->setObjectName(Name(id));
    return w;
}

// With id 0 the label stays nameless, so Control cannot find it and the enabling rules cannot
// reach it; labels that are to be hidden or disabled need an id.
QLabel* Label(const QString& text, QWidget* parent, int id = 0)
{
    auto* l = new QLabel(text, parent);
    if (id)
        l->setObjectName(Name(id));
    return l;
}

// The user cannot type here, but setText still works, which is how ShowMembers fills these fields.
QLineEdit* ReadOnly(int id, QWidget* parent, int width = 70)
{
    QLineEdit* e = MakeEdit(Name(id), parent, width);
    e->setReadOnly(true);
    return e;
}

QComboBox* Combo(int id, QWidget* parent, int width = 170)
{
    auto* c = Named(new QComboBox(parent), id);
    c->setMinimumWidth(width);
    return c;
}

// Replaces a list's items and selection in one go. Signals are blocked because clear() and
// addItem() move the current index on the way; a selection of -1 leaves nothing selected.
void Refill(QComboBox* box, const std::vector<std::string>& items, int selection)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& s : items)
        box->addItem(QString::fromStdString(s));
    box->setCurrentIndex(selection);
}

} // namespace

// Returns a chooser whose start folder, title and filter depend on the action type. A cancelled
// dialog and a type without a file both give nothing. The working folder is copied into the
// lambda, so the caller's path need not live on.
std::function<std::optional<std::filesystem::path>(int, const std::string&, QWidget*)>
StandardActionFileChooser(std::filesystem::path workingFolder)
{
    return [workingFolder](int mmiType, const std::string& initial,
                           QWidget* parent) -> std::optional<std::filesystem::path> {
        const QString graph = QString::fromStdString((workingFolder / "Project" / "Graph").string());
        QString chosen;
        switch (mmiType) {
        case mmi::Picture:
            // The picture dialog starts on the current file inside the graph folder: "a.grap"
            // becomes "<working folder>/Project/Graph/a.grap". The window case ignores the initial
            // name and the program case uses it as the whole path.
            chosen = QFileDialog::getOpenFileName(parent, "读入图元", graph + "/" + QString::fromStdString(initial),
                                                  "KR7700图形组态(*.grap)");
            break;
        case mmi::Window:
            chosen = QFileDialog::getOpenFileName(parent, "读入图元", graph, "KR7700窗口文件(*.wnd)");
            break;
        case mmi::Program:
            chosen = QFileDialog::getOpenFileName(parent, "执行程序：", QString::fromStdString(initial),
                                                  "可执行程序(*.exe)");
            break;
        default: break;
        }
        if (chosen.isEmpty())
            return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
}

// Copies the owner's data into m_p, builds the controls, connects the handlers and only then fills
// the page. The database is held by reference and must outlive the page.
CButtonProp1::CButtonProp1(const ButtonPage1& data, const DialogServices& services, ButtonPageServices pageServices,
                           const PointDatabase& db, QWidget* parent)
    : QWidget(parent), m_p(data), m_services(services), m_pageServices(std::move(pageServices)), m_db(db)
{
    using namespace c223;
    auto* layout = new QVBoxLayout(this);

    // The operation.
    auto* operations = new QGroupBox("操作命令", this);
    auto* opRow = new QHBoxLayout(operations);
    auto* opGroup = new QButtonGroup(this);
    int opIndex = 0;
    for (const auto& [id, text] : {std::pair{1461, "MMI操作"}, std::pair{1462, "PU操作"}, std::pair{1491, "数据库操作"}}) {
        auto* radio = Named(new QRadioButton(text, operations), id);
        opGroup->addButton(radio, opIndex++);
        opRow->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] {
            // Reading comes first because UpdateControls works from m_p, not from the radio
            // buttons; the new operation has to be in m_p before the page is rearranged for it.
            ReadControls();
            UpdateControls();
        });
    }
    layout->addWidget(operations);

    // Operator-station actions.
    auto* mmiBox = new QGroupBox("MMI操作", this);
    auto* mg = new QGridLayout(mmiBox);
    auto* mmiList = Combo(Mmi, mmiBox);
    for (const char* t : MmiActionList())
        mmiList->addItem(t);
    mg->addWidget(mmiList, 0, 0, 1, 2);
    auto* choose = Named(new QPushButton("...", mmiBox), Choose);
    choose->setFixedWidth(40);
    mg->addWidget(choose, 0, 2);
    mg->addWidget(ReadOnly(FileShown, mmiBox, 220), 0, 3, 1, 3);
    mg->addWidget(Label("弹出位置", mmiBox, PopupLabel), 1, 0);
    mg->addWidget(Label("左", mmiBox, PopupLeftLabel), 1, 1, Qt::AlignRight);
    mg->addWidget(MakeEdit(Name(PopupLeft), mmiBox), 1, 2);
    mg->addWidget(Label("上", mmiBox, PopupTopLabel), 1, 3, Qt::AlignRight);
    mg->addWidget(MakeEdit(Name(PopupTop), mmiBox), 1, 4);
    layout->addWidget(mmiBox);

    // Block commands.
    auto* puBox = new QGroupBox("PU操作", this);
    auto* pg = new QGridLayout(puBox);
    pg->addWidget(Label("操作类型", puBox), 0, 0);
    auto* puList = Combo(PuType, puBox, 110);
    for (const char* t : PuTypeList())
        puList->addItem(t);
    pg->addWidget(puList, 0, 1);
    pg->addWidget(Label("站号", puBox), 0, 2);
    pg->addWidget(Combo(Station, puBox, 70), 0, 3);
    pg->addWidget(Label("块类型", puBox), 1, 0);
    pg->addWidget(Combo(Kind, puBox, 210), 1, 1, 1, 3);
    pg->addWidget(Label("块号", puBox), 2, 0);
    pg->addWidget(MakeEdit(Name(BlockNumber), puBox), 2, 1);
    pg->addWidget(Label("页号", puBox), 2, 2);
    pg->addWidget(ReadOnly(Page, puBox), 2, 3);
    pg->addWidget(Label("页内块号", puBox), 2, 4);
    pg->addWidget(ReadOnly(PageBlock, puBox), 2, 5);
    pg->addWidget(Label("命令", puBox, CommandLabel), 3, 0);
    pg->addWidget(Combo(Command, puBox, 110), 3, 1);
    pg->addWidget(Named(new QCheckBox("ELECTRIC方式", puBox), Electric), 3, 2, 1, 2);
    pg->addWidget(Label("幅度", puBox, AmplitudeLabel), 4, 0);
    pg->addWidget(MakeEdit(Name(Amplitude), puBox), 4, 1);
    pg->addWidget(Label("速度", puBox, SpeedLabel), 4, 2);
    pg->addWidget(MakeEdit(Name(Speed), puBox), 4, 3);
    pg->addWidget(ReadOnly(CommandText, puBox, 160), 4, 4, 1, 2);
    pg->addWidget(Named(new QCheckBox("需要确认", puBox), Confirm), 5, 0, 1, 2);
    pg->addWidget(Named(new QCheckBox("需要口令确认", puBox), Password), 5, 2, 1, 2);
    pg->addWidget(Label("提示内容", puBox, PromptLabel), 6, 0);
    pg->addWidget(MakeEdit(Name(Prompt), puBox, 300), 6, 1, 1, 5);
    layout->addWidget(puBox);

    // Database writes.
    auto* dbBox = new QGroupBox("数据库操作", this);
    auto* dg = new QGridLayout(dbBox);
    auto* ao = Named(new QRadioButton("AO", dbBox), Ao);
    auto* dO = Named(new QRadioButton("DO", dbBox), Do);
    // UpdateControls reaches this group through ao->group() to switch its exclusiveness off for a
    // moment, so both buttons must belong to it.
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(ao);
    kindGroup->addButton(dO);
    dg->addWidget(ao, 0, 0);
    dg->addWidget(Label("连接点名", dbBox), 0, 1);
    dg->addWidget(ReadOnly(1142, dbBox, 120), 0, 2);
    dg->addWidget(Named(new QPushButton("?", dbBox), BrowseAo), 0, 3);
    dg->addWidget(dO, 1, 0);
    dg->addWidget(Label("连接点名", dbBox), 1, 1);
    dg->addWidget(ReadOnly(1144, dbBox, 120), 1, 2);
    dg->addWidget(Named(new QPushButton("?", dbBox), BrowseDo), 1, 3);
    dg->addWidget(Combo(DbCommand, dbBox, 80), 0, 4);
    dg->addWidget(ReadOnly(DbCommandText, dbBox, 160), 1, 4, 1, 2);
    dg->addWidget(Label("幅度", dbBox), 2, 0);
    dg->addWidget(MakeEdit(Name(DbAmplitude), dbBox), 2, 1);
    dg->addWidget(Label("速度", dbBox), 2, 2);
    dg->addWidget(MakeEdit(Name(DbSpeed), dbBox), 2, 3);
    dg->addWidget(Named(new QCheckBox("需要确认", dbBox), DbConfirm), 3, 0, 1, 2);
    dg->addWidget(Named(new QCheckBox("需要口令确认", dbBox), DbPassword), 3, 2, 1, 2);
    dg->addWidget(Label("提示内容", dbBox, DbPromptLabel), 4, 0);
    dg->addWidget(MakeEdit(Name(DbPrompt), dbBox, 300), 4, 1, 1, 5);
    // The lookup searches the page's children at every depth, so it finds the buttons inside the
    // group box; it must come after they have been created and named.
    for (QPushButton* b : {Control<QPushButton>(BrowseAo), Control<QPushButton>(BrowseDo)})
        b->setFixedWidth(30);
    layout->addWidget(dbBox);

    // The button's face.
    auto* face = new QHBoxLayout;
    face->addWidget(Label("按钮文字:", this, ButtonTextLabel));
    face->addWidget(MakeEdit(Name(ButtonText), this, 160));
    face->addWidget(Named(new QPushButton("字体...", this), Font));
    face->addWidget(Named(new QPushButton("背景色..", this), Background));
    face->addWidget(Named(new QPushButton("边框...", this), Border));
    face->addStretch();
    layout->addLayout(face);

    // Events.
    connect(mmiList, &QComboBox::activated, this, [this](int i) {
        m_p.mmiType = i;
        UpdateControls();
    });
    connect(puList, &QComboBox::activated, this, [this](int i) {
        m_p.puType = i;
        UpdateControls();
    });
    connect(Control<QComboBox>(Kind), &QComboBox::activated, this, [this](int i) {
        m_p.blockKind = i;
        // UpdateControls first refills the command list for the new block kind; BlockCommandChosen
        // then reads its selection from that list. The other way round it would pair the new kind
        // with an entry of the old list.
        UpdateControls();
        BlockCommandChosen();
    });
    connect(Control<QComboBox>(Command), &QComboBox::activated, this, [this] { BlockCommandChosen(); });
    connect(Control<QComboBox>(Station), &QComboBox::activated, this, [this](int i) {
        // The station is the number shown, not the list position: with stations 3 and 7, choosing
        // entry 1 stores 7.
        if (i >= 0 && i < Control<QComboBox>(Station)->count())
            m_p.station = Control<QComboBox>(Station)->itemText(i).toInt();
        // Page and page block belonged to a block of the former station, so they go to 0 until a
        // block number is looked up again.
        m_p.page = 0;
        m_p.pageBlock = 0;
        ShowMembers();
    });
    // editingFinished comes when the user presses Enter or leaves the field, so the command text
    // is rebuilt once per edit and not at every key.
    connect(Control<QLineEdit>(Amplitude), &QLineEdit::editingFinished, this, [this] { NumbersLeft(); });
    connect(Control<QLineEdit>(Speed), &QLineEdit::editingFinished, this, [this] { NumbersLeft(); });
    connect(Control<QLineEdit>(BlockNumber), &QLineEdit::editingFinished, this, [this] { BlockNumberLeft(); });
    connect(ao, &QRadioButton::clicked, this, [this] {
        m_p.dbKind = db_point_kind::AO;
        // Changing the point kind also resets the command to that kind's starting one and drops
        // the built text, which belonged to the former command.
        m_p.commandIndex = db_command::DAO;
        m_p.dbCommand.clear();
        UpdateControls();
        ShowMembers();
    });
    connect(dO, &QRadioButton::clicked, this, [this] {
        m_p.dbKind = db_point_kind::DO;
        m_p.commandIndex = db_command::DDO;
        m_p.dbCommand.clear();
        UpdateControls();
        ShowMembers();
    });
    connect(Control<QComboBox>(DbCommand), &QComboBox::activated, this, [this](int i) {
        // The DO commands follow the two AO ones in the common numbering, while the list counts
        // from 0. Entry 1 is thus command 3 for DO and command 1 for AO. DbNumbersLeft applies the
        // same shift, and the two must agree.
        m_p.commandIndex = m_p.dbKind == db_point_kind::DO ? i + 2 : i;
        UpdateControls();
        ShowMembers();
    });
    connect(Control<QLineEdit>(DbAmplitude), &QLineEdit::editingFinished, this, [this] { DbNumbersLeft(); });
    connect(Control<QLineEdit>(DbSpeed), &QLineEdit::editingFinished, this, [this] { DbNumbersLeft(); });
    connect(Control<QPushButton>(BrowseAo), &QPushButton::clicked, this, [this] { BrowseDbPoint(db_point_kind::AO); });
    connect(Control<QPushButton>(BrowseDo), &QPushButton::clicked, this, [this] { BrowseDbPoint(db_point_kind::DO); });
    choose->setEnabled(static_cast<bool>(m_pageServices.chooseFile));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(Control<QPushButton>(Font), &QPushButton::clicked, this, [this] {
        if (!m_services.chooseFont)
            return;
        LogFont current = m_p.logFont;
        // The face name is kept twice, and the separate member wins when it is not empty. Both are
        // written after a choice so that they stay equal.
        if (!m_p.faceName.empty())
            current.faceName = m_p.faceName;
        if (const auto font = m_services.chooseFont(current, this)) {
            m_p.logFont = *font;
            m_p.faceName = font->faceName;
        }
    });
    connect(Control<QPushButton>(Background), &QPushButton::clicked, this, [this] {
        // ShowMembers below rewrites the fields from m_p, so what the user has typed must be read
        // into m_p first or it would be lost.
        ReadControls();
        if (m_services.chooseColour)
            if (const auto colour = m_services.chooseColour(m_p.back, this))
                m_p.back = *colour;
        ShowMembers();
    });

    // Both calls are needed: ShowMembers fills edits, ticks and operation radios but no list,
    // while UpdateControls fills the lists and sets enabling and visibility.
    ShowMembers();
    UpdateControls();
}

// Applies the state that graphics::UpdateControls works out from m_p and the station list. It
// reads m_p and not the widgets, so callers must store a change there first. It also writes to
// m_p: the station is replaced by the one the calculation returns.
void CButtonProp1::UpdateControls()
{
    using namespace c223;
    const Page223Controls c = graphics::UpdateControls(m_p, m_pageServices.stations);
    // Ids that have no control on this page are passed over.
    for (const auto& [id, state] : c.controls)
        if (QWidget* w = Control(id)) {
            w->setEnabled(state.enabled);
            w->setVisible(state.visible);
        }
    Control<QComboBox>(Mmi)->setCurrentIndex(c.mmiSelection);
    std::vector<std::string> stations;
    for (int s : c.stations)
        stations.push_back(std::to_string(s));
    Refill(Control<QComboBox>(Station), stations, c.stationSelection);
    // Storing the result keeps m_p in step with the station that the list has just been given.
    m_p.station = c.station;
    Control<QComboBox>(PuType)->setCurrentIndex(m_p.puType == pu_type::Keypad ? 1 : 0);
    Refill(Control<QComboBox>(Kind), c.kinds, c.kindSelection);
    // For a keypad command the command list keeps its former items and selection.
    if (m_p.puType != pu_type::Keypad)
        Refill(Control<QComboBox>(Command), c.commands, c.commandSelection);
    if (m_p.operation == operation::Database) {
        auto* ao = Control<QRadioButton>(Ao);
        auto* dO = Control<QRadioButton>(Do);
        // Qt does not let the checked button of an exclusive group be unchecked by
        // setChecked(false). With dbKindRadio 0 both buttons must be off, so exclusiveness is
        // lifted while they are set and then restored.
        ao->group()->setExclusive(false);
        ao->setChecked(c.dbKindRadio == db_point_kind::AO);
        dO->setChecked(c.dbKindRadio == db_point_kind::DO);
        ao->group()->setExclusive(true);
        // Without a point kind there is no command list to offer, so the old items stay.
        if (c.dbKindRadio != 0)
            Refill(Control<QComboBox>(DbCommand), c.dbCommands, c.dbCommandSelection);
    }
}

// Reads the page into a copy and replaces m_p only after every number has been read, so a false
// result leaves m_p exactly as it was. Station, command index, point kind and page numbers are not
// read here; their handlers put them into m_p directly.
bool CButtonProp1::ReadControls()
{
    using namespace c223;
    ButtonPage1 p = m_p;
    // If none of the three radios is checked, the operation already in m_p stays.
    for (int id : {1461, 1462, 1491})
        if (Control<QRadioButton>(id)->isChecked())
            p.operation = id == 1461 ? operation::Mmi : id == 1462 ? operation::Pu : operation::Database;
    // The lists bound to members: what they show.
    if (const int i = Control<QComboBox>(Mmi)->currentIndex(); i >= 0)
        p.mmiType = i;
    // A list without a selection reports -1, which must not overwrite the stored type.
    if (const int i = Control<QComboBox>(PuType)->currentIndex(); i >= 0)
        p.puType = i;
    if (const int i = Control<QComboBox>(Kind)->currentIndex(); i >= 0)
        p.blockKind = i;
    p.buttonText = Control<QLineEdit>(ButtonText)->text().toStdString();
    // Confirmation, password and prompt exist once in the data but twice on the page. The
    // operation read just above decides which set counts: for a database operation the prompt
    // comes from DbPrompt, otherwise from Prompt.
    const bool database = p.operation == operation::Database;
    p.confirm = Control<QCheckBox>(database ? DbConfirm : Confirm)->isChecked() ? 1 : 0;
    p.password = Control<QCheckBox>(database ? DbPassword : Password)->isChecked() ? 1 : 0;
    p.prompt = Control<QLineEdit>(database ? DbPrompt : Prompt)->text().toStdString();
    p.electric = Control<QCheckBox>(Electric)->isChecked() ? 1 : 0;
    // All seven numbers are read whatever the operation is, so a bad entry in a group that is not
    // in use also stops the read.
    const auto left = ReadInteger(Control<QLineEdit>(PopupLeft), m_services);
    if (!left)
        return false;
    const auto top = ReadInteger(Control<QLineEdit>(PopupTop), m_services);
    if (!top)
        return false;
    const auto block = ReadInteger(Control<QLineEdit>(BlockNumber), m_services);
    if (!block)
        return false;
    const auto amplitude = ReadNumber(Control<QLineEdit>(Amplitude), m_services);
    if (!amplitude)
        return false;
    const auto speed = ReadNumber(Control<QLineEdit>(Speed), m_services);
    if (!speed)
        return false;
    const auto dbAmplitude = ReadNumber(Control<QLineEdit>(DbAmplitude), m_services);
    if (!dbAmplitude)
        return false;
    const auto dbSpeed = ReadNumber(Control<QLineEdit>(DbSpeed), m_services);
    if (!dbSpeed)
        return false;
    p.popupLeft = *left;
    p.popupTop = *top;
    p.blockNumber = *block;
    p.amplitude = *amplitude;
    p.speed = *speed;
    p.dbAmplitude = *dbAmplitude;
    p.dbSpeed = *dbSpeed;
    m_p = p;
    return true;
}

// Writes m_p into edits, ticks and operation radios, the reverse of ReadControls; the lists are
// left to UpdateControls. setText and setChecked emit neither editingFinished nor clicked, so the
// handlers do not run again from here.
void CButtonProp1::ShowMembers()
{
    using namespace c223;
    const ButtonPage1& p = m_p;
    for (int id : {1461, 1462, 1491})
        Control<QRadioButton>(id)->setChecked((id == 1461 && p.operation == operation::Mmi) ||
                                              (id == 1462 && p.operation == operation::Pu) ||
                                              (id == 1491 && p.operation == operation::Database));
    Control<QLineEdit>(ButtonText)->setText(QString::fromStdString(p.buttonText));
    ShowInteger(Control<QLineEdit>(PopupLeft), p.popupLeft);
    ShowInteger(Control<QLineEdit>(PopupTop), p.popupTop);
    ShowInteger(Control<QLineEdit>(Page), p.page);
    ShowInteger(Control<QLineEdit>(PageBlock), p.pageBlock);
    ShowInteger(Control<QLineEdit>(BlockNumber), p.blockNumber);
    Control<QLineEdit>(CommandText)->setText(QString::fromStdString(p.command));
    // Both copies of the shared ticks and of the prompt get the same value, so switching between
    // block and database operation keeps what was set.
    for (int id : {Confirm, DbConfirm})
        Control<QCheckBox>(id)->setChecked(p.confirm != 0);
    for (int id : {Password, DbPassword})
        Control<QCheckBox>(id)->setChecked(p.password != 0);
    for (int id : {Prompt, DbPrompt})
        Control<QLineEdit>(id)->setText(QString::fromStdString(p.prompt));
    ShowNumber(Control<QLineEdit>(Amplitude), p.amplitude);
    ShowNumber(Control<QLineEdit>(Speed), p.speed);
    Control<QLineEdit>(FileShown)->setText(QString::fromStdString(p.fileShown));
    Control<QCheckBox>(Electric)->setChecked(p.electric != 0);
    Control<QLineEdit>(DbCommandText)->setText(QString::fromStdString(p.dbCommand));
    ShowNumber(Control<QLineEdit>(DbAmplitude), p.dbAmplitude);
    ShowNumber(Control<QLineEdit>(DbSpeed), p.dbSpeed);
    const QString point = QString::fromStdString(p.dbPointName);
    // One point name serves both kinds; it appears beside the kind it belongs to and the other
    // edit is emptied.
    Control<QLineEdit>(1142)->setText(p.dbKind == db_point_kind::AO ? point : QString());
    Control<QLineEdit>(1144)->setText(p.dbKind == db_point_kind::DO ? point : QString());
    // The colour holds red in the lowest byte, then green, then blue. The value 0x00FF8000 gives
    // red 0, green 128 and blue 255, shown as #0080ff.
    const QColor back(static_cast<int>(p.back & 0xFF), static_cast<int>((p.back >> 8) & 0xFF),
                      static_cast<int>((p.back >> 16) & 0xFF));
    Control(Background)->setStyleSheet(QString("background-color: %1").arg(back.name()));
}

// Takes over the command selected in the list and builds its text from the block kind, amplitude
// and speed. With no selection the index becomes -1 and the former text stays.
void CButtonProp1::BlockCommandChosen()
{
    ReadControls();
    const int selection = Control<QComboBox>(c223::Command)->currentIndex();
    // The index must be in m_p before UpdateControls runs, because that call clears and refills
    // the very list it was read from.
    m_p.commandIndex = selection;
    if (selection >= 0)
        m_p.command = CommandStringOf(m_p.blockKind, selection, m_p.amplitude, m_p.speed);
    UpdateControls();
    ShowMembers();
}

// Runs after the amplitude or speed has been edited. A refused number ends it before anything in
// m_p changes.
void CButtonProp1::NumbersLeft()
{
    if (!ReadControls())
        return;
    const int selection = Control<QComboBox>(c223::Command)->currentIndex();
    m_p.commandIndex = selection;
    const auto commands = CommandsOfKind(m_p.blockKind);
    // The selection is checked against the commands of the present kind before it is used as an
    // index, which covers both an empty selection and a list longer than the kind's table.
    if (selection >= 0 && static_cast<std::size_t>(selection) < commands.size()) {
        const std::string_view format = commands[static_cast<std::size_t>(selection)].format;
        // Only commands of these two formats get their text rebuilt from the new numbers; others
        // keep the text they have.
        if (format == "MAO" || format == "MSP")
            m_p.command = CommandStringOf(m_p.blockKind, selection, m_p.amplitude, m_p.speed);
    }
    ShowMembers();
}

// The database counterpart of NumbersLeft. The text is rebuilt for whichever command is set, and
// without a selection the stored command index is used.
void CButtonProp1::DbNumbersLeft()
{
    if (!ReadControls())
        return;
    const int selection = Control<QComboBox>(c223::DbCommand)->currentIndex();
    if (selection >= 0)
        m_p.commandIndex = m_p.dbKind == db_point_kind::DO ? selection + 2 : selection;
    m_p.dbCommand = DatabaseCommandText(m_p.commandIndex, m_p.dbAmplitude, m_p.dbSpeed);
    ShowMembers();
}

// Looks up the block number just entered at the current station and shows the page members
// afterwards. Without a lookup service page and page block stay as they are.
void CButtonProp1::BlockNumberLeft()
{
    if (!ReadControls())
        return;
    if (m_pageServices.lookUpBlock) {
        std::string error;
        const int rc = m_pageServices.lookUpBlock(m_p.station, m_p.blockNumber, m_p.page, m_p.pageBlock, &error);
        // Only a damaged result brings up a message; other outcomes pass silently and the page
        // simply shows m_p.
        if (rc == lookup_result::Damaged && m_services.refuse)
            m_services.refuse(this, error);
    }
    ShowMembers();
}

// Lets the user pick the file for the selected action and stores it the way that action keeps it:
// a picture by bare name, a program by full path, a window by both. Cancel changes nothing.
void CButtonProp1::ChooseFile()
{
    const int type = Control<QComboBox>(c223::Mmi)->currentIndex();
    const std::string initial = type == mmi::Picture ? m_p.pictureFile : type == mmi::Program ? m_p.programPath : "*.wnd";
    const auto chosen = m_pageServices.chooseFile(type, initial, this);
    if (!chosen)
        return;
    switch (type) {
    case mmi::Picture:
        m_p.pictureFile = chosen->filename().string();
        m_p.fileShown = m_p.pictureFile;
        break;
    case mmi::Window: {
        m_p.windowFile = chosen->filename().string();
        m_p.windowPath = chosen->string();
        // Width and height are taken from the chosen window file itself, so the user does not
        // enter them.
        const WindowFileSize size = ReadWindowFileSize(*chosen);
        if (!size.error.empty()) {
            if (m_services.refuse)
                m_services.refuse(this, size.error);
            break;
        }
        m_p.windowWidth = size.width;
        m_p.windowHeight = size.height;
        m_p.fileShown = m_p.windowFile;
        break;
    }
    case mmi::Program:
        m_p.programPath = chosen->string();
        m_p.fileShown = m_p.programPath;
        break;
    default: break;
    }
    ShowMembers();
}

// Opens the point browser on a temporary state made from m_p, limited to output points. Cancel
// leaves m_p untouched, since the browser works on the temporary state alone.
void CButtonProp1::BrowseDbPoint(int kind)
{
    BrowseState state;
    state.station = m_p.station;
    state.kind = kind;
    state.tag = m_p.dbPointName;
    state.number = m_p.dbPointNumber;
    state.kindFilter = kind_filter::All;
    state.outputsOnly = true;
    const auto chosen = RunPointBrowser(state, m_db, this);
    if (!chosen)
        return;
    // The chosen point decides station and kind, even if it differs from the button that opened
    // the browser. UpdateControls and ShowMembers must follow so that radios, lists and the two
    // name edits agree with it.
    m_p.station = chosen->station;
    m_p.dbKind = chosen->kind;
    m_p.dbPointName = chosen->name;
    m_p.dbPointNumber = chosen->number;
    UpdateControls();
    ShowMembers();
}

// Hands the page's data to the owner, reading the controls once more to catch edits no handler has
// stored. On false the caller's data is untouched, so the caller must check the result before
// closing.
bool CButtonProp1::Store(ButtonPage1& data)
{
    if (!ReadControls())
        return false;
    data = m_p;
    return true;
}

} // namespace dcs::graphics::ui
