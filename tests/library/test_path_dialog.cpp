// The folder picker answered by script: start folder, status line, cancel, choice and handlers.
#include "library/gui/TVekPathDialog.h"
#include "platform/gui/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Installs a script for the browser while it lives.
struct Runner {
    explicit Runner(std::function<int(QFileDialog&)> r) { TVekPathDialog::SetRunner(std::move(r)); }
    // The scripts refer to local variables of the tests, so they are removed at the end of the
    // block that owns them.
    ~Runner() { TVekPathDialog::SetRunner(nullptr); }
};

}  // namespace

TEST(VekPathDialog, StartFolderAndStatusLine)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    const QString sub = dir.filePath("sub");
    TVekPathDialog picker;
    // The trailing backslash is dropped when the folder is set, so Directory() gives the plain
    // path.
    picker.SetDirectory(sub + "\\");
    EXPECT_EQ(picker.Directory(), sub);
    picker.SetStatusText("Kies een map");
    QString shownDir;
    bool statusShown = true;
    int shows = 0;
    // The handle exists while the browser is open and is null again after Execute, as checked
    // below.
    picker.OnShow = [&](TVekPathDialog* p) {
        ++shows;
        EXPECT_EQ(p->Handle() != nullptr, true);
    };
    {
        Runner r([&](QFileDialog& d) {
            shownDir = d.directory().absolutePath();
            statusShown = d.findChild<QLabel*>("StatusText") != nullptr;
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(picker.Execute()) << "cancelled";
    }
    EXPECT_EQ(shownDir, sub);
    EXPECT_FALSE(statusShown) << "no status line without ShowStatus";
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(picker.Directory(), sub);
    EXPECT_EQ(picker.Handle(), nullptr);

    // With no folder set, the browser opens in the current directory.
    picker.SetDirectory("");
    picker.SetShowStatus(true);
    QString status;
    {
        Runner r([&](QFileDialog& d) {
            shownDir = d.directory().absolutePath();
            if (auto* label = d.findChild<QLabel*>("StatusText"))
                status = label->text();
            return int(QDialog::Rejected);
        });
        picker.Execute();
    }
    EXPECT_EQ(shownDir, QDir::currentPath());
    EXPECT_EQ(status, "Kies een map");
}

TEST(VekPathDialog, ChoosingAFolderAndFailingHandlers)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("chosen");
    TVekPathDialog picker;
    picker.SetDirectory(dir.path());
    // An exception from this handler does not leave Execute: its text goes to a message box, and
    // the choice still counts.
    picker.OnSelect = [](TVekPathDialog*, const QString&) { throw std::runtime_error("kapot"); };
    platform::TScriptedMessageBoxes boxes;
    {
        Runner r([&](QFileDialog& d) {
            // The script does what a user would do. The selection signal is emitted by hand, so
            // that OnSelect runs during the dialog.
            d.setDirectory(dir.filePath("chosen"));
            d.selectFile(dir.filePath("chosen"));
            emit d.currentChanged(dir.filePath("chosen"));  // the user moves the selection
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(picker.Execute());
    }
    EXPECT_EQ(picker.Directory(), dir.filePath("chosen"));
    // Last() needs at least one message, so the test stops here if there is none.
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Last().text, "kapot");
}
