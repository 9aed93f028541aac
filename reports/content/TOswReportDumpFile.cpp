// The program's report: outline of sections and formats, section dispatch and page frame.
#include "reports/content/TOswReportDumpFile.h"

#include "library/TKvGlobals.h"
#include "library/TKvProjectSettings.h"
#include "library/base/KvNumFormat.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "reports/content/OswReportText.h"
#include "reports/printing/OswPrinters.h"
#include "tables/lists/OswListSelection.h"


namespace {

using osw_report::Fmt;
using osw_report::LoadId;
using osw_report::MemberId;

// Column of a table format: width (mm) and justification of header and rows.
struct TColumn {
    // Builds the report in two stages. Initialize() lays out an outline of sections according to
    // the selected list kinds, loadings and members, adding each table format when a section first
    // names it. Later InitSection() is called per section and finds its lines through a map from
    // section identifier to builder, keeping them for the next pass. The identifiers made by the
    // two chapter methods and by AddSectionBuilders() must therefore agree exactly in prefix,
    // number and suffix. The remaining methods supply the page frame: header, footer, margins,
    // fonts and duplex setting.
    double width;
    TPrintJustify header;
    TPrintJustify row;
};
// Layout of one table, found by its identifier. AddSection() turns it into a report format when a
// section asks for it.
struct TFormatSpec {
    const char* id;
    std::vector<TColumn> columns;
};

// Short names that keep the table below readable: {14, C, R} is a column 14 mm wide with a centred
// header and right-aligned rows.
constexpr TPrintJustify C = pjCenter, L = pjLeft, R = pjRight;

const std::vector<TFormatSpec>& FormatSpecs()
{
    // Built once, at the first call. The number of columns must match the cells in the lines of
    // the tables that use the format. Widths add up to the table width: Nodes takes 14 + 24 + 24 =
    // 62 mm.
    static const std::vector<TFormatSpec> specs = {
        {"Nodes", {{14, C, R}, {24, C, R}, {24, C, R}}},
        {"Members", {{14, C, R}, {12, C, R}, {12, C, R}, {12, C, C}, {40, C, L}, {40, C, L}, {28, C, R}}},
        {"Sections", {{14, C, R}, {25, C, R}, {25, C, R}, {25, C, R}, {25, C, R}, {25, C, R}, {34, C, L}}},
        {"Supports", {{20, C, R}, {20, C, R}, {24, C, R}}},
        {"PrescDisps", {{20, C, R}, {20, C, R}, {24, C, C}, {30, C, R}}},
        {"NodeLoads", {{20, C, R}, {20, C, R}, {20, C, R}, {24, C, R}, {30, C, R}}},
        {"MemberLoads",
         {{14, C, R}, {12, C, R}, {12, C, R}, {20, C, R}, {20, C, R}, {30, C, R}, {20, C, R}, {30, C, R}}},
        {"LoadCombinations", {{14, C, R}, {60, C, L}, {32, C, R}}},
        {"MemForcesLocal",
         {{12, C, R}, {12, C, R}, {12, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}}},
        {"MinMaxMoments",
         {{12, C, R}, {12, C, R}, {12, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}}},
        {"SupportForces", {{16, C, R}, {12, C, R}, {25, C, C}, {25, C, R}, {25, C, R}, {25, C, R}}},
        {"PrescDispForces", {{16, C, R}, {12, C, R}, {16, C, C}, {25, C, R}}},
        {"NodeDisplacements", {{16, C, R}, {25, C, R}, {25, C, R}, {25, C, R}}},
        {"MemDetailed", {{12, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}}},
        {"MemDetailedInfoFormatId", {{80, L, L}}},
        {"MemOverview", {{16, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}, {20, C, R}}},
    };
    return specs;
}

// There is no range check, so k has to be one of the flag indexes below.
bool Kind(int k)
{
    return gabListKindSelected[size_t(k)];
}

// Flag indexes of the list kinds (0 front page, 1 contents, kind ordinal + 1 for the lists).
enum TKindFlag {
    // The values are positions in gabListKindSelected, so the order is fixed: kfNodes is 2 and
    // kfMemOverview 17. A name put in the middle would shift the ones after it to another list's
    // flag.
    kfFrontPage = 0, kfContents, kfNodes, kfMembers, kfSections, kfSupports, kfPrescDisps, kfNodeLoads,
    kfMemberLoads, kfLoadCombinations, kfMemForcesLocal, kfMemForcesGlobal, kfMinMaxMoments, kfSupportForces,
    kfPrescDispForces, kfNodeDisplacements, kfMemDetailed, kfMemOverview
};

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

report::FontSpec FontOf(const TOswFont& font, const report::FontSpec& fallback)
{
    // A font without a name counts as not set and the fallback is returned whole. With a name,
    // size and styles come from the font as well; nothing is mixed with the fallback.
    if (font.Name.empty())
        return fallback;
    report::FontSpec spec;
    spec.name = QString::fromStdString(font.Name);
    spec.sizePt = font.Size;
    spec.bold = font.Bold;
    spec.italic = font.Italic;
    spec.underline = font.Underline;
    spec.strikeOut = font.StrikeOut;
    return spec;
}

}  // namespace

TOswReportDumpFile::TOswReportDumpFile() = default;

TConstruction* TOswReportDumpFile::Construction() const
{
    // A construction set on this object goes before the program's global one. The result can be
    // null; the methods that add rows and chapters do not test for that and are called only after
    // Initialize() has.
    return FConstruction ? FConstruction : gpConstruction;
}

bool TOswReportDumpFile::IsPrintInputData() const
{
    const TConstruction* c = Construction();
    if (!c)
        return false;
    const std::pair<int, TItemKind> lists[] = {{kfNodes, ikNode},           {kfMembers, ikMember},
                                               {kfSections, ikSection},     {kfSupports, ikSupport},
                                               {kfPrescDisps, ikPrescDisp}, {kfNodeLoads, ikNodeLoad},
                                               {kfMemberLoads, ikMemberLoad}, {kfLoadCombinations, ikLoadCombination}};
    // A list counts only when it is selected and has items, the same test AddInputChapter() uses,
    // so the chapter title never stands without a section below it.
    for (const auto& [flag, kind] : lists)
        if (Kind(flag) && c->CGetNum(kind) > 0)
            return true;
    return false;
}

bool TOswReportDumpFile::IsPrintResults() const
{
    const TConstruction* c = Construction();
    if (!c)
        return false;
    // Supports and prescribed displacements need items as well as their flag; the other kinds
    // count by their flag alone.
    return Kind(kfMemForcesLocal) || Kind(kfMemForcesGlobal) || Kind(kfMinMaxMoments) ||
           (Kind(kfSupportForces) && c->CGetNum(ikSupport) > 0) ||
           (Kind(kfPrescDispForces) && c->CGetNum(ikPrescDisp) > 0) || Kind(kfNodeDisplacements) ||
           Kind(kfMemDetailed) || Kind(kfMemOverview);
}

void TOswReportDumpFile::AddFormats()
{
    // The front page's format; the section formats are added by AddSection as they are named.
    auto* front = new TKvReportFormat();
    FReportFormatList.Add(front);
    front->Id = QStringLiteral("FrontPageExtraFormatId");
    front->HeaderBoxed = front->RowBoxed = false;
    // Two columns, a label of 36 mm and a value of 96 mm; the material rows of AddFrontPageRows()
    // are split over them by their tabs.
    front->AddTabFormat(0, 36, 2, pjLeft, pjLeft, 10, 0);
    front->AddTabFormat(kTabPositionAfterPrevious, 96, 2, pjLeft, pjLeft, 10, 0);
}

// Appends a section to the outline and returns it, so that the caller can set further properties.
// Sections appear in the order of the calls, and level decides the depth of the numbering.
TKvReportSection* TOswReportDumpFile::AddSection(const QString& id, const QString& title, int level,
                                                 TSectionDataType type, int minLines, const QString& formatId)
{
    if (!formatId.isEmpty()) {
        TKvReportFormat* existing = nullptr;
        // Several sections may share one format, as the local and global member forces do, so it
        // is added only if the list does not have it yet. An identifier without a specification
        // adds no format.
        if (!FReportFormatList.FindReportFormat(formatId, existing)) {
            for (const TFormatSpec& spec : FormatSpecs()) {
                if (formatId != QLatin1String(spec.id))
                    continue;
                auto* format = new TKvReportFormat();
                FReportFormatList.Add(format);
                format->Id = formatId;
                // The info lines below a member's detail table are the only ones of these formats
                // printed without boxes.
                const bool boxed = formatId != QLatin1String("MemDetailedInfoFormatId");
                format->HeaderBoxed = format->RowBoxed = boxed;
                bool first = true;
                for (const TColumn& col : spec.columns) {
                    // The first column starts at position 4 and the others join on to the one
                    // before, so changing a width moves the columns to its right.
                    format->AddTabFormat(first ? 4 : kTabPositionAfterPrevious, col.width, 2, col.header, col.row,
                                         10, 0);
                    first = false;
                }
            }
        }
    }
    // The number is asked for before the section joins the list, so it follows from the sections
    // already there.
    const QString number = FReportSectionList.NextNumberingText(level);
    auto* section = new TKvReportSection();
    FReportSectionList.Add(section);
    section->Id = id;
    section->Title = title;
    section->Numbering().SetText(number);
    section->DataType = type;
    // Zero, as the chapter titles pass, leaves the section's own default in place.
    if (minLines > 0)
        section->MinLinesLeftOnPage = minLines;
    section->FormatId = formatId;
    return section;
}

void TOswReportDumpFile::Finalize()
{
    // The kept lines belong to one output only; the next one may have other data or another
    // selection.
    FBuiltSections.clear();
    FLastMemberDetail.reset();
    TKvReportDumpFile::Finalize();
}

void TOswReportDumpFile::AddFrontPageRows()
{
    const TConstruction& c = *Construction();
    const TProbSpec& spec = c.GetProbSpec();
    // Starts from an empty list, because the same report object serves every report and the rows
    // would otherwise pile up.
    FFrontPageExtra.clear();
    FFrontPageExtra << QStringLiteral("Constructie specificatie") << QString();
    const std::pair<const char*, int> counts[] = {
        {"%4d Knopen", spec.nNumNodes},
        {"%4d Staven", spec.nNumMembers},
        {"%4d Profielen", spec.nNumSections},
        {"%4d Opleggingen", spec.nNumSupports},
        {"%4d Voorgeschreven verplaatsingen", spec.nNumPrescDisps},
        {"%4d Belastinggevallen", spec.nNumLoadCases},
        {"%4d Belastingcombinaties", spec.nNumLoadCombinations},
        {"%4d Knoopbelastingen", spec.nNumNodeLoads},
        {"%4d Staafbelastingen", spec.nNumMemberLoads},
    };
    // The number is padded to four places, so 12 gives "  12 Knopen" and the words line up. A
    // count of zero is printed too.
    for (const auto& [format, n] : counts)
        FFrontPageExtra << Fmt(format, {n});
    FFrontPageExtra << QString() << QStringLiteral("Standaard materiaal gegevens");
    // The tab goes in front of the value, so that label and value land in the two columns of the
    // front page format. A material X gives a first cell "Materiaal: " and a second cell "X".
    const std::string tab = "\t";
    FFrontPageExtra << QStringLiteral("\t") + Fmt("Materiaal: %s", {tab + c.GetDefaultMaterialName()});
    // The factor and the unit name must be taken with the same unit index, or the printed number
    // would not fit its unit.
    const std::string e = FormatExpo(c.GetDefaultMaterialEMod() * c.GetUnitFactor(6), 8, 2);
    FFrontPageExtra << QStringLiteral("\t") + Fmt("E-Modulus: %s", {tab + e + " " + c.GetUnitNameBraced(6)});
    const std::string rho = FormatExpo(c.GetDefaultMaterialSpecificMass() * c.GetUnitFactor(29), 8, 2);
    FFrontPageExtra << QStringLiteral("\t") +
                           Fmt("Soortelijke massa: %s", {tab + rho + " " + c.GetUnitNameBraced(29)});
}

bool TOswReportDumpFile::SaveOnlyPDF() const
{
    return HasUserRight(gUserRights, urExportPDF);
}

void TOswReportDumpFile::Initialize()
{
    // The base class goes first: the data module settings and the section list used below build on
    // what it leaves.
    TKvReportDumpFile::Initialize();
    // Builders are made for the numbers of loads and members at that time, so a new report must
    // not reuse those of the previous one.
    FSectionBuilders.clear();
    FBuiltSections.clear();
    FLastMemberDetail.reset();
    TKvReportDataModule& m = *FReportDataModule;
    m.SaveInPreviewAllowed = false;
    m.SaveInPreviewOnlyPDF = SaveOnlyPDF();
    // The permission is only ever taken away here; a user with the right keeps the value the base
    // class set.
    if (!HasUserRight(gUserRights, urPrint))
        m.PrintInPreviewAllowed = false;

    TConstruction* c = Construction();
    if (c)
        ListSelectionsStore(*c);
    else
        ListSelectionsStore();

    TKvProjectSettings& project = KvProjectSettings();
    if (c) {
        if (KvGlobals)
            KvGlobals->SetWorkFileName(c->CGetFileName());
        project.ProjectTitle1 = QString::fromStdString(c->GetProbSpec().sProject);
        project.ProjectTitle2 = QString::fromStdString(c->GetProbSpec().sOnderdeel);
    }
    // The page setup comes from the callback when one is set, otherwise the defaults hold. Only
    // the orientation is used here; ReportMargins() asks again for the margins.
    const TOswReportPageSetup page = PageSetupSource ? PageSetupSource() : TOswReportPageSetup{};
    project.SetPageOrientation(2, page.Orientation);
    m.ProjectSettings = &project;
    m.PrintFrontPage = Kind(kfFrontPage);

    AddFormats();
    // Without a construction the rows of an earlier report are removed, so they cannot show up on
    // this front page.
    if (c)
        AddFrontPageRows();
    else
        FFrontPageExtra.clear();
    ReportTitle1 = QStringLiteral("Lineair-elastische berekening van staaf constructies");

    // At this point the list holds only what the base class put there, with the contents in front.
    // The pointer is fetched before the entry is taken off the list, because the section is freed
    // here separately.
    if (!Kind(kfContents) && FReportSectionList.Count() > 0) {
        TKvReportSection* contents = FReportSectionList.ReportSection(0);
        FReportSectionList.Delete(0);
        delete contents;
    }
    // Without a construction the report ends here, with no chapters.
    if (!c)
        return;
    // The order of these two calls fixes the chapter numbers: without input data the results
    // become the first chapter.
    if (IsPrintInputData())
        AddInputChapter();
    if (IsPrintResults())
        AddResultsChapter();
}

void TOswReportDumpFile::AddInputChapter()
{
    const TConstruction& c = *Construction();
    AddSection(QStringLiteral("InputData"), QStringLiteral("Invoer gegevens"), 1, sdTitle);
    // In these rows the identifier serves three ends: it names the section, its table format and,
    // in AddSectionBuilders(), the method that fills it.
    const struct {
        int flag;
        TItemKind kind;
        const char* id;
        const char* title;
        int minLines;
    } tables[] = {
        {kfNodes, ikNode, "Nodes", "Knoopcoördinaten", 6},
        {kfMembers, ikMember, "Members", "Staafgegevens", 5},
        {kfSections, ikSection, "Sections", "Profielgegevens", 6},
        {kfSupports, ikSupport, "Supports", "Opleggingen", 5},
        {kfPrescDisps, ikPrescDisp, "PrescDisps", "Voorgeschreven verplaatsingen", 5},
        {kfNodeLoads, ikNodeLoad, "NodeLoads", "Knoopbelastingen", 5},
        {kfMemberLoads, ikMemberLoad, "MemberLoads", "Staafbelastingen", 6},
    };
    // Lists that are not selected or have no items are left out entirely, so they take no number.
    for (const auto& t : tables)
        if (Kind(t.flag) && c.CGetNum(t.kind) > 0)
            AddSection(Utf8(t.id), Utf8(t.title), 2, sdTable, t.minLines, Utf8(t.id));
    const int combinations = c.CGetNum(ikLoadCombination);
    if (Kind(kfLoadCombinations) && combinations > 0) {
        AddSection(QStringLiteral("LoadCombinations"), QStringLiteral("Belasting combinaties"), 2, sdTitle);
        for (int k = 1; k <= combinations; ++k) {
            // Each combination takes three sections. Combination 3 gives LoadCombinations03a for
            // the title, 03b for the text and 03c for the table; b and c have no title of their
            // own.
            const QString id = QStringLiteral("LoadCombinations") + LoadId(k);
            AddSection(id + QLatin1Char('a'), Fmt("Belastingcombinatie %d", {k}), 3, sdTitle, 5);
            AddSection(id + QLatin1Char('b'), QString(), 4, sdText, 5);
            AddSection(id + QLatin1Char('c'), QString(), 4, sdTable, 5, QStringLiteral("LoadCombinations"));
        }
    }
}

void TOswReportDumpFile::AddResultsChapter()
{
    const TConstruction& c = *Construction();
    const int cases = c.CGetNum(ikLoadCase);
    // One loop runs over the load cases first and then the combinations.
    const int loadings = cases + c.CGetNum(ikLoadCombination);
    const int members = c.CGetNum(ikMember);
    AddSection(QStringLiteral("Results"), QStringLiteral("Resultaten"), 1, sdTitle);
    bool firstLoading = true;
    for (int j = 1; j <= loadings; ++j) {
        // Combinations are stored behind the room for all load cases. With 2 cases, j = 3 is the
        // first combination and becomes kMaxLoadCases + 1, which keeps its identifiers apart from
        // those of any load case.
        const int load = j <= cases ? j : kMaxLoadCases + (j - cases);
        if (!gabListLoadingSelected[size_t(load)])
            continue;
        const std::string name = c.CGetLoadingName(load);
        // The title shows the number the user knows, counted from 1 within its own kind, while the
        // identifiers use the internal loading number.
        const QString title = j <= cases ? Fmt("Belastinggeval %d: %s", {j, name})
                                         : Fmt("Belastingcombinatie %d: %s", {j - cases, name});
        const QString nr = LoadId(load);
        TKvReportSection* head = AddSection(QStringLiteral("ResultsLoadcase") + nr, title, 2, sdTitle);
        // Each loading after the first printed one starts a page; the first stays below the
        // chapter title. Loadings skipped above do not count as first.
        head->AlwaysStartOnNewPage = !firstLoading;
        firstLoading = false;
        if (Kind(kfMemForcesLocal) && members > 0)
            AddSection(QStringLiteral("MemForcesLocal") + nr, QStringLiteral("Staafkrachten in lokaal assenstelsel"),
                       3, sdTable, 6, QStringLiteral("MemForcesLocal"));
        // Global forces use the table format of the local ones, as both have the same columns.
        if (Kind(kfMemForcesGlobal) && members > 0)
            AddSection(QStringLiteral("MemForcesGlobal") + nr,
                       QStringLiteral("Staafkrachten in globaal assenstelsel"), 3, sdTable, 6,
                       QStringLiteral("MemForcesLocal"));
        // Falls under the same flag as the minimum and maximum moments, but appears only for
        // loadings that have such values.
        if (Kind(kfMinMaxMoments) && c.HasExtremeFieldMoments(load))
            AddSection(QStringLiteral("ExtremeFieldMoments") + nr, QStringLiteral("Extreme veldmomenten"), 3,
                       sdTable, 6, QStringLiteral("MinMaxMoments"));
        if (Kind(kfMinMaxMoments))
            AddSection(QStringLiteral("MinMaxMoments") + nr, QStringLiteral("Minimum/maximum momenten"), 3, sdTable,
                       6, QStringLiteral("MinMaxMoments"));
        if (Kind(kfSupportForces) && c.CGetNum(ikSupport) > 0)
            AddSection(QStringLiteral("SupportForces") + nr, QStringLiteral("Oplegreacties"), 3, sdTable, 5,
                       QStringLiteral("SupportForces"));
        if (Kind(kfPrescDispForces) && c.CGetNum(ikPrescDisp) > 0)
            AddSection(QStringLiteral("PrescDispForces") + nr, QStringLiteral("Krachten bij voorg. verpl."), 3,
                       sdTable, 5, QStringLiteral("PrescDispForces"));
        if (Kind(kfNodeDisplacements) && c.CGetNum(ikNode) > 0)
            AddSection(QStringLiteral("NodeDisplacements") + nr, QStringLiteral("Verplaatsingen"), 3, sdTable, 5,
                       QStringLiteral("NodeDisplacements"));
        if (Kind(kfMemDetailed))
            for (int m = 1; m <= members; ++m) {
                if (!gabListMemberSelected[size_t(m)])
                    continue;
                // Loading 2 and member 5 give MemDetailed02-0005, followed by -a for the table and
                // -b for the info lines. AddSectionBuilders() composes the same text.
                const QString id = QStringLiteral("MemDetailed") + nr + QLatin1Char('-') + MemberId(m);
                AddSection(id + QStringLiteral("-a"), Fmt("Snedekrachten staaf %d", {m}), 3, sdTable, 6,
                           QStringLiteral("MemDetailed"));
                AddSection(id + QStringLiteral("-b"), QString(), 4, sdText, 4,
                           QStringLiteral("MemDetailedInfoFormatId"));
            }
    }
    // Stands outside the loop over the loadings: there is one overview table per selected member,
    // not one per loading.
    if (Kind(kfMemOverview)) {
        AddSection(QStringLiteral("MemOverview"), QStringLiteral("Staafkrachten overzicht"), 2, sdTitle)
            ->AlwaysStartOnNewPage = true;
        for (int m = 1; m <= members; ++m)
            if (gabListMemberSelected[size_t(m)])
                AddSection(QStringLiteral("MemOverview") + LoadId(m), Fmt("Staaf %d", {m}), 3, sdTable, 6,
                           QStringLiteral("MemOverview"));
    }
}

// Fills the header and content lines of one section and returns false when nothing builds it, as
// for title sections. The caller must have emptied the lines before.
bool TOswReportDumpFile::BuildSection(const QString& id)
{
    const TConstruction* c = Construction();
    if (!c)
        return false;
    // The map is filled at the first request after Initialize() cleared it, and then serves all
    // sections of the report.
    if (FSectionBuilders.isEmpty())
        AddSectionBuilders(*c);
    // Keys are case-folded when stored and when looked up, so identifiers that differ only in case
    // find the same builder.
    const auto found = FSectionBuilders.constFind(id.toCaseFolded());
    if (found == FSectionBuilders.cend())
        return false;
    (*found)();
    return true;
}

void TOswReportDumpFile::AddSectionBuilders(const TConstruction& c)
{
    // The first builder of an identifier wins, as in a walk over them in this order.
    auto add = [this](const QString& id, std::function<void()> build) {
        const QString key = id.toCaseFolded();
        if (!FSectionBuilders.contains(key))
            FSectionBuilders.insert(key, std::move(build));
    };
    const std::pair<const char*, void (TOswReportDumpFile::*)()> inputs[] = {
        {"Nodes", &TOswReportDumpFile::InitNodes},           {"Members", &TOswReportDumpFile::InitMembers},
        {"Sections", &TOswReportDumpFile::InitSections},     {"Supports", &TOswReportDumpFile::InitSupports},
        {"PrescDisps", &TOswReportDumpFile::InitPrescDisps}, {"NodeLoads", &TOswReportDumpFile::InitNodeLoads},
        {"MemberLoads", &TOswReportDumpFile::InitMemberLoads},
    };
    // The initialised capture copies the method pointer, since a name from a structured binding
    // cannot be captured directly in C++17.
    for (const auto& [name, build] : inputs)
        add(Utf8(name), [this, build = build] { (this->*build)(); });
    const int cases = c.CGetNum(ikLoadCase);
    const int combinations = c.CGetNum(ikLoadCombination);
    const int members = c.CGetNum(ikMember);
    // Parts 0 and 1 are the b and c sections. The a section is a title and needs no builder.
    for (int k = 1; k <= combinations; ++k)
        for (int part = 0; part < 2; ++part)
            add(QStringLiteral("LoadCombinations") + LoadId(k) + QLatin1Char(part == 0 ? 'b' : 'c'),
                [this, k, part] { InitLoadCombinations(k, part); });
    // All loadings and members get builders, selected or not; what is printed depends on the
    // outline alone. The loading number is derived as in AddResultsChapter(), and the two must
    // stay the same.
    for (int j = 1; j <= cases + combinations; ++j) {
        const int load = j <= cases ? j : kMaxLoadCases + (j - cases);
        const QString nr = LoadId(load);
        // The functions capture the loading number by value, so they stay valid after the loop.
        // Minimum/maximum and extreme field moments share one method, told apart by its flag.
        const std::pair<const char*, std::function<void()>> results[] = {
            {"MemForcesLocal", [this, load] { InitMemForcesLocal(load); }},
            {"MemForcesGlobal", [this, load] { InitMemForcesGlobal(load); }},
            {"MinMaxMoments", [this, load] { InitMinMaxMoments(load, false); }},
            {"ExtremeFieldMoments", [this, load] { InitMinMaxMoments(load, true); }},
            {"SupportForces", [this, load] { InitSupportForces(load); }},
            {"PrescDispForces", [this, load] { InitPrescDispForces(load); }},
            {"NodeDisplacements", [this, load] { InitNodeDisplacements(load); }},
        };
        for (const auto& [prefix, build] : results)
            add(QLatin1String(prefix) + nr, build);
        for (int m = 1; m <= members; ++m) {
            const QString detail = QStringLiteral("MemDetailed") + nr + QLatin1Char('-') + MemberId(m);
            add(detail + QStringLiteral("-a"), [this, load, m] { InitMemDetailed(load, m); });
            add(detail + QStringLiteral("-b"), [this, load, m] { InitMemDetailedInfo(load, m); });
        }
    }
    for (int m = 1; m <= members; ++m)
        add(QStringLiteral("MemOverview") + LoadId(m), [this, m] { InitMemOverview(m); });
}

void TOswReportDumpFile::InitSection(TKvReportDataModule& sender, TKvReportSection& section, int& rowCount)
{
    TKvReportDumpFile::InitSection(sender, section, rowCount);
    // The contents' page-number pass and the printing pass ask for the same lines: they are
    // built once per output.
    const auto built = FBuiltSections.constFind(section.Id);
    // A kept entry replaces both header and content, so nothing of the previous section is left in
    // them.
    if (built != FBuiltSections.cend()) {
        FSectionHeader = built->first;
        FSectionContent = built->second;
    } else {
        // Emptied first because a section without a builder adds nothing and would otherwise show
        // the lines of the section before it.
        FSectionHeader.clear();
        FSectionContent.clear();
        // The result is not needed: a section without a builder is stored with empty lines, so it
        // is not looked up again.
        BuildSection(section.Id);
        FBuiltSections.insert(section.Id, {FSectionHeader, FSectionContent});
    }
    // Done on every pass, also for kept lines, and after they are in place because the columns are
    // fitted to their content.
    if (section.DataType == sdTable && !section.FormatId.isEmpty())
        sender.FitTableColumns(section.FormatId, FSectionContent);
    // The row count tells the engine how many rows to ask for. A title has none beyond its
    // heading, and a graphic counts as one.
    switch (section.DataType) {
    case sdTitle: rowCount = 0; break;
    case sdText:
    case sdTable: rowCount = int(FSectionContent.size()); break;
    case sdRichText: rowCount = int(FSectionRichTextContent.size()); break;
    case sdGraphic: rowCount = 1; break;
    }
}

// ---- Page frame ----------------------------------------------------------------------------------

void TOswReportDumpFile::DevelopmentCompany(QString& name)
{
    name = QStringLiteral("Tarvok");
}

// Turns the chosen kind of a header or footer element into its placeholder. Kinds 10 to 12 are the
// band's own texts 1 to 3, so kind 11 in band 2 gives the footer's second text. Kinds not listed
// give an empty text.
QString TOswReportDumpFile::HeaderFooterCode(int band, int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("%NONE%");
    case 1: return QStringLiteral("%TIME%");
    case 2: return QStringLiteral("%DATE%");
    case 3: return QStringLiteral("%DATETIME%");
    case 4: return QStringLiteral("%FILENAME%");
    case 5: return QStringLiteral("%TITLE1%");
    case 6: return QStringLiteral("%TITLE2%");
    case 9: return QStringLiteral("%PAGE%");
    case 10:
    case 11:
    case 12:
        if (band == 1 || band == 2)
            return QString::fromStdString(gasHeaderFooterText[size_t(band)][size_t(kind - 9)]);
        return QString();
    default: return QString();
    }
}

THeaderFooterLineType TOswReportDumpFile::HeaderFooterCodeLineStyle(int code)
{
    // Codes 2, 3 and 4 draw a line; any other value, including one out of range, means no line.
    switch (code) {
    case 2: return hlSingle;
    case 3: return hlThick;
    case 4: return hlDouble;
    default: return hlNone;
    }
}

void TOswReportDumpFile::InitHeaderAndFooter()
{
    TKvReportDataModule& m = *FReportDataModule;
    m.PageHeaderText.clear();
    m.PageFooterText.clear();
    // Index 0 of these arrays is not used here: 1 is the header and 2 the footer, as for band
    // below.
    m.PageHeaderEnabled = ganHeaderFooterVisible[1] == 1;
    m.PageFooterEnabled = ganHeaderFooterVisible[2] == 1;
    for (int band = 1; band <= 2; ++band) {
        const auto& kinds = ganHeaderFooterElement[size_t(band)];
        auto code = [band, &kinds](int e) { return HeaderFooterCode(band, kinds[size_t(e)]); };
        QStringList& lines = band == 1 ? m.PageHeaderText : m.PageFooterText;
        for (int row = 0; row < 2; ++row) {
            // Elements 1 to 3 are the left, centre and right parts of the first row, 4 to 6 those
            // of the second.
            const int e = 1 + 3 * row;
            // A row without any element is dropped, so it takes no space. With one element set,
            // the others appear as placeholders: kinds 5, 0 and 9 give %TITLE1%@C%NONE%@R%PAGE%.
            if (kinds[size_t(e)] != 0 || kinds[size_t(e + 1)] != 0 || kinds[size_t(e + 2)] != 0)
                lines << code(e) + QStringLiteral("@C") + code(e + 1) + QStringLiteral("@R") + code(e + 2);
        }
        // Element 7 is a line of its own below the two rows, centred.
        if (kinds[7] != 0)
            lines << QStringLiteral("@C") + code(7);
    }
    m.PageHeaderLine = HeaderFooterCodeLineStyle(ganHeaderFooterLine[1]);
    m.PageFooterLine = HeaderFooterCodeLineStyle(ganHeaderFooterLine[2]);
}

void TOswReportDumpFile::ReportMargins()
{
    // The base class runs first, since the four margins below replace the values it sets.
    TKvReportDumpFile::ReportMargins();
    const TOswReportPageSetup page = PageSetupSource ? PageSetupSource() : TOswReportPageSetup{};
    TKvReportDataModule& m = *FReportDataModule;
    m.TopMargin = page.TopMargin;
    m.BottomMargin = page.BottomMargin;
    m.LeftMargin = page.LeftMargin;
    m.RightMargin = page.RightMargin;
}

void TOswReportDumpFile::ReportInit()
{
    // Must come before the fonts: the values in the data module after this call are the fallbacks
    // for fonts that are not set.
    TKvReportDumpFile::ReportInit();
    TKvReportDataModule& m = *FReportDataModule;
    m.FontLevel1 = FontOf(gaFont[8], m.FontLevel1);
    m.FontLevel2 = FontOf(gaFont[9], m.FontLevel2);
    // Levels 2 and 3 share one configured font, but each falls back on its own default.
    m.FontLevel3 = FontOf(gaFont[9], m.FontLevel3);
    m.FontPageHeader = FontOf(gaFont[6], m.FontPageHeader);
    m.FontPageFooter = FontOf(gaFont[7], m.FontPageFooter);
    m.FontContent = FontOf(gaFont[10], m.FontContent);
    // Without a construction the start page number stays as the base class left it.
    if (const TConstruction* c = Construction())
        m.StartPageNr = c->GetProbSpec().nStartPageNr;
    // Only the automatic setting asks the printer; the forced ones hold whatever the printer
    // reports.
    switch (gDuplexPrinting) {
    case TDuplexPrinting::dpAutomatic: m.IsDuplexPrinting = OswPrinterIsDuplexOn(); break;
    case TDuplexPrinting::dpForcedOn: m.IsDuplexPrinting = true; break;
    case TDuplexPrinting::dpForcedOff: m.IsDuplexPrinting = false; break;
    }
    m.LogoImage = LogoCompanyImage;
}
