/*
 * Shows and edits the tables of a frame model one at a time, chosen by FTableIndex: 1 to 9 are
 * input and 11 to 17 are read-only results. DefineColumns builds the columns from static
 * definitions and FillTableFromData then copies the model into the cells row by row. After an edit
 * UpdateDataFromForm writes the cells back through ReadDataFromTable and calls OnDataUpdated.
 * Cells hold display units and the model its own, so Formatted multiplies by the unit factor and
 * Value divides by it. Values the model rejects are collected in FRefusals and reported together
 * after the write-back.
 */
#include "tables/input/TInputTabledlg.h"

#include "library/OswParameters.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/VekLibGui.h"
#include "model/OswMirror.h"
#include "model/OswModelError.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Names the list of texts a column offers in its combo box; ListTexts turns it into the texts, and
// lsNone makes an ordinary cell.
enum TList { lsNone, lsConnection, lsSupport, lsPrescDisp, lsNodeLoad, lsMemberLoad };

// One column of a table: heading lines separated by '|' (a line may hold a '/'), "{N}" for the
// braced unit of quantity N.
struct TColumnDef {
    const char* heading;
    TKvAlignment align;
    // A minimum: DefineColumns widens the column where its choices or the longest word of its
    // heading need more room.
    int width;
    const char* definition;  // field definition, or nullptr
    // A grey column is drawn in the button colour and can't be edited, even in an input table.
    // IsBlankRow skips such columns for that reason.
    bool grey;
    TList list;
};

// Describes one table. The heading height is a lower bound that FitHeadings may raise, and the
// columns start at 2 because column 1 holds the row numbers.
struct TTableDef {
    int headingHeight;
    std::vector<TColumnDef> columns;  // from column 2
};

constexpr TKvAlignment L = TKvAlignment::Left;
constexpr TKvAlignment R = TKvAlignment::Right;

// The position in the list is the table index, so the empty entries at 0, 10 and 12 must stay to
// keep the later tables in place. Callers pass an index from 0 to 17; DefineColumns turns away the
// others before it gets here.
const TTableDef& TableDef(int index)
{
    static const std::vector<TTableDef> defs = {
        {16, {}},
        {48, {{"X|coördinaat|{4}", R, 90, "NodeXCoordinate", false, lsNone},
              {"Y|coördinaat|{4}", R, 90, "NodeYCoordinate", false, lsNone}}},
        {32, {{"Begin|Knoop", R, 60, "MemberStart", false, lsNone},
              {"Eind|Knoop", R, 60, "MemberEnd", false, lsNone},
              {"Staaf|Type", L, 180, nullptr, false, lsConnection},
              {"Profiel|nr/type", L, 120, "MemberName", false, lsNone},
              {"Naam|profiel", L, 120, "ProfileName", true, lsNone},
              {"Lengte|{5}", R, 90, "MemberLength", true, lsNone}}},
        {48, {{"Naam|materiaal", L, 90, "ProfileMatName", false, lsNone},
              {"Soortelijke|Massa|{29}", R, 90, "ProfileSpecificMass", false, lsNone},
              {"Elasticiteits|Modulus|{6}", R, 120, "ProfileEMod", false, lsNone},
              {"Oppervlakte|Doorsnede|{7}", R, 120, "ProfileAxx", false, lsNone},
              {"Traagheids-|moment|{8}", R, 120, "ProfileIxx", false, lsNone},
              {"Weerstands-|moment|{9}", R, 120, "ProfileWxx", false, lsNone},
              {"Naam|profiel", L, 120, "ProfileName", false, lsNone}}},
        {32, {{"Knoop|nummer", R, 60, "SupportNodeNumber", false, lsNone},
              {"Opleg|type", L, 90, nullptr, false, lsSupport}}},
        {48, {{"Knoop|nummer", R, 60, "PrescDisplNodeNumber", false, lsNone},
              {"Verplaatsings|type", L, 90, nullptr, false, lsPrescDisp},
              {"Verplaatsing||{10}{11}", R, 90, "PrescDisplQuantity", false, lsNone}}},
        {32, {{"Belasting|geval", R, 60, "LoadCaseNumber", false, lsNone},
              {"Knoop|nummer", R, 60, "NodeLoadNodeNumber", false, lsNone},
              {"Kracht|Type", L, 90, nullptr, false, lsNodeLoad},
              {"Kracht/Koppel|{12}{13}", R, 90, "NodeLoadForce", false, lsNone}}},
        {48, {{"Bel.|geval", R, 60, "LoadCaseNumber", false, lsNone},
              {"Staaf|nr", R, 60, "MemberLoadMemberNumber", false, lsNone},
              {"Kracht|type", L, 90, nullptr, false, lsMemberLoad},
              {"Begin rel.", R, 60, "MemberLoadFPlace", false, lsNone},
              {"Begin abs. vanaf beg.|{5}", R, 60, "MemberLength", false, lsNone},
              {"Begin abs. vanaf eind|{5}", R, 60, "MemberLength", false, lsNone},
              {"Belasting begin|{14}{15}|{16}", R, 90, "MemberLoadFForce", false, lsNone},
              {"Eind rel.", R, 60, "MemberLoadQPlace", false, lsNone},
              {"Eind abs. vanaf beg.|{5}", R, 60, "MemberLength", false, lsNone},
              {"Eind abs. vanaf eind|{5}", R, 60, "MemberLength", false, lsNone},
              {"Belasting eind||{16}", R, 90, "MemberLoadQForce", false, lsNone},
              {"Belasting naam", L, 150, "LoadCaseName", false, lsNone},
              {"Berekend", R, 60, nullptr, true, lsNone}}},
        {32, {{"Belasting|geval", R, 60, "LoadCaseNumber", true, lsNone},
              {"Naam|belastinggeval", L, 240, "LoadCaseName", true, lsNone},
              {"Vermenigvuldigings|factor", R, 120, "LoadCombinationFactor", false, lsNone}}},
        {16, {{"", L, 120, "LoadCaseNumber", true, lsNone}, {"Omschrijving", L, 480, "LoadCaseName", false, lsNone}}},
        {16, {}},
        {48, {{"Begin|knp", R, 60, "MemberStart", false, lsNone},
              {"Eind|knp", R, 60, "MemberEnd", false, lsNone},
              {"Fx|begin|{17}", R, 90, "MemberForceN1", false, lsNone},
              {"Fx|eind|{17}", R, 90, "MemberForceN2", false, lsNone},
              {"Fy|begin|{18}", R, 90, "MemberForceD1", false, lsNone},
              {"Fy|eind|{18}", R, 90, "MemberForceD2", false, lsNone},
              {"Tz|begin|{19}", R, 90, "MemberForceT1", false, lsNone},
              {"Tz|eind|{19}", R, 90, "MemberForceT2", false, lsNone}}},
        {},  // 12: as 11
        {48, {{"Begin|knp", R, 60, "MemberStart", false, lsNone},
              {"Eind|knp", R, 60, "MemberEnd", false, lsNone},
              {"M|begin|{19}", R, 90, "MaxMValue", false, lsNone},
              {"M|eind|{19}", R, 90, "MaxMValue", false, lsNone},
              {"Plaats|M-min", R, 90, "MaxMPlace", false, lsNone},
              {"M-min|{19}", R, 90, "MaxMValue", false, lsNone},
              {"Plaats|M-max", R, 90, "MaxMPlace", false, lsNone},
              {"M-max|{19}", R, 90, "MaxMValue", false, lsNone}}},
        {48, {{"Plaats", R, 90, "MemberLoadFPlace", false, lsNone},
              {"N||{17}", R, 90, "MemberForceN1", false, lsNone},
              {"V||{18}", R, 90, "MemberForceD1", false, lsNone},
              {"M||{19}", R, 90, "MemberForceT1", false, lsNone},
              {"phi-z||{21}", R, 90, "NodeDisplacementPhi", false, lsNone},
              {"Doorbuiging|relatief|{20}", R, 90, "NodeDisplacementY", false, lsNone},
              {"Doorbuiging|absoluut|{20}", R, 90, "NodeDisplacementY", false, lsNone}}},
        {32, {{"ux|{20}", R, 90, "NodeDisplacementX", false, lsNone},
              {"uy|{20}", R, 90, "NodeDisplacementY", false, lsNone},
              {"phi-z|{21}", R, 90, "NodeDisplacementPhi", false, lsNone}}},
        {32, {{"Knoop|nr", R, 60, "SupportNodeNumber", false, lsNone},
              {"Oplegging|type", L, 90, nullptr, false, lsNone},
              {"Fx|{22}", R, 90, "SupportForceX", false, lsNone},
              {"Fy|{22}", R, 90, "SupportForceY", false, lsNone},
              {"Tz|{23}", R, 90, "SupportForceM", false, lsNone}}},
        {48, {{"Knoop|nr", R, 60, "PrescDisplNodeNumber", false, lsNone},
              {"Type", L, 90, nullptr, false, lsNone},
              {"Kracht/Koppel|{22}|{23}", R, 90, "PrescDispForce", false, lsNone}}},
    };
    // Table 12 shows the same columns as table 11, but FillRow turns its forces to the global
    // axes.
    return index == 12 ? defs[11] : defs[size_t(index)];
}

const QStringList& ListTexts(TList list)
{
    static const QStringList none;
    switch (list) {
    case lsConnection: return TInputTabledlg::ConnectionTexts();
    case lsSupport: return TInputTabledlg::SupportKindTexts();
    case lsPrescDisp: return TInputTabledlg::PrescDispTexts();
    case lsNodeLoad: return TInputTabledlg::NodeLoadTexts();
    case lsMemberLoad: return TInputTabledlg::MemberLoadKindTexts();
    default: return none;
    }
}

// Position (from 1) of a code's text, or an empty text for a code outside the list.
QString CodeText(const QStringList& list, int code)
{
    return code >= 1 && code <= list.size() ? list[code - 1] : QString();
}

// The reverse of CodeText, by exact match including case. "Fy" in the node-load texts gives 2.
// Callers use the 0 for an unknown text to leave the stored type as it is.
int CodeOf(const QStringList& list, const QString& text)
{
    return int(list.indexOf(text)) + 1;  // 0: not in the list
}

// Kinds 6 to 11 are the "q" texts of MemberLoadKindTexts. They have an end place and an end value
// besides the begin ones, while kinds 1 to 5 act at one place and have their end cells emptied and
// locked.
bool Distributed(int kind)
{
    return kind >= 6 && kind <= 11;
}

// Picks the unit of the begin value: kind 1, the couple "Tz", has quantity 14, the forces 2 to 5
// have 15, and the rest have 16. "FyL" is kind 3 and so gets 15.
int MemberLoadQuantity(int kind)
{
    return kind == 1 ? 14 : (kind >= 2 && kind <= 5 ? 15 : 16);
}

// The first index is the begin (0) or end (1) place, the second the place type: relative, absolute
// from the begin, absolute from the end. The second index is used directly with
// int(FMemberLoadPlaceType), so the order here must match that enumeration.
constexpr int kPlaceCols[2][3] = {{5, 6, 7}, {9, 10, 11}};

}  // namespace

// In this list and the ones below, the position of a text, counted from 1, is the code the model
// stores. The order is therefore fixed, and the texts within a list must differ, since CodeOf
// finds the code again from the cell's text.
const QStringList& TInputTabledlg::ConnectionTexts()
{
    static const QStringList t = {"Begin vast, eind vast", "Begin scharnier, eind vast", "Begin vast, eind scharnier",
                                  "Begin scharnier, eind scharnier"};
    return t;
}
const QStringList& TInputTabledlg::SupportKindTexts()
{
    static const QStringList t = {"Rol, ux = 0", "Rol, uy = 0", "Scharnier", "Inklemming"};
    return t;
}
const QStringList& TInputTabledlg::PrescDispTexts()
{
    static const QStringList t = {"ux", "uy", "phi-z"};
    return t;
}
const QStringList& TInputTabledlg::NodeLoadTexts()
{
    static const QStringList t = {"Fx", "Fy", "Tz"};
    return t;
}
// The first five kinds are concentrated and the last six distributed. Distributed and
// MemberLoadQuantity rely on these positions.
const QStringList& TInputTabledlg::MemberLoadKindTexts()
{
    static const QStringList t = {"Tz",     "FxL",    "FyL",    "FxG",    "FyG",   "qxL/xL",
                                  "qyL/xL", "qxG/xL", "qyG/xL", "qxG/yG", "qyG/xG"};
    return t;
}

TInputTabledlg::TInputTabledlg(QWidget* owner) : TKvTableDlg(owner)
{
    setObjectName(QStringLiteral("InputTabledlg"));
    FormCreate();
    SetStringsForLanguage();
}

TInputTabledlg::~TInputTabledlg() = default;

TConstruction* TInputTabledlg::Construction() const
{
    return gpConstruction;
}

void TInputTabledlg::FormCreate()
{
    FHasIndexColumn = true;
    SetMinRows(0);
    // The 150 applies while there is no project. DefineColumns sets the limits that belong to the
    // chosen table for tables 1 to 7, and FillTableFromData does so for 8 and 9.
    SetMaxRows(Construction() ? Construction()->CGetMaxNum(ikNode) : 150);
    SetAllowCopyAndPaste(true);
    DefineColumns();
    FAutoGridSizing = false;
    SetIsDialog(false);
    SetIsCopyWithHeadersAvailable(true);
    FMemberLoadPlaceType = TMemberLoadPlaceType::mlptRelative;
}

void TInputTabledlg::FormShow()
{
    TKvTableDlg::FormShow();
    SetToolColumnPanelVisible(false);
}

void TInputTabledlg::SetStringsForLanguage()
{
    TKvTableDlg::SetStringsForLanguage();
    CutToolButton->setToolTip(QStringLiteral("Knippen"));
    CopyToolButton->setToolTip(QStringLiteral("Kopiëren"));
    PasteToolButton->setToolTip(QStringLiteral("Plakken"));
    InsertRowToolButton->setToolTip(QStringLiteral("Invoegen voor geselecteerde rij"));
    DeleteRowToolButton->setToolTip(QStringLiteral("Verwijderen geselecteerde rij(en)"));
    AddRowToolButton->setToolTip(QStringLiteral("Toevoegen rij aan eind van tabel"));
}

// Returns the pixel width of the widest text in the grid's font, or in the dialog's own font while
// there is no grid yet. An empty list gives 0.
int TInputTabledlg::TextWidth(const QStringList& texts) const
{
    const QFontMetrics metrics = TableTopGrid ? TableTopGrid->fontMetrics() : fontMetrics();
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

QFontMetrics TInputTabledlg::HeadingMetrics() const
{
    // Headings are measured in bold, as the current column's heading is drawn.
    QFont bold = TableTopGrid ? TableTopGrid->horizontalHeader()->font() : font();
    bold.setBold(true);
    return QFontMetrics(bold);
}

int TInputTabledlg::HeadingMargin() const
{
    const QWidget* header = TableTopGrid ? TableTopGrid->horizontalHeader() : static_cast<const QWidget*>(this);
    return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// Measures the longest single word, because headings wrap between words and a column narrower than
// that word would cut it. The split takes in the '\r' between heading lines as well as blanks.
int TInputTabledlg::HeadingWordWidth(const QString& heading) const
{
    const QFontMetrics metrics = HeadingMetrics();
    int width = 0;
    for (const QString& word : heading.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word));
    return width;
}

// Gives the factor from model units to display units. Quantity 0 stands for a number without a
// unit, such as a node number or a load factor, and gets 1, as does any quantity when there is no
// project.
double TInputTabledlg::Factor(int quantity) const
{
    return quantity > 0 && Construction() ? Construction()->GetUnitFactor(quantity) : 1.0;
}

// The definition names the number format in the parameters. The result is trimmed, so alignment
// blanks never reach the cell.
QString TInputTabledlg::Formatted(const char* definition, double value, int quantity) const
{
    return gParameters->FormattedString(QString::fromLatin1(definition), value * Factor(quantity)).trimmed();
}

// The inverse of the conversion in Formatted: with a factor of 0.001, a cell showing 12 gives
// 12000 for the model. A factor of 0 gives 0 instead of a division by zero.
double TInputTabledlg::Value(int col, int row, int quantity) const
{
    const double f = Factor(quantity);
    return f != 0.0 ? GetCellValue(col, row) / f : 0.0;
}

int TInputTabledlg::Number(int col, int row) const
{
    // Halves go to the even neighbour, as the default rounding mode does.
    const double v = std::nearbyint(GetCellValue(col, row));
    // Written as a negated range test so that NaN, for which both comparisons are false, ends here
    // too. Converting such a value or one outside the int range is undefined in C++, so these give
    // 0. Within range 2.5 becomes 2 and 3.5 becomes 4.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        return 0;
    return int(v);
}

// ---- Columns ------------------------------------------------------------------------------------

void TInputTabledlg::DefineColumns()
{
    TKvTableModel& t = Table();
    // Drops the columns of the previous table and leaves the row-number column. An index without a
    // table thus ends up with that one column.
    t.SetColCount(1);
    const int index = FTableIndex;
    if (index <= 0 || index > 17 || index == 10) {
        SetToolColumnPanelVisible(false);
        return;
    }
    TConstruction* c = Construction();
    const bool result = index > 10;
    SetTableReadOnly(result);
    if (!result && index <= 7 && c) {
        // A project keeps at least two nodes and one member; the other tables may become empty.
        // DeleteModelRows refuses a deletion that would go below these numbers.
        static const int minRows[8] = {0, 2, 1, 0, 0, 0, 0, 0};
        SetMinRows(minRows[index]);
        // The table index is passed on as the model's item kind. For tables 1 to 7 the two
        // numberings are the same, and ReadDataFromTable, FillTableFromData and InsertRowAt use
        // that as well.
        SetMaxRows(c->CGetMaxNum(index));
    }
    const TTableDef& def = TableDef(index);
    t.SetColCount(int(def.columns.size()) + 1);
    for (int i = 0; i < int(def.columns.size()); ++i) {
        const TColumnDef& d = def.columns[size_t(i)];
        const int col = i + 2;
        // Lines first: unit names may hold a '/' themselves.
        QStringList lines = QString::fromUtf8(d.heading).split(QLatin1Char('|'));
        // Replaces the unit placeholders in each heading line. One line may hold two of them, as
        // "{10}{11}" does for the displacement and rotation units. The closing brace is part of
        // the search text, so "{1" can't match inside "{14}". Without a project the placeholders
        // are removed.
        for (QString& line : lines)
            for (int q = 29; q >= 4; --q)
                line.replace(QStringLiteral("{%1}").arg(q),
                             c ? QString::fromStdString(c->GetUnitNameBraced(q)) : QString());
        const QString heading = lines.join(QLatin1Char('\r'));
        TKvTableColumn& column = t.EditCol(col);
        column.Heading = heading;
        column.Alignment = d.align;
        column.Width = d.width;
        // Result tables lock their columns whatever the definition says; in an input table the
        // grey ones are locked.
        column.ReadOnly = d.grey || result;
        column.ButtonFace = d.grey;
        column.Visible = true;
        if (d.list != lsNone) {
            column.ButtonType = TKvButtonType::Combo;
            column.Choices = ListTexts(d.list);
            // Wide enough for every choice, also in the drop-down editor with its arrow.
            column.Width = std::max(column.Width, TextWidth(column.Choices) + 28);
        }
        // The current column's heading is drawn in bold: its longest word fits in bold.
        column.Width = std::max(column.Width, HeadingWordWidth(heading) + HeadingMargin());
        // This column works as a check box whose cell text is "1" or "0". FillRow writes these
        // texts and WriteMemberLoad compares with "1".
        if (index == 7 && col == 14)
            column.ControlType = TKvControlType::Check;
        // Columns without a definition hold plain text or a choice and get no number format.
        if (d.definition)
            FormatColumnFromParameters(col, *gParameters, QString::fromLatin1(d.definition));
    }
    t.ColumnsChanged();
    FitHeadings(def.headingHeight);
    // Comes after the loop because it replaces the ReadOnly, ButtonFace and Visible settings that
    // the loop gave the place columns.
    if (index == 7)
        ConfigureTableForMemberLoadPlaceType();
    SetToolColumnPanelVisible(false);
}

void TInputTabledlg::FitHeadings(int designedHeight)
{
    // The grid may not exist yet when columns are defined, in which case there is no heading band
    // to size.
    if (!TableTopGrid)
        return;
    // Centred headings wrap at word boundaries in their column; the band is at least the designed
    // height and grows where a heading needs more lines than that.
    QHeaderView* header = TableTopGrid->horizontalHeader();
    constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
    header->setDefaultAlignment(Qt::Alignment(kFlags));
    const int margin = HeadingMargin();
    const QFontMetrics metrics = HeadingMetrics();
    int height = designedHeight;
    for (int col = 2; col <= Table().ColCount(); ++col) {
        const TKvTableColumn& column = Table().Col(col);
        const QString text = QString(column.Heading).replace(u'\r', u'\n');
        // The width left for text in this column, kept at 1 or more. The 1000 is merely ample
        // height: boundingRect returns the height that the wrapped text takes, and that is what
        // counts for the band.
        const QRect room(0, 0, std::max(column.Width - margin, 1), 1000);
        height = std::max(height, metrics.boundingRect(room, kFlags, text).height() + margin);
    }
    TableTopGrid->SetHeadingHeight(height);
}

// ---- Filling ------------------------------------------------------------------------------------

void TInputTabledlg::FillTableFromData()
{
    // The marks refer to rows of the old contents, which are about to be replaced.
    Table().ClearSelectionMarks();
    TConstruction* c = Construction();
    const int index = FTableIndex;
    if (!c || index <= 0 || index == 10 || index > 17)
        return;
    int rows = 0;
    if (index <= 7) {
        rows = c->CGetNum(index);
    } else if (index == 8) {
        rows = c->CGetNum(ikLoadCase);
        // Equal minimum and maximum fix the number of rows: a combination has one factor for each
        // load case, so rows can't be added or removed in this table.
        SetMinRows(rows);
        SetMaxRows(rows);
    } else if (index == 9) {
        // One row for each load case, followed by one for each combination. FillRow and
        // ReadDataFromTable rely on this order when they turn a row into a load number.
        rows = c->CGetNum(ikLoadCase) + c->CGetNum(ikLoadCombination);
        SetMinRows(rows);
        SetMaxRows(rows);
    } else if (index == 11 || index == 12 || index == 13) {
        rows = c->CGetNum(ikMember);
    } else if (index == 14) {
        // Works out the results along the member and supplies the number of rows. It must run
        // before the fill loop, since FillRow reads these results through CGetWSnede.
        CalcMemberAnalysis(*c, FLoadCaseIndex, rows);
    } else if (index == 15) {
        rows = c->CGetNum(ikNode);
    } else if (index == 16) {
        rows = c->CGetNum(ikSupport);
    } else if (index == 17) {
        rows = c->CGetNum(ikPrescDisp);
    }
    Table().SetRowCount(std::max(rows, 0));
    for (int r = 1; r <= Table().RowCount(); ++r)
        FillRow(r);
    if (index == 9 && Table().HasCol(2)) {
        // The loads' labels ("Belasting combinatie 2") show whole.
        QStringList labels;
        for (int r = 1; r <= Table().RowCount(); ++r)
            labels << Table().CellText(2, r);
        // At least the designed width, wider where a label needs it, with 12 pixels to spare.
        // SyncColumns then passes the new width to the grid.
        Table().SetColumnWidth(2, std::max(TableDef(9).columns[0].width, TextWidth(labels) + 12));
        if (TableTopGrid)
            TableTopGrid->SyncColumns();
    }
    NumberIndexColumn();
    SetControlStates();
}

// Writes one row from the model, with i from 1 as both row and item number. It needs a project and
// an item with that number, which is why ReportRefusals checks its rows first. Columns without a
// call here keep their text.
void TInputTabledlg::FillRow(int i)
{
    TConstruction& c = *Construction();
    TKvTableModel& t = Table();
    // Within this method L is the loading whose results are shown and hides the alignment constant
    // of the same name.
    const int L = FLoadCaseIndex;
    auto set = [&](int col, const QString& s) { t.SetCellText(col, i, s); };
    // A code outside the list leaves the cell as it is, whereas CodeText, used for the support and
    // displacement results, gives an empty text.
    auto setCode = [&](int col, const QStringList& list, int code) {
        if (code >= 1 && code <= list.size())
            set(col, list[code - 1]);
    };
    switch (FTableIndex) {
    case 1:
        set(2, Formatted("NodeXCoordinate", c.CGetNodeX(i), 4));
        set(3, Formatted("NodeYCoordinate", c.CGetNodeY(i), 4));
        break;
    case 2: {
        set(2, Formatted("MemberStart", c.CGetMemberStartNode(i)));
        set(3, Formatted("MemberEnd", c.CGetMemberEndNode(i)));
        setCode(4, ConnectionTexts(), c.CGetMemberType(i));
        set(5, QString::fromStdString(c.CGetMemberProfile(i)));
        // A member either refers to a section of the project by number or carries just the name of
        // a standard profile, with number 0. A number without a section, 0 included, shows "-" as
        // its profile name.
        const int p = c.CGetMemberProfileNr(i);
        set(6, p < 1 || p > c.CGetNum(ikSection) ? QStringLiteral("-") : QString::fromStdString(c.CGetSectionName(p)));
        set(7, Formatted("MemberLength", c.CGetMemberLength(i), 5));
        break;
    }
    case 3:
        set(2, QString::fromStdString(c.CGetSectionMaterialName(i)));
        set(3, Formatted("ProfileSpecificMass", c.CGetSectionSM(i), 29));
        set(4, Formatted("ProfileEMod", c.CGetSectionE(i), 6));
        set(5, Formatted("ProfileAxx", c.CGetSectionA(i), 7));
        set(6, Formatted("ProfileIxx", c.CGetSectionI(i), 8));
        set(7, Formatted("ProfileWxx", c.CGetSectionW(i), 9));
        set(8, QString::fromStdString(c.CGetSectionName(i)));
        break;
    case 4:
        set(2, QString::number(c.CGetSupportNode(i)));
        setCode(3, SupportKindTexts(), c.CGetSupportType(i));
        break;
    case 5: {
        set(2, QString::number(c.CGetPrescDispNode(i)));
        // Type 3 is the rotation "phi-z" and takes an angle quantity (11); "ux" and "uy" take the
        // length quantity (10). ReadDataFromTable must make the same choice, or a value would
        // change by being shown and stored.
        const int d = c.CGetPrescDispType(i);
        setCode(3, PrescDispTexts(), d);
        set(4, Formatted("PrescDisplQuantity", c.CGetPrescDispValue(i), d == 3 ? 11 : 10));
        break;
    }
    case 6: {
        set(2, Formatted("LoadCaseNumber", c.CGetNodeLoadLCase(i)));
        set(3, Formatted("NodeLoadNodeNumber", c.CGetNodeLoadNode(i)));
        const int d = c.CGetNodeLoadType(i);
        setCode(4, NodeLoadTexts(), d);
        set(5, Formatted("NodeLoadForce", c.CGetNodeLoadValue(i), d == 3 ? 13 : 12));
        break;
    }
    case 7:
        set(2, Formatted("LoadCaseNumber", c.CGetMemberLoadLCase(i)));
        set(3, Formatted("MemberLoadMemberNumber", c.CGetMemberLoadMember(i)));
        setCode(4, MemberLoadKindTexts(), c.CGetMemberLoadType(i));
        FillMemberLoadPlaces(i);
        set(13, QString::fromStdString(c.CGetMemberLoadStandardLoadName(i)));
        set(14, c.CGetMemberLoadUsesFieldWidth(i) ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case 8:
        set(2, QString::number(i));
        set(3, QString::fromStdString(c.CGetLoadingName(i)));
        set(4, Formatted("LoadCombinationFactor", c.CGetLoadingCombinationFactor(FLoadCaseIndex, i)));
        break;
    case 9: {
        // With 3 load cases, rows 1 to 3 are the cases and row 5 is "Belasting combinatie 2".
        // IndexToLoadNum turns the row into the number under which the model keeps the name.
        const int cases = c.CGetNum(ikLoadCase);
        set(2, i <= cases ? QStringLiteral("Belastinggeval %1").arg(i)
                          : QStringLiteral("Belasting combinatie %1").arg(i - cases));
        set(3, QString::fromStdString(c.CGetLoadingName(c.IndexToLoadNum(i))));
        break;
    }
    case 11:
    case 12: {
        set(2, Formatted("MemberStart", c.CGetMemberStartNode(i)));
        set(3, Formatted("MemberEnd", c.CGetMemberEndNode(i)));
        double n1 = c.CGetLMemForceN1(L, i), n2 = c.CGetLMemForceN2(L, i);
        double d1 = c.CGetLMemForceD1(L, i), d2 = c.CGetLMemForceD2(L, i);
        // Table 12 shows the end forces in the global axes, so the pair along and across the
        // member is turned by the member's angle. The moments in columns 8 and 9 stay as they are,
        // since turning the axes in the plane doesn't alter a moment about z.
        if (FTableIndex == 12) {
            const int a = c.CGetMemberStartNode(i), b = c.CGetMemberEndNode(i);
            const double dx = c.CGetNodeX(b) - c.CGetNodeX(a), dy = c.CGetNodeY(b) - c.CGetNodeY(a);
            double l = c.CGetMemberLength(i);
            // Keeps the divisions below defined for a member without length; the negated test also
            // takes in NaN.
            if (!(l > 0.0))
                l = 1.0;
            // Cosine and sine of the member's direction from start to end node. For a member
            // pointing straight up they are 0 and 1, so the global x component becomes -d1 and the
            // y component n1.
            const double co = dx / l, si = dy / l;
            const double gx1 = co * n1 - si * d1, gx2 = co * n2 - si * d2;
            const double gy1 = si * n1 + co * d1, gy2 = si * n2 + co * d2;
            n1 = gx1, n2 = gx2, d1 = gy1, d2 = gy2;
        }
        set(4, Formatted("MemberForceN1", n1, 17));
        set(5, Formatted("MemberForceN2", n2, 17));
        set(6, Formatted("MemberForceD1", d1, 18));
        set(7, Formatted("MemberForceD2", d2, 18));
        set(8, Formatted("MemberForceT1", c.CGetLMemForceT1(L, i), 19));
        set(9, Formatted("MemberForceT2", c.CGetLMemForceT2(L, i), 19));
        break;
    }
    case 13:
        set(2, Formatted("MemberStart", c.CGetMemberStartNode(i)));
        set(3, Formatted("MemberEnd", c.CGetMemberEndNode(i)));
        set(4, Formatted("MemberForceT1", c.CGetLMemForceT1(L, i), 19));
        set(5, Formatted("MemberForceT2", c.CGetLMemForceT2(L, i), 19));
        set(6, Formatted("MaxMPlace", c.CGetMaxMMinPlace(L, i)));
        set(7, Formatted("MaxMValue", c.CGetMaxMMinValue(L, i), 19));
        set(8, Formatted("MaxMPlace", c.CGetMaxMMaxPlace(L, i)));
        set(9, Formatted("MaxMValue", c.CGetMaxMMaxValue(L, i), 19));
        break;
    case 14: {
        // Three parallel arrays, one entry for each column: which result to ask from CGetWSnede,
        // its unit quantity and its number format. The results are not in column order: the second
        // column, N, reads result 6 and V reads result 1. A new column needs an entry in all three
        // arrays and in the loop bound.
        static const int kValue[7] = {0, 6, 1, 2, 3, 4, 5};
        static const int kQuantity[7] = {0, 17, 18, 19, 21, 20, 20};
        static const char* const kDef[7] = {"MemberLoadFPlace", "MemberForceN1",       "MemberForceD1",    "MemberForceT1",
                                            "NodeDisplacementPhi", "NodeDisplacementY", "NodeDisplacementY"};
        // Table rows count from 1 and the sections along the member from 0, hence i - 1.
        for (int k = 0; k < 7; ++k)
            set(k + 2, Formatted(kDef[k], c.CGetWSnede(i - 1, kValue[k]), kQuantity[k]));
        break;
    }
    // The displacements of a loading form one list with three values for each node, ux, uy and
    // phi-z, counted from 1. Node 2 takes numbers 4, 5 and 6.
    case 15:
        set(2, Formatted("NodeDisplacementX", c.CGetDisplacement(L, 3 * (i - 1) + 1), 20));
        set(3, Formatted("NodeDisplacementY", c.CGetDisplacement(L, 3 * (i - 1) + 2), 20));
        set(4, Formatted("NodeDisplacementPhi", c.CGetDisplacement(L, 3 * (i - 1) + 3), 21));
        break;
    case 16:
        set(2, QString::number(c.CGetSupportNode(i)));
        set(3, CodeText(SupportKindTexts(), c.CGetSupportType(i)));
        set(4, Formatted("SupportForceX", c.CGetSupportForceRX(L, i), 22));
        set(5, Formatted("SupportForceY", c.CGetSupportForceRY(L, i), 22));
        set(6, Formatted("SupportForceM", c.CGetSupportForceRM(L, i), 23));
        break;
    case 17: {
        set(2, QString::number(c.CGetPrescDispNode(i)));
        const int d = c.CGetPrescDispType(i);
        set(3, CodeText(PrescDispTexts(), d));
        set(4, Formatted("PrescDispForce", c.CGetPrescDispForce(L, i), d == 3 ? 23 : 22));
        break;
    }
    default: break;
    }
}

// Shows the places and values of a stored member load. FOswMemberLoad serves as a converter: given
// the member's length and the relative places from the model, it supplies the absolute ones. On a
// length of 5, place 0.2 is 1 from the begin and 4 from the end. It also resets which end cells
// may be edited, so it follows a change of kind.
void TInputTabledlg::FillMemberLoadPlaces(int i)
{
    TConstruction& c = *Construction();
    TKvTableModel& t = Table();
    FOswMemberLoad.SetMemberLength(c.CGetMemberLength(c.CGetMemberLoadMember(i)));
    FOswMemberLoad.SetPlace1Relative(c.CGetMemberLoadPlace1(i));
    FOswMemberLoad.SetPlace2Relative(c.CGetMemberLoadPlace2(i));
    t.SetCellText(5, i, Formatted("MemberLoadPPlace", FOswMemberLoad.GetPlace1Relative()));
    t.SetCellText(6, i, Formatted("MemberLength", FOswMemberLoad.GetPlace1AbsoluteFromBegin(), 5));
    t.SetCellText(7, i, Formatted("MemberLength", FOswMemberLoad.GetPlace1AbsoluteFromEnd(), 5));
    const int kind = c.CGetMemberLoadType(i);
    if (Distributed(kind)) {
        t.SetCellText(9, i, Formatted("MemberLoadQPlace", FOswMemberLoad.GetPlace2Relative()));
        t.SetCellText(10, i, Formatted("MemberLength", FOswMemberLoad.GetPlace2AbsoluteFromBegin(), 5));
        t.SetCellText(11, i, Formatted("MemberLength", FOswMemberLoad.GetPlace2AbsoluteFromEnd(), 5));
        // Opens the end place for typing in the column of the current place type; the other two
        // columns stay locked, as they are derived from it.
        for (int col : kPlaceCols[1])
            t.SetCellReadOnly(col, i, PositionCellReadOnlySetting(col, false));
    } else {
        // A concentrated load has no end place: the cells are emptied so that no old value of a
        // distributed load stays in view, and locked.
        for (int col : kPlaceCols[1]) {
            t.SetCellText(col, i, QString());
            t.SetCellReadOnly(col, i, true);
        }
    }
    // Without a known kind there is no unit to show the values in, so the two value cells stay
    // untouched.
    if (kind >= 1 && kind <= 11) {
        t.SetCellText(8, i, Formatted("MemberLoadPForce", c.CGetMemberLoadValue1(i), MemberLoadQuantity(kind)));
        if (Distributed(kind)) {
            t.SetCellText(12, i, Formatted("MemberLoadQForce", c.CGetMemberLoadValue2(i), 16));
            t.SetCellReadOnly(12, i, false);
        } else {
            t.SetCellText(12, i, QString());
            t.SetCellReadOnly(12, i, true);
        }
    }
}

// ---- Member-load places -------------------------------------------------------------------------

void TInputTabledlg::SetMemberLoadPlaceType(TMemberLoadPlaceType value)
{
    FMemberLoadPlaceType = value;
    // Just the columns change. The cells already hold the place in its three forms, so no refill
    // is needed.
    ConfigureTableForMemberLoadPlaceType();
}

// Combines the wish for a cell with the place type. With relative places, column 10 is locked
// whatever is asked, column 9 gets the wanted setting, and so does column 12, which is not a place
// column.
bool TInputTabledlg::PositionCellReadOnlySetting(int col, bool wanted) const
{
    const int type = int(FMemberLoadPlaceType);
    for (const auto& place : kPlaceCols)
        for (int k = 0; k < 3; ++k)
            if (place[k] == col)
                return k != type ? true : wanted;
    return wanted;
}

void TInputTabledlg::ConfigureTableForMemberLoadPlaceType()
{
    // Outside table 7, or before its columns exist, the column numbers in kPlaceCols mean
    // something else.
    if (FTableIndex != 7 || Table().ColCount() < 14)
        return;
    TKvTableModel& t = Table();
    const int type = int(FMemberLoadPlaceType);
    for (const auto& place : kPlaceCols)
        for (int k = 0; k < 3; ++k) {
            TKvTableColumn& column = t.EditCol(place[k]);
            column.ReadOnly = k != type;
            column.ButtonFace = k != type;
            // The relative column stays visible beside one absolute column: from the end when that
            // type is chosen, from the begin otherwise. Relative places thus show columns 5 and 6
            // for the begin, with 6 locked.
            column.Visible = k == 0 || k == (type == 2 ? 2 : 1);
        }
    // A change of place type also moves the editable end-place cell, so the cell locks are set
    // again for each row; rows with a concentrated load stay locked in all three.
    for (int r = 1; r <= t.RowCount(); ++r) {
        const bool distributed = Distributed(CodeOf(MemberLoadKindTexts(), t.CellText(4, r)));
        for (int col : kPlaceCols[1])
            t.SetCellReadOnly(col, r, distributed ? PositionCellReadOnlySetting(col, false) : true);
    }
    t.ColumnsChanged();
}

// After a typed place, works out the other two forms of it and rewrites the three cells. It takes
// the member and the kind from the row and not from the model, because the edit has not been
// stored yet.
void TInputTabledlg::UpdateMemberLoadsPositions(int col, int row)
{
    TConstruction& c = *Construction();
    TKvTableModel& t = Table();
    const double length = c.CGetMemberLength(Number(3, row));
    FOswMemberLoad.SetMemberLength(length);
    // Start from the model's places, so that a member of length 0 keeps them.
    if (row <= c.CGetNum(ikMemberLoad)) {
        FOswMemberLoad.SetPlace1Relative(c.CGetMemberLoadPlace1(row));
        FOswMemberLoad.SetPlace2Relative(c.CGetMemberLoadPlace2(row));
    }
    const int type = int(FMemberLoadPlaceType);
    const bool distributed = Distributed(CodeOf(MemberLoadKindTexts(), t.CellText(4, row)));
    // Both places are read from the column of the current type, which is the one the user can
    // edit. The end place is skipped for a concentrated load, whose end cells are empty.
    for (int p = 0; p < 2; ++p) {
        if (p == 1 && !distributed)
            break;
        const int source = kPlaceCols[p][type];
        if (type == 0) {
            // A relative place stays on the member: a typed 1.3 becomes 1.
            const double f = std::clamp(GetCellValue(source, row), 0.0, 1.0);
            p == 0 ? FOswMemberLoad.SetPlace1Relative(f) : FOswMemberLoad.SetPlace2Relative(f);
        } else if (length > 0.0) {
            // An absolute place is limited to the member's length: on a length of 5, a typed 7
            // becomes 5. The cell is converted to the model's length unit first, so that both
            // sides of the comparison have the same unit.
            const double d = std::clamp(Value(source, row, 5), 0.0, length);
            if (type == 1)
                p == 0 ? FOswMemberLoad.SetPlace1AbsoluteFromBegin(d) : FOswMemberLoad.SetPlace2AbsoluteFromBegin(d);
            else
                p == 0 ? FOswMemberLoad.SetPlace1AbsoluteFromEnd(d) : FOswMemberLoad.SetPlace2AbsoluteFromEnd(d);
            // The absolute setters need this step before the relative place, which is the form the
            // model stores, can be read back.
            FOswMemberLoad.UpdateAbsoluteToRelative();
        }
    }
    // Columns from 9 up belong to the end place. An edit in column 10 therefore rewrites 9, 10 and
    // 11 and leaves the begin place alone.
    const int p = (col >= 9) ? 1 : 0;
    const double f = p == 0 ? FOswMemberLoad.GetPlace1Relative() : FOswMemberLoad.GetPlace2Relative();
    const double a = p == 0 ? FOswMemberLoad.GetPlace1AbsoluteFromBegin() : FOswMemberLoad.GetPlace2AbsoluteFromBegin();
    const double e = p == 0 ? FOswMemberLoad.GetPlace1AbsoluteFromEnd() : FOswMemberLoad.GetPlace2AbsoluteFromEnd();
    t.SetCellText(kPlaceCols[p][0], row, Formatted(p == 0 ? "MemberLoadPPlace" : "MemberLoadQPlace", f));
    t.SetCellText(kPlaceCols[p][1], row, Formatted("MemberLength", a, 5));
    t.SetCellText(kPlaceCols[p][2], row, Formatted("MemberLength", e, 5));
}

// Adapts the end cells of a row to its kind. Changing a distributed kind into a concentrated one
// empties and locks columns 9 to 12; for a distributed kind they are opened and filled from the
// model.
void TInputTabledlg::UpdateMemberLoadsTypeForRow(int row)
{
    TConstruction& c = *Construction();
    TKvTableModel& t = Table();
    const int kind = CodeOf(MemberLoadKindTexts(), t.CellText(4, row));
    if (kind >= 1 && kind <= 5) {
        for (int col : {9, 10, 11, 12}) {
            t.SetCellReadOnly(col, row, true);
            t.SetCellText(col, row, QString());
        }
        return;
    }
    // A row the model doesn't hold yet starts with places 0 and 1, a load over the whole member,
    // and an end value of 0.
    const bool known = row <= c.CGetNum(ikMemberLoad);
    FOswMemberLoad.SetMemberLength(known ? c.CGetMemberLength(c.CGetMemberLoadMember(row)) : 0.0);
    FOswMemberLoad.SetPlace1Relative(known ? c.CGetMemberLoadPlace1(row) : 0.0);
    FOswMemberLoad.SetPlace2Relative(known ? c.CGetMemberLoadPlace2(row) : 1.0);
    for (int col : kPlaceCols[1])
        t.SetCellReadOnly(col, row, PositionCellReadOnlySetting(col, false));
    t.SetCellReadOnly(12, row, false);
    t.SetCellText(9, row, Formatted("MemberLoadQPlace", FOswMemberLoad.GetPlace2Relative()));
    t.SetCellText(10, row, Formatted("MemberLength", FOswMemberLoad.GetPlace2AbsoluteFromBegin(), 5));
    t.SetCellText(11, row, Formatted("MemberLength", FOswMemberLoad.GetPlace2AbsoluteFromEnd(), 5));
    t.SetCellText(12, row, Formatted("MemberLoadQForce", known ? c.CGetMemberLoadValue2(row) : 0.0, 16));
}

void TInputTabledlg::UpdateMemberLength(int row)
{
    // The new end nodes are stored first, since the model works out the length from what it holds;
    // asking earlier would show the length between the old nodes.
    ReadDataFromTable();
    ShowMemberLength(row);
}

void TInputTabledlg::ShowMemberLength(int row)
{
    Table().SetCellText(7, row, Formatted("MemberLength", Construction()->CGetMemberLength(row), 5));
}

// ---- Write-back ---------------------------------------------------------------------------------

void TInputTabledlg::WriteMemberProfile(int member, const QString& text)
{
    TConstruction& c = *Construction();
    bool whole = false;
    // A whole number refers to a section of the project, and other text is the name of a standard
    // profile, stored with number 0. Blank text and a row of digits too long for 64 bits fail the
    // conversion and are handled as names.
    const qlonglong n0 = text.trimmed().toLongLong(&whole);
    if (!whole) {
        c.CSetMemberProfileName(member, text.toStdString());
        c.CSetMemberProfileNr(member, 0);
        return;
    }
    // Zero and negative numbers become 1, the first section.
    const qlonglong n = n0 <= 0 ? 1 : n0;
    if (n > 32767) {
        Refuse(5, member, QStringLiteral("het grootste profielnummer is 32767"));
        return;
    }
    c.CSetMemberProfileNr(member, int(n));
    // A number beyond the existing sections is kept as the name too. With 3 sections, a typed 7
    // gives number 7 and name "7", and FillRow shows "-" beside it.
    if (n > c.CGetNum(ikSection))
        c.CSetMemberProfileName(member, std::to_string(n));
}

// Stores one row of the member-load table. The places go through FOswMemberLoad, because the model
// keeps them relative whatever form is being edited.
void TInputTabledlg::WriteMemberLoad(int i)
{
    TConstruction& c = *Construction();
    TKvTableModel& t = Table();
    FOswMemberLoad.SetMemberLength(c.CGetMemberLength(Number(3, i)));
    // A member without length keeps the places it had.
    const bool known = i <= c.CGetNum(ikMemberLoad);
    FOswMemberLoad.SetPlace1Relative(known ? c.CGetMemberLoadPlace1(i) : 0.0);
    FOswMemberLoad.SetPlace2Relative(known ? c.CGetMemberLoadPlace2(i) : 0.0);
    // Reads the places from the columns of the current type alone. The other place columns hold
    // derived, rounded text, and reading that back would lose precision.
    switch (FMemberLoadPlaceType) {
    case TMemberLoadPlaceType::mlptRelative:
        FOswMemberLoad.SetPlace1Relative(std::clamp(GetCellValue(5, i), 0.0, 1.0));
        FOswMemberLoad.SetPlace2Relative(std::clamp(GetCellValue(9, i), 0.0, 1.0));
        break;
    case TMemberLoadPlaceType::mlptAbsoluteFromBegin:
        // Without a length an absolute place can't be made relative, so the places set above
        // remain.
        if (FOswMemberLoad.GetMemberLength() > 0.0) {
            FOswMemberLoad.SetPlace1AbsoluteFromBegin(std::max(Value(6, i, 5), 0.0));
            FOswMemberLoad.SetPlace2AbsoluteFromBegin(std::max(Value(10, i, 5), 0.0));
            FOswMemberLoad.UpdateAbsoluteToRelative();
        }
        break;
    case TMemberLoadPlaceType::mlptAbsoluteFromEnd:
        if (FOswMemberLoad.GetMemberLength() > 0.0) {
            FOswMemberLoad.SetPlace1AbsoluteFromEnd(std::max(Value(7, i, 5), 0.0));
            FOswMemberLoad.SetPlace2AbsoluteFromEnd(std::max(Value(11, i, 5), 0.0));
            FOswMemberLoad.UpdateAbsoluteToRelative();
        }
        break;
    }
    Store(2, i, [&] { c.CSetMemberLoadLCase(i, Number(2, i)); });
    Store(3, i, [&] { c.CSetMemberLoadMember(i, Number(3, i)); });
    // A text that is not in the list gives 0, and the stored kind, places and begin and end values
    // then stay as they were. The load case, member, name and field-width flag are stored
    // regardless.
    const int kind = CodeOf(MemberLoadKindTexts(), t.CellText(4, i));
    if (kind) {
        c.CSetMemberLoadType(i, kind);
        c.CSetMemberLoadPlace1(i, FOswMemberLoad.GetPlace1Relative());
        Store(8, i, [&] { c.CSetMemberLoadValue1(i, Value(8, i, MemberLoadQuantity(kind))); });
        // A concentrated load has empty end cells; storing them would overwrite the model's end
        // place and value with zeros.
        if (Distributed(kind)) {
            c.CSetMemberLoadPlace2(i, FOswMemberLoad.GetPlace2Relative());
            Store(12, i, [&] { c.CSetMemberLoadValue2(i, Value(12, i, 16)); });
        }
    }
    c.CSetMemberLoadStandardLoadName(i, t.CellText(13, i).toStdString());
    c.CSetMemberLoadUsesFieldWidth(i, t.CellText(14, i).trimmed() == QLatin1String("1"));
}

// Writes the table back into the model, one setter for each editable cell. It covers tables 1 to 9
// and returns early for the results. The methods below call it before they open a picker or change
// rows, so that typed values are in the model by then.
void TInputTabledlg::ReadDataFromTable()
{
    TKvTableDlg::ReadDataFromTable();
    TConstruction* pc = Construction();
    const int index = FTableIndex;
    if (!pc || index <= 0 || index == 10 || index > 9)
        return;
    TConstruction& c = *pc;
    TKvTableModel& t = Table();
    const int rows = t.RowCount();
    // Starts a fresh list: Store and Refuse fill it during this pass and ReportRefusals empties it
    // at the end.
    FRefusals.clear();
    if (index <= 7) {
        // Rows are removed and inserted through the model's operations only; here the model takes
        // the values of the rows it holds and rows added at the end. A row left blank is on its
        // way out and keeps its item's values.
        if (rows > c.CGetNum(index))
            c.CSetNum(index, std::min(rows, c.CGetMaxNum(index)));
        // Taken after the model has grown, so added rows count as well. Rows above the model's
        // maximum are not stored.
        const int common = std::min(rows, c.CGetNum(index));
        for (int i = 1; i <= common; ++i) {
            if (IsBlankRow(i))
                continue;
            switch (index) {
            case 1:
                Store(2, i, [&] { c.CSetNodeX(i, Value(2, i, 4)); });
                Store(3, i, [&] { c.CSetNodeY(i, Value(3, i, 4)); });
                break;
            case 2:
                Store(2, i, [&] { c.CSetMemberStartNode(i, Number(2, i)); });
                Store(3, i, [&] { c.CSetMemberEndNode(i, Number(3, i)); });
                c.CSetMemberType(i, CodeOf(ConnectionTexts(), t.CellText(4, i)));
                WriteMemberProfile(i, t.CellText(5, i));
                break;
            case 3:
                c.CSetSectionMaterialName(i, t.CellText(2, i).toStdString());
                Store(3, i, [&] { c.CSetSectionSW(i, Value(3, i, 29)); });
                Store(4, i, [&] { c.CSetSectionE(i, Value(4, i, 6)); });
                Store(5, i, [&] { c.CSetSectionA(i, Value(5, i, 7)); });
                Store(6, i, [&] { c.CSetSectionI(i, Value(6, i, 8)); });
                Store(7, i, [&] { c.CSetSectionW(i, Value(7, i, 9)); });
                c.CSetSectionName(i, t.CellText(8, i).toStdString());
                break;
            case 4:
                Store(2, i, [&] { c.CSetSupportNode(i, Number(2, i)); });
                // An unknown text gives 0, and the support keeps the type it had.
                if (const int k = CodeOf(SupportKindTexts(), t.CellText(3, i)))
                    c.CSetSupportType(i, k);
                break;
            case 5: {
                Store(2, i, [&] { c.CSetPrescDispNode(i, Number(2, i)); });
                // The kind is read from the row because it decides the unit of the value in column
                // 4: 11 for a rotation, 10 otherwise.
                const int k = CodeOf(PrescDispTexts(), t.CellText(3, i));
                if (k)
                    c.CSetPrescDispType(i, k);
                Store(4, i, [&] { c.CSetPrescDispValue(i, Value(4, i, k == 3 ? 11 : 10)); });
                break;
            }
            case 6: {
                Store(2, i, [&] { c.CSetNodeLoadLCase(i, Number(2, i)); });
                Store(3, i, [&] { c.CSetNodeLoadNode(i, Number(3, i)); });
                const int k = CodeOf(NodeLoadTexts(), t.CellText(4, i));
                if (k)
                    c.CSetNodeLoadType(i, k);
                Store(5, i, [&] { c.CSetNodeLoadValue(i, Value(5, i, k == 3 ? 13 : 12)); });
                break;
            }
            case 7: WriteMemberLoad(i); break;
            default: break;
            }
        }
    } else if (index == 8) {
        // The factors have no unit, so the cell's number is stored unconverted. The names in
        // column 3 are not written from this table.
        for (int lc = 1; lc <= c.CGetNum(ikLoadCase) && lc <= rows; ++lc)
            Store(4, lc, [&] { c.CSetLoadingCombinationFactor(FLoadCaseIndex, lc, GetCellValue(4, lc)); });
    } else if (index == 9) {
        const int n = c.CGetNum(ikLoadCase) + c.CGetNum(ikLoadCombination);
        for (int i = 1; i <= n && i <= rows; ++i)
            c.CSetLoadingName(c.IndexToLoadNum(i), t.CellText(3, i).toStdString());
    }
    // One notice for the whole pass, given before any message appears. ReportRefusals comes last
    // because it rewrites rows from the model, which must hold the accepted values by then.
    c.CProjectChanged();
    ReportRefusals();
}

// Runs one setter and turns a range error from the model into a refusal of that cell, so that the
// remaining cells are still stored. Other exceptions pass through.
void TInputTabledlg::Store(int col, int row, const std::function<void()>& store)
{
    try {
        store();
    } catch (const EModelRangeError& e) {
        QString reason = QString::fromStdString(e.what());
        // The reason follows a colon in the message of ReportRefusals, hence the small first
        // letter.
        if (!reason.isEmpty())
            reason[0] = reason[0].toLower();
        Refuse(col, row, reason);
    }
}

// Records the cell's text at once, because ReportRefusals overwrites the cell with the stored
// value before it builds the message.
void TInputTabledlg::Refuse(int col, int row, const QString& reason)
{
    // A number is named short ("1e+50"), not as the cell spells it out to 18 digits.
    QString text = Table().CellText(col, row).trimmed();
    if (Table().HasCol(col) && Table().Col(col).Mask != TKvNumberMask::None)
        text = QString::number(GetCellValue(col, row), 'g', 6).replace(u'.', QChar(DecimalSeparator()));
    FRefusals.push_back({col, row, text, reason});
}

// Puts the stored values back into the rows with a refusal and then shows one message about them.
void TInputTabledlg::ReportRefusals()
{
    if (FRefusals.empty())
        return;
    // The list is taken out of the field first, so that a write-back started while the message is
    // open doesn't find these refusals again.
    const std::vector<TRefusal> refusals = std::exchange(FRefusals, {});
    TConstruction& c = *Construction();
    // FillRow asks the model for the item, so rows beyond its count must be skipped. In tables 8
    // and 9 the rows themselves set the limit.
    const int count = FTableIndex <= 7 ? c.CGetNum(FTableIndex) : Table().RowCount();
    for (const TRefusal& r : refusals)
        if (r.row >= 1 && r.row <= std::min(count, Table().RowCount()))
            FillRow(r.row);
    // One message for the whole write-back (a paste may hold many refused values).
    constexpr size_t kNamed = 5;
    QStringList lines;
    // With 7 refusals the message names the first five and adds a line for the other 2.
    for (size_t k = 0; k < std::min(refusals.size(), kNamed); ++k) {
        const TRefusal& r = refusals[k];
        lines << QStringLiteral("De waarde \"%1\" in rij %2, kolom \"%3\" is niet opgeslagen: %4.")
                     .arg(r.text)
                     .arg(r.row)
                     .arg(ColumnName(r.col), r.reason);
    }
    if (refusals.size() > kNamed)
        lines << QStringLiteral("Nog %1 andere waarden zijn niet opgeslagen.").arg(refusals.size() - kNamed);
    lines << (refusals.size() == 1 ? QStringLiteral("De cel toont weer de opgeslagen waarde.")
                                   : QStringLiteral("De cellen tonen weer de opgeslagen waarden."));
    VekMessageDlg(this, lines.join(u'\n').toStdString(), 1, platform::kMbOk | platform::kMbIconError);
}

void TInputTabledlg::UpdateDataFromForm()
{
    ReadDataFromTable();
    NotifyDataUpdated();
}

// ---- Edits and rows -----------------------------------------------------------------------------

void TInputTabledlg::TableTopGridEndCellEdit(int col, int row)
{
    TKvTableDlg::TableTopGridEndCellEdit(col, row);
    if (FTableReadOnly || !Table().HasRow(row))
        return;
    // Cells that depend on the edited one are brought up to date before the write-back, which
    // reads them. After a change to a distributed kind, for instance, the end place must be in its
    // cells or WriteMemberLoad would read blanks.
    if (FTableIndex == 7 && col == 4)
        UpdateMemberLoadsTypeForRow(row);
    else if (FTableIndex == 7 && ((col >= 5 && col <= 7) || (col >= 9 && col <= 11)))
        UpdateMemberLoadsPositions(col, row);
    else if (FTableIndex == 2 && (col == 2 || col == 3))
        UpdateMemberLength(row);
    UpdateDataFromForm();
}

void TInputTabledlg::AfterNewRow()
{
    TKvTableDlg::AfterNewRow();
    TKvTableModel& t = Table();
    const int row = t.CurrentRow();
    // A row that is still blank in column 2 gets a starting content: the defaults when it is the
    // first row, otherwise a copy of the row above. A row that already has text there is left
    // alone.
    if (t.HasRow(row) && t.CellText(2, row).trimmed().isEmpty()) {
        if (row == 1)
            ApplyDefaults();
        else
            for (int col = 2; col <= t.ColCount(); ++col)
                t.SetCellText(col, row, t.CellText(col, row - 1));
    }
    ReadDataFromTable();
    if (FTableIndex == 7 && t.HasRow(row))
        FillMemberLoadPlaces(row);  // show what was stored
}

// Fills the current row with the default values from the parameters. It writes cells and leaves
// storing to AfterNewRow, which calls ReadDataFromTable next.
void TInputTabledlg::ApplyDefaults()
{
    TKvTableModel& t = Table();
    const int r = t.CurrentRow();
    if (!t.HasRow(r))
        return;
    TConstruction& c = *Construction();
    auto set = [&](int col, const QString& s) { t.SetCellText(col, r, s); };
    // The same name serves as the key of the default value and as that of the number format. The
    // defaults are in model units and are converted like values from the model.
    auto def = [&](const char* name, int quantity = 0) {
        return Formatted(name, gParameters->GetDefaultFloat(QString::fromLatin1(name)), quantity);
    };
    auto defInt = [&](const char* name) { return gParameters->GetDefaultInt(QString::fromLatin1(name)); };
    switch (FTableIndex) {
    case 1:
        set(2, def("NodeXCoordinate", 4));
        set(3, def("NodeYCoordinate", 4));
        break;
    case 2:
        set(2, def("MemberStart"));
        set(3, def("MemberEnd"));
        set(4, CodeText(ConnectionTexts(), defInt("MemberType")));
        set(5, QString::number(defInt("MemberSectionNumber")));
        set(7, def("MemberLength", 5));
        break;
    case 3:
        set(2, gParameters->GetDefaultString(QStringLiteral("ProfileMatName")));
        set(3, Formatted("ProfileSpecificMass", c.GetDefaultMaterialSpecificMass(), 29));
        set(4, Formatted("ProfileEMod", c.GetDefaultMaterialEMod(), 6));
        set(5, def("ProfileAxx", 7));
        set(6, def("ProfileIxx", 8));
        set(7, def("ProfileWxx", 9));
        set(8, gParameters->GetDefaultString(QStringLiteral("ProfileName")));
        break;
    case 4:
        set(2, QString::number(defInt("SupportNodeNumber")));
        set(3, CodeText(SupportKindTexts(), defInt("SupportType")));
        break;
    case 5:
        set(2, QString::number(defInt("PrescDisplNodeNumber")));
        set(3, CodeText(PrescDispTexts(), defInt("PrescDisplDirection")));
        set(4, def("PrescDisplQuantity", 10));
        break;
    case 6:
        set(2, def("LoadCaseNumber"));
        set(3, def("NodeLoadNodeNumber"));
        set(4, CodeText(NodeLoadTexts(), defInt("NodeLoadDirection")));
        set(5, def("NodeLoadForce", 12));
        break;
    case 7: {
        set(2, def("LoadCaseNumber"));
        set(3, def("MemberLoadMemberNumber"));
        set(4, CodeText(MemberLoadKindTexts(), defInt("MemberLoadType")));
        // The place is shown in every place column, so that each place type stores what it shows.
        FOswMemberLoad.SetMemberLength(c.CGetMemberLength(Number(3, r)));
        FOswMemberLoad.SetPlace1Relative(gParameters->GetDefaultFloat(QStringLiteral("MemberLoadPPlace")));
        set(5, Formatted("MemberLoadPPlace", FOswMemberLoad.GetPlace1Relative()));
        set(6, Formatted("MemberLength", FOswMemberLoad.GetPlace1AbsoluteFromBegin(), 5));
        set(7, Formatted("MemberLength", FOswMemberLoad.GetPlace1AbsoluteFromEnd(), 5));
        set(8, def("MemberLoadPForce", 14));
        // The end cells start empty and locked. AfterNewRow calls FillMemberLoadPlaces once the
        // row is stored, and that sets them according to the stored kind.
        for (int col : {9, 10, 11, 12}) {
            set(col, QString());
            t.SetCellReadOnly(col, r, true);
        }
        set(13, QString());
        set(14, QStringLiteral("0"));
        break;
    }
    case 8:
        set(2, QString::number(r));
        set(3, QString());
        set(4, def("LoadCombinationFactor"));
        break;
    default: break;
    }
}

bool TInputTabledlg::HasCurrentRow() const
{
    return Table().HasRow(Table().CurrentRow());
}

void TInputTabledlg::NotifyDataUpdated()
{
    if (OnDataUpdated)
        OnDataUpdated(*this);
}

// For tables 1 to 7 the rows are deleted from the model and the table is filled again; other
// tables and read-only ones are left to the base class. Selected rows take precedence, and without
// them the current row goes.
void TInputTabledlg::DeleteRows()
{
    if (FTableIndex < 1 || FTableIndex > 7 || FTableReadOnly || !Construction()) {
        TKvTableDlg::DeleteRows();
        return;
    }
    std::vector<int> rows;
    const TKvTableSelection& s = Table().Selection();
    if (s.kind == TKvTableSelection::Kind::Rows)
        rows = s.Rows;
    else if (HasCurrentRow())
        rows.push_back(Table().CurrentRow());
    DeleteModelRows(rows);
}

// Deletes items from the model and returns whether it did. The rows must be in ascending order, as
// the loop below runs through them backwards.
bool TInputTabledlg::DeleteModelRows(const std::vector<int>& rows)
{
    TConstruction* c = Construction();
    // The request is refused as a whole when too few rows would remain: with 3 nodes and a minimum
    // of 2, deleting two of them does nothing.
    if (!c || rows.empty() || Table().RowCount() - int(rows.size()) < FMinRows)
        return false;
    // Items that others depend on go only after a question; No leaves the project as it was.
    int dependants = 0;
    for (int r : rows) {
        switch (FTableIndex) {
        case 1: dependants += c->CheckNodeDependencies(r); break;
        case 2: dependants += c->CheckMemberDependencies(r); break;
        case 3: dependants += c->CheckSectionDependencies(r); break;
        default: break;
        }
    }
    // The question comes before the first change. Members that lose their section stay and keep
    // its name; what hangs on a deleted node or member goes along with it.
    if (dependants > 0) {
        const QString question =
            FTableIndex == 3
                ? QStringLiteral("Aan de te verwijderen profielen hangen %1 staven; die houden alleen de naam van het "
                                 "profiel, als standaard profiel. Doorgaan?")
                      .arg(dependants)
                : QStringLiteral("Aan de te verwijderen %1 hangen %2 andere onderdelen; die worden ook verwijderd. "
                                 "Doorgaan?")
                      .arg(FTableIndex == 1 ? QStringLiteral("knopen") : QStringLiteral("staven"))
                      .arg(dependants);
        if (VekMessageDlg(this, question.toStdString(), 3, platform::kMbYesNo | platform::kMbIconQuestion) !=
            platform::kIdYes)
            return false;
    }
    // What the table shows goes into the model first, so that no typed value is lost.
    ReadDataFromTable();
    // From the last row to the first, because each deletion moves the later items down one number.
    // Deleting 2 before 5 would turn item 5 into 4, and the wrong one would go next.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        switch (FTableIndex) {
        case 1: c->DeleteNode(*it); break;
        case 2: c->DeleteMember(*it); break;
        case 3: c->DeleteSection(*it); break;
        case 4: c->DeleteSupport(*it); break;
        case 5: c->DeletePrescDisp(*it); break;
        case 6: c->DeleteNodeLoad(*it); break;
        case 7: c->DeleteMemberLoad(*it); break;
        default: break;
        }
    }
    c->CProjectChanged();
    // A full refill and not just the removal of rows, since numbers shown in the remaining rows
    // may have changed too.
    FillTableFromData();
    return true;
}

// Looks at the visible columns the user can edit. A member row with nothing left but its
// calculated length therefore counts as blank. A row that doesn't exist is not blank.
bool TInputTabledlg::IsBlankRow(int row) const
{
    const TKvTableModel& t = Table();
    if (!t.HasRow(row))
        return false;
    for (int col = FirstColumnAfterIndex(); col <= t.ColCount(); ++col)
        if (t.Col(col).Visible && !t.Col(col).ReadOnly && !t.CellText(col, row).trimmed().isEmpty())
            return false;
    return true;
}

void TInputTabledlg::DeleteEmptyRow()
{
    if (FTableIndex < 1 || FTableIndex > 7 || FTableReadOnly || !Construction()) {
        TKvTableDlg::DeleteEmptyRow();
        return;
    }
    // A row emptied by cut or typing goes as the delete command takes it: through the model.
    const int row = Table().CurrentRow();
    // DeleteModelRows may still refuse, for the minimum number of rows or after a No, and then
    // listeners get no notice.
    if (IsBlankRow(row) && DeleteModelRows({row}))
        NotifyDataUpdated();
}

void TInputTabledlg::InsertRowAt(int row)
{
    TConstruction* c = Construction();
    const int index = FTableIndex;
    if (c && index >= 1 && index <= 7 && row >= 1 && row <= Table().RowCount()) {
        // Typed values are stored under their present numbers before the items move; afterwards
        // they would land one item off.
        ReadDataFromTable();
        // Every item from `row` on moves one number up, and so do the references to it.
        if (!c->InsertItem(index, row))
            return;
    }
    // The base class adds the table row after the model has made room. If the model refuses,
    // neither changes, so row and item numbers stay equal.
    TKvTableDlg::InsertRowAt(row);
}

// The base class carries out the command and listeners are told afterwards, when table and model
// agree. The add and delete buttons below keep the same order.
void TInputTabledlg::InsertRowToolButtonClick()
{
    TKvTableDlg::InsertRowToolButtonClick();
    NotifyDataUpdated();
}

void TInputTabledlg::AddRowToolButtonClick()
{
    TKvTableDlg::AddRowToolButtonClick();
    NotifyDataUpdated();
}

void TInputTabledlg::DeleteRowToolButtonClick()
{
    TKvTableDlg::DeleteRowToolButtonClick();
    NotifyDataUpdated();
}

void TInputTabledlg::SetControlStates()
{
    // The base class sets the buttons first, because listeners may ask IsAllowed, which reads its
    // answers from them.
    TKvTableDlg::SetControlStates();
    if (OnControlStatesChanged)
        OnControlStatesChanged(*this);
}

// The enabled state of the tool buttons is the one source for what is allowed, so a menu that asks
// here agrees with the toolbar. Unknown actions are not allowed.
bool TInputTabledlg::IsAllowed(int action) const
{
    switch (action) {
    case int(TTableAction::taCut): return CutToolButton->isEnabled();
    case int(TTableAction::taCopy): return CopyToolButton->isEnabled();
    case int(TTableAction::taPaste): return PasteToolButton->isEnabled();
    case int(TTableAction::taInsertRow): return InsertRowToolButton->isEnabled();
    case int(TTableAction::taAddRow): return AddRowToolButton->isEnabled();
    case int(TTableAction::taDelete): return DeleteRowToolButton->isEnabled();
    default: return false;
    }
}

void TInputTabledlg::CutSelectedRegion()
{
    if (FTableReadOnly)
        return;
    TKvTableDlg::CutSelectedRegion();
    // Emptied cells are stored straight away. Rows that the cut left blank are passed over by
    // ReadDataFromTable and keep their items' values until they are deleted.
    if (FTableIndex >= 1 && FTableIndex <= 9)
        UpdateDataFromForm();
}

void TInputTabledlg::Paste()
{
    if (FTableReadOnly)
        return;
    // What was pasted before a refused text is shown, and so stored, as well.
    const auto writeBack = [this] {
        if (FTableIndex >= 1 && FTableIndex <= 9)
            UpdateDataFromForm();
        // Lengths follow pasted end nodes, and the place and end-value cells the pasted kinds, at once.
        if (FTableIndex == 2)
            for (int r = 1; r <= std::min(Table().RowCount(), Construction()->CGetNum(ikMember)); ++r)
                ShowMemberLength(r);
        if (FTableIndex == 7)
            for (int r = 1; r <= std::min(Table().RowCount(), Construction()->CGetNum(ikMemberLoad)); ++r)
                FillMemberLoadPlaces(r);
    };
    try {
        TKvTableDlg::Paste();
    } catch (const EKvTableError&) {
        // The cells filled before the error are stored first, and the exception then goes on to
        // the caller.
        writeBack();
        throw;
    }
    writeBack();
}

void TInputTabledlg::HandleCut()
{
    RunCommand([this] { CutSelectedRegion(); });
}

void TInputTabledlg::HandleCopy()
{
    CopySelectedRegion(false);
}

void TInputTabledlg::HandlePaste()
{
    RunCommand([this] { Paste(); });
}

void TInputTabledlg::HandleInsertRow()
{
    if (FTableReadOnly || !HasCurrentRow() || Table().RowCount() >= FMaxRows)
        return;
    InsertRowToolButtonClick();
}

void TInputTabledlg::HandleAddRow()
{
    // A negative FMaxRows means no limit on adding.
    if (FTableReadOnly || (FMaxRows >= 0 && Table().RowCount() >= FMaxRows))
        return;
    AddRowToolButtonClick();
}

void TInputTabledlg::HandleDelete()
{
    if (FTableReadOnly || Table().RowCount() == 0)
        return;
    DeleteRowToolButtonClick();
}

// ---- Pickers and load tools ---------------------------------------------------------------------

std::function<int(QDialog&)> TInputTabledlg::ShowPicker = [](QDialog& d) { return d.exec(); };
// Set from outside; while it is empty, CalculateMemberLoad does nothing. The referenced arguments
// are the field load, field width, field-width flag and calculated value. They go in with the
// current values and come back changed, and a return of true means they are to be used.
std::function<bool(QWidget*, double&, double&, int, bool&, double&)> TInputTabledlg::MemberLoadCalculator;
// Receives the dialog as parent and adds loads to the model itself. It returns true when the table
// has to be filled again.
std::function<bool(QWidget*)> TInputTabledlg::OwnWeightTool;

void TInputTabledlg::SelectProfileMaterial()
{
    if (FTableIndex != 3 || !HasCurrentRow() || !frmSelectMaterial)
        return;
    const int r = Table().CurrentRow();
    ReadDataFromTable();
    frmSelectMaterial->bSearchOnEMod = true;
    // Hands over the modulus in model units, so the picker can look for the material by that
    // value. The same fields hold the chosen material when the picker returns.
    frmSelectMaterial->dMaterialEMod = Value(4, r, 6);
    // 1 is QDialog::Accepted; with another result the row stays as it is. The other pickers below
    // are handled in the same way.
    if (ShowPicker(*frmSelectMaterial) != 1)
        return;
    Table().SetCellText(2, r, frmSelectMaterial->sMaterialName);
    Table().SetCellText(3, r, Formatted("ProfileSpecificMass", frmSelectMaterial->dMaterialSpecificMass, 29));
    Table().SetCellText(4, r, Formatted("ProfileEMod", frmSelectMaterial->dMaterialEMod, 6));
    UpdateDataFromForm();
}

void TInputTabledlg::SelectProfileStandardProfile()
{
    if (FTableIndex != 3 || !HasCurrentRow() || !frmSelectStandardProfile)
        return;
    const int r = Table().CurrentRow();
    ReadDataFromTable();
    // Lets the picker start from the profile the row has now. The properties it returns are in
    // model units, and Formatted converts them for the cells.
    frmSelectStandardProfile->SetProfileName(Table().CellText(8, r));
    if (ShowPicker(*frmSelectStandardProfile) != 1)
        return;
    Table().SetCellText(5, r, Formatted("ProfileAxx", frmSelectStandardProfile->FProfileA, 7));
    Table().SetCellText(6, r, Formatted("ProfileIxx", frmSelectStandardProfile->FProfileI, 8));
    Table().SetCellText(7, r, Formatted("ProfileWxx", frmSelectStandardProfile->FProfileW, 9));
    Table().SetCellText(8, r, frmSelectStandardProfile->FProfileName);
    UpdateDataFromForm();
}

void TInputTabledlg::SelectMemberProjectProfile()
{
    if (FTableIndex != 2 || !HasCurrentRow())
        return;
    const int r = Table().CurrentRow();
    ReadDataFromTable();
    bool ok = false;
    // The cell may hold the name of a standard profile instead of a number; the picker then starts
    // at section 1.
    int n = Table().CellText(5, r).trimmed().toInt(&ok);
    if (!ok)
        n = 1;
    TSelectProjectProfileTableDlg picker(this, Construction());
    picker.SetProfileName(QString::number(n));
    if (ShowPicker(picker) != 1)
        return;
    // The picker may have deleted or inserted profiles and moved members along: show the model.
    FillTableFromData();
    n = picker.ProfileName().trimmed().toInt(&ok);
    if (!ok)
        n = 1;
    // The refill rebuilt the rows, so the current cell is set again, at column 2 or later because
    // column 1 holds the row numbers.
    Table().SetCurrent(std::max(Table().CurrentCol(), 2), r);
    Table().SetCellText(5, r, QString::number(n));
    Table().SetCellText(6, r, QString::fromStdString(Construction()->CGetSectionName(n)));
    UpdateDataFromForm();
}

void TInputTabledlg::SelectMemberStandardProfile()
{
    if (FTableIndex != 2 || !HasCurrentRow() || !frmSelectStandardProfile)
        return;
    const int r = Table().CurrentRow();
    ReadDataFromTable();
    frmSelectStandardProfile->SetProfileName(Table().CellText(5, r));
    if (ShowPicker(*frmSelectStandardProfile) != 1)
        return;
    // A name in column 5 makes WriteMemberProfile drop the section number, and the "-" beside it
    // is what FillRow shows for such a member.
    Table().SetCellText(5, r, frmSelectStandardProfile->FProfileName);
    Table().SetCellText(6, r, QStringLiteral("-"));
    UpdateDataFromForm();
}

// Puts one value in both the begin and the end cell, which makes a distributed load uniform. A
// concentrated load has no end value, so both callers run UpdateMemberLoadsTypeForRow afterwards
// to empty that cell again.
void TInputTabledlg::SetMemberLoadValues(int r, int kind, double value)
{
    const int quantity = kind == 1 ? 14 : (kind >= 2 && kind <= 5 ? 15 : (kind >= 6 && kind <= 11 ? 16 : 0));
    const char* def = Distributed(kind) ? "MemberLoadPForce" : "MemberLoadFForce";
    Table().SetCellText(8, r, Formatted(def, value, quantity));
    Table().SetCellText(12, r, Formatted(def, value, quantity));
}

void TInputTabledlg::SelectStandardLoading()
{
    if (FTableIndex != 7 || !HasCurrentRow() || !frmSelectStandardLoading)
        return;
    const int r = Table().CurrentRow();
    TConstruction& c = *Construction();
    ReadDataFromTable();
    TfrmSelectStandardLoading& picker = *frmSelectStandardLoading;
    picker.sStandardLoadingName = Table().CellText(13, r);
    picker.dFieldWidth = c.CGetMemberLoadFieldWidth(r);
    picker.bSearchOnName = true;
    if (ShowPicker(picker) != 1)
        return;
    const int kind = picker.nStandardLoadingLoadType;
    // Converts the library's value to the project's units. If the loading is given per unit of
    // field width it is multiplied by that width: a load of 2 on a width of 4 gives 8.
    const double load = StandardLoadingValueInProject(c, kind, picker.dStandardLoadingValue);
    const double v = picker.bUsesFieldWidth ? picker.dFieldWidth * load : load;
    if (kind >= 1 && kind <= 11)
        Table().SetCellText(4, r, MemberLoadKindTexts()[kind - 1]);
    SetMemberLoadValues(r, kind, v);
    Table().SetCellText(13, r, picker.sStandardLoadingName);
    Table().SetCellText(14, r, picker.bUsesFieldWidth ? QStringLiteral("1") : QStringLiteral("0"));
    // Width and field load have no column in the table, so they are stored in the model directly.
    // The load is kept without the width, so that CalculateMemberLoad can start from it later.
    c.CSetMemberLoadFieldWidth(r, picker.dFieldWidth);
    c.CSetMemberLoadUsesFieldWidth(r, picker.bUsesFieldWidth);
    c.CSetMemberLoadFieldLoad(r, load);
    // The row is stored before UpdateMemberLoadsTypeForRow runs, because that method fills the end
    // place and end value from the model; in the reverse order the old end value would replace the
    // new one.
    ReadDataFromTable();
    UpdateMemberLoadsTypeForRow(r);
    NotifyDataUpdated();
}

void TInputTabledlg::CalculateMemberLoad()
{
    if (FTableIndex != 7 || !HasCurrentRow() || !MemberLoadCalculator)
        return;
    const int r = Table().CurrentRow();
    TConstruction& c = *Construction();
    ReadDataFromTable();
    double load = c.CGetMemberLoadFieldLoad(r);
    double width = c.CGetMemberLoadFieldWidth(r);
    const int kind = c.CGetMemberLoadType(r);
    bool uses = c.CGetMemberLoadUsesFieldWidth(r);
    const double v1 = c.CGetMemberLoadValue1(r), v2 = c.CGetMemberLoadValue2(r);
    // A distributed load hands the calculator its end with the largest size, sign included: 2 and
    // -5 give -5. A concentrated load has just the begin value.
    double calculated = (kind >= 1 && kind <= 5) ? v1 : (std::fabs(v2) > std::fabs(v1) ? v2 : v1);
    // Cancelling leaves cells and model untouched, as the calculator works on local copies.
    if (!MemberLoadCalculator(this, load, width, kind, uses, calculated))
        return;
    SetMemberLoadValues(r, kind, calculated);
    Table().SetCellText(14, r, uses ? QStringLiteral("1") : QStringLiteral("0"));
    c.CSetMemberLoadFieldWidth(r, width);
    c.CSetMemberLoadFieldLoad(r, load);
    c.CSetMemberLoadUsesFieldWidth(r, uses);
    // As after choosing a standard loading, storing comes before the end cells are set from the
    // model.
    ReadDataFromTable();
    UpdateMemberLoadsTypeForRow(r);
    NotifyDataUpdated();
}

void TInputTabledlg::CalculateOwnWeightMembers()
{
    if (FTableIndex != 7 || !OwnWeightTool)
        return;
    if (!OwnWeightTool(this))
        return;
    // The tool adds its loads to the model and not to the table, so the rows are read anew.
    FillTableFromData();
    NotifyDataUpdated();  // the other windows show the added loads
}
