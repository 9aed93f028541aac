// Our PDF writer (PDF 1.4): objects are written as they complete, fonts and the page tree at the
// end, followed by the cross-reference table.
#include "reports/export/TKvPdfWriter.h"

#include "library/KvError.h"
#include "reports/export/KvPdfFontMetrics.h"

#include <QPainter>

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Drawing calls append PDF operators to FContent, turning inches from the top-left corner into
// points from the bottom-left. EndPage passes that content to a background compression and queues
// the page; WritePendingPages writes the queue in page order on the calling thread. Object numbers
// are reserved first and offsets recorded when an object is written, so objects can refer to later
// ones. Images are written when first drawn and reused, fonts only by Finish, which requires every
// reserved object to have been written. The names here are in the order of ExportFontIndex.
const char* const kFontNames[kPdfFontCount] = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};

// pub must stay the first member: libjpeg knows only the address of pub, and OnJpegError casts it
// back to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the program. libjpeg does not expect an
// error_exit to return, hence the jump back into EncodeJpeg.
void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// While data is null, jpeg_mem_dest allocates the buffer itself with malloc; the caller owns it
// and releases it with std::free, not delete.
struct JpegBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Encodes an RGB888 image as JPEG; false when libjpeg fails. No C++ object with a destructor
// lives between setjmp and the calls that may jump back to it.
bool EncodeJpeg(const QImage& rgb, int quality, JpegBuffer& out)
{
    jpeg_compress_struct info;
    JpegErrorManager error;
    info.err = jpeg_std_error(&error.pub);
    // Set after jpeg_std_error, which fills in all handlers and would overwrite it.
    error.pub.error_exit = OnJpegError;
    // setjmp gives 0 when called and 1 when OnJpegError jumps back. It comes before
    // jpeg_create_compress, because that call can already report an error.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.data, &out.size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline. Rows are fetched one by one because QImage pads
    // each to a multiple of four bytes; the const_cast only suits libjpeg's signature, the pixels
    // are not changed.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// compressBound gives the worst-case size, so the output always fits; compress2 then sets size to
// the real length for the trim. Runs on a worker thread for pages, where its exception is kept in
// the future until WritePendingPages calls get.
std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EKvError(QStringLiteral("Een PDF-stroom kan niet worden gecomprimeerd"));
    out.resize(size);
    return out;
}

// A PDF literal string of Windows-1252 bytes.
void AppendPdfString(std::string& out, const QString& text)
{
    out += '(';
    for (QChar c : text) {
        const unsigned char b = ExportWinAnsiByte(c);
        // An unescaped parenthesis or backslash would change where the string ends or how it
        // reads. Control bytes get exactly three octal digits (9 gives \011), so a digit that
        // follows is not taken into the escape.
        if (b == '(' || b == ')' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 32) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", b);
            out += esc;
        } else {
            out += static_cast<char>(b);
        }
    }
    out += ')';
}

// A PDF text string in UTF-16BE with its byte-order mark, as hexadecimal.
std::string PdfTextString(const QString& text)
{
    std::string out = "<FEFF";
    char hex[5];
    for (QChar c : text) {
        std::snprintf(hex, sizeof hex, "%04X", c.unicode());
        out += hex;
    }
    return out + '>';
}

// PDF colour components run from 0 to 1, so 51 becomes 0.2. The operator in op brings its own
// leading space and line end: rg sets the fill colour, RG the stroke colour.
void AppendColour(std::string& out, QRgb rgb, const char* op)
{
    AppendExportNumber(out, qRed(rgb) / 255.0);
    out += ' ';
    AppendExportNumber(out, qGreen(rgb) / 255.0);
    out += ' ';
    AppendExportNumber(out, qBlue(rgb) / 255.0);
    out += op;
}

}  // namespace

// The resolution is at least 1 and the quality is held within 1..100. The catalog and page tree
// must be the first two objects reserved, since EndPage and Finish write the references \"2 0 R\"
// and \"1 0 R\" literally.
TKvPdfWriter::TKvPdfWriter(const QString& fileName, int imageResolutionDpi, int imageQualityPercent)
    : FFile(fileName),
      FImageResolution(std::max(1, imageResolutionDpi)),
      FImageQuality(std::clamp(imageQualityPercent, 1, 100))
{
    FFile.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    ReserveObject();  // 1: catalog
    ReserveObject();  // 2: page tree
}

// Destroying a future from std::async waits for its task, so abandoning an export with queued
// pages blocks until their compressions end.
TKvPdfWriter::~TKvPdfWriter() = default;

// Numbers start at 1, so object n has its offset at index n - 1. The -1 marks an object not yet
// written; Finish throws if one is left.
int TKvPdfWriter::ReserveObject()
{
    FOffsets.push_back(-1);
    return static_cast<int>(FOffsets.size());
}

void TKvPdfWriter::BeginObject(int number)
{
    // Taken before the header is written, because the cross-reference table must point at the
    // first byte of the object.
    FOffsets[number - 1] = FFile.Size();
    FFile.Write(std::to_string(number) + " 0 obj\n");
}

void TKvPdfWriter::WriteStreamObject(int number, const std::string& dictionary, const std::string& data)
{
    BeginObject(number);
    // Length counts the data alone, without the line end added before endstream.
    FFile.Write("<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n");
    FFile.Write(data);
    FFile.Write("\nendstream\nendobj\n");
}

void TKvPdfWriter::RequirePage() const
{
    if (!FInPage)
        throw std::logic_error("PDF output outside a page");
}

void TKvPdfWriter::Pt(double inch)
{
    AppendExportNumber(FContent, inch * 72.0, 2);
}

// PDF measures y upward from the bottom edge: on a page 11 inch high (792 points), 1 inch from the
// top is 720.
void TKvPdfWriter::PtY(double inchFromTop)
{
    AppendExportNumber(FContent, FPageHeightPt - inchFromTop * 72.0, 2);
}

// FFill mirrors the fill colour in force in the page content, so the operator is written only on a
// change. Code that sets the colour in FContent directly must keep FFill in step.
void TKvPdfWriter::SetFillColour(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    if (rgb != FFill) {
        FFill = rgb;
        AppendColour(FContent, rgb, " rg\n");
    }
}

void TKvPdfWriter::SetStrokeColour(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    if (rgb != FStroke) {
        FStroke = rgb;
        AppendColour(FContent, rgb, " RG\n");
    }
}

void TKvPdfWriter::BeginPage(double widthInch, double heightInch)
{
    if (FInPage)
        EndPage();
    FInPage = true;
    FPageWidthPt = widthInch * 72.0;
    FPageHeightPt = heightInch * 72.0;
    FContent.clear();
    FContent.reserve(64 * 1024);
    FPageFonts = 0;
    FPageImages.clear();
    // Each page's content starts with PDF's default state. Black is that default and needs no
    // operator; the -1 of line width and font matches no real value, so the first use on a page
    // writes it.
    FFill = FStroke = qRgb(0, 0, 0);
    FLineWidth = -1;
    FFont = -1;
    FFontSize = 0;
    // Square caps extend a line by half its width at both ends, so lines that meet in a corner
    // close it.
    FContent += "2 J\n";
}

void TKvPdfWriter::Text(double x, double top, const QString& text, const TKvExportFont& font, TKvTextAnchor anchor)
{
    RequirePage();
    if (text.isEmpty())
        return;
    const int index = ExportFontIndex(font);
    const TKvPdfFontMetrics& m = PdfFontMetrics(index);
    // The width is measured only when something uses it: a left-anchored run without bars never
    // reads it.
    const double width = anchor == TKvTextAnchor::Left && !font.underline && !font.strikeOut
                             ? 0
                             : ExportTextWidthInch(text, font);
    const double left = ExportTextLeft(x, width, anchor);
    // Metrics are in thousandths of the font size: an ascent of 900 at 10 points puts the baseline
    // 9 points, or 0.125 inch, below top.
    const double baseline = top + m.ascent / 1000.0 * font.sizePt / 72.0;
    // 0 means the font is not used in the document yet; no font can have that number. The object
    // is reserved once here, while the bit in FPageFonts makes EndPage list the font for this
    // page.
    if (!FFontObjects[index])
        FFontObjects[index] = ReserveObject();
    FPageFonts |= 1u << index;
    SetFillColour(font.colour);
    FContent += "BT\n";
    // The font setting outlives ET, so it is repeated only after a change. The position does not:
    // BT resets it, which makes each Td below absolute.
    if (index != FFont || font.sizePt != FFontSize) {
        FFont = index;
        FFontSize = font.sizePt;
        FContent += "/F";
        FContent += std::to_string(index);
        FContent += ' ';
        AppendExportNumber(FContent, font.sizePt, 2);
        FContent += " Tf\n";
    }
    Pt(left);
    FContent += ' ';
    PtY(baseline);
    FContent += " Td\n";
    AppendPdfString(FContent, text);
    FContent += " Tj\nET\n";
    // Underline and strike-out as thin filled bars in the text colour.
    const auto bar = [&](int position, int thickness) {
        // Position is negative below the baseline, so subtracting it moves down: -100 at 12 points
        // puts the centre 1.2 points under the baseline. Adding t / 2 gives the lower edge, where
        // the re operator starts its rectangle.
        const double t = std::max(1, static_cast<int>(thickness)) / 1000.0 * font.sizePt / 72.0;
        const double centre = baseline - position / 1000.0 * font.sizePt / 72.0;
        Pt(left);
        FContent += ' ';
        PtY(centre + t / 2);
        FContent += ' ';
        Pt(width);
        FContent += ' ';
        Pt(t);
        FContent += " re f\n";
    };
    if (font.underline)
        bar(m.underlinePosition, m.underlineThickness);
    if (font.strikeOut)
        bar(m.strikeOutPosition, m.strikeOutThickness);
}

void TKvPdfWriter::Line(double x1, double y1, double x2, double y2, double widthInch, const QColor& colour)
{
    RequirePage();
    SetStrokeColour(colour);
    // A negative width becomes 0, which PDF draws as the thinnest line the device can show.
    const double w = std::max(0.0, widthInch * 72.0);
    if (w != FLineWidth) {
        FLineWidth = w;
        AppendExportNumber(FContent, w, 2);
        FContent += " w\n";
    }
    Pt(x1);
    FContent += ' ';
    PtY(y1);
    FContent += " m ";
    Pt(x2);
    FContent += ' ';
    PtY(y2);
    FContent += " l S\n";
}

void TKvPdfWriter::FillRect(const QRectF& rect, const QColor& colour)
{
    RequirePage();
    const QRectF r = rect.normalized();
    SetFillColour(colour);
    Pt(r.left());
    FContent += ' ';
    // With y downward, bottom is the lower edge on the page, and re takes the lower-left corner.
    PtY(r.bottom());
    FContent += ' ';
    Pt(r.width());
    FContent += ' ';
    Pt(r.height());
    FContent += " re f\n";
}

int TKvPdfWriter::ImageObject(const QImage& image, int pixelWidth, int pixelHeight)
{
    // cacheKey is shared by unmodified copies of a QImage, so a logo on every page is stored once;
    // drawn at another pixel size it becomes a second object.
    const auto key = std::make_pair(image.cacheKey(), std::make_pair(pixelWidth, pixelHeight));
    if (auto found = FImages.find(key); found != FImages.end())
        return found->second;

    QImage flat = image;
    // JPEG has no transparency, so the image is first painted on white.
    if (flat.hasAlphaChannel()) {
        QImage white(flat.size(), QImage::Format_RGB888);
        white.fill(Qt::white);
        QPainter painter(&white);
        painter.drawImage(0, 0, flat);
        painter.end();
        flat = white;
    }
    if (flat.width() != pixelWidth || flat.height() != pixelHeight)
        flat = flat.scaled(pixelWidth, pixelHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    flat = flat.convertToFormat(QImage::Format_RGB888);

    JpegBuffer jpeg;
    const bool encoded = EncodeJpeg(flat, FImageQuality, jpeg);
    std::string data = encoded ? std::string(reinterpret_cast<const char*>(jpeg.data), jpeg.size) : std::string();
    // Released before the throw below, so the buffer is freed on both paths.
    std::free(jpeg.data);
    if (!encoded)
        throw EKvError(QStringLiteral("Een afbeelding voor \"%1\" kan niet worden gecodeerd").arg(FFile.FileName()));

    // Waits for all queued pages and writes them first, so they precede the image in the file.
    WritePendingPages(true);
    const int number = ReserveObject();
    WriteStreamObject(number,
                      "/Type /XObject /Subtype /Image /Width " + std::to_string(flat.width()) + " /Height " +
                          std::to_string(flat.height()) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                      data);
    FImages.emplace(key, number);
    return number;
}

void TKvPdfWriter::Picture(const QRectF& rect, const QImage& image)
{
    RequirePage();
    const QRectF r = rect.normalized();
    if (image.isNull() || r.isEmpty())
        return;
    const auto pixels = [&](double inch, int own) {
        // Never more pixels than the image has, and at least one: 2 inch at 150 dpi asks for 300,
        // so 1000 pixels shrink to 300 while 200 stay 200.
        return std::clamp(static_cast<int>(std::lround(inch * FImageResolution)), 1, own);
    };
    const int number = ImageObject(image, pixels(r.width(), image.width()), pixels(r.height(), image.height()));
    if (std::find(FPageImages.begin(), FPageImages.end(), number) == FPageImages.end())
        FPageImages.push_back(number);
    // PDF draws an image in a unit square; the matrix stretches it to the rectangle and moves it
    // to the lower-left corner. q and Q confine the matrix to this picture.
    FContent += "q ";
    Pt(r.width());
    FContent += " 0 0 ";
    Pt(r.height());
    FContent += ' ';
    Pt(r.left());
    FContent += ' ';
    PtY(r.bottom());
    FContent += " cm /Im" + std::to_string(number) + " Do Q\n";
}

void TKvPdfWriter::EndPage()
{
    RequirePage();
    FInPage = false;
    const int content = ReserveObject();
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendExportNumber(page, FPageWidthPt, 2);
    page += ' ';
    AppendExportNumber(page, FPageHeightPt, 2);
    page += "] /Resources << /ProcSet [/PDF /Text /ImageC]";
    if (FPageFonts) {
        page += " /Font <<";
        for (int i = 0; i < kPdfFontCount; ++i)
            if (FPageFonts & (1u << i))
                page += " /F" + std::to_string(i) + ' ' + std::to_string(FFontObjects[i]) + " 0 R";
        page += " >>";
    }
    if (!FPageImages.empty()) {
        page += " /XObject <<";
        for (int number : FPageImages)
            page += " /Im" + std::to_string(number) + ' ' + std::to_string(number) + " 0 R";
        page += " >>";
    }
    page += " >> /Contents " + std::to_string(content) + " 0 R >>\nendobj\n";
    const int pageObject = ReserveObject();
    FPageObjects.push_back(pageObject);
    // The next pages are formatted while this one is compressed.
    PendingPage pending{content, pageObject, FCompressed ? "/Filter /FlateDecode" : "", {}, std::move(page)};
    // The content is moved into the task, which therefore shares nothing with the next page.
    // Uncompressed content becomes a future that is ready at once, so both kinds pass through the
    // same queue.
    if (FCompressed) {
        pending.data = std::async(std::launch::async, [data = std::move(FContent)] { return Deflate(data); });
    } else {
        std::promise<std::string> plain;
        plain.set_value(std::move(FContent));
        pending.data = plain.get_future();
    }
    FPending.push_back(std::move(pending));
    FContent = std::string();
    WritePendingPages(false);
}

// Only the front of the queue is looked at, which keeps page order. Without all, finished pages
// are written and the call waits only while more than eight are queued: with nine, it blocks for
// the first.
void TKvPdfWriter::WritePendingPages(bool all)
{
    constexpr size_t kPagesUnderWay = 8;
    while (!FPending.empty() &&
           (all || FPending.size() > kPagesUnderWay ||
            FPending.front().data.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        PendingPage pending = std::move(FPending.front());
        FPending.pop_front();
        WriteStreamObject(pending.content, pending.dictionary, pending.data.get());
        BeginObject(pending.page);
        FFile.Write(pending.pageObject);
    }
}

void TKvPdfWriter::Finish()
{
    if (FFinished)
        return;
    if (FInPage)
        EndPage();
    // No page can add a font after this, so the fonts reserved by Text can now be written.
    WritePendingPages(true);
    for (int i = 0; i < kPdfFontCount; ++i) {
        if (!FFontObjects[i])
            continue;
        std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /";
        font += kFontNames[i];
        font += " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [";
        const TKvPdfFontMetrics& m = PdfFontMetrics(i);
        for (int c = 0; c < 224; ++c) {
            font += c % 16 ? " " : "\n";
            font += std::to_string(m.widths[c]);
        }
        font += "] >>\nendobj\n";
        BeginObject(FFontObjects[i]);
        FFile.Write(font);
    }

    std::string pages = "<< /Type /Pages /Kids [";
    for (int number : FPageObjects)
        pages += std::to_string(number) + " 0 R ";
    pages += "] /Count " + std::to_string(FPageObjects.size()) + " >>\nendobj\n";
    BeginObject(2);
    FFile.Write(pages);
    BeginObject(1);
    FFile.Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    const int info = ReserveObject();
    BeginObject(info);
    FFile.Write("<< /Producer " + PdfTextString(QStringLiteral("Ostra")) +
                (FTitle.isEmpty() ? std::string() : " /Title " + PdfTextString(FTitle)) + " >>\nendobj\n");

    const qint64 xref = FFile.Size();
    // A reader finds entry n by multiplication, so each must be exactly 20 bytes, including the
    // two-byte line end. Entry 0 is the head of the free list, hence the + 1 in the counts.
    std::string table = "xref\n0 " + std::to_string(FOffsets.size() + 1) + "\n0000000000 65535 f\r\n";
    char entry[48];
    for (qint64 offset : FOffsets) {
        if (offset < 0)
            throw std::logic_error("PDF object reserved but not written");
        // The offset field has ten digits; a longer number would shift every later entry.
        if (offset > 9999999999LL)
            throw EKvInOutError(QStringLiteral("Exporteren naar bestand \"%1\" is mislukt: het bestand wordt te groot voor PDF").arg(FFile.FileName()));
        std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", static_cast<long long>(offset));
        table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(FOffsets.size() + 1) + " /Root 1 0 R /Info " +
             std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    FFile.Write(table);
    FFile.Commit();
    FFinished = true;
}
