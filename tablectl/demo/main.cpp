// Demo of the table control: registers it in a temporary configuration folder, creates it by
// ProgID, adds one column of each type with a marked-up header, fills rows and writes the
// window as a PNG file; with --show it stays open to be tried, with an undo button (Ctrl+Z)
// and a line that shows the last events.
// Usage: nesvik_demo [--show] [output.png] [path of libnesvik.so]
#include "tablectl/TNesvikCtrl.h"
#include "platform/core/ComponentRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    const bool show = argc > 1 && std::string_view(argv[1]) == "--show";
    if (show) {
        // Shifts the arguments, so that the output file is argv[1] and the library argv[2] with or
        // without --show.
        --argc;
        ++argv;
    } else {
        // Has to come before QApplication, which picks its platform plugin when it is constructed.
        // The last argument 0 keeps a value that the user has already set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("nesvik_demo.png");
#ifdef NESVIK_LIBRARY_PATH
    const char* library = argc > 2 ? argv[2] : NESVIK_LIBRARY_PATH;
#else
    const char* library = argc > 2 ? argv[2] : "libnesvik.so";
#endif
    QTemporaryDir config;
    if (!config.isValid()) {
        std::fprintf(stderr, "cannot make a temporary configuration folder\n");
        return 1;
    }
    // Set before the registration, so that the registration lands in the temporary folder, which
    // is removed when config goes out of scope.
    setenv("QUENDAL_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);
    platform::HRESULT hr = platform::registerServerLibrary(library);
    if (platform::Failed(hr)) {
        std::fprintf(stderr, "registration of %s failed: 0x%08X\n", library, unsigned(hr));
        return 1;
    }
    // The inner block destroys the control and its host window before the library is unregistered
    // below.
    int rc = 0;
    {
        QWidget host;
        host.resize(720, show ? 420 : 300);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Declared after host and therefore destroyed first, while the parent window still exists.
        std::unique_ptr<TNesvikCtrl> ctrl = TNesvikCtrl::Create(&host, &hr, true);
        if (!ctrl) {
            std::fprintf(stderr, "creating %s failed: 0x%08X\n", nesvik::kProgIdCtrl, unsigned(hr));
            rc = 1;
        } else {
            layout->addWidget(ctrl->Window(), 1);
            const QString header = QStringLiteral("Area@N@F2a@F1 [m2]");
            // A cell of the option column holds an index into this list, counted from 0.
            const platform::Variant options[] = {platform::Variant(u"Staal"), platform::Variant(u"Beton"),
                                                 platform::Variant(u"Hout")};
            ctrl->AddStrCol(1, 1, header, 10, 0, 32, QStringLiteral("-"));
            // After the justification 2 come the default 0, the range 0 to 100 and the order 0.
            ctrl->AddIntCol(2, 2, header, 6, 2, 0, 0, 100, 0);
            ctrl->AddDblCol(3, 3, header, 9, 2, 0.0, -1e6, 1e6, false, 3, 0);
            ctrl->AddOptCol(4, 4, header, 8, 0, 0, platform::Variant::array(options, 3));
            ctrl->AddBlnCol(5, 5, header, 6, 1, false, QStringLiteral("Ja"), QStringLiteral("Nee"));
            ctrl->TSetNumRows(12);
            const char16_t* names[] = {u"Ligger", u"Kolom", u"Schoor", u"Spant", u"Gording"};
            // Rows and columns count from 1 in these calls; r is 16 bits wide like the Row
            // parameter.
            for (std::int16_t r = 1; r <= 12; ++r) {
                // Five names for twelve rows: row 6 starts again at index 0, "Ligger".
                ctrl->SetCell(r, 1, platform::Variant(names[(r - 1) % 5]));
                // Gives 7, 14 and so on up to 84. The remainder by 101 cannot exceed 100, the
                // column's maximum.
                ctrl->SetCell(r, 2, platform::Variant(std::int32_t(r * 7 % 101)));
                // Runs from -1.75 in row 1 to 12.0 in row 12.
                ctrl->SetCell(r, 3, platform::Variant(r * 1.25 - 3.0));
                ctrl->SetCell(r, 4, platform::Variant(std::int16_t((r - 1) % 3)));
                ctrl->SetCell(r, 5, platform::Variant(r % 2 == 0));
            }
            ctrl->TGotoCell(3, 2);
            if (show) {
                auto* undo = new QPushButton(QStringLiteral("Ongedaan maken"), &host);
                undo->setShortcut(QKeySequence::Undo);
                // The lambda refers to the local ctrl, so it may only run while ctrl holds a
                // control. Clicks arrive inside app.exec, before the reset below.
                QObject::connect(undo, &QPushButton::clicked, [&ctrl] { ctrl->TUndo(); });
                auto* events = new QLabel(&host);
                layout->addWidget(undo);
                layout->addWidget(events);
                // The label belongs to host, which outlives the control, so the pointer stays
                // valid for as long as events can come. The handlers share the one label, and the
                // latest event replaces the text.
                ctrl->OnChange = [events](std::int16_t code) { events->setText(QStringLiteral("Change %1").arg(code)); };
                ctrl->OnCellRangeError = [events](std::int16_t row, std::int16_t column) {
                    events->setText(QStringLiteral("CellRangeError %1, %2").arg(row).arg(column));
                };
                ctrl->OnCursorMove = [events](std::int16_t row, std::int16_t column) {
                    events->setText(QStringLiteral("CursorMove %1, %2").arg(row).arg(column));
                };
                host.setWindowTitle(QStringLiteral("Nesvik"));
                host.show();
                ctrl->Window()->setFocus();
                rc = app.exec();
                // This path returns from inside the block, so the control must be released by hand
                // before its library is unregistered.
                ctrl.reset();
                platform::unregisterServerLibrary(library);
                return rc;
            }
            host.show();
            // Lets the pending layout and paint events run before the window is grabbed.
            app.processEvents();
            if (!host.grab().save(out)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                rc = 1;
            } else {
                std::printf("%s: %d rows, %d columns\n", qPrintable(out), ctrl->TGetNumRows(), ctrl->TGetNumColumns());
            }
        }
    }
    platform::unregisterServerLibrary(library);
    return rc;
}
