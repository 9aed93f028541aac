// Member picker: splits the frame's members into an available and a selected list. OK writes the
// choice into the per-member diagram flags; an embedding dialog reads lbSelectedMembers itself.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

#include <QListWidget>

class QGroupBox;
class QPushButton;
class QWidget;
class TConstruction;

// A member list that reports key and mouse-button releases and double clicks after its own
// handling of them.
class TMemberListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void KeyUp();
    void MouseUp();
    void DblClick();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TfrmSelectMembers : public TfrmDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 203;

    explicit TfrmSelectMembers(QWidget* owner = nullptr);

    QWidget* pnlMember = nullptr;
    QPushButton* btnAddMember = nullptr;     // ">"
    QPushButton* btnDelMember = nullptr;     // "<"
    QGroupBox* gbAvailableMembers = nullptr;
    TMemberListBox* lbAvailableMembers = nullptr;
    QGroupBox* gbSelectedMembers = nullptr;
    TMemberListBox* lbSelectedMembers = nullptr;
    QPushButton* btnDelAllMember = nullptr;  // "<<"
    QPushButton* btnAddAllMember = nullptr;  // ">>"

    // The model whose members are listed; nullptr (the default) means the program's model.
    void SetConstruction(TConstruction* construction) { mpConstruction = construction; }
    TConstruction* Construction() const;

    // Item text of a member: "Staaf" and the number with "%5d: ", so text order is number order.
    static QString MemberItemText(int member);
    // Member number of an item: the five characters after "Staaf"; 0 when unreadable.
    static int MemberOfItem(const QString& text);

    void FormShow();
    // Refills both lists from the diagram flags.
    void DoUpdate();
    void AvailableMembersUpdated();
    void SelectedMembersUpdated();

    void btnAddMemberClick();
    void btnDelMemberClick();
    void lbAvailableMembersDblClick();
    void lbSelectedMembersDblClick();
    void AddAllMembersToSelected();
    void DeleteAllSelectedMembers();

    void btnOKClick();
    // Diagram flags: on for the members of the selected list, off for all others.
    void DoAccept();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Embedded, Escape and Enter belong to the dialog around the picker.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutPanels();

    TConstruction* mpConstruction = nullptr;
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmSelectMembers> frmSelectMembers;
