// File open and save dialogs with two optional areas: a preview panel in which a graph control
// draws the selected file (with a larger preview window), and an options panel with an
// "Options..." button below the file controls.
#pragma once

#include <QFileDialog>
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// The graph control that draws a preview. The program supplies it (a Lumora instance with grid and
// rulers off); without a factory, or when creating one fails, the dialog has no preview.
class IKvPreviewControl {
public:
    virtual ~IKvPreviewControl() = default;
    virtual QWidget* Widget() = 0;
    virtual void ZoomLimits() = 0;
    // Takes the other control's y direction and world limits.
    virtual void CopyViewFrom(IKvPreviewControl& other) = 0;
    // Called when the control paints; the owner draws on it then.
    std::function<void()> OnPaint;
    // A double click on the control.
    std::function<void()> OnDblClick;
};
using TKvPreviewControlFactory = std::function<IKvPreviewControl*(QWidget* parent, const QString& name)>;
void SetKvPreviewControlFactory(TKvPreviewControlFactory factory);

// A panel with a centred caption that paints through a callback; a failing paint turns its caption
// into "Invalid project" instead of passing the error on.
class TSilentPaintPanel : public QFrame {
    Q_OBJECT
public:
    explicit TSilentPaintPanel(QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
};

// Options of the dialog that change its layout.
enum TKvOpenOption : unsigned {
    ofShowHelp = 0x1,        // a Help button; the options panel sits inside the file area
    ofOldStyleDialog = 0x2,  // no template: no preview and no options areas
    ofExNoPlacesBar = 0x4,   // no places bar, so the options button needs no room for it
};

class TKvOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TKvOpenDialog(QWidget* owner = nullptr);
    ~TKvOpenDialog() override;

    virtual bool Execute();
    virtual void DoChangeOptions();
    virtual void PreviewClick();

    // The dialog's notification of a newly selected file.
    void DoSelectionChange(const QString& fileName);
    void DoSelectionChangeExt(const QString& fileName, bool& valid);
    void DoDrawGraph();
    void DoPreviewDrawGraph();

    // "desc|pattern|desc|pattern", as the program writes filters; default "All files (*.*)|*.*".
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& filter);
    // 1-based index of the filter in use.
    int FilterIndex() const;
    void SetFilterIndex(int index);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    void SetInitialDir(const QString& dir) { FInitialDir = dir; }
    void SetTitle(const QString& title) { setWindowTitle(title); }
    // A name typed without an extension gets the first extension of the chosen file type, or this
    // default when the type has none ("*.*"); without a default nothing is appended.
    void SetDefaultExt(const QString& ext)
    {
        FDefaultExt = ext;
        setDefaultSuffix(ext);
    }
    unsigned Options() const { return FOptions; }
    void SetOptions(unsigned options) { FOptions = options; }
    bool PreviewVisible() const { return FPreviewVisible; }
    void SetPreviewVisible(bool value) { FPreviewVisible = value; }
    bool OptionsOn() const { return FOptionsOn; }
    void SetOptionsOn(bool value) { FOptionsOn = value; }
    const QString& HelpPage() const { return FHelpPage; }
    void SetHelpPage(const QString& page) { FHelpPage = page; }

    QLabel* PictureLabel() const { return FPictureLabel; }
    QToolButton* PreviewButton() const { return FPreviewButton; }
    TSilentPaintPanel* PaintPanel() const { return FPaintPanel; }
    QFrame* PicturePanel() const { return FPicturePanel; }
    QFrame* OptionsPanel() const { return FOptionsPanel; }
    QPushButton* OptionsButton() const { return FOptionsButton; }
    IKvPreviewControl* LumoraCtrl() const { return FLumoraCtrl; }
    IKvPreviewControl* PreviewLumoraCtrl() const { return FPreviewLumoraCtrl; }
    // Size of the file area the dialog grows from (the template without the picture panel).
    QSize TemplateSize() const { return FTemplateSize; }

    std::function<void(TKvOpenDialog*, const QString& fileName, bool& valid)> OnSelectionChangeExt;
    std::function<void(IKvPreviewControl*)> OnDrawLumora;
    std::function<void(TKvOpenDialog*)> OnChangeOptions;

    // Runs a modal window (this dialog or the larger preview) and returns its result; tests
    // replace it to answer by script. Empty: the window's own exec.
    static void SetRunner(std::function<int(QDialog&)> runner);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void FollowFilterExtension();
    void DoShow();
    void HelpClick();
    int Run(QDialog& dialog);

    QFrame* FPicturePanel;
    QFrame* FToolPanel;
    QLabel* FPictureLabel;
    QToolButton* FPreviewButton;
    TSilentPaintPanel* FPaintPanel;
    IKvPreviewControl* FLumoraCtrl = nullptr;
    IKvPreviewControl* FPreviewLumoraCtrl = nullptr;
    QString FSavedFilename;
    QString FDefaultExt;
    QDialog* FPreviewForm = nullptr;
    bool FPreviewVisible = false;
    bool FOptionsOn = false;
    QFrame* FOptionsPanel;
    QPushButton* FOptionsButton;
    QPushButton* FHelpButton = nullptr;
    QString FHelpPage;
    QString FFilter;
    QString FFileName;
    QString FInitialDir;
    unsigned FOptions = 0;
    QSize FTemplateSize;
    bool FSaving = false;
};

class TKvSaveDialog : public TKvOpenDialog {
    Q_OBJECT
public:
    explicit TKvSaveDialog(QWidget* owner = nullptr);
    bool Execute() override;
};
