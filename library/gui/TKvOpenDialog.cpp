// File dialogs with a preview panel and an options panel.
#include "library/gui/TKvOpenDialog.h"

#include "library/base/KvStrings.h"
#include "library/base/KvUtils.h"
#include "library/gui/KvFormHelp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// The options button speaks the interface language.
const TSL tslOptionsButton = {"Opties...", "Options...", "Optionen...", "Options...", "Options..."};

QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

// The function-local static is built on first use, so a factory can be registered even while other
// static objects are still being initialised. It stays empty until SetKvPreviewControlFactory
// fills it.
TKvPreviewControlFactory& previewFactory()
{
    static TKvPreviewControlFactory f;
    return f;
}

// One runner serves every dialog of the program. While it is empty, Run falls back to the window's
// own exec.
std::function<int(QDialog&)>& runner()
{
    static std::function<int(QDialog&)> r;
    return r;
}

const QString kNone = QStringLiteral("(None)");

// Creates a preview control; a failure leaves none.
IKvPreviewControl* createPreviewControl(QWidget* parent, const QString& name)
{
    // Having no factory is an ordinary case. Callers test for null and go on without a preview.
    if (!previewFactory())
        return nullptr;
    // Only errors derived from std::exception end here as "no preview"; any other thrown type
    // passes on to the caller.
    try {
        IKvPreviewControl* control = previewFactory()(parent, name);
        if (control && control->Widget())
            control->Widget()->setObjectName(name);
        return control;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The preview button's glyph: a small magnifying glass.
QIcon previewGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(pixmap);
}

// "desc|pattern;pattern|..." to Qt's "desc (pattern pattern)" filters; "*.*" means every file.
QStringList kvNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are read in pairs, so a last description without a pattern is dropped: "A|*.a|B" gives
    // just "A (*.a)". An empty filter splits into one part and gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*"))
                p = QStringLiteral("*");
        // A description that already names its patterns ("PDF-bestanden (*.pdf)") names them once.
        QString description = parts[i];
        // The comparison uses the raw pattern part, because "*.*" has already become "*" in the
        // patterns list. Both spellings of a list are recognised, " (*.png;*.jpg)" and " (*.png
        // *.jpg)". For "All files (*.*)|*.*" the suffix " (*.*)" is cut off and the result is "All
        // files (*)".
        for (const QString& own : {QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'),
                                   QStringLiteral(" (") + parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')) +
                                       QLatin1Char(')')})
            if (description.endsWith(own, Qt::CaseInsensitive)) {
                description.chop(own.size());
                break;
            }
        result.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return result;
}

}  // namespace

void SetKvPreviewControlFactory(TKvPreviewControlFactory factory)
{
    // A new factory affects controls created from now on. A dialog that already exists keeps its
    // small preview, but its larger window asks the new factory.
    previewFactory() = std::move(factory);
}

TSilentPaintPanel::TSilentPaintPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TSilentPaintPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

// The order matters: frame first, then the callback's drawing, then the caption on top. With no
// callback, just the frame and the caption appear.
void TSilentPaintPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (OnPaint) {
        try {
            OnPaint(painter);
        } catch (const std::exception&) {
            // The field is set directly, since the caption is drawn a few lines below in this same
            // pass; SetCaption would request another repaint from inside the paint. The text stays
            // until the next SetCaption.
            FCaption = QStringLiteral("Invalid project");
        }
    }
    painter.drawText(contentsRect(), Qt::AlignCenter, FCaption);
}

void TKvOpenDialog::SetRunner(std::function<int(QDialog&)> r)
{
    runner() = std::move(r);
}

int TKvOpenDialog::Run(QDialog& dialog)
{
    return runner() ? runner()(dialog) : dialog.exec();
}

// Builds both panels hidden and outside the dialog's grid. DoShow places them and decides which
// ones appear, because the options that control this are set after construction.
TKvOpenDialog::TKvOpenDialog(QWidget* owner) : QFileDialog(owner)
{
    // The panels need Qt's own dialog, whose widgets sit in a grid layout that DoShow can extend.
    // A native dialog offers no such layout.
    setOption(QFileDialog::DontUseNativeDialog, true);
    SetFilter(QStringLiteral("All files (*.*)|*.*"));

    FPicturePanel = new QFrame(this);
    FPicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    auto* pictureLayout = new QVBoxLayout(FPicturePanel);
    pictureLayout->setContentsMargins(6, 6, 6, 6);
    FToolPanel = new QFrame(FPicturePanel);
    FToolPanel->setFixedHeight(26);
    FPreviewButton = new QToolButton(FToolPanel);
    FPreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    FPreviewButton->setGeometry(1, 1, 22, 23);
    FPreviewButton->setEnabled(false);
    FPreviewButton->setIcon(previewGlyph());
    FPreviewButton->setToolTip(QStringLiteral("Preview"));
    // The lambda makes a virtual call at click time, so an override of PreviewClick in a derived
    // class is used.
    connect(FPreviewButton, &QToolButton::clicked, this, [this] { PreviewClick(); });
    FPictureLabel = new QLabel(FToolPanel);
    FPictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    FPictureLabel->setGeometry(36, 6, 157, 23);
    pictureLayout->addWidget(FToolPanel);
    FPaintPanel = new TSilentPaintPanel(FPicturePanel);
    FPaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    pictureLayout->addWidget(FPaintPanel, 1);
    FPicturePanel->hide();

    FOptionsPanel = new QFrame(this);
    FOptionsPanel->setObjectName(QStringLiteral("OptionsPanel"));
    FOptionsButton = new QPushButton(Interface(tslOptionsButton), FOptionsPanel);
    FOptionsButton->setObjectName(QStringLiteral("OptionsButton"));
    // Without this the button could become the dialog's default button and react to Enter instead
    // of the accept button.
    FOptionsButton->setAutoDefault(false);
    connect(FOptionsButton, &QPushButton::clicked, this, [this] { DoChangeOptions(); });
    FOptionsPanel->hide();

    FLumoraCtrl = createPreviewControl(FPaintPanel, QStringLiteral("LumoraPreview"));
    if (FLumoraCtrl) {
        auto* fill = new QVBoxLayout(FPaintPanel);
        fill->setContentsMargins(2, 2, 2, 2);
        fill->addWidget(FLumoraCtrl->Widget());
        // The control fills the paint panel and would cover its caption. It stays hidden until
        // DoSelectionChange finds a file it can show.
        FLumoraCtrl->Widget()->hide();
        FLumoraCtrl->OnPaint = [this] { DoDrawGraph(); };
        FLumoraCtrl->OnDblClick = [this] { PreviewClick(); };
    }
    connect(this, &QFileDialog::currentChanged, this, &TKvOpenDialog::DoSelectionChange);
}

TKvOpenDialog::~TKvOpenDialog()
{
    // The dialog owns the control and deletes it while the panel around its widget still exists;
    // Qt deletes the child widgets later, in the base class destructor.
    delete FLumoraCtrl;
}

void TKvOpenDialog::SetFilter(const QString& filter)
{
    FFilter = filter;
    setNameFilters(kvNameFilters(filter));
}

int TKvOpenDialog::FilterIndex() const
{
    // A selected filter that is not in the list gives indexOf -1, so the result is 0. The first
    // filter gives 1, and of two identical filters the first one counts.
    return int(kvNameFilters(FFilter).indexOf(selectedNameFilter())) + 1;
}

void TKvOpenDialog::SetFilterIndex(int index)
{
    const QStringList filters = kvNameFilters(FFilter);
    // An index outside 1 to the number of filters leaves the selection as it was.
    if (index >= 1 && index <= filters.size())
        selectNameFilter(filters[index - 1]);
}

// Takes the suffix from the first pattern of the selected filter. With default "txt", "Images
// (*.png *.jpg)" gives "png", while "All files (*)" has no concrete extension and gives "txt".
// Without a default extension the suffix is left alone.
void TKvOpenDialog::FollowFilterExtension()
{
    if (FDefaultExt.isEmpty())
        return;
    QString suffix = FDefaultExt;
    const QString filter = selectedNameFilter();
    // Searching from the end finds the pattern list even when the description itself contains
    // parentheses.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open) {
        const QString first = filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
        // Only a single plain extension matches. "*.tar.gz" or "*.htm?" does not, and the default
        // extension is used for those.
        static const QRegularExpression concrete(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
        if (const QRegularExpressionMatch m = concrete.match(first); m.hasMatch())
            suffix = m.captured(1);
    }
    setDefaultSuffix(suffix);
}

void TKvOpenDialog::accept()
{
    // The suffix must be set before the base class accepts, because that step already completes
    // the typed name with it.
    FollowFilterExtension();
    QFileDialog::accept();
}

bool TKvOpenDialog::Execute()
{
    // The drawing callback is installed again for each run, replacing one that was put on the
    // control in the meantime.
    if (FLumoraCtrl)
        FLumoraCtrl->OnPaint = [this] { DoDrawGraph(); };
    // The modes are chosen here and not in the constructor, since TKvSaveDialog sets FSaving only
    // after the base constructor has finished.
    setAcceptMode(FSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(FSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!FInitialDir.isEmpty())
        setDirectory(FInitialDir);
    // This comes after the initial directory, so a file name with a full path moves the dialog to
    // its own directory and wins over FInitialDir.
    if (!FFileName.isEmpty())
        selectFile(FFileName);
    // On cancel FFileName keeps its previous value.
    if (Run(*this) != QDialog::Accepted)
        return false;
    FollowFilterExtension();  // also when the dialog was answered without accept()
    if (selectedFiles().isEmpty())
        return false;
    FFileName = selectedFiles().first();
    return true;
}

void TKvOpenDialog::DoChangeOptions()
{
    if (OnChangeOptions)
        OnChangeOptions(this);
}

void TKvOpenDialog::DoSelectionChangeExt(const QString& fileName, bool& valid)
{
    // Without a handler valid keeps the caller's value. DoSelectionChange passes false, so no file
    // is previewed then.
    if (OnSelectionChangeExt)
        OnSelectionChangeExt(this, fileName, valid);
}

void TKvOpenDialog::DoDrawGraph()
{
    if (OnDrawLumora && FLumoraCtrl)
        OnDrawLumora(FLumoraCtrl);
}

// Uses the same handler as the small preview. The handler is told by its argument which control to
// draw on.
void TKvOpenDialog::DoPreviewDrawGraph()
{
    if (OnDrawLumora && FPreviewLumoraCtrl)
        OnDrawLumora(FPreviewLumoraCtrl);
}

void TKvOpenDialog::DoSelectionChange(const QString& fileName)
{
    // A repeated notification for the same file is ignored. DoShow clears the saved name, so the
    // same file is handled again after the dialog is reopened.
    if (fileName == FSavedFilename)
        return;
    FSavedFilename = fileName;
    bool valid = false;
    DoSelectionChangeExt(fileName, valid);
    // The handler above has already run at this point: it hears of each new file even when the
    // preview is off or has no control.
    if (!FPreviewVisible || !FLumoraCtrl)
        return;
    if (valid) {
        try {
            FPictureLabel->setText(QFileInfo(fileName).fileName());
            FLumoraCtrl->ZoomLimits();
            FLumoraCtrl->Widget()->show();
            FPreviewButton->setEnabled(true);
            FPaintPanel->SetCaption(QString());
        } catch (const std::exception&) {
            // A control that fails while zooming or showing is treated like an invalid file: the
            // block below undoes the label and the button already set.
            valid = false;
        }
    }
    if (!valid) {
        FPictureLabel->clear();
        FPreviewButton->setEnabled(false);
        // Hiding the control uncovers the panel's caption, which then reads "(None)".
        FLumoraCtrl->Widget()->hide();
        FPaintPanel->SetCaption(kNone);
    }
}

void TKvOpenDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The layout is redone only when the program itself shows the dialog.
    if (!event->spontaneous())
        DoShow();
    QFileDialog::showEvent(event);
}

void TKvOpenDialog::DoShow()
{
    // 120 dpi is 125% of the usual 96. Only exactly this value selects the larger measures; other
    // resolutions use the unscaled ones.
    const bool onePointTwoFive = logicalDpiX() == 120;
    const double s = onePointTwoFive ? 1.25 : 1.0;
    const int buttonLeft = onePointTwoFive ? 8 : 4;
    const int buttonTop = onePointTwoFive ? 0 : 6;
    const int buttonHeight = onePointTwoFive ? 27 : 23;
    const bool templated = !(FOptions & ofOldStyleDialog);
    const bool showHelp = FOptions & ofShowHelp;

    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Both panels are hidden before measuring, so the size hint covers the file area alone.
    FPicturePanel->hide();
    FOptionsPanel->hide();
    // Measured on the first show and then kept. Each show starts again from this size, so
    // reopening the dialog does not make it grow by the panels' sizes once more.
    if (!FTemplateSize.isValid())
        FTemplateSize = sizeHint().expandedTo(minimumSizeHint());
    int width = FTemplateSize.width();
    int height = FTemplateSize.height();
    if (templated) {
        height += 10;
        // With a template height of 400, options without Help give 400 + 10 + 35 = 445; with Help
        // the height is 410.
        if (FOptionsOn && !showHelp)
            height += 35;
    }

    if (templated && FPreviewVisible && grid) {
        const int pictureWidth = int(std::lround(245 * s));
        FPicturePanel->setFixedWidth(pictureWidth);
        // The panel gets a new column at the right, spanning the existing rows. The indexOf test
        // keeps a second show from adding it twice.
        if (grid->indexOf(FPicturePanel) < 0)
            grid->addWidget(FPicturePanel, 0, grid->columnCount(), grid->rowCount(), 1);
        width += pictureWidth;
        FSavedFilename.clear();
        FPaintPanel->SetCaption(kNone);
        FPicturePanel->show();
    }
    if (templated && FOptionsOn && grid) {
        FOptionsPanel->setFixedHeight(showHelp ? 36 : 35);
        if (grid->indexOf(FOptionsPanel) < 0)
            grid->addWidget(FOptionsPanel, grid->rowCount(), 0, 1, grid->columnCount());
        // Leaves one logical inch for the places bar. At 96 dpi the button starts at 4 + 96 = 100,
        // at 120 dpi at 10 + 120 = 130; with ofExNoPlacesBar it starts at 4 or 10.
        const int left = int(std::lround(buttonLeft * s)) + ((FOptions & ofExNoPlacesBar) ? 0 : logicalDpiX());
        FOptionsButton->setGeometry(left, buttonTop, int(std::lround(75 * s)), buttonHeight);
        FOptionsPanel->show();
    }
    // FHelpButton doubles as the mark that the button exists, so later shows neither add another
    // nor connect HelpClick twice.
    if (showHelp && !FHelpButton) {
        if (auto* box = findChild<QDialogButtonBox*>()) {
            FHelpButton = box->addButton(QDialogButtonBox::Help);
            connect(box, &QDialogButtonBox::helpRequested, this, [this] { HelpClick(); });
        }
    }
    resize(width, height);
}

void TKvOpenDialog::HelpClick()
{
    // Without a page of its own the dialog derives one from its current window title, so a changed
    // title can lead to another page.
    const QString page = FHelpPage.isEmpty() ? QString::fromStdString(GetHelpPageName(windowTitle().toStdString()))
                                             : FHelpPage;
    KvHelpJump(0, page);
}

// Opens a second, larger window with its own control from the factory. The form lives on the stack
// and Run is modal, so FPreviewForm and FPreviewLumoraCtrl are set only while this method runs.
void TKvOpenDialog::PreviewClick()
{
    QWidget* main = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    QDialog form(this);
    FPreviewForm = &form;
    form.setObjectName(QStringLiteral("PreviewForm"));
    form.setWindowTitle(QStringLiteral("Preview"));
    form.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form.resize(main->size());
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(&form);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    layout->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    FPreviewLumoraCtrl = createPreviewControl(panel, QStringLiteral("LumoraPreview"));
    // Without a control the window still opens, with an empty panel.
    if (FPreviewLumoraCtrl) {
        panelLayout->addWidget(FPreviewLumoraCtrl->Widget());
        FPreviewLumoraCtrl->OnPaint = [this] { DoPreviewDrawGraph(); };
        // Shown: the same view as the small preview; resizing zooms to the limits again.
        if (FLumoraCtrl)
            FPreviewLumoraCtrl->CopyViewFrom(*FLumoraCtrl);
        // A local class cannot carry Q_OBJECT, and it needs none here: overriding the virtual
        // eventFilter is enough. The form is its parent and deletes it.
        struct ResizeZoom : QObject {
            IKvPreviewControl* control;
            ResizeZoom(QObject* parent, IKvPreviewControl* c) : QObject(parent), control(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Resize)
                    control->ZoomLimits();
                // Returning false lets the form process the resize itself as well.
                return false;
            }
        };
        form.installEventFilter(new ResizeZoom(&form, FPreviewLumoraCtrl));
    }
    // Centres the form on the main window. For a window of 800 x 600 at (100, 100) the centres are
    // (499, 399) and (399, 299), so the form moves to (100, 100).
    form.move(main->geometry().center() - form.rect().center());
    Run(form);
    // The control goes before the form that contains its widget. With the pointer cleared,
    // DoPreviewDrawGraph does nothing until the next preview.
    delete FPreviewLumoraCtrl;
    FPreviewLumoraCtrl = nullptr;
    FPreviewForm = nullptr;
}

TKvSaveDialog::TKvSaveDialog(QWidget* owner) : TKvOpenDialog(owner)
{
    // Makes the base class choose save mode, which also accepts the name of a file that does not
    // exist yet.
    FSaving = true;
}

bool TKvSaveDialog::Execute()
{
    FSaving = true;
    return TKvOpenDialog::Execute();
}
