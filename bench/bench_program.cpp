// Speed of the program itself, each beside a baseline measured in the same run: the calculation
// of the largest frame through the real messages window against the headless calculation, and
// the start-up to an idle main window against a minimal Qt main window with an MDI area, menus
// and a tool bar. Runs offscreen unless a platform is given.
#include "BenchRatio.h"
#include "LargestFrame.h"

#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/OswProgram.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmProgress.h"
#include "shell/TfrmStatus.h"
#include "shell/TfrmVMessages.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TfrmDialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// Runs the event loop until nothing is pending any more: the window is idle.
void RunUntilIdle()
{
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
    }
    QCoreApplication::sendPostedEvents();
}

void BM_CalculationInMessagesWindow(benchmark::State& state)
{
    static TConstruction model;
    largest::BuildLargestFrame(model);
    TfrmVMessages window;
    window.resize(600, 300);
    window.show();
    RunUntilIdle();
    TOswNullMessages headless;
    MeasureAgainstBaseline(
        state, "window", "headless",
        [&] {
            window.ClearMessages();
            Calculate(model, window);
            return model.CGetProjectCalculated();
        },
        [&] {
            Calculate(model, headless);
            return model.CGetProjectCalculated();
        });
}
BENCHMARK(BM_CalculationInMessagesWindow)->Unit(benchmark::kMillisecond);

// The least a main window of this kind costs: an MDI area, the program's menus and a tool bar.
std::unique_ptr<QMainWindow> MinimalMainWindow()
{
    auto w = std::make_unique<QMainWindow>();
    w->setCentralWidget(new QMdiArea);
    const char* menus[] = {"&Bestand", "Be&werken", "Beeld", "&Invoer", "&Resultaten", "&Extra", "&Venster", "&Help"};
    for (const char* title : menus) {
        QMenu* m = w->menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 0; i < 12; ++i)
            m->addAction(QStringLiteral("Opdracht %1").arg(i));
    }
    QToolBar* bar = w->addToolBar(QStringLiteral("Werkbalk"));
    for (int i = 0; i < 24; ++i)
        bar->addAction(QStringLiteral("K%1").arg(i));
    w->statusBar();
    w->resize(1024, 700);
    w->show();
    RunUntilIdle();
    return w;
}

// The windows of a running program, made in the order of the program's entry; members go in
// reverse order, so the windows whose parent is the main window go before it.
struct TProgram {
    std::unique_ptr<TfrmOswMain> main;
    std::unique_ptr<TfrmProgress> progress;
    std::unique_ptr<TfrmStatus> status;
    std::unique_ptr<TfrmDialog> dialog;
};

// The program's start-up to an idle main window as its entry makes it (settings read, child
// windows and the windows that live until the end made, libraries opened), without the splash
// screen; closing it again is not measured.
std::unique_ptr<TProgram> ProgramMainWindow()
{
    auto p = std::make_unique<TProgram>();
    p->main = std::make_unique<TfrmOswMain>();
    if (p->main->Terminated())
        return nullptr;
    p->progress = std::make_unique<TfrmProgress>();
    p->status = std::make_unique<TfrmStatus>(p->main.get());
    p->dialog = std::make_unique<TfrmDialog>(p->main.get());
    OswCreateSingleInstances(p->main.get());
    p->main->show();
    RunUntilIdle();
    return p;
}

void BM_StartUpToIdleMainWindow(benchmark::State& state)
{
    platform::TScriptedMessageBoxes boxes;  // a question of the start-up is answered, never waited for
    TfrmOswMain::AgreementDialog = [](QWidget*) { return true; };
    KvSetCommandLineArguments({QStringLiteral("/NS")});
    OswConnectProgramParts();
    // The first start writes the settings the later ones read.
    if (!ProgramMainWindow()) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::unique_ptr<TProgram> program;
    std::unique_ptr<QMainWindow> minimal;
    MeasureAgainstBaseline(
        state, "program", "minimal",
        [&] {
            program = ProgramMainWindow();
            return program != nullptr;
        },
        [&] {
            minimal = MinimalMainWindow();
            return true;
        },
        [&] {
            program->main->close();
            program.reset();
            minimal.reset();
            RunUntilIdle();
        });
    OswReleaseProgramParts();
}
BENCHMARK(BM_StartUpToIdleMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of a private folder: the benchmark never touches the user's.
    QTemporaryDir config;
    qputenv("QUENDAL_CONFIG_DIR", config.path().toUtf8());
    QApplication app(argc, argv);
    OswUnitsStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OswUnitsShutdown();
    return 0;
}
