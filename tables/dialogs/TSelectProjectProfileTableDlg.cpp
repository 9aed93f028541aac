// Project-profile picker over the project's profile table.
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"

#include "library/OswParameters.h"
#include "library/gui/VekLibGui.h"
#include "model/OswModelError.h"
#include "model/OswVar.h"
#include "model/Real48.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Shows the project's profiles as an editable table and returns the number of the row chosen.
// Table rows and model profiles both count from 1, and kColumns links each shown column to its
// unit, format and model value. FillTableFromData notes each profile's number in a hidden origin
// column. ReadDataFromTable compares those numbers with the model to find deleted and new rows,
// brings the model in line and then writes the values. Because of that, code that adds or copies
// rows must keep the origin column right.
struct TProfileColumn {
    const char* heading1;
    const char* heading2;
    // Also the key by which SectionValue and SetSectionValue choose the model property.
    int quantity;  // 0: no unit
    const char* parameter;
    TKvAlignment alignment;
    int width;
};

// Columns 2 to 6; column 1 is the index column.
const std::array<TProfileColumn, 5> kColumns = {{
    {"Elasticiteits", "Modulus", 6, "ProfileEMod", TKvAlignment::Right, 90},
    {"Oppervlakte", "Doorsnede", 7, "ProfileAxx", TKvAlignment::Right, 90},
    {"Traagheids-", "moment", 8, "ProfileIxx", TKvAlignment::Right, 90},
    {"Weerstands-", "moment", 9, "ProfileWxx", TKvAlignment::Right, 90},
    {"Naam", "profiel", 0, "ProfileName", TKvAlignment::Left, 120},
}};

constexpr int kHeadingHeight = 48;
// Hidden column: the number the row's profile had when the table was filled, empty for a new row.
constexpr int kOriginCol = 7;

double SectionValue(const TConstruction& c, int quantity, int i)
{
    switch (quantity) {
    case 6: return c.CGetSectionE(i);
    case 7: return c.CGetSectionA(i);
    case 8: return c.CGetSectionI(i);
    default: return c.CGetSectionW(i);
    }
}

void SetSectionValue(TConstruction& c, int quantity, int i, double v)
{
    switch (quantity) {
    case 6: c.CSetSectionE(i, v); break;
    case 7: c.CSetSectionA(i, v); break;
    case 8: c.CSetSectionI(i, v); break;
    default: c.CSetSectionW(i, v); break;
    }
}

// Model values are multiplied by this factor for display and divided by it when stored: with a
// factor of 1000, 0.21 is shown as 210 and stored as 0.21 again. A factor of 0 is replaced by 1 to
// keep that division possible.
double Factor(const TConstruction& c, int quantity)
{
    const double f = c.GetUnitFactor(quantity);
    return f != 0.0 ? f : 1.0;
}

}  // namespace

TSelectProjectProfileTableDlg::TSelectProjectProfileTableDlg(QWidget* owner, TConstruction* construction)
    : TKvTableDlg(owner), FConstruction(construction)
{
    setObjectName(QStringLiteral("SelectProjectProfileTableDlg"));
    setWindowTitle(QStringLiteral("Selecteer project profiel"));
    FHasIndexColumn = true;
    // A row left partly empty would give the model profiles with zero values.
    FEmptyCellsNotAllowed = true;
    // Without a model the table still needs an upper limit, for which 60 is used here and in
    // DefineColumns.
    const int capacity = Construction() ? Construction()->CGetMaxNum(ikSection) : 60;
    SetMinRows(0);
    SetMaxRows(capacity);
    SetAllowCopyAndPaste(true);
    DefineColumns();
    FAutoGridSizing = false;
    SetIsDialog(true);
}

TConstruction* TSelectProjectProfileTableDlg::Construction() const
{
    return FConstruction ? FConstruction : gpConstruction;
}

void TSelectProjectProfileTableDlg::DefineColumns()
{
    SetTableReadOnly(false);
    const TConstruction* c = Construction();
    SetMinRows(0);
    SetMaxRows(c ? c->CGetMaxNum(ikSection) : 60);
    Table().SetColCount(kOriginCol);
    TableTopGrid->SetHeadingHeight(kHeadingHeight);
    for (int i = 0; i < int(kColumns.size()); ++i) {
        const TProfileColumn& def = kColumns[size_t(i)];
        // Index 0 to 4 becomes column 2 to 6, after the index column.
        const int col = i + 2;
        TKvTableColumn& column = Table().EditCol(col);
        column.Heading = QString::fromLatin1(def.heading1) + u'\r' + QString::fromLatin1(def.heading2);
        // The unit forms a third heading line, left out for the name and when there is no model to
        // ask.
        if (def.quantity > 0 && c)
            column.Heading += u'\r' + QString::fromStdString(c->GetUnitNameBraced(def.quantity));
        column.Alignment = def.alignment;
        column.Width = def.width;
        FormatColumnFromParameters(col, *gParameters, QString::fromLatin1(def.parameter));
    }
    TKvTableColumn& origin = Table().EditCol(kOriginCol);
    // The column is hidden and read-only because its number is bookkeeping, which the user must
    // not change.
    origin.Visible = false;
    origin.ReadOnly = true;
    Table().ColumnsChanged();
}

void TSelectProjectProfileTableDlg::FillTableFromData()
{
    const TConstruction* c = Construction();
    const int count = c ? c->CGetNum(ikSection) : 0;
    Table().SetRowCount(count);
    for (int r = 1; r <= count; ++r) {
        // Only the first four entries of kColumns are numbers; the name in column 6 is copied
        // separately below.
        for (int i = 0; i < 4; ++i) {
            const TProfileColumn& def = kColumns[size_t(i)];
            const double v = SectionValue(*c, def.quantity, r) * Factor(*c, def.quantity);
            Table().SetCellText(i + 2, r, gParameters->FormattedString(QString::fromLatin1(def.parameter), v));
        }
        Table().SetCellText(6, r, QString::fromStdString(c->CGetSectionName(r)));
        Table().SetCellText(kOriginCol, r, QString::number(r));
    }
    // The designed widths are the narrowest; a wider font widens the columns to their texts.
    TableTopGrid->resizeColumnsToContents();
    // Three ways of counting meet here: table column 4 is view column 3 and entry 2 of kColumns.
    // With a designed width of 90 and texts that need 104, the column becomes 104 wide.
    for (int col = 2; col < kOriginCol; ++col)
        Table().SetColumnWidth(col, std::max(kColumns[size_t(col - 2)].width, TableTopGrid->columnWidth(col - 1)));
    TableTopGrid->SyncColumns();
}

void TSelectProjectProfileTableDlg::ReadDataFromTable()
{
    TKvTableDlg::ReadDataFromTable();
    TConstruction* c = Construction();
    if (!c)
        return;
    const int rows = Table().RowCount();
    // A value the profiles cannot hold is refused before anything is written.
    for (int r = 1; r <= rows; ++r)
        for (int i = 0; i < 4; ++i) {
            const int col = i + 2;
            try {
                // The rounded value is not used; the call is there for the exception it throws
                // when the model's number type cannot hold the value. The cell is converted to
                // model units first, as that is what will be stored.
                Real48::Round(GetCellValue(col, r) / Factor(*c, kColumns[size_t(i)].quantity));
            } catch (const EModelRangeError& e) {
                QString reason = QString::fromStdString(e.what());
                // The reason follows a colon within the message, so its first letter is made lower
                // case.
                reason[0] = reason[0].toLower();
                // The refused cell is selected and focused before the exception leaves, so the
                // user can correct it at once.
                Table().SelectCell(col, r);
                TableTopGrid->SetCellFocus();
                throw EKvTableError(QStringLiteral("De waarde \"%1\" in rij %2, kolom \"%3\" kan niet worden "
                                                   "opgeslagen: %4.")
                                        .arg(Table().CellText(col, r).trimmed())
                                        .arg(r)
                                        .arg(ColumnName(col), reason));
            }
        }
    // Deleted and inserted rows go through the model first, so that every member keeps its own
    // profile; then each row's values go to the profile it now is.
    std::vector<int> origin(size_t(rows) + 1, 0);
    for (int r = 1; r <= rows; ++r) {
        bool ok = false;
        // Empty text, or a number outside the model's current profiles, counts as 0, which marks a
        // new row.
        const int o = Table().CellText(kOriginCol, r).toInt(&ok);
        origin[size_t(r)] = ok && o >= 1 && o <= c->CGetNum(ikSection) ? o : 0;
    }
    // Runs downwards because a deletion shifts the numbers of the profiles above it, while the
    // lower ones still to be tested keep theirs. With four profiles and row origins 1, 3, new, 4,
    // only profile 2 is deleted, and 3 and 4 become 2 and 3.
    for (int k = c->CGetNum(ikSection); k >= 1; --k)
        if (std::find(origin.begin() + 1, origin.end(), k) == origin.end())
            c->DeleteSection(k);
    // Runs upwards so that the places before r are final when profile r is inserted. In the same
    // example a profile is inserted at 3 and the old fourth one returns to 4. This relies on the
    // kept rows still being in their original order.
    for (int r = 1; r <= rows; ++r)
        if (origin[size_t(r)] == 0)
            c->InsertItem(ikSection, r);
    for (int r = 1; r <= rows; ++r) {
        // Row and profile numbers now agree. Renewing the origin keeps a second read of the same
        // table from inserting the new rows again.
        Table().SetCellText(kOriginCol, r, QString::number(r));
        for (int i = 0; i < 4; ++i) {
            const int quantity = kColumns[size_t(i)].quantity;
            SetSectionValue(*c, quantity, r, GetCellValue(i + 2, r) / Factor(*c, quantity));
        }
        c->CSetSectionName(r, Table().CellText(6, r).toStdString());
    }
    c->CProjectChanged();
}

// The empty origin makes ReadDataFromTable insert a profile for this row. With the copied number
// two rows would claim the same profile and none would be inserted.
void TSelectProjectProfileTableDlg::AfterNewRow()
{
    // A new row holds a copy of another row's texts, but no profile of the project yet.
    if (Table().HasRow(Table().CurrentRow()))
        Table().SetCellText(kOriginCol, Table().CurrentRow(), QString());
    TKvTableDlg::AfterNewRow();
}

bool TSelectProjectProfileTableDlg::ConfirmDelete(const std::vector<int>& rows)
{
    const TConstruction* c = Construction();
    if (!c)
        return true;
    // The members are added up over all rows, so that one question covers the whole deletion: rows
    // with 3 and 1 members ask about 4.
    int dependants = 0;
    for (int r : rows)
        dependants += c->CheckSectionDependencies(Table().CellText(kOriginCol, r).toInt());
    if (dependants == 0)
        return true;
    const QString question = QStringLiteral("Aan de te verwijderen profielen hangen %1 staven; die houden alleen de "
                                            "naam van het profiel, als standaard profiel. Doorgaan?")
                                 .arg(dependants);
    // Any answer other than Yes keeps the rows.
    return VekMessageDlg(this, question.toStdString(), 3, platform::kMbYesNo | platform::kMbIconQuestion) ==
           platform::kIdYes;
}

void TSelectProjectProfileTableDlg::DeleteRows()
{
    std::vector<int> rows;
    const TKvTableSelection& s = Table().Selection();
    // Selected rows take precedence; with another kind of selection only the current row is meant.
    if (s.kind == TKvTableSelection::Kind::Rows)
        rows = s.Rows;
    else if (Table().HasRow(Table().CurrentRow()))
        rows.push_back(Table().CurrentRow());
    if (ConfirmDelete(rows))
        TKvTableDlg::DeleteRows();
}

void TSelectProjectProfileTableDlg::DeleteEmptyRow()
{
    const int row = Table().CurrentRow();
    // The row and the minimum count are tested before the question, so that the user is not asked
    // about a row that cannot go.
    if (!Table().HasRow(row) || Table().RowCount() <= FMinRows)
        return;
    // The hidden origin is left out of the test, since its number would make a cleared row look
    // filled.
    for (int col = FirstColumnAfterIndex(); col <= Table().ColCount(); ++col)
        if (Table().Col(col).Visible && !Table().CellText(col, row).trimmed().isEmpty())
            return;
    // A row without visible text may still stand for a profile that members use, so it needs the
    // same question.
    if (ConfirmDelete({row}))
        TKvTableDlg::DeleteEmptyRow();
}

void TSelectProjectProfileTableDlg::FormShow()
{
    TKvTableDlg::FormShow();
    SetToolColumnPanelVisible(false);
    bool ok = false;
    // The text "12" selects row 12. A library name does not read as a number and selects row 1,
    // while a number outside the table leaves the current row alone.
    int n = FProfileName.trimmed().toInt(&ok);
    if (!ok)
        n = 1;
    if (n >= 1 && n <= Table().RowCount())
        Table().SetCurrent(1, n);
}

void TSelectProjectProfileTableDlg::accept()
{
    TKvTableDlg::accept();
    // The base class may leave the dialog open, for instance after a refused value; the profile
    // text then stays as it was.
    if (result() != QDialog::Accepted)
        return;
    const int r = Table().CurrentRow();
    const TConstruction* c = Construction();
    // The row number can serve as the profile number because ReadDataFromTable has put the model's
    // profiles in row order.
    if (c && r >= 1 && r <= c->CGetNum(ikSection))
        FProfileName = QString::number(r);
}
