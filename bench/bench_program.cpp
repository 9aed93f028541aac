// Speed of the program itself, each beside a baseline measured in the same run: the calculation
// of the largest frame through the real messages window against the headless calculation; the
// start-up to an idle main window against a minimal Qt main window with an MDI area, menus and a
// tool bar, and against a bare one of the program's shape; and the first start of a process with
// a fresh configuration (the graph control registers itself) against the start of a process
// showing the minimal main window. Runs offscreen unless a platform is given.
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
#include "library/base/VekLib.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TfrmDialog.h"
#include "tests/common/TestConfigDir.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
// Of the same shape as the program's, it also has as many menus, menu items and drawn tool
// buttons, its status-bar panels and its two child windows (one minimized), all without content.
std::unique_ptr<QMainWindow> MinimalMainWindow(bool sameShape = false)
{
    auto w = std::make_unique<QMainWindow>();
    auto* area = new QMdiArea;
    w->setCentralWidget(area);
    const char* menus[] = {"&Bestand", "Be&werken", "Beeld", "&Invoer", "&Resultaten", "&Extra", "&Venster", "&Help"};
    int submenus = sameShape ? 11 : 0;
    for (const char* title : menus) {
        QMenu* m = w->menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 0; i < 12; ++i)
            m->addAction(QStringLiteral("Opdracht %1").arg(i));
        for (int k = 0; k < 2 && submenus > 0; ++k, --submenus) {
            QMenu* sub = m->addMenu(QStringLiteral("Keuze %1").arg(k));
            for (int i = 0; i < 4; ++i)
                sub->addAction(QStringLiteral("Opdracht %1").arg(i));
        }
    }
    QToolBar* bar = w->addToolBar(QStringLiteral("Werkbalk"));
    for (int i = 0; i < (sameShape ? 29 : 24); ++i) {
        if (!sameShape) {
            bar->addAction(QStringLiteral("K%1").arg(i));
            continue;
        }
        QPixmap picture(24, 24);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(QRectF(4, 4, 16, 16));
            p.drawLine(QPointF(2, 2), QPointF(20, 20));
        }
        bar->addAction(QIcon(picture), QStringLiteral("K%1").arg(i));
    }
    w->statusBar();
    QMdiSubWindow* child = nullptr;
    QMdiSubWindow* minimized = nullptr;
    if (sameShape) {
        for (int i = 0; i < 4; ++i)
            w->statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Paneel %1").arg(i)));
        auto* canvas = new QWidget;
        canvas->setAutoFillBackground(true);
        child = area->addSubWindow(canvas);
        child->setWindowTitle(QStringLiteral("Invoer"));
        child->resize(800, 720);
        minimized = area->addSubWindow(new QPlainTextEdit);
        minimized->setWindowTitle(QStringLiteral("Meldingen"));
    }
    w->resize(1024, 700);
    w->show();
    if (sameShape) {
        minimized->showMinimized();
        area->setActiveSubWindow(child);
    }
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
    p->dialog = std::make_unique<TfrmDialog>(p->main.get(), TfrmDialog::ContentOnFirstUse);
    OswCreateSingleInstances(p->main.get());
    p->main->show();
    RunUntilIdle();
    return p;
}

void MeasureStartUp(benchmark::State& state, bool sameShape)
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
        state, "program", sameShape ? "same_shape" : "minimal",
        [&] {
            program = ProgramMainWindow();
            return program != nullptr;
        },
        [&] {
            minimal = MinimalMainWindow(sameShape);
            return true;
        },
        [&] {
            if (program)
                program->main->close();
            program.reset();
            minimal.reset();
            RunUntilIdle();
        });
    OswReleaseProgramParts();
}

void BM_StartUpToIdleMainWindow(benchmark::State& state)
{
    MeasureStartUp(state, false);
}
BENCHMARK(BM_StartUpToIdleMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the program adds to what Qt needs to show a main window of its shape.
void BM_StartUpAgainstSameShapeWindow(benchmark::State& state)
{
    MeasureStartUp(state, true);
}
BENCHMARK(BM_StartUpAgainstSameShapeWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The option that makes this program a child process of the first-start benchmark.
constexpr char kChildOption[] = "--first-start-child=";

// Runs this program as a child process with a fresh configuration folder until it exits; true
// when it exited with 0.
bool RunChild(const char* self, const char* what)
{
    QTemporaryDir config;
    if (!config.isValid())
        return false;
    const std::string option = std::string(kChildOption) + what;
    const std::string configEnv = "QUENDAL_CONFIG_DIR=" + config.path().toStdString();
    std::vector<std::string> env{configEnv};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QUENDAL_CONFIG_DIR=", 19) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(option.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string gSelf;  // this program's path

// A first start: a new process with a fresh configuration folder up to the idle main window,
// against a new process showing the minimal main window.
void BM_FirstStartAgainstMinimalProgram(benchmark::State& state)
{
    // The data folders a start makes when they are missing are the user's, not configuration:
    // made once beforehand, so that every measured start finds them as a user's start does.
    if (!RunChild(gSelf.c_str(), "program")) {
        state.SkipWithError("the program did not start");
        return;
    }
    // A child ends without the clean-up of a real end, which removes the program's working folder;
    // a start after a real end finds none to remove, so the folder a child left goes between starts.
    const auto removeLeftWorkFolder = [] { TVekWorkFolder::RemoveStale(TfrmOswMain::kWorkFolderPrefix); };
    removeLeftWorkFolder();
    MeasureAgainstBaseline(
        state, "first_start", "minimal_program", [&] { return RunChild(gSelf.c_str(), "program"); },
        [&] { return RunChild(gSelf.c_str(), "minimal"); }, removeLeftWorkFolder);
}
BENCHMARK(BM_FirstStartAgainstMinimalProgram)->Unit(benchmark::kMillisecond)->Iterations(10);

// The child process: starts the program (or the minimal window) to idle and ends at once; what
// the end would clean up is not part of a start.
int RunAsChild(int argc, char** argv, const std::string& what)
{
    QApplication app(argc, argv);
    if (what == "minimal") {
        auto w = MinimalMainWindow();
        std::fflush(nullptr);
        std::_Exit(w ? 0 : 1);
    }
    OswUnitsStartup();
    platform::TScriptedMessageBoxes boxes;
    TfrmOswMain::AgreementDialog = [](QWidget*) { return true; };
    KvSetCommandLineArguments({QStringLiteral("/NS")});
    OswConnectProgramParts();
    auto program = ProgramMainWindow();
    std::fflush(nullptr);
    std::_Exit(program ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strncmp(argv[1], kChildOption, std::strlen(kChildOption)) == 0)
        return RunAsChild(argc, argv, argv[1] + std::strlen(kChildOption));
    // Settings, data folders and temporary files of a private folder, also for the child
    // processes: the benchmark never touches the user's.
    ostra_test::makePrivateConfigDir();
    QApplication app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath().toStdString();
    OswUnitsStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OswUnitsShutdown();
    return 0;
}
