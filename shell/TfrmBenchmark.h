// Benchmark list dialog and the benchmark run: load, calculate and dump each listed project.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

#include <QStringList>

#include <functional>
#include <string>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TfrmOswMain;

// What a benchmark run needs of the program.
struct TOswBenchmarkHooks {
    std::function<bool()> ContinueUnsaved;               // asks to save; false on Cancel
    std::function<std::string()> CurrentFile;            // "" or "Frame" for a never-saved project
    std::function<bool(const std::string&)> Load;        // true when loaded (failures reported by it)
    std::function<bool()> Calculate;                     // true when the project is calculated
    std::function<bool(const std::string&)> Dump;        // writes the text dump
    std::function<void(const std::string&)> Error;       // error box
    std::function<void()> NewFrame;                      // a new, empty project
};

// Dump name of a project: destination folder + file name with the extension "txt".
std::string OswBenchmarkDumpName(const std::string& destiny, const std::string& project);

// Runs the listed benchmarks; false when the user cancelled before the start.
bool OswBenchmarkRun(const TOswBenchmarkHooks& hooks);

// The run with the main window's load, calculation and dump.
bool OswBenchmarkRun(TfrmOswMain& main);

class TfrmBenchmark : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmBenchmark(QWidget* parent = nullptr);

    // Seams: file and folder pickers.
    static std::function<QStringList(QWidget*, const std::string& folder)> ChooseFiles;
    static std::function<std::string(QWidget*, const std::string& title, const std::string& start)> ChooseFolder;

    QTabWidget* pcBenchmark = nullptr;
    QWidget* TabBenchList = nullptr;
    QWidget* TabBenchPaths = nullptr;
    QGroupBox* gbBenchList = nullptr;
    QListWidget* lbBenchList = nullptr;
    QPushButton* btnAddBenchmark = nullptr;
    QPushButton* btnDelBenchmark = nullptr;
    QLineEdit* edtBenchSource = nullptr;
    QLineEdit* edtBenchDestiny = nullptr;
    QPushButton* btnChooseSource = nullptr;
    QPushButton* btnChooseDestiny = nullptr;

    void FormShow();
    void EnableButtons();
    void AddFiles(const QStringList& files);
    void btnAddBenchmarkClick();
    void btnDelBenchmarkClick();
    void edtBenchSourceExit();
    void edtBenchDestinyExit();
    void OKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string msOrgBenchSourceDir;
    std::string msOrgBenchDestinyDir;
};

extern TSingleInstance<TfrmBenchmark> frmBenchmark;
