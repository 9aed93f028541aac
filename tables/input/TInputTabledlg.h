// The table dialog inside a table window: the nine input tables of a frame for editing and the
// seven result tables for reading. Every edit is written back into the construction at once.
#pragma once

#include "model/TOswMemberLoad.h"
#include "tables/dialogs/TKvTableDlg.h"

#include <QFontMetrics>

#include <functional>
#include <vector>

class QDialog;
class TConstruction;

enum class TTableAction { taCut, taCopy, taPaste, taInsertRow, taAddRow, taDelete };

class TInputTabledlg : public TKvTableDlg {
    Q_OBJECT
public:
    explicit TInputTabledlg(QWidget* owner = nullptr);
    ~TInputTabledlg() override;

    // The construction shown; the program's one unless a test names another.
    TConstruction* Construction() const;

    int TableIndex() const { return FTableIndex; }
    void SetTableIndex(int index) { FTableIndex = index; }
    // Load number of the results shown (1..18); for the combination table the combination 1..9.
    int FLoadCaseIndex = 1;

    std::function<void(TInputTabledlg&)> OnDataUpdated;
    std::function<void(TInputTabledlg&)> OnControlStatesChanged;

    void DefineColumns();
    void FillTableFromData() override;
    void ReadDataFromTable() override;
    void AfterNewRow() override;
    void ApplyDefaults() override;
    void DeleteRows() override;
    // A blank current row leaves through the model, as the delete command takes it.
    void DeleteEmptyRow() override;
    void InsertRowAt(int row) override;
    void SetControlStates() override;
    void SetStringsForLanguage() override;
    void FormCreate() override;
    void FormShow() override;
    // Writes the table back and tells the window.
    void UpdateDataFromForm() override;

    bool IsAllowed(int action) const;

    // Cut and paste from the tool buttons or the main window write the table back.
    void CutSelectedRegion() override;
    using TKvTableDlg::Paste;
    void Paste() override;
    // The main window's editing commands; each one that changes cells writes the table back.
    void HandleCut();
    void HandleCopy();
    void HandlePaste();
    void HandleInsertRow();
    void HandleAddRow();
    void HandleDelete();

    // Member-load places.
    TMemberLoadPlaceType GetMemberLoadPlaceType() const { return FMemberLoadPlaceType; }
    void SetMemberLoadPlaceType(TMemberLoadPlaceType value);
    void ConfigureTableForMemberLoadPlaceType();
    bool PositionCellReadOnlySetting(int col, bool wanted) const;
    void UpdateMemberLoadsPositions(int col, int row);
    void UpdateMemberLoadsTypeForRow(int row);
    void UpdateMemberLength(int row);
    void ShowMemberLength(int row);  // the length cell from the model

    // Pickers and load tools of the current row.
    void SelectProfileMaterial();
    void SelectProfileStandardProfile();
    void SelectMemberProjectProfile();
    void SelectMemberStandardProfile();
    void SelectStandardLoading();
    void CalculateMemberLoad();
    void CalculateOwnWeightMembers();

    // Shows a picker or tool modally and gives its result (1 for OK); tests answer it themselves.
    static std::function<int(QDialog&)> ShowPicker;
    // The member-load calculator and the own-weight dialog live in the program; it sets them.
    // Each shows its dialog for a member load and answers true on OK.
    static std::function<bool(QWidget* owner, double& loadValue, double& fieldWidth, int kind, bool& usesFieldWidth,
                              double& calculatedValue)>
        MemberLoadCalculator;
    static std::function<bool(QWidget* owner)> OwnWeightTool;

    // Ends a cell edit as the grid does when the user leaves the cell.
    void EndCellEdit(int col, int row) { TableTopGridEndCellEdit(col, row); }

    // Texts of the drop-down lists; position k (from 1) is the model's code k.
    static const QStringList& ConnectionTexts();
    static const QStringList& SupportKindTexts();
    static const QStringList& PrescDispTexts();
    static const QStringList& NodeLoadTexts();
    static const QStringList& MemberLoadKindTexts();

protected:
    // The row tool buttons and the main window's row commands both go through these: each writes
    // the model and tells the window once.
    void InsertRowToolButtonClick() override;
    void AddRowToolButtonClick() override;
    void DeleteRowToolButtonClick() override;
    void TableTopGridEndCellEdit(int col, int row) override;

private:
    double Factor(int quantity) const;
    // Width of the widest text in the grid's font.
    int TextWidth(const QStringList& texts) const;
    // The headings' font (bold) and margins, and the width of a heading's longest word in it.
    QFontMetrics HeadingMetrics() const;
    int HeadingMargin() const;
    int HeadingWordWidth(const QString& heading) const;
    QString Formatted(const char* definition, double value, int quantity = 0) const;
    double Value(int col, int row, int quantity = 0) const;
    int Number(int col, int row) const;
    void FillRow(int row);
    // Heading band of at least the designed height in which every heading shows whole.
    void FitHeadings(int designedHeight);
    void FillMemberLoadPlaces(int row);
    void WriteMemberProfile(int member, const QString& text);
    void WriteMemberLoad(int row);
    bool HasCurrentRow() const;
    // Deletes the items of the rows through the model (dependants after a question) and refills
    // the table; false when nothing was deleted.
    bool DeleteModelRows(const std::vector<int>& rows);
    // No cell the user can edit holds text.
    bool IsBlankRow(int row) const;
    // Row commands and paste write the model as typing does; the other windows follow.
    void NotifyDataUpdated();
    void SetMemberLoadValues(int row, int kind, double value);
    // Runs one store of the write-back. A value the model refuses is noted with its cell and the
    // rest of the table is still written.
    void Store(int col, int row, const std::function<void()>& store);
    void Refuse(int col, int row, const QString& reason);
    // The rows of refused values show what the model holds again, and one message names them.
    void ReportRefusals();

    int FTableIndex = 0;
    TMemberLoadPlaceType FMemberLoadPlaceType = TMemberLoadPlaceType::mlptRelative;
    TOswMemberLoad FOswMemberLoad;
    struct TRefusal {
        int col, row;
        QString text, reason;
    };
    std::vector<TRefusal> FRefusals;
};
