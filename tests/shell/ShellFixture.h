// Shared set-up of the shell tests: fresh settings, scripted message boxes and file dialogs,
// the program's start-up objects, and a main window started with a given command line.
#pragma once

#include "library/gui/KvWinUtils.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/core/Registry.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/OswProgram.h"
#include "shell/TOswRegistry.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmVMessages.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Gives each test of the main window a known start: cleared settings, replaced dialogs and a
// temporary folder. SetUp saves the static hooks of TfrmOswMain before it replaces some of them,
// and TearDown puts the saved ones back, so a test may overwrite a saved hook freely. The window
// itself is not made by SetUp: a test calls Start once its hooks and globals are ready. The dialog
// hooks read and write the fixture's own fields, through which a test chooses file names and sees
// what was proposed.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OswUnitsStartup();
        // The hooks are saved before the first of them is replaced below; saved later, Restore
        // would put back lambdas that hold a pointer to a destroyed fixture.
        saved_ = Seams::Save();
        boxes = std::make_unique<platform::TScriptedMessageBoxes>();
        TfrmOswMain::AgreementDialog = [](QWidget*) { return true; };
        TfrmOswMain::OpenLibraries = nullptr;
        // The name is read when the dialog would open, so a test can set openName at any time
        // before the command.
        TfrmOswMain::OpenFileDialog = [this](QWidget*, const std::string&, const std::string&) {
            return openName;
        };
        TfrmOswMain::SaveFileDialog = [this](QWidget*, const std::string&, const std::string&, const std::string& name,
                                             const std::string&) {
            proposedName = name;
            return saveName;
        };
        KvSetCommandLineArguments({QStringLiteral("/NS")});
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/ostra-shell-XXXXXX";
        folder = mkdtemp(pattern);
    }

    void TearDown() override
    {
        // The window goes first, while the hooks, boxes and units it may still use exist.
        main.reset();
        saved_.Restore();
        KvSetCommandLineArguments({});
        boxes.reset();
        OswUnitsShutdown();
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ec);
    }

    static void ClearSettings()
    {
        platform::Registry reg(platform::RegRoot::CurrentUser);
        reg.deleteKey("Software\\Quendal");
    }

    // Starts the main window with these arguments and shows it.
    TfrmOswMain& Start(const QStringList& arguments = {QStringLiteral("/NS")})
    {
        KvSetCommandLineArguments(arguments);
        main = std::make_unique<TfrmOswMain>();
        // A window that ended itself in its constructor gets no single instances and is not shown,
        // but is still returned for the test to examine.
        if (!main->Terminated()) {
            OswCreateSingleInstances(main.get());
            main->show();
            QApplication::processEvents();
        }
        return *main;
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    // A small frame: two nodes, one member, in the open model.
    static void BuildFrame(TConstruction& c, int nodes = 2)
    {
        for (int i = 1; i <= nodes; ++i) {
            // The count is raised by one and the returned value serves as the new node's number.
            // On an empty model the default gives nodes at (2, 1) and (4, 1).
            const int n = c.CSetNum(ikNode, c.CGetNum(ikNode) + 1);
            c.CSetNodeX(n, 2.0 * i);
            c.CSetNodeY(n, 1.0);
        }
        // Sets the member count to 1 whatever it was, and joins nodes 1 and 2, so the model must
        // hold at least two nodes by now.
        const int m = c.CSetNum(ikMember, 1);
        c.CSetMemberStartNode(m, 1);
        c.CSetMemberEndNode(m, 2);
        c.CSetMemberType(m, 1);
        c.CProjectChanged();
    }

    // Texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& b : boxes->Shown())
            texts.push_back(b.text);
        return texts;
    }

    std::unique_ptr<platform::TScriptedMessageBoxes> boxes;
    std::unique_ptr<TfrmOswMain> main;
    std::string folder;
    std::string openName;
    std::string saveName;
    std::string proposedName;

private:
    struct Seams {
        decltype(TfrmOswMain::ProjectLoader) loader;
        decltype(TfrmOswMain::ProjectSaver) saver;
        decltype(TfrmOswMain::Calculator) calculator;
        decltype(TfrmOswMain::OpenFileDialog) open;
        decltype(TfrmOswMain::SaveFileDialog) save;
        decltype(TfrmOswMain::AgreementDialog) agreement;
        decltype(TfrmOswMain::OpenLibraries) libraries;
        decltype(TfrmOswMain::GCOutputFactory) drawings;
        decltype(TfrmOswMain::TInputFactory) tables;
        static Seams Save()
        {
            // The values follow the order of the fields above. A new hook needs a field, a value
            // here and a line in Restore.
            return {TfrmOswMain::ProjectLoader,  TfrmOswMain::ProjectSaver,    TfrmOswMain::Calculator,
                    TfrmOswMain::OpenFileDialog, TfrmOswMain::SaveFileDialog,  TfrmOswMain::AgreementDialog,
                    TfrmOswMain::OpenLibraries,  TfrmOswMain::GCOutputFactory, TfrmOswMain::TInputFactory};
        }
        void Restore() const
        {
            TfrmOswMain::ProjectLoader = loader;
            TfrmOswMain::ProjectSaver = saver;
            TfrmOswMain::Calculator = calculator;
            TfrmOswMain::OpenFileDialog = open;
            TfrmOswMain::SaveFileDialog = save;
            TfrmOswMain::AgreementDialog = agreement;
            TfrmOswMain::OpenLibraries = libraries;
            TfrmOswMain::GCOutputFactory = drawings;
            TfrmOswMain::TInputFactory = tables;
        }
    };
    Seams saved_;
};
