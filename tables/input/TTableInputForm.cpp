/*
 * Builds one table window: a navigation tree, a tool strip and an info strip around an embedded
 * TInputTabledlg that does the actual editing. A change in the tree runs through tvTableChange to
 * SelectTable, which may first have the project calculated, then sets up the tools, the loading
 * list and the columns, and fills the rows from the model. The table numbers 0..17 are shared by
 * the tree nodes, the titles and the dialog, with 0 and 10 as group headings that hold no table.
 * The loading shown lives in mnLoadNum and is copied into the dialog whenever it changes. Model
 * writes are passed on through static hooks that the program fills in, and activation of the
 * surrounding MDI subwindow triggers a refresh.
 */
#include "tables/input/TTableInputForm.h"

#include "library/gui/KvWinUtils.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TOswAddMemberProfilesToProject.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// The three hooks are shared by all windows of this class and may stay empty: each use tests for
// that first.
std::function<void(TTableInputForm&)> TTableInputForm::OnModelWritten;
std::function<void()> TTableInputForm::CalculateProject;
std::function<void(const bool (&)[6])> TTableInputForm::OnActionStates;

namespace {

// The position in this list is the table number, and the constructor relies on entries 0 and 10
// being the two groups. Adding or moving a text means changing TableTitles, the loop bound and the
// number tests throughout this class as well.
const char* const kTreeTexts[18] = {"Invoer",
                                    "Knoopcoördinaten",
                                    "Staafgegevens",
                                    "Profielen",
                                    "Opleggingen",
                                    "Voorgeschreven verplaatsingen",
                                    "Krachten op knopen",
                                    "Krachten op staven",
                                    "Belasting combinaties",
                                    "Omschrijving belastinggevallen",
                                    "Resultaten",
                                    "Staafkrachten lokaal assenstelsel",
                                    "Staafkrachten globaal assenstelsel",
                                    "Maximale/minimale momenten",
                                    "Analyse per staaf",
                                    "Verplaatsingen van knopen",
                                    "Oplegreacties",
                                    "Krachten bij voorgeschreven verplaatsingen"};

// The parent owns the button. It is in no layout, so LayoutToolBar gives it its size and
// PlaceTools its position.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// Read anew at each use because the global may be null or change between calls; callers test the
// result before using it.
TConstruction* Model()
{
    return gpConstruction;
}

}  // namespace

// Window captions by table number, in the same order as kTreeTexts but with partly different
// wording.
const QStringList& TTableInputForm::TableTitles()
{
    static const QStringList titles = {"Invoer",
                                       "Knoop coördinaten",
                                       "Staafgegevens",
                                       "Profielen",
                                       "Opleggingen",
                                       "Voorgeschreven verplaatsingen",
                                       "Krachten op knopen",
                                       "Krachten op staven",
                                       "Belasting combinaties",
                                       "Omschrijving belastingen",
                                       "Uitvoer",
                                       "Staafkrachten lokaal assenstelsel",
                                       "Staafkrachten globaal assenstelsel",
                                       "Maximum/minimum momenten",
                                       "Analyse per staaf",
                                       "Verplaatsingen van knopen",
                                       "Oplegreacties",
                                       "Krachten bij voorgeschr. verpl."};
    return titles;
}

// FTag packs two numbers: the window's slot in the low byte and, once SelectTable has run, the
// table number above it. The mask keeps a larger slot from spilling into the table part.
TTableInputForm::TTableInputForm(int slot, QWidget* parent) : QWidget(parent), FTag(slot & 0xFF)
{
    setObjectName(QStringLiteral("TableInputForm"));
    setWindowTitle(QStringLiteral("Tabel venster"));
    resize(944, 396);
    auto* back = new QVBoxLayout(this);
    back->setContentsMargins(0, 0, 0, 0);
    back->setSpacing(0);

    pnlTools1 = new QWidget(this);
    pnlTools1->setFixedHeight(36);
    pnlMember = new QWidget(pnlTools1);
    pnlMember->setToolTip(QStringLiteral("Kies staaf"));
    pnlMember->setGeometry(0, 0, 128, 36);
    auto* memberLayout = new QHBoxLayout(pnlMember);
    memberLayout->setContentsMargins(4, 4, 4, 4);
    lblMember = new QLabel(QStringLiteral("Staaf"), pnlMember);
    edtMember = new QLineEdit(QStringLiteral("0"), pnlMember);
    // Only 18 pixels wide, so it serves as a pair of arrows beside edtMember, which shows the
    // number. The two are kept equal by the valueChanged handler and EnterMember.
    udMember = new QSpinBox(pnlMember);
    udMember->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    udMember->setMinimum(0);
    udMember->setFixedWidth(18);
    memberLayout->addWidget(lblMember);
    memberLayout->addWidget(edtMember);
    memberLayout->addWidget(udMember);
    pnlLoadcase = new QWidget(pnlTools1);
    auto* loadLayout = new QHBoxLayout(pnlLoadcase);
    loadLayout->setContentsMargins(2, 4, 2, 4);
    cbLoadcase = new QComboBox(pnlLoadcase);
    cbLoadcase->setToolTip(QStringLiteral("Kies belastinggeval of combinatie"));
    loadLayout->addWidget(cbLoadcase);
    MaterialButton = Button(pnlTools1, "MaterialButton", "&Materiaal", "Kies uit tabel met standaard materialen");
    MemberStandardProfileButton = Button(pnlTools1, "MemberStandardProfileButton", "&Standaard profiel",
                                         "Kies uit tabel met standaard profielen");
    ProjectProfileButton =
        Button(pnlTools1, "ProjectProfileButton", "&Project profiel", "Kies uit tabel met project profielen");
    ProfileStandardProfileButton = Button(pnlTools1, "ProfileStandardProfileButton", "&Standaard profiel",
                                          "Kies uit tabel met standaard profielen");
    AddMemberProfilesButton =
        Button(pnlTools1, "AddMemberProfilesButton", "&Profielen importeren...",
               "Alle missende profielen die in staven zijn gedefinieerd toevoegen aan project profielen");
    StandardLoadButton = Button(pnlTools1, "StandardLoadButton", "&Standaard belasting...",
                                "Kies uit tabel met standaard belastingen");
    CalculateLoadButton = Button(pnlTools1, "CalculateLoadButton", "&Bereken staafbelasting...",
                                 "Bereken staafbelasting met gebruik van veldlengte");
    CalculateOwnWeightButton = Button(pnlTools1, "CalculateOwnWeightButton", "&Eigen gewicht staven...",
                                      "Bereken eigen gewicht van staven");
    LoadPositionsGroupBox = new QGroupBox(pnlTools1);
    auto* radios = new QHBoxLayout(LoadPositionsGroupBox);
    radios->setContentsMargins(4, 0, 4, 0);
    RelativeRadioButton = new QRadioButton(QStringLiteral("Relatieve plaats"), LoadPositionsGroupBox);
    AbsoluteFromBeginRadioButton = new QRadioButton(QStringLiteral("Absolute plaats vanaf begin"), LoadPositionsGroupBox);
    AbsoluteFromEndRadioButton = new QRadioButton(QStringLiteral("Absolute plaats vanaf eind"), LoadPositionsGroupBox);
    radios->addWidget(RelativeRadioButton);
    radios->addWidget(AbsoluteFromBeginRadioButton);
    radios->addWidget(AbsoluteFromEndRadioButton);
    RelativeRadioButton->setChecked(true);
    back->addWidget(pnlTools1);

    auto* splitTable = new QSplitter(Qt::Horizontal, this);
    tvTable = new QTreeWidget(splitTable);
    tvTable->setHeaderHidden(true);
    tvTable->setIndentation(19);
    tvTable->setMinimumWidth(150);
    tvTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Texts are never cut: a tree made narrower than its texts scrolls sideways.
    tvTable->setTextElideMode(Qt::ElideNone);
    tvTable->header()->setStretchLastSection(false);
    tvTable->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int i = 0; i < 18; ++i) {
        QTreeWidgetItem* item = nullptr;
        // The groups have to be created before their children, since those look up their parent in
        // FNodes: 1..9 go under node 0 and 11..17 under node 10. Pushing every item, groups
        // included, keeps the position in FNodes equal to the table number.
        if (i == 0 || i == 10)
            item = new QTreeWidgetItem(tvTable, QStringList(QString::fromUtf8(kTreeTexts[i])));
        else
            item = new QTreeWidgetItem(FNodes[i < 10 ? 0 : 10], QStringList(QString::fromUtf8(kTreeTexts[i])));
        FNodes.push_back(item);
    }
    tvTable->expandAll();
    // Created without an owner and then given the splitter as parent with the plain widget flag,
    // so that the dialog is embedded instead of opening as a window of its own.
    FInputTableDlg = new TInputTabledlg(nullptr);
    FInputTableDlg->setParent(splitTable, Qt::Widget);
    splitTable->addWidget(FInputTableDlg);
    splitTable->setStretchFactor(1, 1);
    // 944 is the width given to resize above. A tree that needs 210 pixels leaves 734 for the
    // table; one that needs 120 still gets 150.
    const int treeWidth = std::max(150, KvTreeWidthForTexts(*tvTable));
    splitTable->setSizes({treeWidth, 944 - treeWidth});
    back->addWidget(splitTable, 1);

    pnlInfo = new QWidget(this);
    pnlInfo->setFixedHeight(36);
    auto* info = new QVBoxLayout(pnlInfo);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(0);
    lblInfo1 = new QLabel(pnlInfo);
    lblInfo2 = new QLabel(pnlInfo);
    info->addWidget(lblInfo1);
    info->addWidget(lblInfo2);
    back->addWidget(pnlInfo);

    mnuEdit = new QMenu(this);
    QAction* insert = mnuEdit->addAction(QStringLiteral("&Invoegen rij"));
    insert->setStatusTip(QStringLiteral("Invoegen voor geselecteerde rij"));
    QAction* add = mnuEdit->addAction(QStringLiteral("&Toevoegen rij"));
    add->setStatusTip(QStringLiteral("Toevoegen rij aan eind van tabel"));
    QAction* del = mnuEdit->addAction(QStringLiteral("&Verwijderen rij(en)"));
    del->setStatusTip(QStringLiteral("Verwijderen geselecteerde rij(en)"));
    QAction* close = mnuEdit->addAction(QStringLiteral("&Sluiten"));
    connect(insert, &QAction::triggered, this, [this] { HandleInsertRow(); });
    connect(add, &QAction::triggered, this, [this] { HandleAddRow(); });
    connect(del, &QAction::triggered, this, [this] { HandleDelete(); });
    connect(close, &QAction::triggered, this, [this] { window()->close(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuEdit->popup(mapToGlobal(p)); });

    OswShowStatus(msStatus);  // the main window's status bar in its single-text mode

    // Both callbacks hold this window's pointer, so the destructor clears them before the dialog
    // is destroyed as a child.
    FInputTableDlg->OnDataUpdated = [this](TInputTabledlg&) { DataUpdated(); };
    FInputTableDlg->OnControlStatesChanged = [this](TInputTabledlg&) { EnableExternalActionStates(); };
    connect(tvTable, &QTreeWidget::currentItemChanged, this, [this] { tvTableChange(); });
    tvTable->installEventFilter(this);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // rebuilding the list in UpdateComboLoadcase does not refill the table through here.
    connect(cbLoadcase, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        SetLoadNumFromIndex(i);
        TableRefreshData();
    });
    connect(edtMember, &QLineEdit::returnPressed, this, [this] { EnterMember(); });
    connect(udMember, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        edtMember->setText(QString::number(v));
        EnterMember();
    });
    connect(MaterialButton, &QPushButton::clicked, this, [this] { FInputTableDlg->SelectProfileMaterial(); });
    connect(MemberStandardProfileButton, &QPushButton::clicked, this,
            [this] { FInputTableDlg->SelectMemberStandardProfile(); });
    connect(ProjectProfileButton, &QPushButton::clicked, this, [this] { FInputTableDlg->SelectMemberProjectProfile(); });
    connect(ProfileStandardProfileButton, &QPushButton::clicked, this,
            [this] { FInputTableDlg->SelectProfileStandardProfile(); });
    connect(StandardLoadButton, &QPushButton::clicked, this, [this] { FInputTableDlg->SelectStandardLoading(); });
    connect(CalculateLoadButton, &QPushButton::clicked, this, [this] { FInputTableDlg->CalculateMemberLoad(); });
    connect(CalculateOwnWeightButton, &QPushButton::clicked, this,
            [this] { FInputTableDlg->CalculateOwnWeightMembers(); });
    // The table is refreshed even when nothing was added, but the model is marked as changed and
    // the other listeners are told only after an addition. The refresh comes before DataUpdated,
    // so this window is already up to date when the hook runs.
    connect(AddMemberProfilesButton, &QPushButton::clicked, this, [this] {
        const bool added = OswAddMemberProfilesToProject(this) && Model();
        if (added)
            Model()->CProjectChanged();
        TableRefreshData();
        if (added)
            DataUpdated();
    });
    // A change of choice toggles two buttons, one off and one on. Reacting only to the one going
    // on passes the new place type to the dialog once, and by then the old button is already
    // unchecked, so GetMemberLoadPlaceType reads the new choice.
    for (QRadioButton* r : {RelativeRadioButton, AbsoluteFromBeginRadioButton, AbsoluteFromEndRadioButton})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                FInputTableDlg->SetMemberLoadPlaceType(GetMemberLoadPlaceType());
        });
    // The original palette must be kept before ShowTreeFocus replaces it, as every later change of
    // colours starts from this copy.
    FTreePalette = tvTable->palette();
    ShowTreeFocus(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == tvTable || now == tvTable)
            ShowTreeFocus(now == tvTable);
    });
    // EnableControls fills the loading list and through it writes to FInputTableDlg, so it can run
    // only after the dialog and all tools exist. Table 0 means that no table has been chosen yet,
    // and no tools are shown.
    LayoutToolBar();
    EnableControls(0);
}

// The application object outlives the window, and the focus can still move while the base class
// destroys the child widgets. Without the disconnect the focus handler could then use members that
// are already gone.
TTableInputForm::~TTableInputForm()
{
    disconnect(qApp, nullptr, this, nullptr);
    FInputTableDlg->OnDataUpdated = nullptr;
    FInputTableDlg->OnControlStatesChanged = nullptr;
}

// Gives null for a number outside the list; handed to setCurrentItem, that leaves the tree without
// a current node.
QTreeWidgetItem* TTableInputForm::NodeAt(int index) const
{
    return index >= 0 && index < int(FNodes.size()) ? FNodes[size_t(index)] : nullptr;
}

// The position of the current node is its table number; -1 when no node is current.
int TTableInputForm::GetSelectedTableIndex() const
{
    for (size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i] == tvTable->currentItem())
            return int(i);
    return -1;
}

// Moves the tree's selection without changing the table: FSelecting makes tvTableChange return at
// once. The former value is put back instead of false, so that a nested call does not lift the
// block of its caller.
void TTableInputForm::SelectTreeNode(int index)
{
    const bool was = FSelecting;
    FSelecting = true;
    tvTable->setCurrentItem(NodeAt(index));
    FSelecting = was;
}

// Keys with Ctrl, Shift or Alt keep the tree's own handling. The keypad modifier is let through
// because arrow keys can carry it on some platforms and keypads.
bool TTableInputForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return TreeKey(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

// Moves over the tables and skips the group nodes: Down on 9 meets group 10 and lands on 11. Home
// starts from -1, skips 0 and lands on 1; End starts from 18 and lands on 17. Up on 1 runs off the
// list, so nothing changes, yet the key still counts as handled and the tree cannot step onto the
// group. Page Up and Page Down act as Home and End.
bool TTableInputForm::TreeKey(int key)
{
    const int last = int(FNodes.size()) - 1;
    const auto isGroup = [this](int i) { return FNodes[size_t(i)]->parent() == nullptr; };
    int step = 0, from = GetSelectedTableIndex();
    switch (key) {
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Home: case Qt::Key_PageUp: step = 1, from = -1; break;
    case Qt::Key_End: case Qt::Key_PageDown: step = -1, from = last + 1; break;
    default: return false;
    }
    int to = from + step;
    while (to >= 0 && to <= last && isGroup(to))
        to += step;
    // FSelecting is not set here, so this selection runs tvTableChange and shows the table.
    if (to >= 0 && to <= last && to != GetSelectedTableIndex())
        tvTable->setCurrentItem(FNodes[size_t(to)]);
    return true;
}

// Without the focus the selected node gets a muted grey-like button shade in place of the
// highlight colour. Starting from FTreePalette each time keeps the darkening from adding up over
// repeated focus changes.
void TTableInputForm::ShowTreeFocus(bool focused)
{
    QPalette p = FTreePalette;
    if (!focused)
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Highlight, FTreePalette.color(g, QPalette::Button).darker(110));
            p.setColor(g, QPalette::HighlightedText, FTreePalette.color(g, QPalette::Text));
        }
    tvTable->setPalette(p);
}

void TTableInputForm::tvTableChange()
{
    if (FSelecting)
        return;
    // The edit in progress ends; the focus stays where the user put it (a click on the tree keeps
    // it in the tree, so that Tab goes on to the table's first cell).
    FInputTableDlg->TableTopGrid->CommitCellEdit();
    const int t = GetSelectedTableIndex();
    // Choosing the analysis per member starts at member 1. This has to be set before SelectTable,
    // which reads the member number from the edit.
    if (t == 14)
        edtMember->setText(QStringLiteral("1"));
    SelectTable(t);
    FInputTableDlg->TableTopGrid->ShowCurrentCell();
    // A click selects the clicked node after this change has run: the node of the table shown
    // is selected again once the click is done.
    QTimer::singleShot(0, this, [this] { SelectTreeNode(ShownTable()); });
}

// Without a model both texts stay empty, and the strip is hidden when there is nothing to show.
void TTableInputForm::UpdateInfo()
{
    std::string a, b;
    if (TConstruction* c = Model()) {
        c->CGetTableInfo1(a);
        c->CGetTableInfo2(b);
    }
    pnlInfo->setVisible(!(a.empty() && b.empty()));
    lblInfo1->setText(QString::fromStdString(a));
    lblInfo2->setText(QString::fromStdString(b));
}

// Lets the model swap begin and end of member loads whose begin place lies beyond the end place.
// True means the model was changed, so that a caller still showing table 7 must refill it. The
// hook runs before the warning is put up.
bool TTableInputForm::CorrectMemberLoads()
{
    TConstruction* c = Model();
    if (!c)
        return false;
    std::string corrected;
    c->CorrectAllMemberLoads(corrected);
    if (corrected.empty())
        return false;
    DataUpdated();
    VekDispWarning(QStringLiteral("Begin en eind waarden van belasting(en) %1 zijn automatisch verwisseld omdat de "
                                  "beginplaats van de belasting groter was dan de eindplaats.")
                       .arg(QString::fromStdString(corrected))
                       .toStdString());
    return true;
}

// Changes the table shown, or leaves it as it is when the number is a group, out of range, the
// current table, or a result that cannot be calculated.
void TTableInputForm::SelectTable(int index)
{
    const int cur = ShownTable();
    TConstruction* c = Model();
    // Result tables need a calculated project. When the calculation is not available or did not
    // succeed, the index falls back to the current table, so the block below is skipped and the
    // tree returns to the old node.
    if (index > 10 && c) {
        if (!c->CGetProjectCalculated() && CalculateProject)
            CalculateProject();
        if (!c->CGetProjectCalculated())
            index = cur;
    }
    if (index != cur && index >= 1 && index <= 17 && index != 10) {
        // Done while table 7 is still the one recorded in FTag, so that the loads are put in order
        // before the window moves on.
        if (cur == 7)
            CorrectMemberLoads();
        // Keeps the slot and replaces the table: slot 2 with table 14 gives 2 + 14 * 256 = 3586.
        // ReUpdateComboLoadcase and SetLoadNumFromIndex depend on the table shown, so this must
        // come before them.
        FTag = (FTag & 0xFF) | (index << 8);
        const QString caption = QStringLiteral("Tabel %1: ").arg(Slot()) + TableTitles()[index];
        setWindowTitle(caption);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->setWindowTitle(caption);
        // The tool bar and the loading list first, so that the fill shows the chosen loading.
        EnableControls(index);
        // EnableControls has just filled the list by its own rule, which for tables 6 and 7 leaves
        // it empty. An empty list does not touch mnLoadNum, so this second fill can still find the
        // loading chosen before.
        ReUpdateComboLoadcase(true);
        if (index == 14 && c)
            c->CSetCurrentMember(edtMember->text().trimmed().toInt());
        // The dialog keeps the table and the loading as its own state, so both are set before the
        // columns are defined, and the columns before the rows are filled.
        FInputTableDlg->SetTableIndex(index);
        FInputTableDlg->FLoadCaseIndex = mnLoadNum;
        FInputTableDlg->DefineColumns();
        FInputTableDlg->FillTableFromData();
        UpdateInfo();
    }
    // Also reached when the table did not change, which puts the tree back on the shown table
    // after a click on a group or a refused result.
    SelectTreeNode(ShownTable());
    PanelsEnable();
    EnableExternalActionStates();
}

// True for a window outside an MDI area, for the active subwindow and while FormActivate runs. The
// last case is needed because aboutToActivate is sent before the subwindow has become the active
// one.
bool TTableInputForm::DrivesEditCommands() const
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub || FActivating;
}

void TTableInputForm::EnableExternalActionStates()
{
    // A window refilled in the background leaves the commands to the active one.
    if (!OnActionStates || !DrivesEditCommands())
        return;
    // The positions follow TTableAction, from taCut at 0 to taDelete at 5; a new action needs a
    // larger array here and in the type of the hook.
    bool allowed[6];
    for (int a = 0; a < 6; ++a)
        allowed[a] = FInputTableDlg->IsAllowed(a);
    OnActionStates(allowed);
}

// Everything is hidden first and then the tools of the given table are shown, so no tool of the
// former table can remain. The loading list gets load cases for 11..17 and combinations for 8 and
// 11..17.
void TTableInputForm::EnableControls(int table)
{
    UpdateComboLoadcase(table >= 11 && table <= 17, table == 8 || (table >= 11 && table <= 17), true);
    for (QWidget* w : std::initializer_list<QWidget*>{MaterialButton, MemberStandardProfileButton, ProjectProfileButton,
                                                      ProfileStandardProfileButton, AddMemberProfilesButton,
                                                      StandardLoadButton, CalculateLoadButton,
                                                      CalculateOwnWeightButton, LoadPositionsGroupBox})
        w->hide();
    // The order in this list is the order from left to right in which PlaceTools sets the tools
    // out.
    FShownTools.clear();
    if (table == 2)
        FShownTools = {ProjectProfileButton, MemberStandardProfileButton, AddMemberProfilesButton};
    else if (table == 3)
        FShownTools = {MaterialButton, ProfileStandardProfileButton, AddMemberProfilesButton};
    else if (table == 7)
        FShownTools = {StandardLoadButton, CalculateLoadButton, CalculateOwnWeightButton, LoadPositionsGroupBox};
    for (QWidget* w : FShownTools)
        w->show();
    PlaceTools();
    pnlInfo->setVisible(table == 14);
    pnlMember->setVisible(table == 14);
}

// Sets sizes only, except for the loading panel, which is held against the right edge: in a strip
// 944 wide it starts at 444, and in one narrower than 500 it starts at 0.
void TTableInputForm::LayoutToolBar()
{
    for (QPushButton* b : {MaterialButton, MemberStandardProfileButton, AddMemberProfilesButton,
                           ProfileStandardProfileButton, ProjectProfileButton, StandardLoadButton, CalculateLoadButton})
        b->resize(std::max(120, b->sizeHint().width()), 24);
    CalculateOwnWeightButton->resize(std::max(160, CalculateOwnWeightButton->sizeHint().width()), 24);
    LoadPositionsGroupBox->resize(LoadPositionsGroupBox->sizeHint().width(), 34);
    pnlLoadcase->setGeometry(std::max(pnlTools1->width() - 500, 0), 0, 500, 36);
}

void TTableInputForm::PlaceTools()
{
    // From the left, each at least its designed width and wide enough for its caption; a tool
    // that does not fit beside the others starts a new row, so that every caption shows whole.
    const int width = this->width();
    int x = 6;
    int row = 0;
    for (QWidget* w : FShownTools) {
        // The test on x keeps a tool that is wider than the whole window in the row it starts.
        // With a width of 400 and three tools of 160, the first two stand at 6 and 170; the third
        // would end at 494, past 398, so it goes to 6 on the next row and the strip becomes 72
        // high.
        if (x > 6 && x + w->width() > width - 2) {
            x = 6;
            ++row;
        }
        // Centres both kinds in a row of 36: the group box is 34 high with 1 above it, a button 24
        // high with 6 above it.
        w->move(x, 36 * row + (w == LoadPositionsGroupBox ? 1 : 6));
        x += w->width() + 4;
    }
    pnlTools1->setFixedHeight(36 * (row + 1));
}

void TTableInputForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The sizes come first because PlaceTools breaks the rows by the widths set here.
    LayoutToolBar();
    PlaceTools();
}

// In SelectTable this runs after UpdateInfo and so decides about the info strip: visible for table
// 14 only, whatever the texts are. Tables 0 and 10 leave the loading panel as it is.
void TTableInputForm::PanelsEnable()
{
    const int t = ShownTable();
    pnlMember->setVisible(t == 14);
    pnlInfo->setVisible(t == 14);
    if (t != 0 && t != 10)
        pnlLoadcase->setVisible(t == 8 || t >= 11);
    pnlTools1->update();
}

// Tables 6 and 7 offer only load cases, table 8 only combinations, and the others both. Without
// force the list is left alone when that selection of kinds is the same as last time.
void TTableInputForm::ReUpdateComboLoadcase(bool force)
{
    const int t = ShownTable();
    if (t == 6 || t == 7)
        UpdateComboLoadcase(true, false, force);
    else if (t == 8)
        UpdateComboLoadcase(false, true, force);
    else
        UpdateComboLoadcase(true, true, force);
}

// Rebuilds the list with the load cases first and the combinations after them, and then restores
// the chosen loading. Callers pass force when names or counts may have changed while the two kinds
// stayed the same.
void TTableInputForm::UpdateComboLoadcase(bool loadcases, bool combinations, bool force)
{
    if (loadcases == mbLoadcases && combinations == mbLoadCombinations && !force)
        return;
    cbLoadcase->setEnabled(false);
    TConstruction* c = Model();
    if (c && c->CProjectIsOpen()) {
        const int cases = loadcases ? c->CGetNum(ikLoadCase) : 0;
        const int combis = combinations ? c->CGetNum(ikLoadCombination) : 0;
        // The list is enabled only when there is something to choose: one load case alone or one
        // combination alone leaves it disabled, one of each enables it.
        cbLoadcase->setEnabled(!((cases == 0 && combis < 2) || (cases == 1 && combis == 0)));
        cbLoadcase->clear();
        for (int i = 1; i <= cases; ++i)
            cbLoadcase->addItem(QStringLiteral("BG %1 : ").arg(i) + QString::fromStdString(c->CGetLoadingName(i)));
        // Combinations are numbered after all load cases of the model, even when the list leaves
        // the load cases out. With 3 load cases, the first combination has index 4.
        const int all = c->CGetNum(ikLoadCase);
        for (int j = 1; j <= combis; ++j)
            cbLoadcase->addItem(QStringLiteral("BC %1 : ").arg(j) +
                                QString::fromStdString(c->CGetLoadingName(c->IndexToLoadNum(all + j))));
        // The loading shown stays chosen; for the combination table mnLoadNum is the combination.
        int p = c->LoadNumToIndex(mnLoadNum) - 1;
        // A loading that is no longer in the list falls back to the nearest entry: position 5 in a
        // list of 3 becomes 2.
        p = std::clamp(p, 0, std::max(cbLoadcase->count() - 1, 0));
        // An empty list leaves mnLoadNum untouched. Otherwise SetLoadNumFromIndex is called
        // directly, since setCurrentIndex does not send the activated signal, and the number then
        // matches the entry shown even after the clamp.
        if (cbLoadcase->count()) {
            cbLoadcase->setCurrentIndex(p);
            SetLoadNumFromIndex(p);
        }
    }
    mbLoadcases = loadcases;
    mbLoadCombinations = combinations;
}

// Turns a list position counted from 0 into a loading. For table 8 position 0 is simply
// combination 1; elsewhere the model translates the position counted from 1. The result is never
// below 1, also without a model or with position -1.
void TTableInputForm::SetLoadNumFromIndex(int index)
{
    TConstruction* c = Model();
    int n = 1;
    if (ShownTable() == 8)
        n = index + 1;
    else if (c)
        n = c->IndexToLoadNum(index + 1);
    mnLoadNum = std::max(n, 1);
    FInputTableDlg->FLoadCaseIndex = mnLoadNum;
}

void TTableInputForm::TableRefreshData()
{
    TConstruction* c = Model();
    if (!c || !c->CProjectIsOpen())
        return;
    // The member is handed over again before the fill because the model holds a single current
    // member, which another window may have changed since. Text that is not a number counts as 0.
    c->CSetCurrentMember(edtMember->text().trimmed().toInt());
    FInputTableDlg->FillTableFromData();
    UpdateInfo();
    if (ShownTable() != 14)
        pnlInfo->hide();
}

// Text that is not a number, or a negative one, gives member 0. The edit is rewritten only after
// the refresh, which still reads the typed text, and it then shows the member the model reports as
// current.
void TTableInputForm::EnterMember()
{
    TConstruction* c = Model();
    if (!c)
        return;
    bool ok = false;
    mnMemberNr = std::max(edtMember->text().trimmed().toInt(&ok), 0);
    c->CSetCurrentMember(mnMemberNr);
    TableRefreshData();
    edtMember->setText(QString::number(c->CGetCurrentMember()));
    // Without the blocker the new value would send valueChanged, whose handler calls EnterMember
    // again.
    const QSignalBlocker block(udMember);
    udMember->setValue(mnMemberNr);
}

void TTableInputForm::UnitsUpdate()
{
    // The columns are defined anew before the rows are filled, in the same order as in
    // SelectTable.
    FInputTableDlg->DefineColumns();
    TableRefreshData();
}

void TTableInputForm::FormActivate()
{
    // Set for the whole method and restored on leaving it, so that the refill and the state update
    // below count as coming from the window that drives the edit commands.
    const QScopedValueRollback<bool> activating(FActivating, true);
    PanelsEnable();
    OswShowStatus(msStatus);
    TableRefreshData();
    EnableExternalActionStates();
    // The number of members may have changed while the window was inactive. Lowering the maximum
    // below the current value changes that value, and the signal then runs EnterMember: with 12
    // chosen and 8 members left, member 8 is shown.
    if (TConstruction* c = Model())
        udMember->setMaximum(c->CGetNum(ikMember));
}

void TTableInputForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag is set only once a subwindow is found as parent, so the signals are connected a
    // single time however often the window is shown again.
    if (!FActivationHooked) {
        // A new window starts with the focus in its table: typing goes to the cell shown current.
        FInputTableDlg->TableTopGrid->setFocus(Qt::OtherFocusReason);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            FActivationHooked = true;
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { FormActivate(); });
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                        // The signal also reports other state changes such as maximizing; only the
                        // step from active to inactive counts as leaving the window.
                        if ((oldState & Qt::WindowActive) && !(newState & Qt::WindowActive))
                            FormDeactivate();
                    });
        }
    }
}

// Leaving the window gets the same correction as leaving table 7 in SelectTable, but here the
// table stays on view and must be refilled to show the swapped places.
void TTableInputForm::FormDeactivate()
{
    if (ShownTable() == 7 && CorrectMemberLoads())
        TableRefreshData();
}

// The window passes itself, so the receiver can tell which one wrote the model.
void TTableInputForm::DataUpdated()
{
    if (OnModelWritten)
        OnModelWritten(*this);
}

// The radio buttons hold the choice, and checking one passes it to the dialog through the toggled
// handler. A button that is already checked sends no signal, so in that case the dialog is told
// directly.
void TTableInputForm::SetMemberLoadPlaceType(TMemberLoadPlaceType type)
{
    QRadioButton* r = type == TMemberLoadPlaceType::mlptRelative            ? RelativeRadioButton
                      : type == TMemberLoadPlaceType::mlptAbsoluteFromBegin ? AbsoluteFromBeginRadioButton
                                                                             : AbsoluteFromEndRadioButton;
    if (r->isChecked())
        FInputTableDlg->SetMemberLoadPlaceType(type);
    else
        r->setChecked(true);
}

TMemberLoadPlaceType TTableInputForm::GetMemberLoadPlaceType() const
{
    if (RelativeRadioButton->isChecked())
        return TMemberLoadPlaceType::mlptRelative;
    if (AbsoluteFromBeginRadioButton->isChecked())
        return TMemberLoadPlaceType::mlptAbsoluteFromBegin;
    // Reached when neither of the other two buttons is checked, which in this group of three
    // leaves the third.
    return TMemberLoadPlaceType::mlptAbsoluteFromEnd;
}
