// The generic table dialog: form, texts, column formats, cell validation and the checks.
#include "tables/dialogs/TKvTableDlg.h"

#include "library/TKvParameters.h"
#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvNumUtils.h"
#include "library/base/KvStrings.h"
#include "library/base/KvWin1252.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TKvTableTexts.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

// The pictures of the tool bar, by image index: 0 insert, 1 add, 2 delete, 3 fill, 4 cut,
// 6 copy, 8 paste, 10 copy with headings.
QIcon ToolbarImage(int index)
{
    QPixmap pm(16, 16);
    // A new QPixmap has undefined pixels, so it is cleared before painting; an index without a
    // picture then yields a fully transparent icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    const auto rows = [&](int top, int count) {
        p.setPen(QPen(ink, 1));
        for (int i = 0; i < count; ++i)
            p.drawRect(2, top + 4 * i, 12, 3);
    };
    const auto sheet = [&](QRectF r) {
        p.setPen(QPen(ink, 1));
        // The white fill lets a second sheet hide the part of the first one that lies beneath it,
        // which makes the copy pictures read as a stack.
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.drawLine(QPointF(r.left() + 2, r.top() + 3), QPointF(r.right() - 2, r.top() + 3));
        p.drawLine(QPointF(r.left() + 2, r.top() + 6), QPointF(r.right() - 2, r.top() + 6));
    };
    switch (index) {
    case 0:  // insert: a row pushed between two
        rows(1, 1);
        rows(12, 1);
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(3, 8, 13, 8);
        p.drawLine(10, 5, 13, 8);
        p.drawLine(10, 11, 13, 8);
        break;
    case 1:  // add: rows and a plus below
        rows(1, 2);
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(8, 10, 8, 15);
        p.drawLine(5, 12, 11, 12);
        break;
    case 2:  // delete: rows and a cross
        rows(1, 2);
        p.setPen(QPen(QColor(180, 0, 0), 2));
        p.drawLine(4, 10, 11, 15);
        p.drawLine(11, 10, 4, 15);
        break;
    case 3:  // fill: a block with a downward arrow
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(3, 2, 10, 5);
        p.setPen(QPen(ink, 2));
        p.drawLine(8, 8, 8, 14);
        p.drawLine(5, 11, 8, 14);
        p.drawLine(11, 11, 8, 14);
        break;
    case 4:  // cut: scissors
        p.setPen(QPen(ink, 1.4));
        p.drawLine(5, 2, 10, 10);
        p.drawLine(11, 2, 6, 10);
        p.drawEllipse(QPointF(5, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(11, 12.5), 2.5, 2.5);
        break;
    case 6:  // copy: two sheets
        sheet(QRectF(1.5, 1.5, 8, 10));
        sheet(QRectF(6.5, 4.5, 8, 10));
        break;
    case 8:  // paste: a clipboard with a sheet
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(190, 150, 90));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        sheet(QRectF(7.5, 6.5, 7, 8));
        break;
    case 10:  // copy with headings: sheets under a heading bar
        sheet(QRectF(1.5, 4.5, 8, 10));
        sheet(QRectF(6.5, 5.5, 8, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(QRectF(1, 0.5, 14, 3));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

QString NotANumberMessage(const QString& text)
{
    return QStringLiteral("\"%1\" is not a floating point value").arg(text);
}

QString NotAWholeNumberMessage(const QString& text)
{
    return QStringLiteral("\"%1\" is geen geheel getal").arg(text);
}

}  // namespace

// Columns count from 1 while the per-column arrays start at 0. A column outside 1 to kMaxColumns
// is clamped, so it shares the first or last slot instead of indexing past the array: column 0
// lands in slot 0, as column 1 does.
size_t TKvTableDlg::Slot(int col)
{
    return size_t(std::clamp(col, 1, kMaxColumns) - 1);
}

TKvTableDlg::TKvTableDlg(QWidget* owner) : TKvDialog(owner)
{
    setObjectName(QStringLiteral("KvTableDlg"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    SetHelpContext(kHelpContext);
    // The widgets have to exist before FormCreate, whose setters show, hide and measure them, and
    // before the tool tips are set.
    BuildForm();
    // A constructor cannot reach an override in a derived class, and the qualified names make that
    // plain. A derived dialog has to apply its own settings after this constructor has run.
    TKvTableDlg::FormCreate();
    TKvTableDlg::SetStringsForLanguage();
}

TKvTableDlg::~TKvTableDlg()
{
    FTextOnlyCols.clear();
    // The grid and its item model refer to the table, which goes before the children would.
    TableTopGrid->disconnect(this);
    // The grid's signals to the dialog are cut first, so that nothing emitted during its
    // destruction runs a handler on a half-destroyed dialog. Deleting a child widget also takes it
    // out of its parent, so Qt does not delete it a second time.
    delete TableTopGrid;
    TableTopGrid = nullptr;
}

// Nests the tab bar above a row that holds the tool bar and the grid. The signals are connected
// last, when every widget that a handler may touch exists.
void TKvTableDlg::BuildForm()
{
    auto* clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(8, 8, 8, 8);
    MainPanel = new QWidget(ClientArea());
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    clientLayout->addWidget(MainPanel);
    auto* mainLayout = new QVBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    TableTabControl = new QTabBar(MainPanel);
    TableTabControl->setObjectName(QStringLiteral("TableTabControl"));
    TableTabControl->hide();
    mainLayout->addWidget(TableTabControl);
    TablePanel = new QWidget(MainPanel);
    TablePanel->setObjectName(QStringLiteral("TablePanel"));
    mainLayout->addWidget(TablePanel, 1);
    auto* tableLayout = new QHBoxLayout(TablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);

    auto* toolbar = new QFrame(TablePanel);
    toolbar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    TableToolbar = toolbar;
    TableToolbar->setObjectName(QStringLiteral("TableToolbar"));
    TableToolbar->setFixedWidth(29);
    auto* toolLayout = new QVBoxLayout(TableToolbar);
    toolLayout->setContentsMargins(1, 2, 1, 2);
    toolLayout->setSpacing(1);
    const auto button = [&](const char* name, int image) {
        auto* b = new QToolButton(TableToolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ToolbarImage(image));
        b->setAutoRaise(true);
        b->setFixedSize(25, 25);
        // Without focus of its own a button leaves the keyboard focus in the grid when clicked, so
        // the command works on the cell the user was in.
        b->setFocusPolicy(Qt::NoFocus);
        toolLayout->addWidget(b);
        return b;
    };
    // The gaps are widgets rather than layout spacing, so that UpdateToolGroups can hide each one
    // together with its group of buttons.
    const auto spacer = [&](const char* name) {
        auto* s = new QWidget(TableToolbar);
        s->setObjectName(QString::fromLatin1(name));
        s->setFixedHeight(8);
        toolLayout->addWidget(s);
        return s;
    };
    InsertRowToolButton = button("InsertRowToolButton", 0);
    AddRowToolButton = button("AddRowToolButton", 1);
    DeleteRowToolButton = button("DeleteRowToolButton", 2);
    ToolColumnPanelSpacer = spacer("ToolColumnPanelSpacer");
    FillToolButton = button("FillToolButton", 3);
    ToolEditPanelSpacer = spacer("ToolEditPanelSpacer");
    CutToolButton = button("CutToolButton", 4);
    CopyToolButton = button("CopyToolButton", 6);
    CopyWithHeadersToolButton = button("CopyWithHeadersToolButton", 10);
    PasteToolButton = button("PasteToolButton", 8);
    toolLayout->addStretch(1);
    tableLayout->addWidget(TableToolbar);

    // The grid works on the dialog's own FTable, the same object the formats, cell handlers and
    // checks change, so there is no second copy of the cells to keep in step.
    TableTopGrid = new TKvTableGrid(FTable, TablePanel);
    tableLayout->addWidget(TableTopGrid, 1);
    auto* popup = new QMenu(TableTopGrid);
    popup->setObjectName(QStringLiteral("TablePopupMenu"));
    QAction* copyItem = popup->addAction(QStringLiteral("Copy"));
    copyItem->setObjectName(QStringLiteral("CopyItem"));
    connect(copyItem, &QAction::triggered, this, [this] { RunCommand([this] { CopySelectedRegion(false); }); });

    // The fixed part of the height covers the table area; the button panel is added on top so that
    // it does not take room from the grid.
    resize(663, 381 + ButtonPanel()->height());

    // Handlers that can throw are wrapped in RunCommand, because an exception must not leave a
    // slot and travel through Qt's event loop.
    connect(InsertRowToolButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { InsertRowToolButtonClick(); }); });
    connect(AddRowToolButton, &QToolButton::clicked, this, [this] { RunCommand([this] { AddRowToolButtonClick(); }); });
    connect(DeleteRowToolButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { DeleteRowToolButtonClick(); }); });
    connect(CutToolButton, &QToolButton::clicked, this, [this] { RunCommand([this] { CutSelectedRegion(); }); });
    connect(CopyToolButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { CopySelectedRegion(false); }); });
    connect(CopyWithHeadersToolButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { CopySelectedRegion(true); }); });
    connect(PasteToolButton, &QToolButton::clicked, this, [this] { RunCommand([this] { Paste(); }); });

    // before is the cell's text from before the edit; EndCellEdit needs it to undo a refused
    // input.
    connect(TableTopGrid, &TKvTableGrid::EndCellEdit, this, [this](int col, int row, const QString& before) {
        RunCommand([=, this] { EndCellEdit(col, row, before); });
    });
    connect(TableTopGrid, &TKvTableGrid::InsertionRowTyped, this, [this](int col, int row, const QString& text) {
        RunCommand([=, this] { TypeIntoInsertionRow(col, row, text); });
    });
    connect(TableTopGrid, &TKvTableGrid::RowCountChanged, this, [this] { NumberIndexColumn(); });
    connect(TableTopGrid, &TKvTableGrid::CellChanged, this, [this] { RunCommand([this] { TableTopGridCellChanged(); }); });
    connect(TableTopGrid, &TKvTableGrid::SelectionMoved, this, [this] { SetControlStates(); });
    connect(TableTopGrid, &TKvTableGrid::MouseReleased, this, [this] { SetControlStates(); });
    connect(TableTopGrid, &TKvTableGrid::GridExit, this, [this] { RunCommand([this] { TableTopGridExit(); }); });
    connect(TableTopGrid, &TKvTableGrid::ColResized, this, [this](int col) { TableTopGridColResized(col); });
    connect(TableTabControl, &QTabBar::currentChanged, this, &TKvTableDlg::TableTabControlChange);
}

// Sets the starting state that a derived dialog or its user then changes. Several setters have
// side effects on the tool bar, so their order counts.
void TKvTableDlg::FormCreate()
{
    FHasIndexColumn = false;
    FEmptyCellsNotAllowed = false;
    FIndexUpwards = false;
    FSuspendIndexColumnUpdate = false;
    SetHasToolbar(true);
    SetTabControlVisible(false);
    SetIsDialog(true);

    FMaxRows = -1;
    FMinRows = 0;
    FAutoSizing = true;
    SetTableReadOnly(false);
    SetAllowCopyAndPaste(false);
    // A negative column switches CheckNames off.
    FCheckNameOnCol = -1;
    // This has to follow SetTableReadOnly(false), which shows the column group again.
    SetToolColumnPanelVisible(false);
    FCheckEmptyButtonCells = true;
    FSkipLastRowCheckEmptyCells = false;
    FTextOnlyCols.clear();
    SetIsCopyWithHeadersAvailable(false);

    // These are starting values for every slot. SetNumberFormat and SetColumnFlags later overwrite
    // the slots of a single column, and with the flags at false no column is checked for its
    // order.
    FPrecision.fill(2);
    FDigits.fill(INT_MAX);
    FColumnMin.fill(0.0);
    FColumnMax.fill(0.0);
    FColumnIncreasing.fill(false);
    FColumnStrictlyIncreasing.fill(false);
    FColumnDirectionDecreasing.fill(false);
    FColumnOverrideCheckEmptyCells.fill(false);

    // A first measurement, taken before the layout has settled; FormShow measures again once it
    // has.
    FDialogDiffWidth = std::max(0, width() - TableTopGrid->width());
    FPanelDiffWidth = MainPanel->width() - TableTopGrid->width();
    TableTopGrid->SetDefaultRowHeight(18);

    // No tab is preferred, so FormShow picks the first one.
    FDefaultTab = -1;
    FAutoGridSizing = true;
    FIndexColumnInPaste = false;
    FReserveSpaceForVertScrollBar = false;
}

// Prepares the table once, just before the dialog first appears. The tab is chosen before the
// fill, so FillTableFromData can go by the current tab, and the index column is numbered and the
// sizes are fitted only when the rows are there.
void TKvTableDlg::FormShow()
{
    TableTopGrid->SetDefaultRowHeight(TableTopGrid->fontMetrics().height() + 2);
    const int tabs = TableTabControl->count();
    // A default tab outside the existing ones falls back to the first: with three tabs, index 3
    // selects tab 0.
    if (tabs > 0)
        SetCurrentTab(FDefaultTab >= 0 && FDefaultTab < tabs ? FDefaultTab : 0);
    // Activating the layout gives the widgets their real sizes now; without it the two differences
    // below could be taken from outdated widths.
    if (layout())
        layout()->activate();
    FDialogDiffWidth = std::max(0, width() - TableTopGrid->width());
    FPanelDiffWidth = MainPanel->width() - TableTopGrid->width();
    FillTableFromData();
    InitIndexColumn();
    NumberIndexColumn();
    SizeDialogToTable();
    SizeTableToDialog();
    SetControlStates();
}

void TKvTableDlg::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. FShown keeps a later hide and show from filling the table again over the user's
    // input, and it is set first because TableTabControlChange reads it while FormShow runs.
    if (!event->spontaneous() && !FShown) {
        FShown = true;
        RunCommand([this] { FormShow(); });
    }
    TKvDialog::showEvent(event);
}

void TKvTableDlg::SetStringsForLanguage()
{
    TKvDialog::SetStringsForLanguage();
    CutToolButton->setToolTip(kvtable::Text(kvtable::tslHintCut));
    CopyToolButton->setToolTip(kvtable::Text(kvtable::tslHintCopy));
    CopyWithHeadersToolButton->setToolTip(kvtable::Text(kvtable::tslHintCopyWithHeaders));
    PasteToolButton->setToolTip(kvtable::Text(kvtable::tslHintPaste));
    InsertRowToolButton->setToolTip(kvtable::Text(kvtable::tslHintInsertRow));
    DeleteRowToolButton->setToolTip(kvtable::Text(kvtable::tslHintDeleteRow));
    AddRowToolButton->setToolTip(kvtable::Text(kvtable::tslHintAddRow));
    FillToolButton->setToolTip(kvtable::Text(kvtable::tslHintFill));
}

// Runs a user action and turns a std::exception into a message box. Nothing is rolled back: what
// the command changed before it threw stays changed, so a command that must undo its work does so
// itself, as EndCellEdit does.
void TKvTableDlg::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void TKvTableDlg::ShowFailure(const std::exception& e)
{
    // The program's own errors carry their text as a QString, which toStdString turns into UTF-8;
    // other exceptions offer only what().
    const auto* kv = dynamic_cast<const EKvError*>(&e);
    const std::string text = kv ? kv->Message().toStdString() : std::string(e.what());
    VekMessageDlg(this, text, 1, platform::kMbOk | platform::kMbIconError);
}

void TKvTableDlg::Beep()
{
    ++FBeepCount;
    QApplication::beep();
}

// ---- Options ------------------------------------------------------------------------------------

void TKvTableDlg::SetMaxRows(int n)
{
    FMaxRows = n;
    SetControlStates();
}

void TKvTableDlg::SetMinRows(int n)
{
    FMinRows = n;
    SetControlStates();
}

// A read-only table has nothing to accept, so the OK button disappears and the other one becomes a
// default button named Close. ValidateData follows the same flag and skips the reading of the
// table.
void TKvTableDlg::SetTableReadOnly(bool value)
{
    FTableReadOnly = value;
    OkButton()->setVisible(!value);
    CancelButton()->setText(value ? QStringLiteral("Close") : QStringLiteral("Cancel"));
    OkButton()->setDefault(!value && KvWindowsStyleEnterKey());
    CancelButton()->setDefault(value);
    // Making the table editable shows both groups, so a caller that wants one hidden has to hide
    // it after this call.
    SetToolColumnPanelVisible(!value);
    SetToolRowPanelVisible(!value);
}

void TKvTableDlg::SetTabControlVisible(bool value)
{
    FTabControlVisible = value;
    TableTabControl->setVisible(value);
}

void TKvTableDlg::SetCurrentTab(int index)
{
    // A change of index emits currentChanged, so TableTabControlChange has run before this call
    // returns.
    TableTabControl->setCurrentIndex(index);
}

int TKvTableDlg::CurrentTab() const
{
    return TableTabControl->currentIndex();
}

// Reads the tab being left before the new one is filled. The signal comes after the tab bar has
// moved, so while ReadDataFromTable runs CurrentTab() already names the new tab and FLastTab still
// the old one.
void TKvTableDlg::TableTabControlChange(int index)
{
    // Before the first show there is no input to read, and a return to the same tab needs no
    // refill, so only the index is recorded.
    if (index == FLastTab || !FShown) {
        FLastTab = index;
        return;
    }
    try {
        ReadDataFromTable();
    } catch (const EKvTableError& e) {
        KvMessageDlg(e.Message().toStdString(), TMsgDlgType::mtError, mbOK, 0);
        // The step back to the old tab stays silent, so no listener takes it for a tab change by
        // the user. The table has not been refilled and still shows the input that was refused.
        const QSignalBlocker block(TableTabControl);
        TableTabControl->setCurrentIndex(FLastTab);
        return;
    }
    // The index moves on before the fill, so a fill that fails is reported but leaves the new tab
    // as the current one.
    FLastTab = index;
    RunCommand([this] { FillTableFromData(); });
}

void TKvTableDlg::SetTableEnabled(bool value)
{
    TableTopGrid->setEnabled(value);
    TableToolbar->setEnabled(value);
}

bool TKvTableDlg::TableEnabled() const
{
    return TableTopGrid->isEnabled();
}

void TKvTableDlg::changeEvent(QEvent* event)
{
    TKvDialog::changeEvent(event);
    // The grid and the tool bar follow the dialog explicitly, which also replaces a state set
    // earlier through SetTableEnabled: disabling and enabling the dialog leaves both enabled.
    if (event->type() == QEvent::EnabledChange)
        SetTableEnabled(isEnabled());
}

void TKvTableDlg::SetHasToolbar(bool value)
{
    TableToolbar->setVisible(value);
}

void TKvTableDlg::SetAllowCopyAndPaste(bool value)
{
    FAllowCopyAndPaste = value;
    SetToolEditPanelVisible(value);
}

void TKvTableDlg::SetToolRowPanelVisible(bool value)
{
    FToolRowPanelVisible = value;
    UpdateToolGroups();
}

void TKvTableDlg::SetToolColumnPanelVisible(bool value)
{
    FToolColumnPanelVisible = value;
    UpdateToolGroups();
}

void TKvTableDlg::SetToolEditPanelVisible(bool value)
{
    FToolEditPanelVisible = value;
    UpdateToolGroups();
}

void TKvTableDlg::SetIsCopyWithHeadersAvailable(bool value)
{
    FIsCopyWithHeadersAvailable = value;
    UpdateToolGroups();
}

// The one place that applies the group flags to the buttons; the setters store their flag and call
// it. Copying with headings needs two flags, its own and that of the edit group, so it cannot stay
// visible alone when the group is hidden.
void TKvTableDlg::UpdateToolGroups()
{
    InsertRowToolButton->setVisible(FToolRowPanelVisible);
    AddRowToolButton->setVisible(FToolRowPanelVisible);
    DeleteRowToolButton->setVisible(FToolRowPanelVisible);
    ToolColumnPanelSpacer->setVisible(FToolColumnPanelVisible);
    FillToolButton->setVisible(FToolColumnPanelVisible);
    ToolEditPanelSpacer->setVisible(FToolEditPanelVisible);
    CutToolButton->setVisible(FToolEditPanelVisible);
    CopyToolButton->setVisible(FToolEditPanelVisible);
    PasteToolButton->setVisible(FToolEditPanelVisible);
    CopyWithHeadersToolButton->setVisible(FToolEditPanelVisible && FIsCopyWithHeadersAvailable);
}

bool TKvTableDlg::PreviewKeyPress(QKeyEvent* event)
{
    // Only a dialog that is a window of its own sees the keys first; a cell being edited keeps
    // its own clipboard keys, and Enter commits it rather than pressing OK.
    if (!isWindow())
        return false;
    const bool editing = TableTopGrid->IsEditing();
    if (editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return false;
    // The modifiers must be Control and nothing else, so Ctrl+Shift+C goes on to the base class.
    // Copy and cut without a selection do nothing but still count as handled, while paste runs
    // without asking for a selection.
    if (isWindow() && !editing && event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_V:
            RunCommand([this] { Paste(); });
            return true;
        case Qt::Key_C:
            if (IsSelectionAvailable())
                RunCommand([this] { CopySelectedRegion(false); });
            return true;
        case Qt::Key_X:
            if (IsSelectionAvailable())
                RunCommand([this] { CutSelectedRegion(); });
            return true;
        default:
            break;
        }
    }
    return TKvDialog::PreviewKeyPress(event);
}

void TKvTableDlg::keyPressEvent(QKeyEvent* event)
{
    // Docked into a window, Escape and Enter that no cell took belong to that window: they never
    // close (hide) the table.
    const int key = event->key();
    if (!isWindow() && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Key events arrive accepted, so a bare return would swallow the key; ignoring it lets Qt
        // offer it to the parent widget.
        event->ignore();
        return;
    }
    TKvDialog::keyPressEvent(event);
}

// ---- Accepting ----------------------------------------------------------------------------------

void TKvTableDlg::ReadDataFromTable()
{
    // Reports the first failed check by throwing. ValidateData and TableTabControlChange both
    // depend on that: they treat a normal return as permission to close or to change tabs.
    CheckAll();
}

// Decides whether the dialog may close. A table error is shown as a warning and any other
// std::exception as an error, and both return false, so no exception reaches accept.
bool TKvTableDlg::ValidateData()
{
    if (!TKvDialog::ValidateData())
        return false;
    if (FTableReadOnly)
        return true;
    try {
        ReadDataFromTable();
    } catch (const EKvTableError& e) {
        KvMessageDlg(e.Message().toStdString(), TMsgDlgType::mtWarning, mbOK, 0);
        return false;
    } catch (const std::exception& e) {
        ShowFailure(e);
        return false;
    }
    return true;
}

void TKvTableDlg::accept()
{
    if (!ValidateData()) {
        // The result is reset and the base accept is not called, so the dialog stays open for the
        // user to correct the input.
        setResult(0);
        return;
    }
    TKvDialog::accept();
}

// ---- Column formats -----------------------------------------------------------------------------

void TKvTableDlg::FormatColumnFromParameters(int col, const TKvParameters& parameters, const QString& parameterName,
                                             bool strictlyIncreasing, bool increasing, bool directionDecreasing,
                                             bool overrideCheckEmptyCells)
{
    // The parameter's type picks the format, and its width, precision and limits come from the
    // parameter set. A type without a case keeps the column's present format and receives only the
    // flags.
    const TParameterType type = parameters.GetParameterType(parameterName);
    switch (type) {
    case ptInt:
        FormatIntColumn(col, parameters.GetWidth(parameterName), parameters.GetMinInt(parameterName),
                        parameters.GetMaxInt(parameterName));
        break;
    case ptFixed:
    case ptGeneral:
        FormatColumn(col, parameters.GetWidth(parameterName), parameters.GetPrecision(parameterName),
                     parameters.GetMinFloat(parameterName), parameters.GetMaxFloat(parameterName));
        break;
    case ptExpo:
        FormatExpoColumn(col, parameters.GetWidth(parameterName), parameters.GetPrecision(parameterName),
                         parameters.GetMinFloat(parameterName), parameters.GetMaxFloat(parameterName));
        break;
    case ptString:
        FormatStringColumn(col, parameters.GetWidth(parameterName));
        break;
    default:
        break;
    }
    // This has to come after the switch, because the format calls above are made without flags and
    // set the column's flags to their defaults.
    SetColumnFlags(col, strictlyIncreasing, increasing, directionDecreasing, overrideCheckEmptyCells);
}

// The slots are filled even when the table does not have the column yet, but the mask is then not
// set, so the columns have to exist before they are formatted.
void TKvTableDlg::SetNumberFormat(int col, TKvNumberMask mask, int precision, int digits, double min, double max)
{
    if (FTable.HasCol(col)) {
        TKvTableColumn& c = FTable.EditCol(col);
        c.Mask = mask;
        // Number columns get the same maximum length whatever their width; for whole numbers the
        // width takes effect later, when FormatCell cuts the text.
        c.MaxLength = 20;
    }
    FPrecision[Slot(col)] = precision;
    FDigits[Slot(col)] = digits;
    FColumnMin[Slot(col)] = min;
    FColumnMax[Slot(col)] = max;
}

void TKvTableDlg::SetColumnFlags(int col, bool strictlyIncreasing, bool increasing, bool directionDecreasing,
                                 bool overrideCheckEmptyCells)
{
    SetColumnStrictlyIncreasing(col, strictlyIncreasing);
    SetColumnIncreasing(col, increasing);
    SetColumnDirectionDecreasing(col, directionDecreasing);
    SetColumnOverrideCheckEmptyCells(col, overrideCheckEmptyCells);
}

void TKvTableDlg::FormatColumn(int col, int width, int decimals, double min, double max, bool strictlyIncreasing,
                               bool increasing, bool directionDecreasing, bool overrideCheckEmptyCells)
{
    // The width is stored as the precision and the decimals as the digits, the order in which
    // FloatToStrF takes them. A column with width 8 and 3 decimals writes 12.5 with three
    // decimals.
    SetNumberFormat(col, TKvNumberMask::Float, width, decimals, min, max);
    SetColumnFlags(col, strictlyIncreasing, increasing, directionDecreasing, overrideCheckEmptyCells);
}

void TKvTableDlg::FormatIntColumn(int col, int width, int min, int max, bool strictlyIncreasing, bool increasing,
                                  bool directionDecreasing, bool overrideCheckEmptyCells)
{
    // Zero digits make SetTableCellValue write whole numbers without a fraction, although the
    // limits and values are held as doubles.
    SetNumberFormat(col, TKvNumberMask::Int, width, 0, min, max);
    SetColumnFlags(col, strictlyIncreasing, increasing, directionDecreasing, overrideCheckEmptyCells);
}

void TKvTableDlg::FormatExpoColumn(int col, int width, int decimals, double min, double max, bool strictlyIncreasing,
                                   bool increasing, bool directionDecreasing, bool overrideCheckEmptyCells)
{
    SetNumberFormat(col, TKvNumberMask::Expo, width, decimals, min, max);
    SetColumnFlags(col, strictlyIncreasing, increasing, directionDecreasing, overrideCheckEmptyCells);
}

void TKvTableDlg::FormatStringColumn(int col, int width, bool strictlyIncreasing, bool increasing,
                                     bool directionDecreasing, bool overrideCheckEmptyCells)
{
    // Only the length and the button type are set; the mask, the precision, the digits and the
    // limits keep what they had.
    if (FTable.HasCol(col)) {
        TKvTableColumn& c = FTable.EditCol(col);
        c.MaxLength = width;
        c.ButtonType = TKvButtonType::Default;
    }
    SetColumnFlags(col, strictlyIncreasing, increasing, directionDecreasing, overrideCheckEmptyCells);
}

bool TKvTableDlg::ColumnFormatted(int col) const
{
    // The test for the column comes first, so a column the table does not have counts as
    // unformatted and is never looked up.
    return FTable.HasCol(col) && FTable.Col(col).Mask == TKvNumberMask::Float;
}

bool TKvTableDlg::ColumnIntFormatted(int col) const
{
    return FTable.HasCol(col) && FTable.Col(col).Mask == TKvNumberMask::Int;
}

bool TKvTableDlg::ColumnExpoFormatted(int col) const
{
    return FTable.HasCol(col) && FTable.Col(col).Mask == TKvNumberMask::Expo;
}

bool TKvTableDlg::IsColTextOnly(int col) const
{
    return std::find(FTextOnlyCols.begin(), FTextOnlyCols.end(), col) != FTextOnlyCols.end();
}

// ---- Cells --------------------------------------------------------------------------------------

void TKvTableDlg::FormatCell(int col, int row)
{
    if (!FTable.HasCol(col) || !FTable.HasRow(row))
        return;
    const QString text = FTable.CellText(col, row);
    // An empty cell stays empty in every format; text that is no number is refused with the
    // table's own message and left for the caller to restore.
    const bool whole = FTable.Col(col).Mask == TKvNumberMask::Int;
    // This throws in every case, so the code after a call to it runs only with a number that was
    // read.
    const auto refuse = [&]() {
        throw EKvTableError(whole ? NotAWholeNumberMessage(text) : NotANumberMessage(text));
    };
    switch (FTable.Col(col).Mask) {
    case TKvNumberMask::Float:
        if (!text.isEmpty())
            FTable.SetCellText(col, row, QString::fromStdString(StrToStrFixed(text.toStdString(), Digits(col))));
        break;
    case TKvNumberMask::Int: {
        if (text.isEmpty())
            break;
        // The text is cut to the column's width before it is read, the sign included: with width
        // 3, "12345" is read as 123 and "-1234" as -12. QString::left returns the whole text for a
        // negative count, so such a width is raised to 0, which leaves nothing to read and refuses
        // the text.
        const QString cut = text.left(std::max(Precision(col), 0));
        std::int32_t v = 0;
        const QString digits = cut.trimmed();
        // Only digits after an optional leading sign pass, so "12.5" is refused here although
        // ValidateCell can read it as a number.
        bool plain = !digits.isEmpty();
        for (qsizetype i = 0; i < digits.size() && plain; ++i)
            plain = digits[i].isDigit() || (i == 0 && (digits[i] == u'-' || digits[i] == u'+'));
        if (!plain || !TextToInt(digits.toStdString(), v))
            refuse();
        // Writing the number back gives it one plain form: "+007" becomes "7".
        FTable.SetCellText(col, row, QString::number(v));
        break;
    }
    case TKvNumberMask::Expo: {
        if (text.isEmpty())
            break;
        double v = 0;
        // The conversion error is replaced by a table error, because EndCellEdit restores the old
        // text only for that type.
        try {
            v = StrToFloatDS(text.toStdString());
        } catch (const EConvertError&) {
            refuse();
        }
        FTable.SetCellText(col, row,
                           QString::fromStdString(FloatToStrF(v, TFloatFormat::Exponent, Precision(col), Digits(col))));
        break;
    }
    case TKvNumberMask::None:
        break;
    }
}

void TKvTableDlg::CheckStorableText(int col, int row) const
{
    // A column that does not exist passes without a check. Otherwise the text must be one that
    // Windows-1252 can hold, and the refusal names the column so the user can find it.
    if (!FTable.HasCol(col) || IsWin1252Storable(FTable.CellText(col, row).toStdString()))
        return;
    throw EKvTableError(QString::fromStdString(Win1252RefusalMessage(ColumnName(col).toStdString())));
}

QString TKvTableDlg::ColumnName(int col) const
{
    // Headings are broken into lines with '\r'; for a message they are joined with blanks, so
    // "Soil\rweight" reads "Soil weight". A missing column gives an empty name.
    return FTable.HasCol(col) ? FTable.Col(col).Heading.split(u'\r', Qt::SkipEmptyParts).join(u' ').trimmed() : QString();
}

// Returns true when the cell may stay as it is and false when its value was moved to a limit; text
// that is no number throws. Empty cells pass here, since CheckEmptyCells deals with them when the
// table is accepted.
bool TKvTableDlg::ValidateCell(int col, int row, bool silent)
{
    if (IsColTextOnly(col))
        return true;
    const QString text = FTable.CellText(col, row);
    if (text.isEmpty())
        return true;
    try {
        // The result is dropped because only the exception matters: once this passes, the readings
        // below convert the same text.
        StrToFloatDS(text.toStdString());
    } catch (const EConvertError&) {
        throw EKvTableError(ColumnIntFormatted(col) ? NotAWholeNumberMessage(text) : NotANumberMessage(text));
    }
    // A whole number outside its column's limits is no number of that column at all (a node
    // number of 40000): refused with a message instead of quietly becoming the limit.
    if (ColumnIntFormatted(col)) {
        const double v = GetTableCellValue(col, row);
        if (v > ColumnMax(col) || v < ColumnMin(col))
            throw EKvTableError(QStringLiteral("\"%1\" ligt niet tussen %2 en %3")
                                    .arg(text)
                                    .arg(ColumnMin(col), 0, 'f', 0)
                                    .arg(ColumnMax(col), 0, 'f', 0));
    }
    bool result = true;
    // With limits 0 and 100, an entry of 250 becomes 100 and the method returns false. The lower
    // limit is then tested on the text just written, so if the limits were crossed the minimum
    // would win.
    if (GetTableCellValue(col, row) > ColumnMax(col)) {
        SetTableCellValue(col, row, ColumnMax(col));
        result = false;
    }
    if (GetTableCellValue(col, row) < ColumnMin(col)) {
        SetTableCellValue(col, row, ColumnMin(col));
        result = false;
    }
    if (!result && !silent)
        Beep();
    return result;
}

double TKvTableDlg::GetCellValue(int col, int row) const
{
    // The lenient reading: text that does not convert counts as 0.0 and raises nothing.
    try {
        return StrToFloatDS(FTable.CellText(col, row).toStdString());
    } catch (const EConvertError&) {
        return 0.0;
    }
}

double TKvTableDlg::GetTableCellValue(int col, int row)
{
    // Hidden columns use the lenient reading, because the user could not find or correct a bad
    // text there. In a visible column the conversion error goes on to the caller.
    if (FTable.HasCol(col) && !FTable.Col(col).Visible)
        return GetCellValue(col, row);
    try {
        return StrToFloatDS(FTable.CellText(col, row).toStdString());
    } catch (const EConvertError&) {
        setResult(0);  // a closing dialog stays open
        throw;
    }
}

void TKvTableDlg::SetTableCellValue(int col, int row, double value)
{
    // Whole-number columns take the fixed format too. The cell holds text only, so a value with
    // more decimals than the column shows is rounded when it is written and reads back that way.
    const TFloatFormat format = ColumnExpoFormatted(col) ? TFloatFormat::Exponent : TFloatFormat::Fixed;
    FTable.SetCellText(col, row, QString::fromStdString(FloatToStrF(value, format, Precision(col), Digits(col))));
}

int TKvTableDlg::IndexOfComboBoxInCell(int col, int row) const
{
    if (!FTable.HasCol(col))
        return -1;
    // A list on the column goes before one on the single cell, and a cell with neither gives -1.
    // The pointer refers to the table's own list and is used only within this call.
    const QStringList* list = nullptr;
    const TKvTableCell* cell = FTable.Cell(col, row);
    if (FTable.Col(col).ButtonType == TKvButtonType::Combo)
        list = &FTable.Col(col).Choices;
    else if (cell && cell->ButtonType == TKvButtonType::Combo)
        list = &cell->Choices;
    if (!list)
        return -1;
    const QString value = FTable.CellText(col, row);
    int found = -1;
    // A choice may hold several parts divided by tabs, and only the first is compared with the
    // cell. The loop runs to the end, so of two equal choices the later index is returned; without
    // a match the result is -1.
    for (int i = 0; i < list->size(); ++i)
        if (list->at(i).section(u'\t', 0, 0) == value)
            found = i;
    return found;
}

void TKvTableDlg::InsertRowToolButtonClick()
{
    InsertRow();
    SetControlStates();
}

void TKvTableDlg::AddRowToolButtonClick()
{
    AddRow();
    SetControlStates();
}

void TKvTableDlg::DeleteRowToolButtonClick()
{
    DeleteRows();
    SetControlStates();
}

void TKvTableDlg::TableTopGridCellChanged()
{
    SetControlStates();
}

void TKvTableDlg::EndCellEdit(int col, int row, const QString& before)
{
    // A refused text gives the cell back what it held before the edit: nothing is kept, and so
    // nothing is stored, from a text the table could not read.
    try {
        // The characters are checked before any number handling, so this applies to text columns
        // as well, which the next call leaves alone.
        CheckStorableText(col, row);
        TableTopGridEndCellEdit(col, row);
    } catch (const EKvTableError&) {
        // The cell is looked up again because the handler may have changed the table. Rethrowing
        // lets RunCommand show the message after the old text is back.
        if (FTable.HasRow(row) && FTable.HasCol(col))
            FTable.SetCellText(col, row, before);
        throw;
    }
}

void TKvTableDlg::TableTopGridEndCellEdit(int col, int row)
{
    // Text columns, the name column and cells that are not edited as text are no numbers to check
    // or to rewrite.
    if (IsColTextOnly(col) || col == FCheckNameOnCol || ResolveCellControlType(col, row) != TKvControlType::Text)
        return;
    // The limits are tested before the formatting because FormatCell cuts whole numbers to their
    // width. With width 5 and a maximum of 32767, "123456" is refused here; formatted first, it
    // would become 12345 and pass.
    const TKvButtonType button = GetCellButtonType(col, row);
    if (button == TKvButtonType::Normal || button == TKvButtonType::None)
        ValidateCell(col, row, false);
    FormatCell(col, row);
}

// ---- Checks -------------------------------------------------------------------------------------

void TKvTableDlg::CheckAll()
{
    // The first failing check throws and ends the run. Empty cells come first, so where they are
    // forbidden the user hears of a missing value before the columns are compared as numbers.
    CheckEmptyCells();
    CheckIncreasingColumns();
    CheckNames();
}

bool TKvTableDlg::IsCheckColumnForEmptyCells(int col)
{
    // A hidden column is left out because the user could not fill its cells, and a column may also
    // be exempted by its own flag.
    return FTable.HasCol(col) && FTable.Col(col).Visible && !ColumnOverrideCheckEmptyCells(col);
}

void TKvTableDlg::CheckEmptyCells()
{
    if (!FEmptyCellsNotAllowed)
        return;
    // The last row can be left out of the check. On an empty table the count then becomes -1 and
    // the row loop does not run.
    const int rows = FTable.RowCount() - (FSkipLastRowCheckEmptyCells ? 1 : 0);
    for (int c = 1; c <= FTable.ColCount(); ++c) {
        if (!IsCheckColumnForEmptyCells(c))
            continue;
        for (int r = 1; r <= rows; ++r) {
            if (GetCellButtonType(c, r) == TKvButtonType::Normal && !FCheckEmptyButtonCells)
                continue;
            // Only a text of no characters counts as empty; a cell that holds blanks passes.
            if (FTable.CellText(c, r).isEmpty()) {
                // The cell is selected and focused before the throw, so the user is in the cell to
                // fill in once the message is closed.
                FTable.SelectCell(c, r);
                TableTopGrid->SetCellFocus();
                throw EKvTableError(kvtable::Text(kvtable::tslEmptyCells));
            }
        }
    }
}

void TKvTableDlg::CheckIncreasingColumns()
{
    int n = 0;
    for (int c = FirstColumnAfterIndex(); c <= FTable.ColCount(); ++c) {
        if (!FTable.Col(c).Visible)
            continue;
        // The message numbers columns as the user sees them, so every visible column counts,
        // checked or not, while hidden ones and the index column do not. With the second of three
        // columns hidden and no index column, a failure in the third is reported as column 2.
        ++n;
        // When both flags are set the strict rule applies.
        const bool strict = ColumnStrictlyIncreasing(c);
        if (!strict && !ColumnIncreasing(c))
            continue;
        const bool down = ColumnDirectionDecreasing(c);
        // Each row is compared with the one above it, so a table with a single row passes. The
        // values 1, 2, 2 fail the strict rule at row 3 but pass the plain one.
        for (int r = 2; r <= FTable.RowCount(); ++r) {
            const double prev = GetTableCellValue(c, r - 1);
            const double cur = GetTableCellValue(c, r);
            const TSL* failure = nullptr;
            if (strict && !down && prev >= cur)
                failure = &kvtable::tslNotStrictlyIncreasing;
            else if (strict && down && !(prev > cur))
                failure = &kvtable::tslNotStrictlyDecreasing;
            else if (!strict && !down && prev > cur)
                failure = &kvtable::tslNotIncreasing;
            else if (!strict && down && !(prev >= cur))
                failure = &kvtable::tslNotDecreasing;
            if (failure) {
                FTable.SelectCell(c, r);
                TableTopGrid->SetCellFocus();
                throw EKvTableError(kvtable::Text(*failure, {n, r}));
            }
        }
    }
}

void TKvTableDlg::CheckNames()
{
    if (FCheckNameOnCol < 0 || !FTable.HasCol(FCheckNameOnCol))
        return;
    const int c = FCheckNameOnCol;
    // The message uses the column's position among the visible ones, as the hidden ones would make
    // the number misleading.
    const int visible = FTable.RealColumn2VisibleColumnIndex(c);
    // All rows are tested for an empty name before names are compared, so two empty names are
    // reported as empty and not as duplicates. A name of blanks counts as empty here.
    for (int r = 1; r <= FTable.RowCount(); ++r)
        if (FTable.CellText(c, r).trimmed().isEmpty()) {
            FTable.SelectCell(c, r);
            TableTopGrid->SetCellFocus();
            throw EKvTableError(kvtable::Text(kvtable::tslEmptyName, {visible, r}));
        }
    // Each row is compared with all rows above it, without regard to case or outer blanks, so "
    // Beam" and "beam" clash. The message gives the earlier row first: equal names in rows 2 and 5
    // are reported as 2 and 5. The selection is not moved.
    for (int j = 2; j <= FTable.RowCount(); ++j)
        for (int k = 1; k < j; ++k)
            if (FTable.CellText(c, k).trimmed().toUpper() == FTable.CellText(c, j).trimmed().toUpper())
                throw EKvTableError(kvtable::Text(kvtable::tslDuplicateName, {visible, k, j}));
}
