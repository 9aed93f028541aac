// Member picker: two sorted lists of "Staaf" items, the four move buttons, and the diagram flags
// read on show and written on OK.
#include "tables/dialogs/TfrmSelectMembers.h"

#include "library/base/VekLib.h"
#include "model/ConstructionTypes.h"
#include "model/OswMirror.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

// Splits the members of a construction over two sorted lists, lets the user move them between the
// lists, and turns the selected list into diagram flags on OK. DoUpdate fills the lists when the
// program shows the form; the moves then change only the lists, so nothing reaches the flags until
// DoAccept. The item text is the sole link between an item and its member: MemberItemText writes
// the number and MemberOfItem reads it back. The form can also be embedded in another dialog, with
// its button panel hidden.
TSingleInstance<TfrmSelectMembers> frmSelectMembers;

void TMemberListBox::keyReleaseEvent(QKeyEvent* event)
{
    // The base class goes first, so the selection is already up to date when the connected slot
    // looks at it.
    QListWidget::keyReleaseEvent(event);
    emit KeyUp();
}

void TMemberListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    emit MouseUp();
}

void TMemberListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The signal comes last because its slot deletes the items it moves; the base class must be
    // done with them by then.
    QListWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

namespace {

constexpr int kClientWidth = 438;
constexpr int kClientHeight = 337;
constexpr int kListBoxWidth = 187;
constexpr int kMargin = 4;
constexpr int kButtonLeft = 195;
constexpr int kButtonWidth = 49;
constexpr int kButtonHeight = 20;

QPushButton* PlaceButton(QWidget* parent, int top, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in the dialog from pressing a move button.
    button->setAutoDefault(false);
    button->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
    return button;
}

QGroupBox* PlaceList(QWidget* parent, const char* boxName, const char* caption, const char* listName,
                     TMemberListBox*& list)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(boxName));
    list = new TMemberListBox(box);
    list->setObjectName(QString::fromLatin1(listName));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(true);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(list);
    return box;
}

// Moves the items of from (all, or only the selected ones) to to, walking from the last to the
// first; the moved items arrive unselected.
void MoveItems(QListWidget* from, QListWidget* to, bool onlySelected)
{
    // Taking item i shifts the later items down by one, so a backward walk leaves the indices
    // still to come intact.
    for (int i = from->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = from->item(i);
        if (onlySelected && !item->isSelected())
            continue;
        const QString text = item->text();
        // takeItem hands ownership to the caller, hence the delete; the text was copied first.
        // Both lists sort themselves, so addItem puts the new item at its place in number order.
        delete from->takeItem(i);
        to->addItem(text);
    }
}

bool HasSelectedItem(const QListWidget* list)
{
    return !list->selectedItems().isEmpty();
}

}  // namespace

TfrmSelectMembers::TfrmSelectMembers(QWidget* owner) : TfrmDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectMembers"));
    setWindowTitle(QStringLiteral("Selecteer staven"));
    SetHelpContext(kHelpContext);

    pnlMember = new QWidget(pnlMain);
    pnlMember->setObjectName(QStringLiteral("pnlMember"));
    btnAddMember = PlaceButton(pnlMember, 13, "btnAddMember", ">");
    btnDelMember = PlaceButton(pnlMember, 39, "btnDelMember", "<");
    gbAvailableMembers = PlaceList(pnlMember, "gbAvailableMembers", "Beschikbare staven", "lbAvailableMembers",
                                   lbAvailableMembers);
    gbSelectedMembers = PlaceList(pnlMember, "gbSelectedMembers", "Geselecteerde staven", "lbSelectedMembers",
                                  lbSelectedMembers);
    btnDelAllMember = PlaceButton(pnlMember, 111, "btnDelAllMember", "<<");
    btnAddAllMember = PlaceButton(pnlMember, 85, "btnAddAllMember", ">>");

    connect(btnAddMember, &QPushButton::clicked, this, &TfrmSelectMembers::btnAddMemberClick);
    connect(btnDelMember, &QPushButton::clicked, this, &TfrmSelectMembers::btnDelMemberClick);
    connect(btnAddAllMember, &QPushButton::clicked, this, &TfrmSelectMembers::AddAllMembersToSelected);
    connect(btnDelAllMember, &QPushButton::clicked, this, &TfrmSelectMembers::DeleteAllSelectedMembers);
    connect(lbAvailableMembers, &TMemberListBox::KeyUp, this, &TfrmSelectMembers::AvailableMembersUpdated);
    connect(lbAvailableMembers, &TMemberListBox::MouseUp, this, &TfrmSelectMembers::AvailableMembersUpdated);
    connect(lbAvailableMembers, &TMemberListBox::DblClick, this, &TfrmSelectMembers::lbAvailableMembersDblClick);
    connect(lbSelectedMembers, &TMemberListBox::KeyUp, this, &TfrmSelectMembers::SelectedMembersUpdated);
    connect(lbSelectedMembers, &TMemberListBox::MouseUp, this, &TfrmSelectMembers::SelectedMembersUpdated);
    connect(lbSelectedMembers, &TMemberListBox::DblClick, this, &TfrmSelectMembers::lbSelectedMembersDblClick);

    // Drops the connections from OK to this dialog made by the base class, so that a click runs
    // the handler below and no other handler of this dialog.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectMembers::btnOKClick);

    resize(kClientWidth, kClientHeight);
    // Called directly since Qt holds back the resize event of a widget that is not shown yet.
    LayoutPanels();
}

TConstruction* TfrmSelectMembers::Construction() const
{
    return mpConstruction != nullptr ? mpConstruction : gpConstruction;
}

QString TfrmSelectMembers::MemberItemText(int member)
{
    // Member 12 gives "Staaf", three spaces and "12: ". The padding makes 2 sort before 10, since
    // a space sorts before a digit.
    return QStringLiteral("Staaf") + QString::asprintf("%5d: ", member);
}

int TfrmSelectMembers::MemberOfItem(const QString& text)
{
    const int at = text.indexOf(QStringLiteral("Staaf"));
    if (at < 0)
        return 0;
    // at + 5 skips the word "Staaf"; the next five characters hold the padded number, so the round
    // trip covers members up to 99999.
    return VekStrToInt(text.mid(at + 5, 5).toStdString(), 0, 2147483647);
}

void TfrmSelectMembers::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    LayoutPanels();
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // refilling then would throw away moves not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TfrmSelectMembers::resizeEvent(QResizeEvent* event)
{
    TfrmDialog::resizeEvent(event);
    LayoutPanels();
}

void TfrmSelectMembers::keyPressEvent(QKeyEvent* event)
{
    if (isWindow())
        TfrmDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);  // ignored: passed on to the parent
}

void TfrmSelectMembers::LayoutPanels()
{
    // With the button panel hidden (embedded) the member panel takes the whole form.
    if (pnlButtons->isHidden())
        pnlMain->setGeometry(rect());
    pnlMember->setGeometry(pnlMain->contentsRect());
    const int h = pnlMember->height() - 2 * kMargin;
    // Across, the left list spans 4 to 191, the buttons start at 195, and the right list starts at
    // 195 + 49 + 4 = 248 and ends at 435, inside the form's 438.
    gbAvailableMembers->setGeometry(kMargin, kMargin, kListBoxWidth, h);
    gbSelectedMembers->setGeometry(kButtonLeft + kButtonWidth + kMargin, kMargin, kListBoxWidth, h);
}

void TfrmSelectMembers::FormShow()
{
    DoUpdate();
}

void TfrmSelectMembers::DoUpdate()
{
    lbAvailableMembers->clear();
    lbSelectedMembers->clear();
    if (TConstruction* c = Construction()) {
        const int members = c->CGetNum(ikMember);
        for (int m = 1; m <= members; ++m)
            (CGetDrawMemberDiagram(*c, m) ? lbSelectedMembers : lbAvailableMembers)->addItem(MemberItemText(m));
    }
    // The fresh lists have no selection, so both single-move buttons go off here; the move-all
    // buttons depend on the counts.
    AvailableMembersUpdated();
    SelectedMembersUpdated();
}

void TfrmSelectMembers::AvailableMembersUpdated()
{
    btnAddMember->setEnabled(HasSelectedItem(lbAvailableMembers));
    btnAddAllMember->setEnabled(lbAvailableMembers->count() > 0);
}

void TfrmSelectMembers::SelectedMembersUpdated()
{
    btnDelMember->setEnabled(HasSelectedItem(lbSelectedMembers));
    btnDelAllMember->setEnabled(lbSelectedMembers->count() > 0);
}

void TfrmSelectMembers::btnAddMemberClick()
{
    MoveItems(lbAvailableMembers, lbSelectedMembers, true);
}

void TfrmSelectMembers::btnDelMemberClick()
{
    MoveItems(lbSelectedMembers, lbAvailableMembers, true);
}

void TfrmSelectMembers::lbAvailableMembersDblClick()
{
    if (HasSelectedItem(lbAvailableMembers))
        btnAddMemberClick();
}

void TfrmSelectMembers::lbSelectedMembersDblClick()
{
    if (HasSelectedItem(lbSelectedMembers))
        btnDelMemberClick();
}

void TfrmSelectMembers::AddAllMembersToSelected()
{
    MoveItems(lbAvailableMembers, lbSelectedMembers, false);
    AvailableMembersUpdated();
    SelectedMembersUpdated();
}

void TfrmSelectMembers::DeleteAllSelectedMembers()
{
    MoveItems(lbSelectedMembers, lbAvailableMembers, false);
    AvailableMembersUpdated();
    SelectedMembersUpdated();
}

void TfrmSelectMembers::btnOKClick()
{
    TfrmDialog::btnOKClick();
    // Reads the lists after the base handler, which therefore has to leave the dialog and its
    // lists alive.
    DoAccept();
}

void TfrmSelectMembers::DoAccept()
{
    constexpr int kLastFlag = static_cast<int>(std::tuple_size_v<decltype(gabDrawMemberDiagram)>) - 1;
    // Clears the whole range first, also beyond the current number of members, so no flag of an
    // earlier choice stays on.
    for (int m = 1; m <= kLastFlag; ++m)
        gabDrawMemberDiagram[m] = false;
    for (int i = 0; i < lbSelectedMembers->count(); ++i) {
        // An unreadable item gives 0 and fails the range check, as does a member number beyond the
        // array.
        const int m = MemberOfItem(lbSelectedMembers->item(i)->text());
        if (m >= 1 && m <= kLastFlag)
            gabDrawMemberDiagram[m] = true;
    }
}
