// Dialog that adds own-weight loads of chosen members to a load case.
#pragma once

#include "library/gui/TfrmDialog.h"

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;
class TVekNumEdit;
class TConstruction;

class TfrmAddMemberWeightsDialog : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmAddMemberWeightsDialog(QWidget* owner = nullptr);

    QWidget* SelectMemberPanel = nullptr;
    QWidget* ParametersPanel = nullptr;
    QListWidget* lstMembers = nullptr;  // entries "Staaf %5d: "; the selected ones get a load
    QLabel* lblLoadCase = nullptr;
    TVekNumEdit* edtLoadCase = nullptr;
    QLabel* lblLoadName = nullptr;
    QLineEdit* edtLoadName = nullptr;

    void SetConstruction(TConstruction* construction) { mpConstruction = construction; }
    void SetLoadCase(int loadCase);
    int LoadCase() const { return FLoadCase; }

    void FormShow();
    void OKClick();

    // Member number of a list entry: the five characters after "Staaf"; 0 when unreadable.
    static int MemberOfEntry(const QString& entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int FLoadCase = 1;
    TConstruction* mpConstruction = nullptr;
};
