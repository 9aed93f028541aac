// Project properties dialog: header texts, comment, draw flags, world limits, default material
// and a summary of the open project.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "model/ConstructionTypes.h"
#include "library/gui/TfrmDialog.h"

#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TVekNumEdit;
class TConstruction;

// Comment text from memo text: lines joined, each followed by CR LF, then at most maxChars
// characters, never cut inside a character or between CR and LF.
std::string OswInfoComment(const std::string& memoText, int maxChars = 1000);

class TfrmInfo : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    // Model edited; nullptr uses gpConstruction.
    TConstruction* mpConstruction = nullptr;

    QTabWidget* pgcInfo = nullptr;
    QWidget* tsAlgemeen = nullptr;
    QWidget* tsInformatie = nullptr;
    QWidget* tsTekeninstellingen = nullptr;
    QWidget* tsSamenvatting = nullptr;

    QLineEdit* edtMaterialName = nullptr;
    TVekNumEdit* edtMaterialEMod = nullptr;
    TVekNumEdit* edtMaterialSM = nullptr;
    QLabel* lblEModUnit = nullptr;
    QLabel* lblSMUnit = nullptr;
    QPushButton* btnSelectMaterial = nullptr;

    QLineEdit* edtProject = nullptr;
    QLineEdit* edtOnderdeel = nullptr;
    QLineEdit* edtUserCreated = nullptr;
    QLineEdit* edtCreated = nullptr;
    QLineEdit* edtUserChanged = nullptr;
    QLineEdit* edtChanged = nullptr;
    QLineEdit* edtRevision = nullptr;
    QPlainTextEdit* memComment = nullptr;

    // Teken Y-as omhoog .. Teken staafrichting
    std::array<QCheckBox*, 8> chkDraw{};
    TVekNumEdit* edtX1 = nullptr;
    TVekNumEdit* edtX2 = nullptr;
    TVekNumEdit* edtY1 = nullptr;
    TVekNumEdit* edtY2 = nullptr;
    TVekNumEdit* edtGridX = nullptr;
    TVekNumEdit* edtGridY = nullptr;
    std::array<QLabel*, 6> lblWorldUnit{};
    QGroupBox* grpWorld = nullptr;
    QPushButton* btnDefaults = nullptr;

    QPlainTextEdit* memSummary = nullptr;

    void FormShow();
    void OKClick();
    void btnDefaultsClick();
    // Opens the material picker on the name edit; after OK the three material edits take its choice.
    void btnSelectMaterialClick();

    // The summary lines of the model.
    static QString SummaryText(const TConstruction& c);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TConstruction* Model() const;
    TProbSpec FProbSpec;
};

extern TSingleInstance<TfrmInfo> frmInfo;
