// The margins warning dialog.
#include "reports/printing/TfrmPrintMargins.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Warns that page margins fall inside the printer's unprintable border and lets the user go on,
// have the margins raised or cancel. The millimetre fields must be filled before the dialog is
// shown, because each show event runs FormShow, which turns them into label texts and a list of
// the offending sides. OK and Aanpassen both end with mrOk, so mbAutoAdjust is what tells them
// apart. LayOut places the boxes at construction and again on each resize.
constexpr int kGap = 4;

// A group of four labels for the sides left, right, top and bottom.
QGroupBox* SideGroup(QWidget* parent, const char* title, const char* name, const char* labelPrefix,
                     std::initializer_list<QLabel**> labels)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLayout(new QVBoxLayout);
    const char* sides[] = {"Left", "Right", "Top", "Bottom"};
    int i = 0;
    // The labels are made in the order left, right, top, bottom, so the caller's list must keep
    // that order and hold at most four entries. With prefix lblPage the third label is named
    // lblPageTop.
    for (QLabel** l : labels) {
        *l = new QLabel(box);
        (*l)->setObjectName(QString::fromLatin1(labelPrefix) + QString::fromLatin1(sides[i++]));
        box->layout()->addWidget(*l);
    }
    return box;
}
}  // namespace

TfrmPrintMargins::TfrmPrintMargins(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMargins"));
    setWindowTitle(QStringLiteral("Pagina instellingen"));
    gbWarning = new QGroupBox(QStringLiteral("WAARSCHUWING"), pnlMain);
    gbWarning->setObjectName(QStringLiteral("gbWarning"));
    gbWarning->setLayout(new QVBoxLayout);
    mmoWarning = new QTextEdit(gbWarning);
    mmoWarning->setObjectName(QStringLiteral("mmoWarning"));
    mmoWarning->setReadOnly(true);
    mmoWarning->setFrameShape(QFrame::NoFrame);
    gbWarning->layout()->addWidget(mmoWarning);

    gbPrintArea = SideGroup(pnlMain, "Bedrukbaar gedeelte pagina", "gbPrintArea", "lblPrintArea",
                            {&lblPrintAreaLeft, &lblPrintAreaRight, &lblPrintAreaTop, &lblPrintAreaBottom});
    gbPageSettings = SideGroup(pnlMain, "Huidige instellingen", "gbPageSettings", "lblPage",
                               {&lblPageLeft, &lblPageRight, &lblPageTop, &lblPageBottom});

    btnAdjust = new QPushButton(QStringLiteral("&Aanpassen"), pnlButtons);
    btnAdjust->setObjectName(QStringLiteral("btnAdjust"));
    // Push buttons in a dialog are auto-default, so Enter would press this one while it has the
    // focus; switched off, Enter does not choose it.
    btnAdjust->setAutoDefault(false);
    connect(btnAdjust, &QPushButton::clicked, this, &TfrmPrintMargins::btnAdjustClick);
    btnHelp->hide();
    resize(480, 420);
    FormResize();
    LayOut();
}

void TfrmPrintMargins::FormShow()
{
    // Cleared at each show, so a dialog that is used again does not still report an earlier
    // Aanpassen.
    mbAutoAdjust = false;
    const auto side = [](const char* fmt, int mm) { return QString::fromUtf8(fmt).arg(mm); };
    lblPrintAreaLeft->setText(side("Links = %1 (mm)", mnPrintAreaMMLeft));
    lblPrintAreaRight->setText(side("Rechts = %1 (mm)", mnPrintAreaMMRight));
    lblPrintAreaTop->setText(side("Bovenkant = %1 (mm)", mnPrintAreaMMTop));
    lblPrintAreaBottom->setText(side("Onderkant = %1 (mm)", mnPrintAreaMMBottom));
    lblPageLeft->setText(side("Links = %1 (mm)", mnPageMMLeft));
    lblPageRight->setText(side("Rechts = %1 (mm)", mnPageMMRight));
    lblPageTop->setText(side("Bovenkant = %1 (mm)", mnPageMMTop));
    lblPageBottom->setText(side("Onderkant = %1 (mm)", mnPageMMBottom));

    QString sides;
    const struct {
        int margin, border;
        const char* name;
    } rows[] = {{mnPageMMLeft, mnPrintAreaMMLeft, " links"},
                {mnPageMMRight, mnPrintAreaMMRight, " rechts"},
                {mnPageMMTop, mnPrintAreaMMTop, " bovenkant"},
                {mnPageMMBottom, mnPrintAreaMMBottom, " onderkant"}};
    // A side is named only when its margin is strictly smaller than the border: 5 mm against 5 mm
    // passes, 3 mm against 5 mm is listed. Left and top together give " links, bovenkant", since
    // each name brings its own leading space.
    for (const auto& r : rows)
        if (r.margin < r.border) {
            if (!sides.isEmpty()) sides += u',';
            sides += QString::fromLatin1(r.name);
        }
    mmoWarning->setPlainText(
        QString() + u'\n' +
        QStringLiteral("Het door u opgegeven afdrukgebied valt voor een deel in") +
        QStringLiteral(" een door de printer niet te bedrukken gedeelte.") +
        QStringLiteral(" Het betreft de marge(s): ") + sides + u'.' + u'\n' +
        QStringLiteral(" Kies [OK] als u toch wilt afdrukken met de ingestelde marges,") +
        QStringLiteral(" kies [Aanpassen] als u automatisch de marges wilt laten aanpassen en door wilt gaan met "
                       "afdrukken, of") +
        QStringLiteral(" kies [Annuleren] als u het afdrukken wilt afbreken."));
    // setAlignment works on the paragraphs in the selection, so the whole text is selected first.
    // Moving the cursor to the start afterwards drops the selection and shows the text from its
    // beginning.
    mmoWarning->selectAll();
    mmoWarning->setAlignment(Qt::AlignHCenter);
    mmoWarning->moveCursor(QTextCursor::Start);
}

void TfrmPrintMargins::btnAdjustClick()
{
    mbAutoAdjust = true;
    done(mrOk);
}

void TfrmPrintMargins::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

void TfrmPrintMargins::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so LayOut reads the geometry of btnOK after whatever the base
    // class does to it.
    TfrmDialog::resizeEvent(event);
    LayOut();
}

// The warning on top; below it the print area in the left half and the settings in the right;
// "Aanpassen" as large as OK, 4 pixels to its left.
void TfrmPrintMargins::LayOut()
{
    const QRect r = pnlMain->contentsRect().adjusted(kGap, kGap, -kGap, -kGap);
    // The warning takes three fifths of the height: of 300 pixels its share is 180, the box gets
    // 176, and the lower groups start at 180 with the gap of 4 between.
    const int warningHeight = r.height() * 3 / 5;
    gbWarning->setGeometry(r.left(), r.top(), r.width(), warningHeight - kGap);
    // At a dialog width of 480 half is 240; the left group then stops at 238 and the right one
    // starts at 242, which leaves kGap between them.
    const int half = width() / 2;
    const int top = r.top() + warningHeight;
    gbPrintArea->setGeometry(r.left(), top, half - r.left() - kGap / 2, r.bottom() - top);
    gbPageSettings->setGeometry(half + kGap / 2, top, r.right() - half - kGap / 2, r.bottom() - top);
    const QRect ok = btnOK->geometry();
    btnAdjust->setGeometry(ok.left() - kGap - ok.width(), ok.top(), ok.width(), ok.height());
}
