// Program start and end around the main window.
#include "shell/OswProgram.h"

#include "library/KvMessages.h"
#include "library/KvSystemLocale.h"
#include "library/TKvCompanyData.h"
#include "library/TKvGlobals.h"
#include "library/TKvLanguageRepository.h"
#include "library/TKvProgramSettings.h"
#include "library/gui/KvLibraryStart.h"
#include "library/gui/KvWinUtils.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "reports/content/OswReport.h"
#include "reports/content/TOswReportDumpFile.h"
#include "reports/content/TfrmPrintSelect.h"
#include "shell/TOswRegistry.h"
#include "shell/TfrmBenchmark.h"
#include "shell/TfrmAddMemberWeightsDialog.h"
#include "shell/TfrmCalcMemberLoad.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmOswMain.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "graphics/dialogs/OswItemDialogs.h"
#include "graphics/dialogs/TfrmEditMember.h"
#include "graphics/dialogs/TfrmEditMemberLoad.h"
#include "graphics/output/TfrmGCOutput.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswReportFrame.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/CursorShapes.h"
#include "shell/TfrmSetup.h"
#include "shell/TfrmSetupUnits.h"
#include "shell/TfrmSuperUser.h"
#include "shell/TfrmSupport.h"
#include "tables/dialogs/TSelectProjectProfileTableDlg.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/dialogs/TfrmSelectMembers.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"
#include "tables/editors/TfrmMaterials.h"
#include "tables/editors/TfrmProfiles.h"
#include "tables/editors/TfrmStandardLoadings.h"
#include "tables/input/TTableInputForm.h"
#include "tables/libraries/LibraryMessages.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <stdexcept>

// Starts the program's shared services, connects its separate parts and takes both down again.
// OswUnitsStartup creates the globals, settings and registry, and OswUnitsShutdown frees them.
// OswConnectProgramParts fills static hooks through which the table windows, drawing windows and
// dialogs reach the main window, the libraries and each other; OswReleaseProgramParts empties
// them. OswCreateSingleInstances prepares the shared dialogs. Hooks that need the main window or a
// shared dialog test its global when they run, so they can be set before it exists.
bool OswUnitsStartup(const QString& programFileName)
{
    OswVarSetDefaults();
    CreateKvVersionInfo();
    KvVersionInfo->CheckCaseSensitiveApplicationTitle();
    CreateKvGlobals();
    // Error boxes, the language repository, then the program settings with its identifiers.
    const bool ok = KvLibraryStartUp(programFileName.isEmpty() ? QCoreApplication::applicationFilePath()
                                                               : programFileName);
    CreateKvCompanyData();
    CreateKvHelpFile();
    OswRegistryCreate();
    // Only the result of KvLibraryStartUp is answered. Company data, help file and registry are
    // created even when it failed, so OswUnitsShutdown has the same set to free in both cases.
    return ok;
}

void OswUseDesktopLanguage(const QLocale& locale)
{
    // Set first and in every case, so numbers follow the locale even when no Qt translation is
    // found for it.
    SetDecimalSeparator(DecimalSeparatorOf(locale));
    // Kept between calls, so a further call can take out the previous translator; without that the
    // translators would pile up in the application.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts) {
        QCoreApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    auto* translator = new QTranslator;
    // Looks in Qt's own translations directory for the locale's file, for Dutch a name such as
    // qt_nl. When nothing loads, the translator is discarded and Qt's built-in English texts stay.
    if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtTexts = translator;
    } else {
        delete translator;
    }
}

void OswUnitsShutdown()
{
    // Teardown begins with the registry, which was created last, and ends with the variables,
    // which were set first.
    OswRegistryFree();
    FreeKvHelpFile();
    FreeKvProgramSettings();
    FreeKvCompanyData();
    SetKvLanguageRepository(nullptr);
    FreeKvGlobals();
    FreeKvVersionInfo();
    SetKvErrorMessageHandler(nullptr);
    OswVarFree();
}

namespace {

// The area-load calculator for the member-load table and dialog; false on Cancel.
bool RunMemberLoadCalculator(QWidget*, double& load, double& width, int kind, bool& uses, double& calculated)
{
    if (!frmCalcMemberLoad)
        return false;
    TfrmCalcMemberLoad& f = *frmCalcMemberLoad;
    // The dialog is one shared instance that keeps its fields between runs, so all five inputs are
    // written before each run.
    f.dLoadValue = load, f.dFieldWidth = width, f.nLoadType = kind, f.bUsesFieldWidth = uses;
    f.dCalculatedLoadValue = calculated;
    if (f.exec() != 1)
        return false;
    // Reached only after result 1, so Cancel leaves the caller's four values as they were. The
    // kind is an input only and is not handed back.
    load = f.dLoadValue, width = f.dFieldWidth, uses = f.bUsesFieldWidth, calculated = f.dCalculatedLoadValue;
    return true;
}

}  // namespace

void OswConnectProgramParts()
{
    // The library modules' boxes go through the program's message boxes.
    ostra::setLibraryMessageHandlers([](const QString& text) { return VekMessageDlg(nullptr, text.toStdString(), 3, 0x24, 0); },
                                     [](const QString& text) { VekDispError(text.toStdString()); });
    // The graph controls show the program's cursors (the screen cursor numbers) by their handles.
    platform::setCursorResolver([](int handle) -> std::optional<QCursor> { return VekCursorShape(handle); });
    // Each module is made only when its pointer is null, so a second call keeps the existing ones.
    // OswReleaseProgramParts sets the pointers back to null, after which this creates them anew.
    if (!MaterialDataModule)
        MaterialDataModule = new TMaterialDataModule();
    if (!StandardLoadingDataModule)
        StandardLoadingDataModule = new TStandardLoadingDataModule();
    if (!ProfileDataModule)
        ProfileDataModule = new TProfileDataModule();
    // Drawing windows: the graph control library beside the program is registered on first use.
    TfrmOswMain::GCOutputFactory = [](int slot, int kind) -> QWidget* {
        // A static initialiser runs once, so the library is registered with the first drawing
        // window and the outcome is remembered: after a failure each later call throws again
        // without a new attempt.
        static const bool registered = platform::Succeeded(platform::registerServerLibrary(
            (QCoreApplication::applicationDirPath() + QStringLiteral("/liblumora.so")).toLocal8Bit().constData()));
        if (!registered) throw std::runtime_error("FOUT: het tekenelement kan niet geladen worden");
        // The window gets the address of the global pointer, not its present value, so it can see
        // a construction that is assigned later.
        auto* window = new TfrmGCOutput(&gpConstruction);
        window->Open(slot, kind);
        return window;
    };
    // This hook and the ones for export, print and edit buttons read frmOswMain at the moment of
    // the call; while it is null the call does nothing.
    TfrmGCOutput::Hooks.EnableZoomButtons = [](bool a, bool b, bool c, bool d, bool e) {
        if (frmOswMain) frmOswMain->EnableZoomButtons(a, b, c, d, e);
    };
    TfrmGCOutput::Hooks.EnableExportButtons = [](bool dxf, bool wmf) {
        if (frmOswMain) frmOswMain->EnableExportButtons(dxf, wmf);
    };
    TfrmGCOutput::Hooks.EnablePrintWindowButtons = [](bool print, bool preview) {
        if (frmOswMain) frmOswMain->EnablePrintWindowButtons(print, preview);
    };
    TfrmGCOutput::Hooks.EnableEditButtons = [](bool undo, bool redo, bool cut, bool copy, bool paste) {
        if (frmOswMain) frmOswMain->EnableEditButtons(undo, redo, cut, copy, paste);
    };
    TfrmGCOutput::Hooks.Output = ReportFrameOutput();
    TfrmGCOutput::Hooks.StatusText = [](int panel, const QString& text) {
        if (frmOswMain) frmOswMain->SetStatusPanel(panel, text);
    };
    // Without a main window the answer is false, so the deformed input counts as off.
    TfrmGCOutput::Hooks.InputDeformOn = [] { return frmOswMain && frmOswMain->InputDeformOn(); };
    TfrmGCOutput::Hooks.SelectMembers = [] { return frmSelectMembers && frmSelectMembers->exec() == TfrmDialog::mrOk; };
    // The report takes page setup 1 and disables the main window while it is made.
    TOswReportDumpFile::PageSetupSource = [] {
        // Without a registry the page keeps the default values of its type.
        TOswReportPageSetup page;
        if (gRegistry) {
            const TOswPageSetup& s = gRegistry->PageSetup(1);
            // The braces fill by position: top, left, right, bottom, then orientation. This order
            // must match the members of TOswReportPageSetup; the margins become double on the way.
            page = {double(s.nMarginTop), double(s.nMarginLeft), double(s.nMarginRight), double(s.nMarginBottom),
                    s.nOrientation};
        }
        return page;
    };
    OswReportDumpFile().OnBeforeInitialize = [](TKvReportDumpFile&) {
        if (frmOswMain)
            frmOswMain->setEnabled(false);
    };
    // Counterpart of the hook before it: the main window disabled there is enabled again here, so
    // the two must be set and changed together.
    OswReportDumpFile().OnReportGenerated = [](TKvReportDumpFile&) {
        if (frmOswMain)
            frmOswMain->setEnabled(true);
    };
    TfrmOswMain::OpenLibraries = [](bool& profiles, bool& materials) {
        // A profile library that exists but cannot be read counts as missing: the program ends.
        profiles = ProfileDataModule->LibExists() && ProfileDataModule->LibOpen();
        // LibOpen is tried only for a library that exists. The standard loadings are opened when
        // present but do not count in the two flags, so their absence is not reported to the
        // caller.
        materials = MaterialDataModule->LibExists() && MaterialDataModule->LibOpen();
        if (StandardLoadingDataModule->LibExists())
            StandardLoadingDataModule->LibOpen();
    };
    TfrmOswMain::TInputFactory = [](int slot, int kind) -> QWidget* {
        auto* form = new TTableInputForm(slot);
        form->SelectTable(kind);
        return form;
    };
    TTableInputForm::OnModelWritten = [](TTableInputForm& sender) {
        if (frmOswMain) {
            frmOswMain->UpdateGInput();
            frmOswMain->RefreshGOutputs();
            // The other table windows show the new data at once, with fresh load names.
            frmOswMain->RefreshTables(true, &sender);
        }
    };
    TTableInputForm::CalculateProject = [] {
        if (frmOswMain)
            frmOswMain->RecalculateIfNeeded();
    };
    TInputTabledlg::MemberLoadCalculator = RunMemberLoadCalculator;
    TfrmEditMemberLoad::CalcMemberLoad = RunMemberLoadCalculator;
    TfrmEditMemberLoad::PickStandardLoading = [](QWidget*, TOswStandardLoadingChoice& choice) {
        if (!frmSelectStandardLoading)
            return false;
        TfrmSelectStandardLoading& f = *frmSelectStandardLoading;
        // The search starts from the name the caller already has, so the present choice can be
        // found in the list.
        f.sStandardLoadingName = choice.sName, f.dFieldWidth = choice.dFieldWidth, f.bSearchOnName = true;
        if (f.exec() != 1)
            return false;
        // The whole choice is replaced at once and only after result 1. The values go by position:
        // name, field width, load type, load value, whether the width is used.
        choice = {f.sStandardLoadingName, f.dFieldWidth, f.nStandardLoadingLoadType, f.dStandardLoadingValue,
                  f.bUsesFieldWidth};
        return true;
    };
    TfrmEditMember::PickStandardProfile = [](QWidget*, QString& profile) {
        if (!frmSelectStandardProfile)
            return false;
        // The current profile is put in before the dialog opens, and the caller's text changes
        // only when it ends with 1.
        frmSelectStandardProfile->SetProfileName(profile);
        if (frmSelectStandardProfile->exec() != 1)
            return false;
        profile = frmSelectStandardProfile->ProfileName();
        return true;
    };
    TfrmEditMember::PickProjectProfile = [](QWidget* owner, TConstruction* c, QString& profile) {
        // This picker depends on the given construction, so it is made for each call and needs no
        // null test, unlike the shared standard-profile dialog.
        TSelectProjectProfileTableDlg picker(owner, c);
        picker.SetProfileName(profile);
        if (picker.exec() != 1)
            return false;
        profile = picker.ProfileName();
        return true;
    };
    TInputTabledlg::OwnWeightTool = [](QWidget* owner) {
        TfrmAddMemberWeightsDialog dialog(owner);
        dialog.SetConstruction(gpConstruction);
        return dialog.exec() == 1;
    };
    TTableInputForm::OnActionStates = [](const bool (&a)[6]) {
        if (frmOswMain) {
            // The six states are split over two calls. Undo and redo are off for tables; a[0],
            // a[1] and a[2] set cut, copy and paste, and a[3] to a[5] go to the table buttons. If
            // only a[1] is true, copy is the one edit button enabled.
            frmOswMain->EnableEditButtons(false, false, a[0], a[1], a[2]);
            frmOswMain->EnableTableButtons(a[3], a[4], a[5]);
        }
    };
}

// Takes back what OswConnectProgramParts installed, and the print dialog handlers of
// OswCreateSingleInstances. The hooks are static and would otherwise outlive the modules deleted
// here; OpenLibraries, for one, uses the module pointers without a test, so it must not run again
// until the parts are connected anew.
void OswReleaseProgramParts()
{
    platform::setCursorResolver(nullptr);
    delete ProfileDataModule;
    ProfileDataModule = nullptr;
    delete StandardLoadingDataModule;
    StandardLoadingDataModule = nullptr;
    delete MaterialDataModule;
    MaterialDataModule = nullptr;
    TfrmOswMain::OpenLibraries = nullptr;
    TfrmOswMain::GCOutputFactory = nullptr;
    // Assigning an empty value clears all the drawing-window hooks in one step, so a hook added to
    // the struct needs no line of its own here.
    TfrmGCOutput::Hooks = {};
    SetUpPrintDialog([](TfrmPrint& print) {
        print.OnPrintSelect = nullptr;
        print.OnFrameLegend = nullptr;
    });
    TOswReportDumpFile::PageSetupSource = nullptr;
    OswReportFree();
    TfrmOswMain::TInputFactory = nullptr;
    TTableInputForm::OnModelWritten = nullptr;
    TTableInputForm::CalculateProject = nullptr;
    TTableInputForm::OnActionStates = nullptr;
    TInputTabledlg::MemberLoadCalculator = nullptr;
    TInputTabledlg::OwnWeightTool = nullptr;
    TfrmEditMemberLoad::CalcMemberLoad = nullptr;
    TfrmEditMemberLoad::PickStandardLoading = nullptr;
    TfrmEditMember::PickStandardProfile = nullptr;
    TfrmEditMember::PickProjectProfile = nullptr;
    ostra::setLibraryMessageHandlers(nullptr, nullptr);
}

void OswCreateSingleInstances(QWidget* owner)
{
    // The instances have different types, so a generic lambda gives each of them the same owner.
    // Code that may run before this, such as RunMemberLoadCalculator, tests its dialog for null
    // first.
    const auto Promise = [owner](auto& instance) { instance.Promise(owner); };
    Promise(frmStandardLoadings);
    Promise(frmProfiles);
    Promise(frmMaterials);
    Promise(frmSupport);
    Promise(frmSetup);
    Promise(frmInfo);
    Promise(frmSetupUnits);
    Promise(frmLoadCases);
    Promise(frmPrintSelect);
    Promise(frmBenchmark);
    Promise(frmSuperUser);
    Promise(frmCalcMemberLoad);
    Promise(frmSelectMembers);
    Promise(frmSelectStandardLoading);
    Promise(frmSelectStandardProfile);
    Promise(frmSelectMaterial);
    OswCreateItemDialogs(owner);
    // The print dialog's buttons: the print selection (lists) and the title-block texts (drawings).
    SetUpPrintDialog([owner = QPointer<QWidget>(owner)](TfrmPrint& print) {
        // The selection dialog is the shared instance, looked up at each press; without it the
        // button does nothing.
        print.OnPrintSelect = [] {
            if (frmPrintSelect) frmPrintSelect->exec();
        };
        // The owner is held by a QPointer, which turns null when the widget is destroyed; the
        // dialog then opens without a parent instead of using a dangling pointer. It is made anew
        // at each press.
        print.OnFrameLegend = [owner] {
            TfrmFrameLegend dialog(owner);
            dialog.exec();
        };
    });
}
