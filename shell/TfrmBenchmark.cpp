// Benchmark list dialog and benchmark run.
#include "shell/TfrmBenchmark.h"

#include "library/gui/VekLibGui.h"
#include "model/OswDump.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmVMessages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

// Lets the user keep a list of benchmark projects and two folders, and runs that list. The dialog
// and the run share the globals gasBenchName, gnBenchTotal and the two directory strings, with
// names stored from index 1. The list widget is a working copy that reaches the globals in
// OKClick, while a folder edit is written at once and put back by reject from the copies made in
// FormShow. The run has two layers: the overload taking the main window binds its operations into
// hooks, and the overload taking hooks walks the list.
TSingleInstance<TfrmBenchmark> frmBenchmark;

namespace {

// Caps the list widget as well as every loop over gasBenchName. Since those loops run from 1 up to
// and including this value, the array needs an element at index 20.
constexpr int kMaxBench = 20;

bool DirExists(const std::string& d)
{
    // With an error_code, is_directory returns false on an unreadable or malformed path instead of
    // throwing into a Qt slot.
    std::error_code ec;
    return !d.empty() && std::filesystem::is_directory(d, ec);
}

// Reduces a path to its trimmed, upper-case file name, so "a/frame1.osw" and "b/FRAME1.OSW" give
// the same key, "FRAME1.OSW". The folder is left out on purpose of the comparison: dump names do
// not contain it either.
QString Key(const QString& path)
{
    return QFileInfo(path.trimmed()).fileName().trimmed().toUpper();
}

}  // namespace

std::string OswBenchmarkDumpName(const std::string& destiny, const std::string& project)
{
    // The project's own folder is dropped and replace_extension supplies the dot: destiny "out"
    // with project "data/frame.osw" gives "out/frame.txt". An empty destiny leaves a bare file
    // name, relative to the current directory.
    std::filesystem::path name = std::filesystem::path(project).filename();
    name.replace_extension("txt");
    return (std::filesystem::path(destiny) / name).string();
}

// ContinueUnsaved and CurrentFile may be left empty; the other hooks are called without a test,
// and calling an empty std::function throws. A project that fails does not stop the run, so true
// means that the run was not cancelled, not that every dump was written.
bool OswBenchmarkRun(const TOswBenchmarkHooks& h)
{
    if (h.ContinueUnsaved && !h.ContinueUnsaved())
        return false;
    // Must be read before the first Load, because loading a benchmark replaces the current
    // project.
    const std::string remembered = h.CurrentFile ? h.CurrentFile() : std::string();
    for (int i = 1; i <= gnBenchTotal && i <= kMaxBench; ++i) {
        const std::string project = gasBenchName[i];
        // A project that does not load is skipped: never dump the previous one under its name.
        if (!h.Load(project))
            continue;
        // Calculate and Dump take no project argument: they work on whatever the Load just above
        // made current, so the three calls have to stay in this order.
        if (h.Calculate()) {
            const std::string dump = OswBenchmarkDumpName(gsBenchDestinyDirectory, project);
            if (!h.Dump(dump))
                h.Error("Kan benchmarkbestand \"" + dump + "\" niet aanmaken.");
        } else {
            h.Error("Kan benchmarkbestand \"" + project + "\" niet berekenen.");
        }
    }
    // Puts back the project that was open before the run. The tests short-circuit, so Load is not
    // tried for a project without a file; such a project, or one that no longer loads, ends in a
    // new frame.
    if (remembered.empty() || remembered == TfrmOswMain::kNewProjectName || !h.Load(remembered))
        h.NewFrame();
    return true;
}

// Binds the hooks to the main window. The lambdas hold references to main and to the local list of
// messages, which is fine as long as h does not outlive this call.
bool OswBenchmarkRun(TfrmOswMain& main)
{
    TOswBenchmarkHooks h;
    h.ContinueUnsaved = [&main] { return main.CheckContinueUnSaved(); };
    h.CurrentFile = [&main] { return main.FileName(); };
    h.Load = [&main](const std::string& name) { return main.LoadConstruction(name) == 0; };
    // Loading the next project clears the messages window: the run's messages are gathered and
    // shown again at the end, for the user to read.
    QStringList kept;
    // The recalculation gives no result here, so success is read from the model's calculated flag
    // afterwards. Messages are collected before that test, which keeps those of a failed
    // calculation too.
    h.Calculate = [&main, &kept] {
        main.RecalculateIfNeeded();
        if (main.Messages() != nullptr)
            kept << main.Messages()->MessageLines();
        return gpConstruction != nullptr && gpConstruction->CGetProjectCalculated();
    };
    // gpConstruction is read when the hook is called, not when it is made, so it refers to the
    // project loaded at that moment.
    h.Dump = [](const std::string& name) { return gpConstruction != nullptr && OswDumpAll(*gpConstruction, name); };
    h.Error = [](const std::string& text) { VekDispError(text); };
    h.NewFrame = [&main] {
        // The benchmark projects came from disk: nothing of them needs saving.
        if (gpConstruction != nullptr)
            gpConstruction->CSetProjectIsSaved(true);
        main.FileNew();
    };
    // The argument is a hooks struct, so this picks the other overload and does not recurse.
    const bool ran = OswBenchmarkRun(h);
    // After a cancelled start nothing was gathered, and the messages window keeps its contents.
    // After a run it is cleared first, so that only the gathered lines remain.
    if (ran && main.Messages() != nullptr) {
        main.Messages()->ClearMessages();
        for (const QString& line : std::as_const(kept))
            main.Messages()->AddMessage(line.toStdString());
    }
    return ran;
}

// The default picker can be replaced by assigning another function. Cancelling the Qt dialog
// returns an empty list, for which AddFiles adds nothing.
std::function<QStringList(QWidget*, const std::string&)> TfrmBenchmark::ChooseFiles =
    [](QWidget* parent, const std::string& folder) {
        return QFileDialog::getOpenFileNames(
            parent, "Kies benchmarks om toe te voegen", QString::fromStdString(folder),
            "Quendal (*.OSW *.OS0 *.osw *.os0);;Quendal Windows (*.OSW *.osw);;Quendal DOS 4.x (*.OS0 *.os0);;Alle "
            "bestanden (*)");
    };
// Cancelling returns an empty string, which DirExists refuses, so the folder and its edit box stay
// as they were.
std::function<std::string(QWidget*, const std::string&, const std::string&)> TfrmBenchmark::ChooseFolder =
    [](QWidget* parent, const std::string& title, const std::string& start) {
        return QFileDialog::getExistingDirectory(parent, QString::fromStdString(title), QString::fromStdString(start))
            .toStdString();
    };

TfrmBenchmark::TfrmBenchmark(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmBenchmark");
    setWindowTitle("Benchmark selecties");
    pcBenchmark = new QTabWidget(pnlMain);
    (new QVBoxLayout(pnlMain))->addWidget(pcBenchmark);

    TabBenchList = new QWidget;
    gbBenchList = new QGroupBox("Selectie", TabBenchList);
    auto* ll = new QHBoxLayout(TabBenchList);
    ll->addWidget(gbBenchList, 1);
    lbBenchList = new QListWidget(gbBenchList);
    // Rows are kept in sorted order, not in order of adding. OKClick stores them row by row, so
    // this is also the order in which the benchmarks run.
    lbBenchList->setSortingEnabled(true);
    lbBenchList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(gbBenchList))->addWidget(lbBenchList);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAddBenchmark = new QPushButton("&Toevoegen...", TabBenchList));
    buttons->addWidget(btnDelBenchmark = new QPushButton("&Verwijderen", TabBenchList));
    ll->addLayout(buttons);
    pcBenchmark->addTab(TabBenchList, "Geselecteerde benchmarks");

    TabBenchPaths = new QWidget;
    auto* pl = new QVBoxLayout(TabBenchPaths);
    // The edit and button parameters are references to the member pointers, so the widgets created
    // here end up in the members that are connected below.
    auto folder = [&](const char* title, QLineEdit*& edit, QPushButton*& browse) {
        auto* g = new QGroupBox(title, TabBenchPaths);
        auto* h = new QHBoxLayout(g);
        h->addWidget(edit = new QLineEdit(g), 1);
        h->addWidget(browse = new QPushButton("&Bladeren...", g));
        pl->addWidget(g);
    };
    folder("Bestandslocatie invoer benchmarks", edtBenchSource, btnChooseSource);
    folder("Bestandslocatie uitvoer benchmarks", edtBenchDestiny, btnChooseDestiny);
    pl->addStretch();
    pcBenchmark->addTab(TabBenchPaths, "Bestandslocaties");

    connect(btnAddBenchmark, &QPushButton::clicked, this, [this] { btnAddBenchmarkClick(); });
    connect(btnDelBenchmark, &QPushButton::clicked, this, [this] { btnDelBenchmarkClick(); });
    connect(lbBenchList, &QListWidget::itemSelectionChanged, this, [this] { EnableButtons(); });
    connect(edtBenchSource, &QLineEdit::editingFinished, this, [this] { edtBenchSourceExit(); });
    connect(edtBenchDestiny, &QLineEdit::editingFinished, this, [this] { edtBenchDestinyExit(); });
    // setText does not emit editingFinished, so the handler has to store the chosen folder in the
    // global itself.
    connect(btnChooseSource, &QPushButton::clicked, this, [this] {
        const std::string d =
            ChooseFolder(this, "Kies bestandslocatie benchmarks constructies", edtBenchSource->text().toStdString());
        if (DirExists(d)) {
            edtBenchSource->setText(QString::fromStdString(d));
            gsBenchSourceDirectory = d;
        }
    });
    connect(btnChooseDestiny, &QPushButton::clicked, this, [this] {
        const std::string d =
            ChooseFolder(this, "Kies bestandslocatie uitvoer benchmarks", edtBenchDestiny->text().toStdString());
        if (DirExists(d)) {
            edtBenchDestiny->setText(QString::fromStdString(d));
            gsBenchDestinyDirectory = d;
        }
    });
    // Drops the existing connections from both buttons to this dialog, so that a click runs just
    // the handlers connected next. Done after those connects, it would remove them as well.
    disconnect(btnOK, nullptr, this, nullptr);
    disconnect(btnCancel, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmBenchmark::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

// Loads the globals into the controls and remembers both folders as the values to fall back on.
// The list is emptied first, as a second show would otherwise add the names again.
void TfrmBenchmark::FormShow()
{
    pcBenchmark->setCurrentWidget(TabBenchList);
    msOrgBenchSourceDir = gsBenchSourceDirectory;
    msOrgBenchDestinyDir = gsBenchDestinyDirectory;
    edtBenchSource->setText(QString::fromStdString(gsBenchSourceDirectory));
    edtBenchDestiny->setText(QString::fromStdString(gsBenchDestinyDirectory));
    lbBenchList->clear();
    for (int i = 1; i <= gnBenchTotal && i <= kMaxBench; ++i)
        lbBenchList->addItem(QString::fromStdString(gasBenchName[i]));
    EnableButtons();
}

void TfrmBenchmark::EnableButtons()
{
    btnAddBenchmark->setEnabled(lbBenchList->count() < kMaxBench);
    btnDelBenchmark->setEnabled(!lbBenchList->selectedItems().isEmpty());
}

// The limit is tested before each file: with 19 rows and three new files, the first is added and
// the second gives the message and ends the loop. Added rows take part in the next comparison, so
// duplicates within one selection are caught too.
void TfrmBenchmark::AddFiles(const QStringList& files)
{
    for (const QString& f : files) {
        if (lbBenchList->count() >= kMaxBench) {
            VekDispError("Maximum aantal benchmarks bereikt");
            break;
        }
        bool known = false;
        for (int i = 0; i < lbBenchList->count() && !known; ++i)
            known = Key(lbBenchList->item(i)->text()) == Key(f);
        if (!known)
            lbBenchList->addItem(f);
    }
    EnableButtons();
}

void TfrmBenchmark::btnAddBenchmarkClick()
{
    if (ChooseFiles)
        AddFiles(ChooseFiles(this, edtBenchSource->text().toStdString()));
}

void TfrmBenchmark::btnDelBenchmarkClick()
{
    // Goes from the last row to the first because taking a row shifts the ones after it. takeItem
    // hands ownership to the caller, hence the delete.
    for (int i = lbBenchList->count() - 1; i >= 0; --i)
        if (lbBenchList->item(i)->isSelected())
            delete lbBenchList->takeItem(i);
    EnableButtons();
}

// A folder that does not exist is replaced by the one remembered when the dialog was shown, not by
// the last valid one typed since.
void TfrmBenchmark::edtBenchSourceExit()
{
    const std::string d = edtBenchSource->text().toStdString();
    gsBenchSourceDirectory = DirExists(d) ? d : msOrgBenchSourceDir;
    edtBenchSource->setText(QString::fromStdString(gsBenchSourceDirectory));
}

void TfrmBenchmark::edtBenchDestinyExit()
{
    const std::string d = edtBenchDestiny->text().toStdString();
    gsBenchDestinyDirectory = DirExists(d) ? d : msOrgBenchDestinyDir;
    edtBenchDestiny->setText(QString::fromStdString(gsBenchDestinyDirectory));
}

void TfrmBenchmark::OKClick()
{
    btnOKClick();
    edtBenchSourceExit();
    edtBenchDestinyExit();
    gnBenchTotal = lbBenchList->count();
    // List rows count from 0 and the names from 1. Slots past the total are blanked: with three
    // rows, 4 to 20 become empty, so no old names linger.
    for (int i = 1; i <= kMaxBench; ++i)
        gasBenchName[i] = i <= gnBenchTotal ? lbBenchList->item(i - 1)->text().trimmed().toStdString() : std::string();
}

// Undoes the folder changes that were written during editing. The name list needs no undo, since
// it is stored in OKClick alone.
void TfrmBenchmark::reject()
{
    gsBenchSourceDirectory = msOrgBenchSourceDir;
    gsBenchDestinyDirectory = msOrgBenchDestinyDir;
    TfrmDialog::reject();
}
