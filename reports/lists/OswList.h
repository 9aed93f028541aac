// Table layouts of the printed lists, measured at the device's resolution, and the list tables
// that the list printout draws with them.
#pragma once

#include "model/TPrintList.h"
#include "platform/gui/DrawDevice.h"
#include "reports/printing/OswReport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TListTableLayout {
public:
    static constexpr int kMaxColumns = 15;
    int FnNumTitleLines = 0, FnNumHeaderLines = 0, FnNumTableLines = 0, FnNumCommentLines = 0, FnNumColumns = 0;
    int FnHeightTitle = 0, FnHeightTitleLine = 0, FnHeightHeader = 0, FnHeightHeaderLine = 0;
    int FnHeightTableLine = 0, FnHeightFreeSpace = 0;
    int FnVSpaceEdgePixel = 0, FnVSpaceEdgeTenthMM = 5, FnHSpaceEdgePixel = 0, FnHSpaceEdgeTenthMM = 5;
    int FnTableWidth = 0, FnTableHeight = 0;
    std::array<int, kMaxColumns + 1> FnColWidth{}, FnColHPos{}, FnColContentJustify{}, FnColContentType{},
        FnColContentCharWidth{}, FnColContentDecimals{};
    std::array<QString, 3> FsTableTitle;
    std::array<std::array<QString, 4>, kMaxColumns + 1> FsColTitle;

    void Init();
    void SetTableTitle(int index, const QString& text);
    // Adds a column: up to three heading lines (unit names may hold '/'), justify 1 left 2 centre
    // 3 right, content type 1..6.
    void AddColumn(const QStringList& headings, int justify, int type, int chars, int decimals = 0);
    void CalcLayout(platform::DrawDevice& canvas, int pixelsPerInch);
    // The table's height for FnNumTableLines from the heights CalcLayout measured.
    void CalcTableHeight();
};

extern std::array<TListTableLayout, 19> gaListTableLayout;
extern int gnListLogPixelsX, gnListLogPixelsY;
extern std::array<int, 4> ganListLineWidth;         // [1..3] hundredths of a millimetre
extern std::array<int, 4> ganListLineWidthPixels;   // [1..3] device pixels, odd

void ListSetLogPixelsXY(int x, int y);
void ListCalcLineWidthPixel(int pixelsPerInch);
// Builds the layouts of the lists this program prints, measured on the canvas.
void ListTLayouts(platform::DrawDevice& canvas);
// A result list's title format filled with the loading's kind and number.
QString ListHeaderTitleResults(const QString& format, int loading);
// The same with a member number first ("%d %s %d").
QString ListHeaderTitleMemberResults(const QString& format, int loading, int member);
int ListCalcTableHeight(const TPrintListItem& item, int numLines, bool withFreeSpace, int numTitleLines);
int ListCalcTableAvailableLines(const TPrintListItem& item, int availableHeight, int numTitleLines);

// The list tables as the list printout uses them.
class TOswListTables : public IReportLists {
public:
    void SetLogPixelsXY(int x, int y) override { ListSetLogPixelsXY(x, y); }
    void Layouts(platform::DrawDevice& canvas) override;
    int AvailableLines(const TPrintListItem& item, int space, int titleLines) override
    {
        return ListCalcTableAvailableLines(item, space, titleLines);
    }
    int TableHeight(const TPrintListItem& item, int lines, bool withSpace, int titleLines) override
    {
        return ListCalcTableHeight(item, lines, withSpace, titleLines);
    }
    int Draw(platform::DrawDevice& canvas, const TPrintListItem& item, int loadNr, int first, int last, int left,
             int right, int bodyTop, int bodyBottom, int y) override;

private:
    platform::DrawDevice* measure_ = nullptr;
};
