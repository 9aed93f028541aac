// Confirmation dialog of the profile import: an explanation and whether the members are re-pointed.
#pragma once

#include "library/gui/TfrmDialog.h"

class QCheckBox;
class QPlainTextEdit;

class TOswAddMemberProfilesToProjectDlg : public TfrmDialog {
    Q_OBJECT
public:
    explicit TOswAddMemberProfilesToProjectDlg(QWidget* parent = nullptr);

    QPlainTextEdit* DescriptionMemo = nullptr;
    QCheckBox* IsReassignToMembersCheckBox = nullptr;

    bool IsReassignToMembers() const;
    void SetIsReassignToMembers(bool value);

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};
