// Print selection dialog: four pages of check boxes and loading and member lists.
#include "reports/content/TfrmPrintSelect.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "model/ConstructionTypes.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "model/TPrintList.h"
#include "tables/lists/OswListSelection.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <climits>
#include <memory>

// Lets the user choose lists, loadings and members in a set of controls backed by the shared
// gabList... flag arrays. On show, the flags are filled from the print list and ShowFlags turns
// them into ticks and list items; on OK, DoAccept turns the controls back into flags and hands
// them to the project. In between, the move buttons just shift items between an "available" and a
// "selected" list, so the flags stay as they were. List items carry their number in their text,
// and DoAccept parses it back, so the text formats in ShowFlags and the prefixes and widths in
// DoAccept must change together.
TSingleInstance<TfrmPrintSelect> frmPrintSelect;

namespace {

// The row number is the index into both cbKind and gabListKindSelected, so inserting or reordering
// rows changes which flag a box stands for. The first column is the object name, the second the
// caption, which has non-ASCII letters and is therefore read as UTF-8.
const char* const kKindNames[18][2] = {
    {"cbFrontpage", "Titel pagina"},
    {"cbTableOfContents", "Inhoudsopgave"},
    {"cbNodes", "Knoopcoördinaten"},
    {"cbMembers", "Staafgegevens"},
    {"cbSections", "Profielgegevens"},
    {"cbSupports", "Opleggingen"},
    {"cbPrescDisps", "Voorgeschreven verplaatsingen"},
    {"cbNodeLoads", "Knoopbelastingen"},
    {"cbMemberLoads", "Staafbelastingen"},
    {"cbLoadCombinations", "Belasting combinaties"},
    {"cbMemForcesLocal", "Staafkrachten in lokaal assenstelsel"},
    {"cbMemForcesGlobal", "Staafkrachten in globaal assenstelsel"},
    {"cbMinMaxMoments", "Maximale/minimale momenten"},
    {"cbSupportForces", "Oplegreacties"},
    {"cbPrescDispForces", "Krachten bij voorgeschreven verplaatsingen"},
    {"cbNodeDisplacements", "Verplaatsingen"},
    {"cbMemDetailed", "Snedekrachten voor geselecteerde staven"},
    {"cbMemOverview", "Overzicht staafkrachten voor geselecteerde staven"},
};
// Rows 0 to 9 go on the input page, rows from here on go on the results page.
constexpr int kFirstResultKind = 10;
// This kind and the next decide whether the member page is visible; the result kinds before them
// (10 to 15) make sure that loadings are selected.
constexpr int kMemDetailed = 16;
constexpr int kMemOverview = 17;

// Sorting works on the item text, so the order of insertion doesn't matter. That is why the
// numbers in the texts are padded: "Staaf    2" sorts before "Staaf   10".
QListWidget* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(true);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps a button that gets the focus from becoming the one that Enter presses in the dialog.
    button->setAutoDefault(false);
    return button;
}

// Returns the group and hands the new list back through the reference. The list is a child of the
// group, so its geometry is relative to the group.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, QListWidget*& list, const char* listName)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    list = MakeList(group, listName);
    return group;
}

// Walks the source from its last item to its first and moves every highlighted item (the taken
// item is freed; the target gets a new one with its text).
void MoveHighlighted(QListWidget* from, QListWidget* to)
{
    // Taking a row moves the later rows up by one. With rows 1 and 2 highlighted, a forward loop
    // would take row 1, find the old row 2 in its place and step over it; going backwards leaves
    // the rows still to be visited where they were.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected())
            to->addItem(std::unique_ptr<QListWidgetItem>(from->takeItem(i))->text());
}

// The number in the `width` characters after the prefix; 0 when the text has another prefix.
int NumberAfter(const QString& text, const char* prefix, int width)
{
    const QString p = QString::fromLatin1(prefix);
    if (!text.startsWith(p))
        return 0;
    // For "Staaf   12: " and width 5 the characters read are "   12". The colon and any loading
    // name lie beyond the width, so digits in a name can't get into the number.
    return VekStrToInt(text.mid(p.size(), width).toStdString(), 0, INT_MAX);
}

// Lays out a list page: two groups, the move buttons between them.
void LayOutListPage(QWidget* page, QGroupBox* left, QGroupBox* right, QPushButton* add, QPushButton* del,
                    QListWidget* leftList, QListWidget* rightList)
{
    const int w = page->width();
    const int h = page->height();
    // The 90 pixels between the groups hold an 80 pixel button with 5 on either side. A page 540
    // wide gives groups of 225, buttons from 230 to 310 and the right group from 315 to 540.
    const int groupWidth = (w - 90) / 2;
    left->setGeometry(0, 0, groupWidth, h);
    right->setGeometry(groupWidth + 90, 0, groupWidth, h);
    add->setGeometry(groupWidth + 5, 30, 80, 24);
    del->setGeometry(groupWidth + 5, 60, 80, 24);
    for (QGroupBox* g : {left, right}) {
        QListWidget* list = g == left ? leftList : rightList;
        // Leaves 8 pixels at the sides and bottom and 20 at the top for the group title; the size
        // is held at zero when the group is smaller than that.
        list->setGeometry(8, 20, std::max(0, g->width() - 16), std::max(0, g->height() - 28));
    }
}

}  // namespace

// Builds all controls before it installs the event filters, since the filter leads to
// UpdateMoveButtons and FormResize, which use the buttons and lists without checking them.
TfrmPrintSelect::TfrmPrintSelect(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintSelect"));
    setWindowTitle(QStringLiteral("Afdruk selectie"));
    SetHelpContext(kHelpContext);

    btnDefault = MakeButton(pnlButtons, "btnDefault", "&Standaard instelling");
    pcPrintSelections = new QTabWidget(pnlMain);
    pcPrintSelections->setObjectName(QStringLiteral("pcPrintSelections"));
    tabInput = new QWidget;
    tabInput->setObjectName(QStringLiteral("tabInput"));
    tabResults = new QWidget;
    tabResults->setObjectName(QStringLiteral("tabResults"));
    tabLoadCases = new QWidget;
    tabLoadCases->setObjectName(QStringLiteral("tabLoadCases"));
    tabMember = new QWidget;
    tabMember->setObjectName(QStringLiteral("tabMember"));
    pcPrintSelections->addTab(tabInput, QStringLiteral("Invoer"));
    pcPrintSelections->addTab(tabResults, QStringLiteral("Rekenresultaten"));
    pcPrintSelections->addTab(tabLoadCases, QStringLiteral("Belastinggevallen"));
    pcPrintSelections->addTab(tabMember, QStringLiteral("Staven extra"));

    for (int k = 0; k < 18; ++k) {
        const bool input = k < kFirstResultKind;
        auto* box = new QCheckBox(QString::fromUtf8(kKindNames[k][1]), input ? tabInput : tabResults);
        box->setObjectName(QString::fromLatin1(kKindNames[k][0]));
        // Rows restart at the top of the results page: kind 12 is row 2, at y = 10 + 24 * 2 = 58.
        const int row = input ? k : k - kFirstResultKind;
        box->setGeometry(12, 10 + 24 * row, 360, 20);
        cbKind[k] = box;
        // The clicked signal comes from the user and not from setChecked, so ShowFlags can set the
        // boxes without moving loadings as a side effect.
        if (k >= kFirstResultKind && k < kMemDetailed)
            connect(box, &QCheckBox::clicked, this, [this](bool checked) {
                if (checked)
                    DoUpdateLCases();
            });
        else if (k >= kMemDetailed)
            connect(box, &QCheckBox::clicked, this, [this] { SetTabMember(); });
    }

    gbAvailableLCases = MakeGroup(tabLoadCases, "gbAvailableLCases", "Beschikbare belastinggevallen",
                                  lbAvailableLCases, "lbAvailableLCases");
    gbSelectedLCases = MakeGroup(tabLoadCases, "gbSelectedLCases", "Geselecteerde belastinggevallen",
                                 lbSelectedLCases, "lbSelectedLCases");
    btnAddLC = MakeButton(tabLoadCases, "btnAddLC", "->");
    btnDelLC = MakeButton(tabLoadCases, "btnDelLC", "<-");
    gbAvailableMembers = MakeGroup(tabMember, "gbAvailableMembers", "Beschikbare staven", lbAvailableMembers,
                                   "lbAvailableMembers");
    gbSelectedMembers = MakeGroup(tabMember, "gbSelectedMembers", "Geselecteerde staven", lbSelectedMembers,
                                  "lbSelectedMembers");
    btnAddMember = MakeButton(tabMember, "btnAddMember", "->");
    btnDelMember = MakeButton(tabMember, "btnDelMember", "<-");

    connect(btnAddLC, &QPushButton::clicked, this, &TfrmPrintSelect::btnAddLCClick);
    connect(btnDelLC, &QPushButton::clicked, this, &TfrmPrintSelect::btnDelLCClick);
    connect(btnAddMember, &QPushButton::clicked, this, &TfrmPrintSelect::btnAddMemberClick);
    connect(btnDelMember, &QPushButton::clicked, this, &TfrmPrintSelect::btnDelMemberClick);
    const std::pair<QListWidget*, void (TfrmPrintSelect::*)()> doubleClicks[] = {
        {lbAvailableLCases, &TfrmPrintSelect::btnAddLCClick},
        {lbSelectedLCases, &TfrmPrintSelect::btnDelLCClick},
        {lbAvailableMembers, &TfrmPrintSelect::btnAddMemberClick},
        {lbSelectedMembers, &TfrmPrintSelect::btnDelMemberClick},
    };
    for (const auto& [list, move] : doubleClicks) {
        // A double click does the same as the button beside it: it moves all highlighted items,
        // not just the one under the mouse. The pair members are copied into the lambda because
        // the table is local to the constructor.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list = list, move = move] {
            if (!list->selectedItems().isEmpty())
                (this->*move)();
        });
        list->installEventFilter(this);
        // Mouse events of a list arrive at its viewport and key events at the list itself, so both
        // need the filter.
        list->viewport()->installEventFilter(this);
    }

    tabLoadCases->installEventFilter(this);
    tabMember->installEventFilter(this);
    // Drops the connections this signal already has to the dialog, because btnOKClick calls the
    // base handler itself and it would otherwise run a second time.
    disconnect(btnOK, &QPushButton::clicked, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrintSelect::btnOKClick);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmPrintSelect::btnDefaultClick);

    resize(560, 400);
    pcPrintSelections->setCurrentWidget(tabInput);
    // A hidden widget gets its resize event when it is shown, so the first layout is done by hand
    // here.
    FormResize();
}

// May return nullptr when neither project is set; callers have to test the result.
TConstruction* TfrmPrintSelect::Model() const
{
    return mpConstruction ? mpConstruction : gpConstruction;
}

void TfrmPrintSelect::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    // Reloads on show, so choices left in the controls after closing without OK are replaced.
    DoUpdate();
    FormResize();
}

void TfrmPrintSelect::resizeEvent(QResizeEvent* event)
{
    TfrmDialog::resizeEvent(event);
    FormResize();
}

bool TfrmPrintSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
        UpdateMoveButtons();
    else if (event->type() == QEvent::Resize && (watched == tabLoadCases || watched == tabMember))
        FormResize();  // the pages get their size from the page control after the dialog's resize
    // The event is only observed above; whether it is consumed is left to the base class.
    return TfrmDialog::eventFilter(watched, event);
}

void TfrmPrintSelect::FormResize()
{
    // The base layout goes first because the lines below read the sizes of the two panels.
    TfrmDialog::FormResize();
    // Covers a call made before the constructor has created the controls.
    if (!btnDefault)
        return;
    btnDefault->setGeometry(5, pnlButtons->height() - 30, 160, 24);
    pcPrintSelections->setGeometry(pnlMain->rect().adjusted(4, 4, -4, -4));
    LayOutListPage(tabLoadCases, gbAvailableLCases, gbSelectedLCases, btnAddLC, btnDelLC, lbAvailableLCases,
                   lbSelectedLCases);
    LayOutListPage(tabMember, gbAvailableMembers, gbSelectedMembers, btnAddMember, btnDelMember, lbAvailableMembers,
                   lbSelectedMembers);
}

void TfrmPrintSelect::DoUpdate()
{
    if (TConstruction* c = Model())
        ListSelectionsStore(*c);
    else
        ListSelectionsStore();
    ShowFlags();
}

void TfrmPrintSelect::ShowFlags()
{
    for (int k = 0; k < 18; ++k)
        cbKind[k]->setChecked(gabListKindSelected[size_t(k)]);
    // Needed because setChecked doesn't emit clicked, so the member page would otherwise keep its
    // earlier visibility.
    SetTabMember();
    lbAvailableLCases->clear();
    lbSelectedLCases->clear();
    lbAvailableMembers->clear();
    lbSelectedMembers->clear();
    if (const TConstruction* c = Model()) {
        for (int i = 1; i <= c->CGetNum(ikLoadCase); ++i) {
            // Gives texts such as " BG  7: name". The leading space sorts before the "-" of the
            // combinations, which keeps load cases at the top of a mixed list.
            const QString text = QString::fromStdString(KvFormat(" BG%3d: ", {i}) + c->CGetLoadingName(i));
            (gabListLoadingSelected[size_t(i)] ? lbSelectedLCases : lbAvailableLCases)->addItem(text);
        }
        // Combinations follow the full range of load cases in the flags and in the loading names:
        // combination k is at maxCases + k, however few cases exist. DoAccept writes to
        // kMaxLoadCases + k, so the two maxima must be equal.
        const int maxCases = c->CGetMaxNum(ikLoadCase);
        for (int k = 1; k <= c->CGetNum(ikLoadCombination); ++k) {
            const QString text =
                QString::fromStdString(KvFormat("-BC%3d: ", {k}) + c->CGetLoadingName(maxCases + k));
            (gabListLoadingSelected[size_t(maxCases + k)] ? lbSelectedLCases : lbAvailableLCases)->addItem(text);
        }
        for (int m = 1; m <= c->CGetNum(ikMember); ++m) {
            const QString text = QString::fromStdString(KvFormat("Staaf%5d: ", {m}));
            (gabListMemberSelected[size_t(m)] ? lbSelectedMembers : lbAvailableMembers)->addItem(text);
        }
    }
    // Newly filled lists have nothing highlighted, so this disables the move buttons.
    UpdateMoveButtons();
}

void TfrmPrintSelect::btnOKClick()
{
    TfrmDialog::btnOKClick();
    DoAccept();
}

// What counts is which list an item is in, not whether it is highlighted. Both number arrays are
// cleared first, so anything absent from a "selected" list ends up unselected. Without a project
// the flags are still written, but nothing is passed on or marked as changed.
void TfrmPrintSelect::DoAccept()
{
    for (int k = 0; k < 18; ++k)
        gabListKindSelected[size_t(k)] = cbKind[k]->isChecked();
    // Numbers outside the flag arrays are left out rather than written past them.
    gabListLoadingSelected.fill(false);
    for (int i = 0; i < lbSelectedLCases->count(); ++i) {
        const QString text = lbSelectedLCases->item(i)->text();
        // A text starting with "-BC" gives 0 here and falls through to the second test. " BG  7"
        // sets slot 7, "-BC  2" sets slot kMaxLoadCases + 2.
        if (const int c = NumberAfter(text, " BG", 3); c >= 1 && c <= kMaxLoadCases)
            gabListLoadingSelected[size_t(c)] = true;
        else if (const int k = NumberAfter(text, "-BC", 3); k >= 1 && k <= kMaxLoadCombinations)
            gabListLoadingSelected[size_t(kMaxLoadCases + k)] = true;
    }
    gabListMemberSelected.fill(false);
    for (int i = 0; i < lbSelectedMembers->count(); ++i) {
        const int m = NumberAfter(lbSelectedMembers->item(i)->text(), "Staaf", 5);
        // Members are numbered from 1 and used directly as index, so the upper bound is exclusive
        // and slot 0 stays false.
        if (m >= 1 && m < int(gabListMemberSelected.size()))
            gabListMemberSelected[size_t(m)] = true;
    }
    if (TConstruction* c = Model()) {
        ListSelectionsUpdate(*c);
        c->CProjectChanged();
    }
}

void TfrmPrintSelect::btnDefaultClick()
{
    const TConstruction* c = Model();
    if (!c)
        return;
    // A local print list carries the defaults through the flags to the controls;
    // ListSelectionsUpdate isn't called here.
    TPrintList defaults;
    defaults.DefaultSetting(c->CGetNum(ikLoadCase), c->CGetNum(ikLoadCombination));
    ListSelectionsStore(defaults);
    ShowFlags();
}

void TfrmPrintSelect::SetTabMember()
{
    const bool shown = cbKind[kMemDetailed]->isChecked() || cbKind[kMemOverview]->isChecked();
    // Leaves the page before it is hidden, so that the input page comes up rather than one picked
    // by the tab widget. The member lists keep their content while hidden, and DoAccept still
    // reads them.
    if (!shown && pcPrintSelections->currentWidget() == tabMember)
        pcPrintSelections->setCurrentWidget(tabInput);
    pcPrintSelections->setTabVisible(pcPrintSelections->indexOf(tabMember), shown);
}

void TfrmPrintSelect::DoUpdateLCases()
{
    // An existing choice of loadings is left alone; just an empty one is filled with everything
    // available when a result kind is ticked.
    if (lbSelectedLCases->count() != 0)
        return;
    for (int i = 0; i < lbAvailableLCases->count(); ++i)
        lbAvailableLCases->item(i)->setSelected(true);
    btnAddLCClick();
}

void TfrmPrintSelect::btnAddLCClick()
{
    MoveHighlighted(lbAvailableLCases, lbSelectedLCases);
}

void TfrmPrintSelect::btnDelLCClick()
{
    MoveHighlighted(lbSelectedLCases, lbAvailableLCases);
}

void TfrmPrintSelect::btnAddMemberClick()
{
    MoveHighlighted(lbAvailableMembers, lbSelectedMembers);
}

void TfrmPrintSelect::btnDelMemberClick()
{
    MoveHighlighted(lbSelectedMembers, lbAvailableMembers);
}

// Each button depends on the list it takes items from: the add buttons on the available lists, the
// delete buttons on the selected ones.
void TfrmPrintSelect::UpdateMoveButtons()
{
    btnAddLC->setEnabled(!lbAvailableLCases->selectedItems().isEmpty());
    btnDelLC->setEnabled(!lbSelectedLCases->selectedItems().isEmpty());
    btnAddMember->setEnabled(!lbAvailableMembers->selectedItems().isEmpty());
    btnDelMember->setEnabled(!lbSelectedMembers->selectedItems().isEmpty());
}
