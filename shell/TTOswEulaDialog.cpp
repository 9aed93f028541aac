// End-user agreement dialog.
#include "shell/TTOswEulaDialog.h"

#include "model/OswVar.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Language of the program's own texts.
constexpr const char* kTextLanguage = "Nederlands";

// The four agreement texts are HTML fragments with the same three clauses: licence, liability and
// copying. A change to one clause has to be made in all four. They contain letters outside ASCII,
// so this source must stay UTF-8, the encoding Page decodes them with.
const char* const kDutch =
    "<h3>Gebruiksovereenkomst</h3>"
    "<p>Quendal wordt u in licentie gegeven, niet verkocht. U mag het programma gebruiken voor het "
    "berekenen van vlakke raamwerken binnen uw eigen organisatie.</p>"
    "<p>De resultaten van het programma moeten door een deskundige worden beoordeeld. De leverancier "
    "is niet aansprakelijk voor schade die voortvloeit uit het gebruik van het programma of de "
    "resultaten ervan.</p>"
    "<p>Het is niet toegestaan het programma te kopiëren, te wijzigen of aan derden ter beschikking "
    "te stellen, behalve waar de wet dat uitdrukkelijk toestaat.</p>";
const char* const kEnglish =
    "<h3>Terms of use</h3>"
    "<p>Quendal is licensed to you, not sold. You may use the program to analyse plane frames within "
    "your own organisation.</p>"
    "<p>The results of the program must be reviewed by a qualified engineer. The supplier is not "
    "liable for any damage arising from the use of the program or its results.</p>"
    "<p>You may not copy, modify or pass on the program to third parties, except where the law "
    "expressly allows it.</p>";
const char* const kGerman =
    "<h3>Nutzungsbedingungen</h3>"
    "<p>Quendal wird Ihnen lizenziert, nicht verkauft. Sie dürfen das Programm zur Berechnung ebener "
    "Rahmentragwerke innerhalb Ihrer eigenen Organisation verwenden.</p>"
    "<p>Die Ergebnisse des Programms sind von einer fachkundigen Person zu prüfen. Der Lieferant haftet "
    "nicht für Schäden, die aus der Nutzung des Programms oder seiner Ergebnisse entstehen.</p>"
    "<p>Das Programm darf nicht kopiert, verändert oder an Dritte weitergegeben werden, soweit das "
    "Gesetz dies nicht ausdrücklich erlaubt.</p>";
const char* const kFrench =
    "<h3>Conditions d'utilisation</h3>"
    "<p>Quendal vous est concédé sous licence, non vendu. Vous pouvez utiliser le programme pour "
    "calculer des portiques plans au sein de votre propre organisation.</p>"
    "<p>Les résultats du programme doivent être vérifiés par un ingénieur qualifié. Le fournisseur "
    "n'est pas responsable des dommages résultant de l'utilisation du programme ou de ses résultats.</p>"
    "<p>Il est interdit de copier, modifier ou céder le programme à des tiers, sauf si la loi "
    "l'autorise expressément.</p>";

// Builds one tab: a page without margins, filled by a read-only text box. The page is returned and
// the text box comes back through the reference parameter edit. The page starts without a parent;
// addTab hands it to the tab widget, which then owns the page and the box in it.
QWidget* Page(QTabWidget* tabs, const char* name, const char* title, const char* text, QTextEdit*& edit,
              const char* editName)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QTextEdit(page);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text must be decoded as UTF-8. Read as Latin-1, the two bytes of "ë" in "kopiëren" would
    // become two wrong characters. The object names and titles are plain ASCII, so Latin-1 is
    // enough for those.
    edit->setHtml(QString::fromUtf8(text));
    layout->addWidget(edit);
    tabs->addTab(page, QString::fromLatin1(title));
    return page;
}

}  // namespace

// The check box sits on the button panel and the tab widget on the main panel. Both must exist
// before LayoutEula runs, because it uses them without a null check.
TTOswEulaDialog::TTOswEulaDialog(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("OswEulaDialog"));
    setWindowTitle(QString::asprintf("%s %s %s %d.%d", "Gebruiksovereenkomst", "Quendal", "Versie ",
                                     gnProgramVersionMajor, gnProgramVersionMinor));
    AcceptEulaCheckBox = new QCheckBox(QStringLiteral("Ik heb de gebruiksvoorwaarden gelezen en ga er mee akkoord"),
                                       pnlButtons);
    AcceptEulaCheckBox->setObjectName(QStringLiteral("AcceptEulaCheckBox"));
    EulaPageControl = new QTabWidget(pnlMain);
    EulaPageControl->setObjectName(QStringLiteral("EulaPageControl"));
    // The order of these four calls fixes the tab indexes 0 to 3, and PageForLanguage returns
    // those same numbers. Moving or inserting a page means changing the name table there as well.
    DutchTabSheet = Page(EulaPageControl, "DutchTabSheet", "Nederlands", kDutch, DutchEulaRichEdit, "DutchEulaRichEdit");
    EnglishTabSheet =
        Page(EulaPageControl, "EnglishTabSheet", "English", kEnglish, EnglishEulaRichEdit, "EnglishEulaRichEdit");
    GermanTabSheet = Page(EulaPageControl, "GermanTabSheet", "Deutsch", kGerman, GermanEulaRichEdit, "GermanEulaRichEdit");
    FrenchTabSheet = Page(EulaPageControl, "FrenchTabSheet", "Francais", kFrench, FrenchEulaRichEdit, "FrenchEulaRichEdit");
    // The toggled signal comes only when the check state changes, so this link does not set the
    // button's first state; showEvent does that.
    connect(AcceptEulaCheckBox, &QCheckBox::toggled, btnOK, &QPushButton::setEnabled);
    // The check box text stays whole left of the three buttons.
    pnlButtons->setMinimumWidth(5 + AcceptEulaCheckBox->sizeHint().width() + 10 + 3 * 85);
    resize(560, 420);
    LayoutEula();
}

// Compares without regard to case and returns the tab index, so "DEUTSCH" gives 2. An empty or
// unlisted name falls back to 1, the English page.
int TTOswEulaDialog::PageForLanguage(const QString& language)
{
    static const char* const kNames[] = {"Nederlands", "English", "Deutsch", "Francais"};
    for (int i = 0; i < 4; ++i)
        if (language.compare(QString::fromLatin1(kNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return 1;
}

// Fits the tab widget 4 pixels inside the main panel and gives the check box the room left of OK.
// With OK at x = 300 the box is 285 wide and runs from 5 to 290, which leaves a gap of 10. The
// lower limit of 0 prevents a negative width when OK is near the left edge.
void TTOswEulaDialog::LayoutEula()
{
    EulaPageControl->setGeometry(pnlMain->contentsRect().adjusted(4, 4, -4, -4));
    const int width = std::max(0, btnOK->x() - 10 - 5);
    AcceptEulaCheckBox->setGeometry(5, btnOK->y(), width, btnOK->height());
}

void TTOswEulaDialog::resizeEvent(QResizeEvent* event)
{
    // The base handler goes first because LayoutEula reads the geometry of pnlMain and btnOK, and
    // must see it after any change made there.
    TfrmDialog::resizeEvent(event);
    LayoutEula();
}

void TTOswEulaDialog::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    // OK follows the check box at every show, so it starts disabled while the box is clear. If the
    // same dialog object is shown again with the box still checked, OK is enabled at once.
    btnOK->setEnabled(AcceptEulaCheckBox->isChecked());
    // Without the tab bar the user has no tabs to switch with, so the page chosen on the next line
    // is the one that is read. With kTextLanguage at "Nederlands" that is index 0, the Dutch text.
    EulaPageControl->tabBar()->hide();
    EulaPageControl->setCurrentIndex(PageForLanguage(QString::fromLatin1(kTextLanguage)));
}
