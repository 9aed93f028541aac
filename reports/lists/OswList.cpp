// List table layouts and the drawing of the list tables.
#include "reports/lists/OswList.h"

#include "library/base/KvNumFormat.h"
#include "library/gui/OswLib.h"
#include "library/gui/OswLibGraph.h"
#include "graphics/OswResultDraw.h"
#include "model/OswMemberDetail.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "reports/content/OswReportText.h"

#include <QFont>

#include <algorithm>
#include <cmath>

// Lays out and draws the report's tables, one list kind at a time, on a drawing device.
// ListSetLogPixelsXY fixes the resolution first; ListTLayouts then builds one layout per list kind
// in the shared array below, which is indexed by the print selection and measured with the fonts
// of that device. Page planning asks for table heights and fitting line counts from those layouts,
// and TOswListTables::Draw renders a range of rows at a given y and returns the y below them. The
// cell texts come from Cells, which pairs each list kind with a function reading the global
// construction, so its column numbers must match the columns added in ListTLayouts. Drawing and
// height queries both write row counts into the shared layouts, so a layout reflects the last
// table asked about.
std::array<TListTableLayout, 19> gaListTableLayout;
// Resolution in pixels per inch. The layouts are measured with it, so a change has no effect on
// them until ListTLayouts runs again.
int gnListLogPixelsX = 64, gnListLogPixelsY = 64;
// Line widths in hundredths of a millimetre, by line kind: 1 the outer frame, 2 the line under the
// headings, 3 the separators between columns. Index 0 is a filler so that kinds count from 1.
std::array<int, 4> ganListLineWidth{0, 7, 7, 2};
// The same widths in device pixels, recomputed by ListCalcLineWidthPixel whenever the resolution
// is set.
std::array<int, 4> ganListLineWidthPixels{0, 1, 1, 1};

namespace {

constexpr double kInchPerMM = 0.039370079;
// Stock from which CalcLayout cuts its sample strings. Its 80 characters cap the width of a plain
// digit column, and kSampleText does the same for text columns.
const QString kSampleDigits(80, QLatin1Char('0'));
const QString kSampleText(80, QLatin1Char('X'));

QFont SettingsFont(int n) { return ReportQFont(gaFont[n], gaFont[n].Size); }
// Fonts 8 titles, 9 column headings, 10 contents, at the list resolution.
void ListFont(platform::DrawDevice& canvas, int n) { OswChangeFont(canvas, SettingsFont(n), gnListLogPixelsY); }

// Line height of whatever font is selected at the moment, so callers select the font first. The
// sample has a capital and a descender.
int Height(platform::DrawDevice& canvas) { return canvas.textExtent(QStringLiteral("Xq")).height(); }

QString Unit(int q)
{
    // Without a construction the unit is left empty, which lets the layouts be built before a
    // model exists; the headings then lack their units.
    return gpConstruction ? QString::fromStdString(gpConstruction->GetUnitNameBraced(q)) : QString();
}

// Numbers are written with the program's decimal separator.
QString Fixed(double v, int decimals) { return QString::fromStdString(FormatFixed(v, decimals)); }
// Scientific notation with this many significant digits and at least two exponent digits.
QString Scientific(double v, int digits) { return QString::fromStdString(FormatExpo(v, digits, 2)); }
using osw_report::DisplacementTypeText;
using osw_report::ForceTypeText;
using osw_report::MemberLoadTypeText;
using osw_report::MemberTypeText;
using osw_report::SupportTypeText;

// Cell text of row `line` (1-based) and column c of a list.
using CellText = std::function<QString(int line, int column)>;

// Picks the function that writes the cells of one list. It returns an empty function without a
// construction or for a selection that has no case here, and Draw tests for that before drawing.
// The returned function keeps a plain pointer to the construction, so it must not outlive the
// model. The load argument matters just to the lists of results for one loading.
CellText Cells(const TPrintListItem& item, int load)
{
    const TConstruction* c = gpConstruction;
    if (!c) return {};
    // Model values are multiplied by the factor of their quantity number on output. Unit takes the
    // same numbers for the headings, so a factor and its heading must use the same quantity.
    auto f = [c](int q) { return c->GetUnitFactor(q); };
    switch (item.PrintSelection) {
    case psPrescDisps:
        return [c, f](int r, int col) {
            if (col == 1) return QString::number(r);
            if (col == 2) return QString::number(c->CGetPrescDispNode(r));
            const int type = c->CGetPrescDispType(r);
            if (col == 3) return DisplacementTypeText(type);
            // Type 3 is scaled as quantity 11 and the other types as quantity 10. One column holds
            // both, which is why its heading in ListTLayouts shows both units.
            return Fixed(c->CGetPrescDispValue(r) * f(type == 3 ? 11 : 10), 5);
        };
    case psNodeLoads:
        return [c, f](int r, int col) {
            const int type = c->CGetNodeLoadType(r);
            switch (col) {
            case 1: return QString::number(r);
            case 2: return QString::number(c->CGetNodeLoadLCase(r));
            case 3: return QString::number(c->CGetNodeLoadNode(r));
            case 4: return ForceTypeText(type);
            default: return Fixed(c->CGetNodeLoadValue(r) * f(type == 3 ? 13 : 12), 4);
            }
        };
    case psMemberLoads:
        return [c, f](int r, int col) {
            const int type = c->CGetMemberLoadType(r);
            // Types 6 to 11 have a second place and a second value; for the other types columns 7
            // and 8 stay blank. The type also picks the quantity of the first value: type 1 uses
            // 14, type 7 uses 16 and type 3 uses 15.
            const bool distributed = type >= 6 && type <= 11;
            switch (col) {
            case 1: return QString::number(r);
            case 2: return QString::number(c->CGetMemberLoadLCase(r));
            case 3: return QString::number(c->CGetMemberLoadMember(r));
            case 4: return MemberLoadTypeText(type);
            case 5: return Fixed(c->CGetMemberLoadPlace1(r), 5);
            case 6: return Fixed(c->CGetMemberLoadValue1(r) * f(type == 1 ? 14 : distributed ? 16 : 15), 4);
            case 7: return distributed ? Fixed(c->CGetMemberLoadPlace2(r), 5) : QString();
            default: return distributed ? Fixed(c->CGetMemberLoadValue2(r) * f(16), 4) : QString();
            }
        };
    case psLoadCombinations:
        // The combination number is copied into the function, so the function does not depend on
        // the item afterwards. Rows are load cases, each with its factor in that one combination.
        return [c, combination = item.nPar1](int j, int col) {
            if (col == 1) return QString::number(j);
            if (col == 2) return QString::fromStdString(c->CGetLoadingName(j));
            return Fixed(c->CGetLoadingCombinationFactor(combination, j), 5);
        };
    case psMemForcesLocal:
        return [c, load, f](int m, int col) {
            switch (col) {
            case 1: return QString::number(m);
            case 2: return QString::number(c->CGetMemberStartNode(m));
            case 3: return QString::number(c->CGetMemberEndNode(m));
            case 4: return Fixed(c->CGetLMemForceN1(load, m) * f(17), 3);
            case 5: return Fixed(c->CGetLMemForceN2(load, m) * f(17), 3);
            case 6: return Fixed(c->CGetLMemForceD1(load, m) * f(18), 3);
            case 7: return Fixed(c->CGetLMemForceD2(load, m) * f(18), 3);
            case 8: return Fixed(c->CGetLMemForceT1(load, m) * f(19), 3);
            default: return Fixed(c->CGetLMemForceT2(load, m) * f(19), 3);
            }
        };
    case psMemForcesGlobal:
        return [c, load, f](int m, int col) {
            switch (col) {
            case 1: return QString::number(m);
            case 2: return QString::number(c->CGetMemberStartNode(m));
            case 3: return QString::number(c->CGetMemberEndNode(m));
            default: break;
            }
            double fx1 = 0, fx2 = 0, fy1 = 0, fy2 = 0;
            // Both ends come from one call, repeated for each force cell. Columns 8 and 9 take the
            // moments from the same getters as the local list, because turning the axes within the
            // plane leaves a moment about z unchanged.
            c->CGetMemberEndForces(load, m, true, fx1, fx2, fy1, fy2);
            switch (col) {
            case 4: return Fixed(fx1 * f(17), 3);
            case 5: return Fixed(fx2 * f(17), 3);
            case 6: return Fixed(fy1 * f(18), 3);
            case 7: return Fixed(fy2 * f(18), 3);
            case 8: return Fixed(c->CGetLMemForceT1(load, m) * f(19), 3);
            default: return Fixed(c->CGetLMemForceT2(load, m) * f(19), 3);
            }
        };
    case psMinMaxMoments: {
        // Row r is the r-th member whose extreme moment lies inside it.
        std::vector<int> members;
        // The members are gathered once, when the function is made, so that a row maps to a member
        // without a new search. If members 2, 5 and 9 qualify, row 2 shows member 5. Whoever
        // chooses the row range has to count with the same test.
        for (int m = 1; m <= c->CGetNum(ikMember); ++m)
            if (c->IsMinMaxMInField(load, m)) members.push_back(m);
        return [c, load, f, members](int r, int col) {
            // A row outside the gathered list becomes member 0 instead of reading past the end of
            // the vector.
            const int m = r >= 1 && r <= static_cast<int>(members.size()) ? members[r - 1] : 0;
            switch (col) {
            case 1: return QString::number(m);
            case 2: return QString::number(c->CGetMemberStartNode(m));
            case 3: return QString::number(c->CGetMemberEndNode(m));
            case 4: return Fixed(c->CGetLMemForceT1(load, m) * f(19), 3);
            case 5: return Fixed(c->CGetLMemForceT2(load, m) * f(19), 3);
            case 6: return Fixed(c->CGetMaxMMinPlace(load, m), 7);
            case 7: return Fixed(c->CGetMaxMMinValue(load, m) * f(19), 3);
            case 8: return Fixed(c->CGetMaxMMaxPlace(load, m), 7);
            default: return Fixed(c->CGetMaxMMaxValue(load, m) * f(19), 3);
            }
        };
    }
    case psPrescDispForces:
        return [c, load, f](int p, int col) {
            const int type = c->CGetPrescDispType(p);
            if (col == 1) return QString::number(p);
            if (col == 2) return QString::number(c->CGetPrescDispNode(p));
            if (col == 3) return ForceTypeText(type);
            return Fixed(c->CGetPrescDispForce(load, p) * f(type == 3 ? 23 : 22), 4);
        };
    case psMemDetailed:
        return [c, f](int r, int col) {
            // Rows count from 1 and sections from 0, so row 1 is section 0. With 10 parts there
            // are 11 rows, numbered 0 to 10 in the first column. The getter takes neither loading
            // nor member: Draw has to run CalcMemberDetailed for the wanted pair before these
            // cells are read.
            const int section = r - 1;
            switch (col) {
            case 1: return QString::number(section);
            case 2: return Fixed(c->CGetWSnede(section, 0), 6);
            // The second argument of the getter does not follow the column order: the normal force
            // of column 3 is index 6, while columns 4 to 8 use 1 to 5.
            case 3: return Fixed(c->CGetWSnede(section, 6) * f(17), 3);
            case 4: return Fixed(c->CGetWSnede(section, 1) * f(18), 3);
            case 5: return Fixed(c->CGetWSnede(section, 2) * f(19), 3);
            case 6: return Fixed(c->CGetWSnede(section, 3) * f(21), 5);
            case 7: return Fixed(c->CGetWSnede(section, 4) * f(20), 5);
            default: return Fixed(c->CGetWSnede(section, 5) * f(20), 5);
            }
        };
    case psMemOverview:
        return [c, f, member = item.nPar1](int r, int col) {
            const int cases = c->CGetNum(ikLoadCase);
            // Load cases come first and combinations after them. Combinations are numbered from
            // kMaxLoadCases + 1 in the model, whatever the actual number of cases. With 3 cases,
            // row 5 is loading kMaxLoadCases + 2 and is labelled as combination 2.
            const int loading = r <= cases ? r : kMaxLoadCases + r - cases;
            switch (col) {
            // The number is padded to three places, so a label such as "BG  2" fills exactly the
            // five characters reserved for this column.
            case 1: return QString::asprintf(r <= cases ? "BG%3d" : "BC%3d", r <= cases ? r : r - cases);
            case 2: return Fixed(c->CGetLMemForceN1(loading, member) * f(17), 3);
            case 3: return Fixed(c->CGetLMemForceN2(loading, member) * f(17), 3);
            case 4: return Fixed(c->CGetLMemForceD1(loading, member) * f(18), 3);
            case 5: return Fixed(c->CGetLMemForceD2(loading, member) * f(18), 3);
            case 6: return Fixed(c->CGetLMemForceT1(loading, member) * f(19), 3);
            default: return Fixed(c->CGetLMemForceT2(loading, member) * f(19), 3);
            }
        };
    case psNodeDisplacements:
        return [c, load, f](int n, int col) {
            if (col == 1) return QString::number(n);
            // Each node owns three consecutive entries in the displacement vector: 3n-2 for x,
            // 3n-1 for y and 3n for the rotation. Node 4 therefore uses 10, 11 and 12. The
            // rotation has its own unit, hence the separate branch.
            if (col == 4) return Fixed(c->CGetDisplacement(load, 3 * n) * f(21), 5);
            return Fixed(c->CGetDisplacement(load, 3 * n - (col == 2 ? 2 : 1)) * f(20), 5);
        };
    case psNodes:
        return [c](int n, int col) {
            if (col == 1) return QString::number(n);
            return Fixed((col == 2 ? c->CGetNodeX(n) : c->CGetNodeY(n)) * c->GetUnitFactor(4), 4);
        };
    case psMembers:
        return [c](int m, int col) {
            switch (col) {
            case 1: return QString::number(m);
            case 2: return QString::number(c->CGetMemberStartNode(m));
            case 3: return QString::number(c->CGetMemberEndNode(m));
            case 4: return MemberTypeText(c->CGetMemberType(m));
            case 5: return QString::fromStdString(c->CGetMemberProfile(m));  // project number, else library name
            default: return Fixed(c->CGetMemberLength(m) * c->GetUnitFactor(5), 3);
            }
        };
    case psSections:
        return [c, f](int r, int col) {
            switch (col) {
            case 1: return QString::number(r);
            // Section properties can differ by many powers of ten, so they are written in
            // scientific notation with five significant digits rather than with fixed decimals.
            case 2: return Scientific(c->CGetSectionE(r) * f(6), 5);
            case 3: return Scientific(c->CGetSectionA(r) * f(7), 5);
            case 4: return Scientific(c->CGetSectionI(r) * f(8), 5);
            case 5: return Scientific(c->CGetSectionW(r) * f(9), 5);
            default: return QString::fromStdString(c->CGetSectionName(r));
            }
        };
    case psSupports:
        return [c](int r, int col) {
            if (col == 1) return QString::number(r);
            if (col == 2) return QString::number(c->CGetSupportNode(r));
            return SupportTypeText(c->CGetSupportType(r));
        };
    case psSupportForces:
        return [c, load, f](int r, int col) {
            switch (col) {
            case 1: return QString::number(r);
            case 2: return QString::number(c->CGetSupportNode(r));
            case 3: return SupportTypeText(c->CGetSupportType(r));
            case 4: return Fixed(c->CGetSupportForceRX(load, r) * f(22), 3);
            case 5: return Fixed(c->CGetSupportForceRY(load, r) * f(22), 3);
            default: return Fixed(c->CGetSupportForceRM(load, r) * f(23), 3);
            }
        };
    default: return {};
    }
}

// Title formats of the result lists ("%s %d": the loading's kind and number).
QString ResultTitleFormat(TPrintSelection kind)
{
    // ListTLayouts also puts these raw formats in the layouts, where they reserve a title line.
    // Draw writes the finished title over them before anything is printed.
    switch (kind) {
    case psMemForcesLocal: return QStringLiteral("Staafkrachten in lokaal assenstelsel %s %d");
    case psMemForcesGlobal: return QStringLiteral("Staafkrachten in globaal assenstelsel %s %d");
    case psMinMaxMoments: return QStringLiteral("Extreme veldmomenten %s %d");
    case psPrescDispForces: return QStringLiteral("Krachten bij voorg. verpl. %s %d");
    // The first %d stands for the member and the last for the loading. The member has to be filled
    // in first, as ListHeaderTitleMemberResults does, because the later step replaces every %d
    // still present.
    case psMemDetailed: return QStringLiteral("Snedekrachten staaf %d %s %d");
    case psMemOverview: return QStringLiteral("Staafkrachten in lokaal assenstelsel; staaf %d");
    case psNodeDisplacements: return QStringLiteral("Verplaatsingen %s %d");
    case psSupportForces: return QStringLiteral("Oplegreacties in globaal assenstelsel %s %d");
    default: return {};
    }
}

// The front page: file, project and date, the program, the counts of the construction and its
// default material. Returns the position under its last line.
int FrontPage(platform::DrawDevice& canvas, int left, int right, int y)
{
    const TConstruction* c = gpConstruction;
    if (!c) return y;
    canvas.setTextAlign(0);
    // Placement 2 centres the text on x, 3 ends it at x, and any other value starts it there. The
    // lambda reads y by reference, so it writes on the current line without moving down.
    auto text = [&](int x, const QString& t, int placement) {
        const int w = canvas.textExtent(t).width();
        canvas.textOut(placement == 2 ? x - w / 2 : placement == 3 ? x - w : x, y, t);
    };
    // Moves down by the height of the font selected at the time of the call, so the line spacing
    // follows each change of font below.
    auto textCR = [&](int x, const QString& t, int placement) {
        text(x, t, placement);
        y += Height(canvas);
    };
    const TProbSpec& spec = c->GetProbSpec();
    // The font must be selected before the labels are measured, or the value column would be
    // placed for another text size.
    ListFont(canvas, 10);
    y += Height(canvas);
    const QStringList labels{QStringLiteral("Bestandsnaam"), QStringLiteral("Project"), QStringLiteral("Onderdeel"),
                             QStringLiteral("Datum/tijd")};
    int labelWidth = 0;
    // The values line up after the widest label. All labels count, even when the row of the third
    // one is left out below.
    for (const QString& l : labels) labelWidth = std::max(labelWidth, canvas.textExtent(l).width());
    const int xv = left + labelWidth + canvas.textExtent(QStringLiteral(" ")).width();
    auto row = [&](const QString& label, const std::string& value) {
        text(left, label, 1);
        textCR(xv, QStringLiteral(": ") + QString::fromStdString(value), 1);
    };
    row(labels[0], c->CGetFileName());
    row(labels[1], spec.sProject);
    // An empty part name drops the whole row instead of leaving a label without a value.
    if (!spec.sOnderdeel.empty()) row(labels[2], spec.sOnderdeel);
    row(labels[3], gsCurrentDateTime);

    ListFont(canvas, 9);
    const int centre = left + (right - left) / 2;
    // Empty text draws nothing visible but still advances y, giving a blank line.
    textCR(centre, QString(), 2);
    textCR(centre, QStringLiteral("Berekeningsresultaten van programma QUENDAL "), 2);
    textCR(centre, QString::fromStdString(OswLibGetVersionString(gnProgramVersionMajor, gnProgramVersionMinor, 1)), 2);
    textCR(centre, QString(), 2);
    textCR(left, QStringLiteral("Constructie specificatie"), 1);

    ListFont(canvas, 10);
    // The counts end at this x, one width of four digits from the left margin. A count of five
    // digits or more still ends here and reaches out into the margin.
    const int xn = left + canvas.textExtent(QStringLiteral("0000")).width();
    const int xl = xn + canvas.textExtent(QStringLiteral("  ")).width();
    const std::pair<TItemKind, const char*> counts[] = {
        {ikNode, " Knopen"},
        {ikMember, " Staven"},
        {ikSection, " Profielen"},
        {ikSupport, " Opleggingen"},
        {ikPrescDisp, " Voorgeschreven verplaatsingen"},
        {ikLoadCase, " Belastinggevallen"},
        {ikLoadCombination, " Belastingcombinaties"},
        {ikNodeLoad, " Knoopbelastingen"},
        {ikMemberLoad, " Staafbelastingen"}};
    for (const auto& [kind, label] : counts) {
        // Padding to four places and right placement together keep the units digits in one column:
        // 7 and 120 both end at xn.
        text(xn, QStringLiteral("%1").arg(c->CGetNum(kind), 4), 3);
        textCR(xl, QString::fromUtf8(label), 1);
    }
    textCR(left, QString(), 1);
    textCR(left, QStringLiteral("Standaard materiaal: %1").arg(QString::fromStdString(c->GetDefaultMaterialName())), 1);
    // The modulus uses the same quantity, 6, as the modulus column of the sections table, but is
    // given with eight significant digits instead of five.
    textCR(left, QStringLiteral("E-Modulus: ") + Scientific(c->GetDefaultMaterialEMod() * c->GetUnitFactor(6), 8) +
                     QStringLiteral(" ") + Unit(6), 1);
    return y;
}

}  // namespace

// Assigning a fresh object clears titles, columns, counts and measured sizes together. This must
// precede AddColumn when a layout is built again; otherwise the new columns would be appended
// after the old ones.
void TListTableLayout::Init() { *this = TListTableLayout(); }

// Titles count from 1, and the table uses 1 and 2. The index is checked, so one outside the array
// throws instead of writing elsewhere. The number of title lines is not updated until CalcLayout
// runs.
void TListTableLayout::SetTableTitle(int index, const QString& text) { FsTableTitle.at(index) = text; }

// Appends a column; columns and heading lines both count from 1. At most three headings are kept
// and any further ones are dropped. Justify is 1 for left, 2 for centred and 3 for right. Type and
// chars choose the sample text from which CalcLayout derives the width. The printed text itself,
// with its number of decimals, is made in Cells, so a change to a column's format has to be made
// in both places.
void TListTableLayout::AddColumn(const QStringList& headings, int justify, int type, int chars, int decimals)
{
    const int c = ++FnNumColumns;
    for (int l = 0; l < std::min(3, static_cast<int>(headings.size())); ++l) FsColTitle.at(c)[l + 1] = headings[l];
    FnColContentJustify.at(c) = justify;
    FnColContentType.at(c) = type;
    FnColContentCharWidth.at(c) = chars;
    FnColContentDecimals.at(c) = decimals;
}

// Measures everything that depends on the device: title, heading and row heights, column widths
// and positions, and the table's total size. p is the resolution in pixels per inch. It runs after
// all titles and columns are set, and again whenever a title changes. It leaves the contents font
// selected.
void TListTableLayout::CalcLayout(platform::DrawDevice& canvas, int p)
{
    // The edges are in tenths of a millimetre. An edge of 10, which is 1 mm, becomes 10 pixels at
    // 254 pixels per inch.
    FnVSpaceEdgePixel = static_cast<int>(RoundHalfEven(FnVSpaceEdgeTenthMM * kInchPerMM * p * 0.1));
    FnHSpaceEdgePixel = static_cast<int>(RoundHalfEven(FnHSpaceEdgeTenthMM * kInchPerMM * p * 0.1));
    // A second title reserves two lines even if the first is empty, because the titles are drawn
    // at fixed line positions.
    FnNumTitleLines = !FsTableTitle[2].isEmpty() ? 2 : !FsTableTitle[1].isEmpty() ? 1 : 0;
    ListFont(canvas, 8);
    FnHeightTitleLine = Height(canvas);
    // The gap below the titles is part of the title block, and it remains when there are no
    // titles.
    FnHeightTitle = FnHeightTitleLine * FnNumTitleLines + FnVSpaceEdgePixel;
    FnNumHeaderLines = 0;
    for (int c = 1; c <= FnNumColumns; ++c) {
        // The last filled heading line counts, not the number of filled ones. A heading of "M", an
        // empty line and a unit therefore needs three lines. Starting from 1 gives every table
        // with columns at least one heading line.
        int last = 1;
        for (int l = 1; l <= 3; ++l)
            if (!FsColTitle[c][l].isEmpty()) last = l;
        FnNumHeaderLines = std::max(FnNumHeaderLines, last);
    }
    ListFont(canvas, 9);
    FnHeightHeaderLine = Height(canvas);
    FnHeightHeader = FnHeightHeaderLine * FnNumHeaderLines + 2 * FnVSpaceEdgePixel;
    for (int c = 1; c <= FnNumColumns; ++c) {
        const int n = FnColContentCharWidth[c];
        QString sample;
        // The sample stands for the widest expected content. Type 4 with 8 characters gives
        // "0.000000" and type 5 with 12 gives "0.0E00000000". Type 1 ignores the character count
        // and always reserves three wide letters.
        switch (FnColContentType[c]) {
        case 1: sample = QStringLiteral("WWW"); break;
        case 2: sample = kSampleDigits.left(n); break;
        case 4: sample = (QStringLiteral("0.0") + kSampleDigits).left(n); break;
        case 5: sample = (QStringLiteral("0.0E00") + kSampleDigits).left(n); break;
        default: sample = kSampleText.left(n); break;
        }
        // Contents and headings use different fonts, so the font changes twice per column. The
        // column gets the wider of the two, each including the edge space on both sides.
        ListFont(canvas, 10);
        int w = canvas.textExtent(sample).width() + 2 * FnHSpaceEdgePixel;
        ListFont(canvas, 9);
        for (int l = 1; l <= FnNumHeaderLines; ++l)
            w = std::max(w, canvas.textExtent(FsColTitle[c][l]).width() + 2 * FnHSpaceEdgePixel);
        FnColWidth[c] = w;
        // The position needs the previous column's final width, so columns are handled from left
        // to right. Widths of 40, 60 and 50 give positions 0, 40 and 100, and a table width of
        // 150.
        FnColHPos[c] = c == 1 ? 0 : FnColHPos[c - 1] + FnColWidth[c - 1];
    }
    ListFont(canvas, 10);
    FnHeightTableLine = Height(canvas);
    // One empty row is kept free below a table, to separate it from what follows.
    FnHeightFreeSpace = FnHeightTableLine;
    // Comes after the row height has been measured, because the total height is built from it.
    CalcTableHeight();
    FnTableWidth = 0;
    for (int c = 1; c <= FnNumColumns; ++c) FnTableWidth += FnColWidth[c];
}

void TListTableLayout::CalcTableHeight()
{
    // Pure arithmetic on heights already measured, so it can be repeated for another row count
    // without a device. With a title block of 30, headings of 50, ten rows of 12 and an edge of 5
    // the height is 30 + 50 + 120 + 10 = 210.
    FnTableHeight = FnHeightTitle + FnHeightHeader + FnHeightTableLine * FnNumTableLines + 2 * FnVSpaceEdgePixel;
    // Comment lines stand under the frame with edge space of their own. Two of them add 24 + 10 in
    // the same example, giving 244. A table without comments gets no extra space.
    if (FnNumCommentLines > 0) FnTableHeight += FnHeightTableLine * FnNumCommentLines + 2 * FnVSpaceEdgePixel;
}

void ListCalcLineWidthPixel(int p)
{
    for (int i = 1; i <= 3; ++i) {
        int w = static_cast<int>(RoundHalfEven(ganListLineWidth[i] * kInchPerMM * p * 0.01));
        // Even widths are raised to the next odd one, which also turns 0 into 1, so no line
        // vanishes at a low resolution. At 600 pixels per inch a width of 7 gives 1.65, rounded to
        // 2 and raised to 3; at 96 it gives 0.26, rounded to 0 and raised to 1.
        if (w % 2 == 0) ++w;
        ganListLineWidthPixels[i] = w;
    }
}

// Call this before ListTLayouts when the device changes. Fonts, edges and line widths are all
// scaled from the vertical resolution.
void ListSetLogPixelsXY(int x, int y)
{
    gnListLogPixelsX = x;
    gnListLogPixelsY = y;
    ListCalcLineWidthPixel(y);
}

// Builds all table layouts anew for this device. The unit texts are copied into the headings here,
// so it has to run again after a change of units as well as of resolution. The order of AddColumn
// calls defines the column numbers that Cells switches on; inserting or moving a column requires
// the same change there.
void ListTLayouts(platform::DrawDevice& canvas)
{
    TListTableLayout& nodes = gaListTableLayout[psNodes];
    nodes.Init();
    nodes.SetTableTitle(1, QStringLiteral("Knoopcoördinaten"));
    nodes.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nummer")}, 3, 2, 4);
    nodes.AddColumn({QStringLiteral("X"), QStringLiteral("coördinaat"), Unit(4)}, 3, 4, 16, 4);
    nodes.AddColumn({QStringLiteral("Y"), QStringLiteral("coördinaat"), Unit(4)}, 3, 4, 16, 4);
    nodes.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& members = gaListTableLayout[psMembers];
    members.Init();
    members.SetTableTitle(1, QStringLiteral("Staafgegevens"));
    members.AddColumn({QStringLiteral("Staaf"), QStringLiteral("nummer")}, 3, 2, 4);
    members.AddColumn({QStringLiteral("Begin"), QStringLiteral("Knoop")}, 3, 2, 4);
    members.AddColumn({QStringLiteral("Eind"), QStringLiteral("Knoop")}, 3, 2, 4);
    members.AddColumn({QStringLiteral("Staaf"), QStringLiteral("Type")}, 2, 3, 6);
    members.AddColumn({QStringLiteral("Profiel"), QStringLiteral("nr/type")}, 1, 6, 20);
    members.AddColumn({QStringLiteral("Lengte"), Unit(5)}, 3, 4, 15, 3);
    members.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& sections = gaListTableLayout[psSections];
    sections.Init();
    sections.SetTableTitle(1, QStringLiteral("Profielgegevens"));
    sections.AddColumn({QStringLiteral("Profiel"), QStringLiteral("nr")}, 3, 2, 4);
    sections.AddColumn({QStringLiteral("Elasticiteits"), QStringLiteral("Modulus"), Unit(6)}, 3, 5, 12, 5);
    sections.AddColumn({QStringLiteral("Oppervlakte"), QStringLiteral("Doorsnede"), Unit(7)}, 3, 5, 12, 5);
    sections.AddColumn({QStringLiteral("Traagheids-"), QStringLiteral("moment"), Unit(8)}, 3, 5, 12, 5);
    sections.AddColumn({QStringLiteral("Weerstands-"), QStringLiteral("moment"), Unit(9)}, 3, 5, 12, 5);
    sections.AddColumn({QStringLiteral("Naam"), QStringLiteral("profiel")}, 1, 6, 15);
    sections.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& supports = gaListTableLayout[psSupports];
    supports.Init();
    supports.SetTableTitle(1, QStringLiteral("Opleggingen"));
    supports.AddColumn({QStringLiteral("Oplegging"), QStringLiteral("nummer")}, 3, 2, 4);
    supports.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nummer")}, 3, 2, 4);
    supports.AddColumn({QStringLiteral("Opleg"), QStringLiteral("type")}, 2, 3, 16);
    supports.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& presc = gaListTableLayout[psPrescDisps];
    presc.Init();
    presc.SetTableTitle(1, QStringLiteral("Voorgeschreven verplaatsingen"));
    presc.AddColumn({QStringLiteral("Verpl."), QStringLiteral("nummer")}, 3, 2, 4);
    presc.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nummer")}, 3, 3, 4);
    presc.AddColumn({QStringLiteral("Verplaatsings"), QStringLiteral("type")}, 2, 3, 6);
    // The list mixes two quantities in one column, so both units stand side by side in the
    // heading.
    presc.AddColumn({QStringLiteral("Verplaatsing"), Unit(10) + Unit(11)}, 3, 4, 16, 5);
    presc.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& nodeLoads = gaListTableLayout[psNodeLoads];
    nodeLoads.Init();
    nodeLoads.SetTableTitle(1, QStringLiteral("Knoopbelastingen"));
    nodeLoads.AddColumn({QStringLiteral("Knoopbel."), QStringLiteral("nummer")}, 3, 2, 4);
    nodeLoads.AddColumn({QStringLiteral("Belasting"), QStringLiteral("geval")}, 3, 3, 4);
    nodeLoads.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nummer")}, 3, 3, 6);
    nodeLoads.AddColumn({QStringLiteral("Kracht"), QStringLiteral("Type")}, 2, 3, 6);
    nodeLoads.AddColumn({QStringLiteral("Kracht/Koppel"), Unit(12) + Unit(13)}, 3, 4, 16, 4);
    nodeLoads.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& memberLoads = gaListTableLayout[psMemberLoads];
    memberLoads.Init();
    memberLoads.SetTableTitle(1, QStringLiteral("Staafbelastingen"));
    memberLoads.AddColumn({QStringLiteral("Staafbel."), QStringLiteral("nummer")}, 3, 2, 4);
    memberLoads.AddColumn({QStringLiteral("Bel."), QStringLiteral("geval")}, 3, 3, 4);
    memberLoads.AddColumn({QStringLiteral("Staaf"), QStringLiteral("nr")}, 3, 3, 4);
    memberLoads.AddColumn({QStringLiteral("Kracht"), QStringLiteral("type")}, 2, 3, 6);
    memberLoads.AddColumn({QStringLiteral("Begin rel.")}, 3, 4, 8, 5);
    // The three possible units of a begin value are split over two heading lines: 14 and 15 for
    // single loads, 16 for the distributed ones.
    memberLoads.AddColumn({QStringLiteral("Belasting begin"), Unit(14) + Unit(15), Unit(16)}, 3, 4, 16, 4);
    memberLoads.AddColumn({QStringLiteral("Eind rel.")}, 3, 4, 8, 5);
    // The single space holds the second line open, so the unit lands on the third line, level with
    // the same unit in the begin column. Only unit 16 appears, as just distributed loads have an
    // end value.
    memberLoads.AddColumn({QStringLiteral("Belasting eind"), QStringLiteral(" "), Unit(16)}, 3, 4, 16, 4);
    memberLoads.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& combinations = gaListTableLayout[psLoadCombinations];
    combinations.Init();
    // A placeholder that makes the layout count one title line. Draw replaces it with the
    // combination's number and adds its name as a second title.
    combinations.SetTableTitle(1, QStringLiteral("X"));
    combinations.AddColumn({QStringLiteral("Belasting"), QStringLiteral("geval")}, 3, 2, 4);
    combinations.AddColumn({QStringLiteral("Naam"), QStringLiteral("belastinggeval")}, 1, 6, 40);
    combinations.AddColumn({QStringLiteral("Vermenigvuldigings"), QStringLiteral("factor")}, 3, 4, 12, 5);
    combinations.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& reactions = gaListTableLayout[psSupportForces];
    reactions.Init();
    reactions.SetTableTitle(1, ResultTitleFormat(psSupportForces));
    reactions.AddColumn({QStringLiteral("Oplegging"), QStringLiteral("nummer")}, 3, 2, 4);
    reactions.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nr")}, 3, 2, 4);
    reactions.AddColumn({QStringLiteral("Oplegging"), QStringLiteral("type")}, 2, 3, 12);
    reactions.AddColumn({QStringLiteral("Fx"), Unit(22)}, 3, 4, 15, 3);
    reactions.AddColumn({QStringLiteral("Fy"), Unit(22)}, 3, 4, 15, 3);
    reactions.AddColumn({QStringLiteral("Tz"), Unit(23)}, 3, 4, 15, 3);
    reactions.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& forces = gaListTableLayout[psMemForcesLocal];
    forces.Init();
    forces.SetTableTitle(1, ResultTitleFormat(psMemForcesLocal));
    forces.AddColumn({QStringLiteral("Staaf"), QStringLiteral("nr")}, 3, 2, 3);
    forces.AddColumn({QStringLiteral("Begin"), QStringLiteral("knp")}, 3, 2, 3);
    forces.AddColumn({QStringLiteral("Eind"), QStringLiteral("knp")}, 3, 2, 3);
    // Headings of the six force columns, shared by the local forces and the member overview. The
    // pairs run begin, end for each component, which is the order in which Cells returns them.
    const char* ends[][2] = {{"Fx", "begin"}, {"Fx", "eind"}, {"Fy", "begin"}, {"Fy", "eind"}, {"Tz", "begin"}, {"Tz", "eind"}};
    // Integer division gives both ends of a component the same unit: 17, 17, 18, 18, 19, 19.
    for (int i = 0; i < 6; ++i)
        forces.AddColumn({QString::fromLatin1(ends[i][0]), QString::fromLatin1(ends[i][1]), Unit(17 + i / 2)}, 3, 4, 10, 3);
    forces.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& global = gaListTableLayout[psMemForcesGlobal];
    // The global list has the same columns as the local one, so it copies that layout, which must
    // be complete by now. A column added to the local list also appears here and then needs a case
    // in both branches of Cells.
    global = forces;
    global.SetTableTitle(1, ResultTitleFormat(psMemForcesGlobal));
    global.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& extremes = gaListTableLayout[psMinMaxMoments];
    // The two place columns carry no unit and are written with seven decimals; the moments around
    // them share unit 19.
    extremes.Init();
    extremes.SetTableTitle(1, ResultTitleFormat(psMinMaxMoments));
    extremes.AddColumn({QStringLiteral("Staaf"), QStringLiteral("nr")}, 3, 2, 3);
    extremes.AddColumn({QStringLiteral("Begin"), QStringLiteral("knp")}, 3, 2, 3);
    extremes.AddColumn({QStringLiteral("Eind"), QStringLiteral("knp")}, 3, 2, 3);
    extremes.AddColumn({QStringLiteral("M"), QStringLiteral("begin"), Unit(19)}, 3, 4, 10, 3);
    extremes.AddColumn({QStringLiteral("M"), QStringLiteral("eind"), Unit(19)}, 3, 4, 10, 3);
    extremes.AddColumn({QStringLiteral("Plaats"), QStringLiteral("M-min")}, 3, 4, 10, 7);
    extremes.AddColumn({QStringLiteral("M-min"), QString(), Unit(19)}, 3, 4, 10, 3);
    extremes.AddColumn({QStringLiteral("Plaats"), QStringLiteral("M-max")}, 3, 4, 10, 7);
    extremes.AddColumn({QStringLiteral("M-max"), QString(), Unit(19)}, 3, 4, 10, 3);
    extremes.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& prescForces = gaListTableLayout[psPrescDispForces];
    prescForces.Init();
    prescForces.SetTableTitle(1, ResultTitleFormat(psPrescDispForces));
    prescForces.AddColumn({QStringLiteral("Vrg.verpl."), QStringLiteral("nr")}, 3, 2, 4);
    prescForces.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nr")}, 3, 3, 4);
    prescForces.AddColumn({QStringLiteral("Type")}, 2, 3, 6);
    prescForces.AddColumn({QStringLiteral("Kracht/Koppel"), Unit(22) + Unit(23)}, 3, 4, 16, 4);
    prescForces.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& detailed = gaListTableLayout[psMemDetailed];
    detailed.Init();
    detailed.SetTableTitle(1, ResultTitleFormat(psMemDetailed));
    // Reserves room for the stress and deflection lines that Draw writes under the last part of
    // this table. It is set before CalcLayout, which includes it in the height.
    detailed.FnNumCommentLines = 2;
    detailed.AddColumn({QStringLiteral("Snede"), QStringLiteral("nr")}, 3, 2, 4);
    detailed.AddColumn({QStringLiteral("Plaats")}, 3, 4, 10, 6);
    detailed.AddColumn({QStringLiteral("N"), QString(), Unit(17)}, 3, 4, 10, 3);
    detailed.AddColumn({QStringLiteral("V"), QString(), Unit(18)}, 3, 4, 10, 3);
    detailed.AddColumn({QStringLiteral("M"), QString(), Unit(19)}, 3, 4, 10, 3);
    detailed.AddColumn({QStringLiteral("phi-z"), QString(), Unit(21)}, 3, 4, 10, 5);
    detailed.AddColumn({QStringLiteral("Doorbuiging"), QStringLiteral("relatief"), Unit(20)}, 3, 4, 10, 5);
    detailed.AddColumn({QStringLiteral("Doorbuiging"), QStringLiteral("absoluut"), Unit(20)}, 3, 4, 10, 5);
    detailed.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& overview = gaListTableLayout[psMemOverview];
    overview.Init();
    overview.SetTableTitle(1, ResultTitleFormat(psMemOverview));
    // Five characters fit the labels that Cells makes, two letters and a number padded to three
    // places.
    overview.AddColumn({QStringLiteral("BG"), QStringLiteral("BC")}, 1, 6, 5);
    // There are no node columns here, so the forces start at column 2 instead of column 4 as in
    // the local list.
    for (int i = 0; i < 6; ++i)
        overview.AddColumn({QString::fromLatin1(ends[i][0]), QString::fromLatin1(ends[i][1]), Unit(17 + i / 2)}, 3, 4, 10, 3);
    overview.CalcLayout(canvas, gnListLogPixelsY);

    TListTableLayout& disps = gaListTableLayout[psNodeDisplacements];
    disps.Init();
    disps.SetTableTitle(1, ResultTitleFormat(psNodeDisplacements));
    disps.AddColumn({QStringLiteral("Knoop"), QStringLiteral("nummer")}, 3, 2, 4);
    disps.AddColumn({QStringLiteral("ux"), Unit(20)}, 3, 4, 16, 5);
    disps.AddColumn({QStringLiteral("uy"), Unit(20)}, 3, 4, 16, 5);
    disps.AddColumn({QStringLiteral("phi-z"), Unit(21)}, 3, 4, 16, 5);
    disps.CalcLayout(canvas, gnListLogPixelsY);
}

QString ListHeaderTitleResults(const QString& format, int loading)
{
    // Loadings above kMaxLoadCases are combinations and are shown with their own number from 1.
    // Loading 3 is shown as load case 3, and kMaxLoadCases + 2 as combination 2.
    const bool combination = loading > kMaxLoadCases;
    QString text = format;
    text.replace(QStringLiteral("%s"), combination ? QStringLiteral("BELASTING COMBINATIE") : QStringLiteral("BELASTINGGEVAL"));
    // Every %d still in the text gets this number, so other numbers must have been filled in
    // before.
    text.replace(QStringLiteral("%d"), QString::number(combination ? loading - kMaxLoadCases : loading));
    return text;
}

QString ListHeaderTitleMemberResults(const QString& format, int loading, int member)
{
    QString text = format;
    // Replaces just the first %d and leaves the rest to the loading step. The format must contain
    // at least one. Member 7 with load case 2 gives "Snedekrachten staaf 7 BELASTINGGEVAL 2".
    text.replace(text.indexOf(QStringLiteral("%d")), 2, QString::number(member));
    return ListHeaderTitleResults(text, loading);
}

// Gives the height of a table with this many rows, without drawing. The layout must have been
// measured before. The front page has no layout and returns a nominal 1.
int ListCalcTableHeight(const TPrintListItem& item, int numLines, bool withFreeSpace, int numTitleLines)
{
    if (item.PrintSelection == psFrontPage) return 1;
    TListTableLayout& l = gaListTableLayout.at(item.PrintSelection);
    // Only the number of lines changes: the measured heights stay.
    l.FnNumTableLines = numLines;
    l.CalcTableHeight();
    int h = l.FnTableHeight + (withFreeSpace ? l.FnHeightFreeSpace : 0);
    // Allows for titles that Draw will add later. If the layout counts one title and the caller
    // expects two, one title line is added; with fewer expected the height shrinks. Zero means the
    // layout's own count is right.
    if (numTitleLines != 0) h += (numTitleLines - l.FnNumTitleLines) * l.FnHeightTitleLine;
    return h;
}

int ListCalcTableAvailableLines(const TPrintListItem& item, int availableHeight, int numTitleLines)
{
    if (item.PrintSelection == psFrontPage) return 1;
    // The height at zero rows is the fixed part: titles, headings, edges and any comment lines. It
    // leaves out the free space below the table, so a table may end right at the limit.
    const int empty = ListCalcTableHeight(item, 0, false, numTitleLines);
    const int line = gaListTableLayout.at(item.PrintSelection).FnHeightTableLine;
    // A list without a layout takes no space: all its lines fit.
    if (line <= 0) return 1000000;
    // Only whole rows count: with 500 available, 100 fixed and rows of 12 the result is 33. If the
    // space is smaller than the fixed part the result can be zero or negative, which the caller
    // has to expect.
    return (availableHeight - empty) / line;
}

void TOswListTables::Layouts(platform::DrawDevice& canvas) { ListTLayouts(canvas); }

// Draws rows first to last, both included, with titles and headings repeated for each part of a
// split table. The return value is the y where the next table may start. When there is nothing to
// draw, y comes back unchanged. The layouts must have been built by Layouts beforehand.
int TOswListTables::Draw(platform::DrawDevice& canvas, const TPrintListItem& item, int loadNr, int first, int last,
                         int left, int right, int, int, int y)
{
    if (item.PrintSelection == psFrontPage) return FrontPage(canvas, left, right, y);
    TConstruction* model = gpConstruction;
    TListTableLayout& l = gaListTableLayout.at(item.PrintSelection);
    // A layout without columns was never filled, so there is nothing to place.
    if (!model || l.FnNumColumns == 0) return y;
    const bool detailed = item.PrintSelection == psMemDetailed;
    // The detailed list keeps its member in the third parameter, while the overview keeps it in
    // the first.
    const int member = detailed ? item.nPar3 : item.nPar1;
    const int sections = model->GetNumSnedes();
    double stress = 0, relDefl = 0;
    // A stress section of -1 means that no stress is known, and the summary at the end tests for
    // it.
    int stressSection = -1, deflSection = 0;
    if (detailed) {
        // The guard lives to the end of this block, so it covers the calculation but not the
        // drawing. If it reports failure, nothing is drawn.
        TProfileNrsGuard profiles(*model);
        if (!profiles.Ok()) return y;
        // Fills the section values that the detailed cells read, as well as the extremes for the
        // summary. It runs for each part of a split table, so every part reads values of its own
        // member and loading.
        CalcMemberDetailed(model, loadNr, member, sections, stress, relDefl, stressSection, deflSection);
        l.SetTableTitle(1, ListHeaderTitleMemberResults(ResultTitleFormat(psMemDetailed), loadNr, member));
        l.SetTableTitle(2, QString::fromStdString(model->CGetLoadingName(loadNr)));
    }
    if (item.PrintSelection == psMemOverview)
        l.SetTableTitle(1, QStringLiteral("Staafkrachten in lokaal assenstelsel; staaf %1").arg(member));
    const CellText cells = Cells(item, loadNr);
    if (!cells) return y;
    if (item.PrintSelection == psLoadCombinations) {
        l.SetTableTitle(1, QStringLiteral("Belastingcombinatie %1").arg(item.nPar1));
        l.SetTableTitle(2, QString::fromStdString(model->CGetLoadingName(kMaxLoadCases + item.nPar1)));
    }
    // This relies on the result lists standing next to each other in the enumeration; a new kind
    // placed between these two would get this title too.
    if (item.PrintSelection >= psMemForcesLocal && item.PrintSelection <= psNodeDisplacements) {
        l.SetTableTitle(1, ListHeaderTitleResults(ResultTitleFormat(item.PrintSelection), loadNr));
        l.SetTableTitle(2, QString::fromStdString(model->CGetLoadingName(loadNr)));
    }
    // The layout is measured again because the titles just set can change the number of title
    // lines, and with it the position of everything below.
    l.FnNumTableLines = last - first + 1;
    l.CalcLayout(canvas, gnListLogPixelsY);
    const int width = right - left;
    int x0 = left;
    // Alignment 1 centres the table and 2 moves it to the right margin; other values leave it at
    // the left. Between 100 and 1100 a table of 600 starts at 300, 500 or 100.
    if (gnPrintAlignment == 1) x0 = left + (width - l.FnTableWidth) / 2;
    else if (gnPrintAlignment == 2) x0 = left + width - l.FnTableWidth;
    // A table wider than the page would otherwise start left of the margin. It now starts at the
    // margin and extends past the right side.
    x0 = std::max(x0, left);
    canvas.setTextAlign(0);

    ListFont(canvas, 8);
    // Titles centred over the table, headings centred in their columns.
    auto centred = [&](int x, int ty, const QString& text) { canvas.textOut(x - canvas.textExtent(text).width() / 2, ty, text); };
    // A title wider than the table stays inside the left margin.
    for (int t = 1; t <= l.FnNumTitleLines; ++t)
        canvas.textOut(std::max(left, x0 + (l.FnTableWidth - canvas.textExtent(l.FsTableTitle[t]).width()) / 2),
                       y + (t - 1) * l.FnHeightTitleLine, l.FsTableTitle[t]);
    const int top = y + l.FnHeightTitle;
    const int headerBottom = top + l.FnHeightHeader;
    // The frame ends below the last row. Comment lines are not included, as they are written
    // underneath it.
    const int bottom = headerBottom + l.FnHeightTableLine * l.FnNumTableLines + 2 * l.FnVSpaceEdgePixel;
    const int x1 = x0 + l.FnTableWidth;
    const platform::Pen oldPen = canvas.pen();
    // With an empty brush the rectangle draws just its outline and leaves the separators inside it
    // intact. The old pen and brush are kept and put back after the rows.
    const platform::Brush oldBrush = canvas.selectBrush({platform::BS_NULL, 0, 0});
    auto line = [&](int kind, int ax, int ay, int bx, int by) {
        canvas.selectPen({platform::PS_SOLID, ganListLineWidthPixels[kind], platform::rgb(0, 0, 0)});
        canvas.moveTo(ax, ay);
        canvas.lineTo(bx, by);
    };
    // Separators start at column 2, since the left side of column 1 belongs to the frame.
    for (int c = 2; c <= l.FnNumColumns; ++c) line(3, x0 + l.FnColHPos[c], top, x0 + l.FnColHPos[c], bottom);
    line(2, x0, headerBottom, x1, headerBottom);
    canvas.selectPen({platform::PS_SOLID, ganListLineWidthPixels[1], platform::rgb(0, 0, 0)});
    canvas.rectangle(x0, top, x1, bottom);

    // Places text in a column according to its justification. Left and right keep the edge space
    // free; centred text uses the full column width. With a position of 40, a width of 60, an edge
    // of 4 and a text of 20 wide, the offset from the table is 44, 60 or 76.
    auto cell = [&](int c, int ty, const QString& text) {
        const int w = canvas.textExtent(text).width();
        int x = x0 + l.FnColHPos[c] + l.FnHSpaceEdgePixel;
        if (l.FnColContentJustify[c] == 2) x = x0 + l.FnColHPos[c] + (l.FnColWidth[c] - w) / 2;
        else if (l.FnColContentJustify[c] == 3) x = x0 + l.FnColHPos[c] + l.FnColWidth[c] - l.FnHSpaceEdgePixel - w;
        canvas.textOut(x, ty, text);
    };
    ListFont(canvas, 9);
    for (int c = 1; c <= l.FnNumColumns; ++c)
        for (int h = 1; h <= l.FnNumHeaderLines; ++h)
            centred(x0 + l.FnColHPos[c] + l.FnColWidth[c] / 2, top + l.FnVSpaceEdgePixel + (h - 1) * l.FnHeightHeaderLine,
                    l.FsColTitle[c][h]);
    ListFont(canvas, 10);
    // r is the row number in the whole list, while its height on the page counts from the first
    // row of this part. In a part starting at row 21, row 23 is drawn on the third line but still
    // shows its own data.
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= l.FnNumColumns; ++c)
            cell(c, headerBottom + l.FnVSpaceEdgePixel + (r - first) * l.FnHeightTableLine, cells(r, c));
    canvas.selectPen(oldPen);
    canvas.selectBrush(oldBrush);
    // The detailed table has one row more than the member has parts, so just the part that reaches
    // row sections + 1 carries the summary. Other parts, and other lists, end here.
    if (!detailed || last != sections + 1) return bottom + l.FnHeightFreeSpace;

    // The member's largest stress and deflection under the last part of its table.
    const TConstruction& c = *model;
    int ty = bottom;
    // The section number fills %1 first; the four texts then fill %2 to %5 together in order. W is
    // printed with the stress so that the reader can check the M/W term.
    QString summary = stressSection < 0
                       ? QStringLiteral("Max. spanning (M/W+N/A) niet bekend; Profielgegevens onvolledig")
                       : QStringLiteral("Max. spanning (M/W+N/A) in snede %1: %2 %3 met W = %4 %5")
                             .arg(stressSection)
                             .arg(Fixed(stress * c.GetUnitFactor(24), 2),
                                  QString::fromStdString(c.GetUnitName(24)),
                                  Scientific(c.CGetMemberW(member) * c.GetUnitFactor(9), 5), Unit(9));
    // Written in the contents font still selected from the rows, starting at the table's left
    // side.
    canvas.textOut(x0, ty, summary);
    ty += Height(canvas);
    // The deflection is given as a fraction of the member length, with the length beside it. A
    // value of 0.00250 with a length of 4.00000 means a deflection of 0.01 in the unit of length.
    summary = QStringLiteral("Max. doorbuiging (rel.) in snede %1: %2 * L met L= %3 %4")
               .arg(deflSection)
               .arg(Fixed(relDefl, 5), Fixed(c.CGetMemberLength(member) * c.GetUnitFactor(5), 5),
                    QString::fromStdString(c.GetUnitName(5)));
    canvas.textOut(x0, ty, summary);
    ty += Height(canvas);
    return ty + l.FnVSpaceEdgePixel + l.FnHeightFreeSpace;
}
