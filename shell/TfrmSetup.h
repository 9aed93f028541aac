// Setup dialog: program settings for new projects, folders, graphical input, drawing, colours,
// fonts, default print selection and (super-user) user rights.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "model/OswUnits.h"
#include "model/OswVar.h"
#include "library/gui/TfrmDialog.h"

#include <QStringList>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TVekNumEdit;
class TfrmSetupUnits;

class TfrmSetup : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmSetup(QWidget* parent = nullptr);

    // Seams: colour, font and folder pickers, and applying the rights word to menus and buttons.
    static std::function<bool(QWidget*, TColor&)> ChooseColor;
    static std::function<bool(QWidget*, TOswFont&)> ChooseFont;
    static std::function<std::string(QWidget*, const std::string& title, const std::string& start)> ChooseFolder;
    static std::function<void()> ApplyUserRights;

    // Units dialog opened by "&Eenheden"; nullptr uses frmSetupUnits.
    TfrmSetupUnits* SetupUnits = nullptr;

    QTabWidget* pgcSetup = nullptr;
    QWidget* tsRights = nullptr;

    // Algemeen
    QPushButton* btnUnits = nullptr;
    QCheckBox* chkLoadLastProject = nullptr;
    TVekNumEdit* edtAnalysisSteps = nullptr;
    QLineEdit* edtProfile = nullptr;
    QPushButton* btnProfile = nullptr;
    QPushButton* btnMaterial = nullptr;
    QLineEdit* edtMaterialName = nullptr;
    TVekNumEdit* edtMaterialEMod = nullptr;
    TVekNumEdit* edtMaterialSM = nullptr;
    QLabel* lblEModUnit = nullptr;
    QLabel* lblSMUnit = nullptr;
    // Bestandslocaties
    QLineEdit* edtDataDirectory = nullptr;
    QLineEdit* edtBasisDirectory = nullptr;
    QPushButton* btnBrowseData = nullptr;
    QPushButton* btnBrowseBasis = nullptr;
    // Grafisch invoer: edit on place for kinds 1, 2, 4, 5, 6, 7
    std::array<QCheckBox*, 6> chkEditOnPlace{};
    QCheckBox* chkAutoNode = nullptr;
    QCheckBox* chkMemberPutDrag = nullptr;
    QCheckBox* chkConfirmMultiDelete = nullptr;
    QCheckBox* chkShowHints = nullptr;
    // Tekeninstellingen
    std::array<QCheckBox*, 8> chkDraw{};
    QCheckBox* chkLegendDiagram = nullptr;
    std::array<TVekNumEdit*, 6> edtWorld{};  // X1, X2, Y1, Y2, grid x, grid y
    std::array<QLabel*, 6> lblWorldUnit{};
    TVekNumEdit* edtDrawSteps = nullptr;
    TVekNumEdit* edtEnlarge = nullptr;
    // Kleuren
    QListWidget* lstColors = nullptr;
    QFrame* pnlColor = nullptr;
    QPushButton* btnColor = nullptr;
    // Lettertypes
    QListWidget* lstFonts = nullptr;
    QLabel* lblSample = nullptr;
    QLabel* lblFontName = nullptr;
    QLabel* lblFontStyle = nullptr;
    QLabel* lblFontSize = nullptr;
    QPushButton* btnFont = nullptr;
    // Afdruk selectie
    std::array<QCheckBox*, 16> chkPrint{};
    // Bedrijfsgegevens: number, name, contact, address, postcode, city, country, telephone
    QWidget* tsCompany = nullptr;
    std::array<QLineEdit*, 8> edtCompany{};
    // Rechten: boxes in the order of the rights table
    std::array<QCheckBox*, 9> chkRights{};

    void FormShow();
    void OKClick();
    void CancelRestore();
    void RightsClick();
    void ColorClick();
    void FontClick();
    void DataDirectoryExit();
    void ChangeBasisDirectory(const QString& text);
    void UnitsClick();
    // The library pickers, preset with the edit's text; after OK the edits take the choice.
    void ProfileClick();
    void MaterialClick();
    const TOswUnits& WorkingUnits() const { return FUnits; }

    // Style words of a font: "Dik ", "Schuin ", "Onderstreept ", "Doorgestreept ".
    static QString FontStyleText(const TOswFont& font);

    void reject() override;  // Annuleren, Escape and the close box restore the live changes

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowColor();
    void ShowFont();
    void FillDrawChecks();

    TOswUnits FUnits;
    bool FFilling = false;
    TUserRights FRights = 0;
    std::string FDataDirectory;
    std::string FBasisDirectory;
    std::array<TColor, 14> FColors{};
    std::array<TOswFont, 11> FFonts{};
};

extern TSingleInstance<TfrmSetup> frmSetup;
