// File dialogs with preview and options panels, with a stand-in preview control.
#include "library/gui/TKvOpenDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

// What the dialog asked of one preview control; kept by the factory, as the dialog deletes the
// larger preview's control when that window closes.
struct TPreviewCalls {
    int zooms = 0;
    int copies = 0;
    bool deleted = false;
};

struct TFakePreview : IKvPreviewControl {
    // The widget belongs to its Qt parent, not to this object. The record is held by reference and
    // must outlive the control, which is why the factory keeps it.
    TFakePreview(QWidget* parent, TPreviewCalls& calls) : widget(new QWidget(parent)), calls(calls) {}
    ~TFakePreview() override { calls.deleted = true; }
    QWidget* Widget() override { return widget; }
    void ZoomLimits() override { ++calls.zooms; }
    void CopyViewFrom(IKvPreviewControl&) override { ++calls.copies; }
    QWidget* widget;
    TPreviewCalls& calls;
};

struct Factory {
    std::deque<TPreviewCalls> made;  // stable addresses
    explicit Factory(bool works = true)
    {
        SetKvPreviewControlFactory([this, works](QWidget* parent, const QString&) -> IKvPreviewControl* {
            if (!works)
                throw std::runtime_error("not registered");
            // emplace_back returns a reference to the new record. A deque leaves earlier elements
            // in place when it grows at the end, so the controls made before can still write to
            // theirs.
            return new TFakePreview(parent, made.emplace_back());
        });
    }
    // The installed function uses this factory, so it must not stay behind when the factory is
    // gone.
    ~Factory() { SetKvPreviewControlFactory(nullptr); }
};

}  // namespace

TEST(KvOpenDialog, PanelsAndWidthFollowTheOptions)
{
    Factory factory;
    TKvSaveDialog withPreview;
    withPreview.SetPreviewVisible(true);
    withPreview.SetOptionsOn(true);
    withPreview.show();
    TKvSaveDialog withoutPreview;
    withoutPreview.SetOptionsOn(true);
    withoutPreview.show();
    // The preview adds 245 to the template width and the options panel adds 45 to its height. The
    // two are independent: the second dialog has options without a preview and keeps the template
    // width.
    EXPECT_EQ(withPreview.width(), withPreview.TemplateSize().width() + 245);
    EXPECT_EQ(withoutPreview.width(), withoutPreview.TemplateSize().width()) << "245 narrower than with preview";
    EXPECT_EQ(withoutPreview.height(), withoutPreview.TemplateSize().height() + 45);
    EXPECT_FALSE(withoutPreview.PicturePanel()->isVisible());
    EXPECT_TRUE(withoutPreview.OptionsButton()->isVisible());
    EXPECT_EQ(withoutPreview.OptionsButton()->text(), "Opties...");
    int options = 0;
    withoutPreview.OnChangeOptions = [&](TKvOpenDialog*) { ++options; };
    withoutPreview.OptionsButton()->click();
    EXPECT_EQ(options, 1);
    EXPECT_EQ(withPreview.PaintPanel()->Caption(), "(None)");
}

TEST(KvOpenDialog, FiltersNameTheirPatternsOnce)
{
    TKvSaveDialog dialog;
    // A description that already names its pattern is left as it is, and one without gets it added
    // in brackets. The pattern *.* is shown as a single *.
    dialog.SetFilter(QStringLiteral("PDF-bestanden (*.pdf)|*.pdf|DXF bestanden|*.DXF|All files (*.*)|*.*"));
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QStringLiteral("PDF-bestanden (*.pdf)"), QStringLiteral("DXF bestanden (*.DXF)"),
                                                 QStringLiteral("All files (*)")}));
}

TEST(KvOpenDialog, NameWithoutExtensionGetsTheChosenTypesExtension)
{
    // As the export dialog of the report: PDF first, default extension "html".
    const QString filter = QStringLiteral("Adobe PDF bestanden (*.pdf)|*.pdf|HTML bestanden (*.htm, *.html)|*.html;*.htm|"
                                          "Alle bestanden (*.*)|*.*");
    // filterIndex counts from 1. With type 1, rapport gets pdf from the chosen filter, although
    // the default is html. The default is used when the filter matches all files, and when it is
    // empty nothing is added at all.
    const struct {
        int filterIndex;
        QString typed, defaultExt, saved;
    } rows[] = {
        {1, "rapport", "html", "rapport.pdf"},
        {2, "rapport", "html", "rapport.html"},
        {3, "rapport", "html", "rapport.html"},  // all files: the default extension
        {1, "rapport.txt", "html", "rapport.txt"},  // a typed extension stays
        {1, "rapport", "", "rapport"},             // no default extension: nothing appended
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        TKvSaveDialog dialog;
        dialog.SetFilter(filter);
        dialog.SetDefaultExt(row.defaultExt);
        dialog.SetInitialDir(dir.path());
        // The runner takes the place of the modal loop: it picks the type and name as a user would
        // and reports acceptance. It receives a plain QDialog, and the cast relies on this form
        // being the file dialog.
        TKvOpenDialog::SetRunner([&](QDialog& form) {
            auto& files = static_cast<QFileDialog&>(form);
            // The row counts from 1, the list of name filters from 0.
            files.selectNameFilter(files.nameFilters().at(row.filterIndex - 1));
            files.selectFile(row.typed);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(dialog.Execute());
        // Removed before the next round, since the runner refers to this row and the function is
        // shared by all dialogs.
        TKvOpenDialog::SetRunner(nullptr);
        EXPECT_EQ(QFileInfo(dialog.FileName()).fileName().toStdString(), row.saved.toStdString()) << row.filterIndex;
    }
}

TEST(KvOpenDialog, SelectionDrivesThePreview)
{
    Factory factory;
    TKvOpenDialog d;
    d.SetPreviewVisible(true);
    d.show();
    ASSERT_NE(d.LumoraCtrl(), nullptr);
    QStringList asked;
    // The handler decides through valid whether a file can be previewed; here that depends on the
    // ending .osw.
    d.OnSelectionChangeExt = [&](TKvOpenDialog*, const QString& name, bool& valid) {
        asked.append(name);
        valid = name.endsWith(".osw");
    };
    d.DoSelectionChange("/data/frame.osw");
    d.DoSelectionChange("/data/frame.osw");
    EXPECT_EQ(asked.size(), 1) << "the same file twice asks once";
    EXPECT_TRUE(d.PreviewButton()->isEnabled());
    EXPECT_EQ(d.PictureLabel()->text(), "frame.osw");
    // Record 0 belongs to the control inside the dialog. It is zoomed once for the accepted file,
    // not again for the repeated one.
    EXPECT_EQ(factory.made[0].zooms, 1);
    EXPECT_EQ(d.PaintPanel()->Caption(), "");
    // A refused file undoes what the accepted one set: button off, label empty and the panel
    // caption back.
    d.DoSelectionChange("/data/notes.txt");
    EXPECT_FALSE(d.PreviewButton()->isEnabled());
    EXPECT_EQ(d.PictureLabel()->text(), "");
    EXPECT_EQ(d.PaintPanel()->Caption(), "(None)");

    QString formName, caption;
    // The larger preview also runs through the runner. Its name and title are noted while it
    // exists, and returning at once closes it.
    TKvOpenDialog::SetRunner([&](QDialog& form) {
        formName = form.objectName();
        caption = form.windowTitle();
        return int(QDialog::Rejected);
    });
    d.PreviewClick();
    TKvOpenDialog::SetRunner(nullptr);
    EXPECT_EQ(formName, "PreviewForm");
    EXPECT_EQ(caption, "Preview");
    // Opening the larger preview made a second control, which took over the view of the first. It
    // ends with its window and the dialog's pointer to it is null again, while the first control
    // lives on.
    ASSERT_EQ(factory.made.size(), 2u);
    EXPECT_EQ(factory.made[1].copies, 1);
    EXPECT_TRUE(factory.made[1].deleted) << "the larger preview's control goes with its window";
    EXPECT_FALSE(factory.made[0].deleted);
    EXPECT_EQ(d.PreviewLumoraCtrl(), nullptr);
}

TEST(KvOpenDialog, WithoutAGraphControlThereIsNoPreview)
{
    // This factory throws. The dialog carries on without a control, and a handler that calls the
    // file valid does not enable the button.
    Factory failing(false);
    TKvOpenDialog d;
    d.SetPreviewVisible(true);
    d.show();
    EXPECT_EQ(d.LumoraCtrl(), nullptr);
    d.OnSelectionChangeExt = [](TKvOpenDialog*, const QString&, bool& valid) { valid = true; };
    d.DoSelectionChange("/data/frame.osw");
    EXPECT_FALSE(d.PreviewButton()->isEnabled());
    EXPECT_EQ(d.PaintPanel()->Caption(), "(None)");
}

TEST(KvOpenDialog, FailingPaintShowsInvalidProject)
{
    TSilentPaintPanel panel;
    panel.resize(100, 60);
    panel.OnPaint = [](QPainter&) { throw std::runtime_error("bad file"); };
    // grab() paints the panel at once without showing it. The handler's exception is caught inside
    // the panel and turned into the caption.
    panel.grab();
    EXPECT_EQ(panel.Caption(), "Invalid project");
}
