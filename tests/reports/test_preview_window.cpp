// The print preview window: paper picture, zoom limits, navigation and the page recorded once
// in printer pixels and replayed at the picture's size.
#include "platform/gui/DrawDevice.h"
#include "reports/printing/OswPreview.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

struct PreviewFixture : ::testing::Test {
    TfrmPreview form;
    std::vector<int> rendered;

    // An A4 page at 254 pixels per inch with a 5 mm unprintable border; each page draws a black
    // block over the left half of its printable area.
    void Job(int pages, bool landscape = false)
    {
        const int w = landscape ? 2970 : 2100, h = landscape ? 2100 : 2970;
        form.SetSize(w, h, w / 10, h / 10, 5, 5, w / 10 - 10, h / 10 - 10, w - 100, h - 100);
        form.SetJob(254, 254, pages, [this, w, h](platform::DrawDevice& canvas, int page) {
            rendered.push_back(page);
            canvas.fillRect({0, 0, (w - 100) / 2, h - 100}, {platform::BS_SOLID, platform::rgb(0, 0, 0), 0});
        });
    }
};

}  // namespace

TEST_F(PreviewFixture, PaperPictureAndZoomLimits)
{
    Job(1, true);
    EXPECT_EQ(form.nStandardWidth, 71);
    EXPECT_EQ(form.nStandardHeight, 50);
    Job(1);
    EXPECT_EQ(form.nStandardWidth, 100);
    EXPECT_EQ(form.nStandardHeight, 141);
    struct Case {
        double zoom;
        bool in;
        double result;
        bool inEnabled, outEnabled;
    } cases[] = {{60, true, 100, false, true}, {0.15, false, 0.1, true, false}, {2, true, 4, true, true}};
    for (const Case& c : cases) {
        form.dCurrentZoom = c.zoom;
        c.in ? form.ZoomIn() : form.ZoomOut();
        EXPECT_DOUBLE_EQ(form.dCurrentZoom, c.result) << c.zoom;
        EXPECT_EQ(form.sbZoomIn->isEnabled(), c.inEnabled) << c.zoom;
        EXPECT_EQ(form.sbZoomOut->isEnabled(), c.outEnabled) << c.zoom;
    }
}

TEST_F(PreviewFixture, OnePageDisablesNavigationAndTheWheel)
{
    Job(1);
    form.show();
    for (QToolButton* b : {form.sbLeftEnd, form.sbLeft, form.sbRight, form.sbRightEnd}) EXPECT_FALSE(b->isEnabled());
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
    EXPECT_EQ(form.mnPageNr, 1);
    form.hide();
}

TEST_F(PreviewFixture, PagesAreRecordedOnceAndReplayedScaled)
{
    Job(3);
    form.show();
    EXPECT_EQ(form.mnPageNr, 1);
    EXPECT_FALSE(form.sbLeft->isEnabled());
    EXPECT_TRUE(form.sbRight->isEnabled());

    // The wheel towards the user goes on; the page field is limited to the job.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
    EXPECT_EQ(form.mnPageNr, 2);
    struct Field {
        const char* text;
        int page;
    } fields[] = {{"0", 1}, {"9", 3}, {"2", 2}};
    for (const Field& f : fields) {
        form.edtPage->setText(f.text);
        form.PageFieldEntered();
        EXPECT_EQ(form.mnPageNr, f.page) << f.text;
    }
    EXPECT_EQ(form.edtPage->text(), "2");

    // Painting the shown page twice draws it once; the picture fills the printable area.
    rendered.clear();
    form.ZoomIn();
    const QImage a = form.pbPage->grab().toImage();
    const QImage b = form.pbPage->grab().toImage();
    EXPECT_TRUE(rendered.empty());
    ASSERT_GT(a.width(), 20);
    EXPECT_EQ(a, b);
    EXPECT_EQ(QColor(a.pixel(a.width() / 4, a.height() / 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(a.pixel(a.width() * 3 / 4, a.height() / 2)), QColor(Qt::white));
    form.sbRightEnd->click();
    EXPECT_EQ(rendered, std::vector<int>{3});
    form.hide();
}

TEST_F(PreviewFixture, ALayoutWithFewerPagesShowsTheLastPageThatRemains)
{
    Job(3);
    form.show();
    form.sbRightEnd->click();
    ASSERT_EQ(form.mnPageNr, 3);
    form.OnHeaders = [this] { Job(2); };
    rendered.clear();
    form.sbHeaders->click();
    EXPECT_EQ(form.mnPageNr, 2);
    EXPECT_EQ(form.edtPage->text(), "2");
    EXPECT_EQ(rendered, std::vector<int>{2});
    EXPECT_TRUE(form.sbLeft->isEnabled());
    EXPECT_FALSE(form.sbRight->isEnabled());
    EXPECT_FALSE(form.sbRightEnd->isEnabled());
    form.OnHeaders = nullptr;
    form.hide();
}

// Enlarging the window lays the paper out again: it stands in the middle of the larger box at
// once, its zoom unchanged, with the printable area inside it.
TEST_F(PreviewFixture, EnlargingTheWindowCentresThePaperAgain)
{
    Job(1);
    form.resize(600, 500);
    form.show();
    QApplication::processEvents();
    const double zoom = form.dCurrentZoom;
    const QSize small = form.pbPage->size();
    form.resize(1400, 1100);
    QApplication::processEvents();
    const QSize client = form.sbPreview->viewport()->size();
    ASSERT_GT(client.width(), 1200);
    const QRect page = form.pbPage->geometry().translated(form.shpBack->pos());
    EXPECT_NEAR(page.center().x(), client.width() / 2, 3);
    EXPECT_NEAR(page.center().y(), client.height() / 2, 3);
    EXPECT_DOUBLE_EQ(form.dCurrentZoom, zoom);
    EXPECT_EQ(form.pbPage->size(), small);
    form.hide();
}
