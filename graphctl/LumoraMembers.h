// Member table of the graph control's dispatch interface and event interface: one row per
// member with its fixed dispatch id and types. The control's dispatcher (CLumoraCtrl) and the
// host's typed wrapper (TLumoraCtrl) are both generated from these rows.
// A new member is one new row: CLumoraCtrl declares it from the row and must define it with
// exactly that signature (checked at compile time); the wrapper and the name lookup follow.
#pragma once

#include "platform/core/Dispatch.h"

#include <cstdint>

// Argument lists of the rows: LUMORA_ARGS(args) puts a comma before a non-empty list.
#define LUMORA_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

namespace lumora {
using I2 = std::int16_t;
using I4 = std::int32_t;
using R8 = double;
using BSTR = QString;
using OLE_COLOR = platform::OleColor;
using OLE_HANDLE = platform::OleHandle;
using PI2 = std::int16_t*;
using PI4 = std::int32_t*;
using PR8 = double*;
// IFontDisp and IPictureDisp objects travel as IUnknown pointers (borrowed for the call).
using PUNK = platform::IUnknown*;
// Short names for the flags column of LUMORA_PROPERTIES. The rows write them with the lumora::
// prefix because a row is only text until a macro expands it, and that can happen in a scope where
// the bare name is not visible. This flag by itself leaves a property writable: HasHScrollBar and
// HasVScrollBar carry it and still have a put. A row with no flag writes a plain 0.
constexpr unsigned Hidden = platform::PropHidden;
// This flag decides the shape of a property and not just its listing: a row that has it gets a get
// and no put. Adding it to an existing row therefore takes the put away from hosts that assign the
// property, and removing it obliges the control to define one. Code that reads the flags column
// has to test this bit with a mask, because a row may carry PropHidden in the same value and an
// equality test would then miss it.
constexpr unsigned ReadOnly = platform::PropReadOnly;
// The two flags are joined with a bitwise or, so a row can pass both through its single flags
// column. The rows that use it are values a host can read but not assign, such as ScaleX or
// ZoomStackDepth. The view edges show the difference: SViewTop, the I4 edge, is hidden and
// read-only, while WViewTop, the R8 edge, has flags 0 and can be set. A host moves the view
// through the WView members and reads the SView ones.
constexpr unsigned HiddenReadOnly = platform::PropHidden | platform::PropReadOnly;
}  // namespace lumora

// P(id, Name, type, flags): a property; get and (unless read-only) put.
#define LUMORA_PROPERTIES(P)                                          \
    P(1, HasHScrollBar, bool, lumora::Hidden)                          \
    P(2, IsGridOn, bool, 0)                                            \
    P(3, HasVScrollBar, bool, lumora::Hidden)                          \
    P(4, HasHRuler, bool, 0)                                           \
    P(5, HasVRuler, bool, 0)                                           \
    P(6, IsDeformOn, bool, 0)                                          \
    P(7, IsSnapOn, bool, 0)                                            \
    P(8, IsYReversed, bool, 0)                                         \
    P(9, CursorType, lumora::I2, 0)                                    \
    P(10, MinWidth, lumora::I4, lumora::HiddenReadOnly)                \
    P(11, MinHeight, lumora::I4, lumora::HiddenReadOnly)               \
    P(12, ZoomFactor, lumora::R8, 0)                                   \
    P(13, ZoomStackDepth, lumora::I2, lumora::HiddenReadOnly)          \
    P(14, HRulerUnit, lumora::BSTR, 0)                                 \
    P(15, VRulerUnit, lumora::BSTR, 0)                                 \
    P(16, SViewTop, lumora::I4, lumora::HiddenReadOnly)                \
    P(17, SViewLeft, lumora::I4, lumora::HiddenReadOnly)               \
    P(18, SViewBottom, lumora::I4, lumora::HiddenReadOnly)             \
    P(19, SViewRight, lumora::I4, lumora::HiddenReadOnly)              \
    P(20, WViewTop, lumora::R8, 0)                                     \
    P(21, WViewLeft, lumora::R8, 0)                                    \
    P(22, WViewBottom, lumora::R8, 0)                                  \
    P(23, WViewRight, lumora::R8, 0)                                   \
    P(24, WLimitsTop, lumora::R8, 0)                                   \
    P(25, WLimitsLeft, lumora::R8, 0)                                  \
    P(26, WLimitsBottom, lumora::R8, 0)                                \
    P(27, WLimitsRight, lumora::R8, 0)                                 \
    P(28, ScaleX, lumora::R8, lumora::HiddenReadOnly)                  \
    P(29, ScaleY, lumora::R8, lumora::HiddenReadOnly)                  \
    P(30, GridX, lumora::R8, 0)                                        \
    P(31, GridY, lumora::R8, 0)                                        \
    P(32, WMouseLocationX, lumora::R8, lumora::HiddenReadOnly)         \
    P(33, WMouseLocationY, lumora::R8, lumora::HiddenReadOnly)         \
    P(34, SMouseLocationX, lumora::I4, lumora::HiddenReadOnly)         \
    P(35, SMouseLocationY, lumora::I4, lumora::HiddenReadOnly)         \
    P(36, IsMouseBusy, bool, lumora::HiddenReadOnly)                   \
    P(37, ColorRulerBackground, lumora::OLE_COLOR, 0)                  \
    P(38, ColorCanvasForeground, lumora::OLE_COLOR, 0)                 \
    P(39, ColorRulerForeground, lumora::OLE_COLOR, 0)                  \
    P(40, ColorCanvasBackground, lumora::OLE_COLOR, 0)                 \
    P(41, ColorGrid, lumora::OLE_COLOR, 0)                             \
    P(42, ColorCanvasBorder, lumora::OLE_COLOR, 0)                     \
    P(43, LineWidth, lumora::I4, 0)                                    \
    P(44, LineStyle, lumora::I4, 0)                                    \
    P(45, TextAlign, lumora::I4, 0)                                    \
    P(46, FontDrawRotation, lumora::I4, 0)                             \
    P(47, FontDraw, lumora::PUNK, 0)                                   \
    P(-512, Font, lumora::PUNK, 0)

// M(id, Name, result type, (parameters), (argument names)): a method.
#define LUMORA_METHODS(M)                                                                          \
    M(48, ScreenToWorldX, lumora::R8, (lumora::I4 x), (x))                                         \
    M(49, ScreenToWorldY, lumora::R8, (lumora::I4 y), (y))                                         \
    M(50, ScreenToWorldDx, lumora::R8, (lumora::I4 Dx), (Dx))                                      \
    M(51, ScreenToWorldDy, lumora::R8, (lumora::I4 Dy), (Dy))                                      \
    M(52, WorldToScreenX, lumora::I4, (lumora::R8 x), (x))                                         \
    M(53, WorldToScreenY, lumora::I4, (lumora::R8 y), (y))                                         \
    M(54, WorldToScreenDx, lumora::I4, (lumora::R8 Dx), (Dx))                                      \
    M(55, WorldToScreenDy, lumora::I4, (lumora::R8 Dy), (Dy))                                      \
    M(56, ZoomRect, void, (), ())                                                                  \
    M(57, ZoomPoint, void, (), ())                                                                 \
    M(58, ZoomOut, void, (), ())                                                                   \
    M(59, ZoomInRect, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2),          \
      (x1, y1, x2, y2))                                                                            \
    M(60, ZoomInPoint, void, (lumora::R8 x, lumora::R8 y), (x, y))                                 \
    M(61, ZoomClearStack, void, (), ())                                                            \
    M(62, WDrawArc, void,                                                                          \
      (lumora::R8 rectX1, lumora::R8 rectY1, lumora::R8 rectX2, lumora::R8 rectY2,                 \
       lumora::R8 startX, lumora::R8 startY, lumora::R8 endX, lumora::R8 endY),                    \
      (rectX1, rectY1, rectX2, rectY2, startX, startY, endX, endY))                                \
    M(63, WDrawSetPos, void, (lumora::R8 x, lumora::R8 y), (x, y))                                 \
    M(64, WDrawLine, void, (lumora::R8 x, lumora::R8 y), (x, y))                                   \
    M(65, WDrawPoint, void, (lumora::R8 x, lumora::R8 y), (x, y))                                  \
    M(66, WDrawOval, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2),           \
      (x1, y1, x2, y2))                                                                            \
    M(67, WDrawPie, void,                                                                          \
      (lumora::R8 rectX1, lumora::R8 rectY1, lumora::R8 rectX2, lumora::R8 rectY2,                 \
       lumora::R8 startX, lumora::R8 startY, lumora::R8 endX, lumora::R8 endY),                    \
      (rectX1, rectY1, rectX2, rectY2, startX, startY, endX, endY))                                \
    M(68, WDrawRect, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2),           \
      (x1, y1, x2, y2))                                                                            \
    M(69, WDrawRoundedRect, void,                                                                  \
      (lumora::R8 rectX1, lumora::R8 rectY1, lumora::R8 rectX2, lumora::R8 rectY2,                 \
       lumora::I2 ovalWidth, lumora::I2 ovalHeight),                                               \
      (rectX1, rectY1, rectX2, rectY2, ovalWidth, ovalHeight))                                     \
    M(70, ZoomLimits, void, (), ())                                                                \
    M(71, WDrawImage, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2, lumora::PUNK thePicture),\
      (x1, y1, x2, y2, thePicture))                                                                \
    M(72, WGetTextWidth, lumora::R8, (lumora::BSTR text), (text))                                  \
    M(73, WDrawText, void, (lumora::R8 x, lumora::R8 y, lumora::BSTR text), (x, y, text))          \
    M(74, Print, bool, (bool bPrintDialog), (bPrintDialog))                                        \
    M(75, DrawSetPos, void, (lumora::I4 x, lumora::I4 y), (x, y))                                  \
    M(76, DrawLine, void, (lumora::I4 x, lumora::I4 y), (x, y))                                    \
    M(77, DrawPoint, void, (lumora::I4 x, lumora::I4 y), (x, y))                                   \
    M(78, DrawOval, void, (lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2),            \
      (x1, y1, x2, y2))                                                                            \
    M(79, DrawPie, void,                                                                           \
      (lumora::I4 rectX1, lumora::I4 rectY1, lumora::I4 rectX2, lumora::I4 rectY2,                 \
       lumora::I4 startX, lumora::I4 startY, lumora::I4 endX, lumora::I4 endY),                    \
      (rectX1, rectY1, rectX2, rectY2, startX, startY, endX, endY))                                \
    M(80, DrawRect, void, (lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2),            \
      (x1, y1, x2, y2))                                                                            \
    M(81, DrawRoundedRect, void,                                                                   \
      (lumora::I4 rectX1, lumora::I4 rectY1, lumora::I4 rectX2, lumora::I4 rectY2,                 \
       lumora::I4 ovalWidth, lumora::I4 ovalHeight),                                               \
      (rectX1, rectY1, rectX2, rectY2, ovalWidth, ovalHeight))                                     \
    M(82, DrawImage, void, (lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2, lumora::PUNK thePicture),\
      (x1, y1, x2, y2, thePicture))                                                                \
    M(83, DrawText, void, (lumora::I4 x, lumora::I4 y, lumora::BSTR text), (x, y, text))           \
    M(84, GetTextWidth, lumora::I4, (lumora::BSTR text), (text))                                   \
    M(85, DrawPolygon, void, (lumora::PI4 theXValues, lumora::PI4 theYValues, lumora::I2 theNumPoints), \
      (theXValues, theYValues, theNumPoints))                                                      \
    M(86, DrawPolyLine, void,                                                                      \
      (lumora::PI4 theXValues, lumora::PI4 theYValues, lumora::I2 theNumPoints),                   \
      (theXValues, theYValues, theNumPoints))                                                      \
    M(87, WDrawPolyLine, void,                                                                     \
      (lumora::PR8 theXValues, lumora::PR8 theYValues, lumora::I2 theNumPoints),                   \
      (theXValues, theYValues, theNumPoints))                                                      \
    M(88, WDrawPolygon, void,                                                                      \
      (lumora::PR8 theXValues, lumora::PR8 theYValues, lumora::I2 theNumPoints),                   \
      (theXValues, theYValues, theNumPoints))                                                      \
    M(89, DrawArc, void,                                                                           \
      (lumora::I4 rectX1, lumora::I4 rectY1, lumora::I4 rectX2, lumora::I4 rectY2,                 \
       lumora::I4 startX, lumora::I4 startY, lumora::I4 endX, lumora::I4 endY),                    \
      (rectX1, rectY1, rectX2, rectY2, startX, startY, endX, endY))                                \
    M(90, BeginDraw, lumora::I2, (), ())                                                           \
    M(91, EndDraw, lumora::I2, (), ())                                                             \
    M(92, GetROP2, lumora::I4, (), ())                                                             \
    M(93, SetROP2, lumora::I4, (lumora::I4 nDrawMode), (nDrawMode))                                \
    M(94, SetBkMode, lumora::I4, (lumora::I4 nBkMode), (nBkMode))                                  \
    M(95, GetBkMode, lumora::I4, (), ())                                                           \
    M(96, SetFillStyle, lumora::I2, (lumora::I4 lStyle), (lStyle))                                 \
    M(97, SetHatchStyle, lumora::I2, (lumora::I4 lHatchStyle, lumora::OLE_COLOR clrHatchColor),    \
      (lHatchStyle, clrHatchColor))                                                                \
    M(98, GetHDCCanvas, lumora::OLE_HANDLE, (), ())                                                \
    M(99, GetTextHeight, lumora::I4, (lumora::BSTR text), (text))                                  \
    M(100, WGetTextHeight, lumora::R8, (lumora::BSTR text), (text))                                \
    M(101, DrawFocusRect, void, (lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2),      \
      (x1, y1, x2, y2))                                                                            \
    M(102, DrawDragRect, void,                                                                     \
      (lumora::I4 thickness, lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2,           \
       lumora::I4 x3, lumora::I4 y3, lumora::I4 x4, lumora::I4 y4),                                \
      (thickness, x1, y1, x2, y2, x3, y3, x4, y4))                                                 \
    M(103, WDrawDragRect, void,                                                                    \
      (lumora::I4 thickness, lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2,           \
       lumora::R8 x3, lumora::R8 y3, lumora::R8 x4, lumora::R8 y4),                                \
      (thickness, x1, y1, x2, y2, x3, y3, x4, y4))                                                 \
    M(104, WDrawFocusRect, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2),     \
      (x1, y1, x2, y2))                                                                            \
    M(105, ChangeCursor, void, (lumora::I2 theSelection, lumora::I4 theCursor),                    \
      (theSelection, theCursor))                                                                   \
    M(106, SetClipWorld, bool, (bool bSet), (bSet))                                                \
    M(107, GetClipWorld, bool, (), ())                                                             \
    M(108, SetFontDraw1, void, (lumora::PUNK newValue), (newValue))                                \
    M(109, GetVersion, lumora::BSTR, (), ())                                                       \
    M(110, DrawCircle, void,                                                                       \
      (lumora::I4 CenterX, lumora::I4 CenterY, lumora::I4 Radius, lumora::I4 lStyle),              \
      (CenterX, CenterY, Radius, lStyle))                                                          \
    M(111, WDrawCircle, void,                                                                      \
      (lumora::R8 CenterX, lumora::R8 CenterY, lumora::R8 Radius, lumora::I4 lStyle),              \
      (CenterX, CenterY, Radius, lStyle))                                                          \
    M(112, GetPrintRuler, lumora::I2, (), ())                                                      \
    M(113, SetPrintRuler, lumora::I2, (lumora::I2 thePrintRuler), (thePrintRuler))                 \
    M(114, DXFWriteFile, lumora::I2, (lumora::OLE_HANDLE hdOutputDevice, lumora::BSTR sFilename),  \
      (hdOutputDevice, sFilename))                                                                 \
    M(115, IsDXFWriting, bool, (), ())                                                             \
    M(116, WDrawArrow, void,                                                                       \
      (lumora::R8 Dx, lumora::R8 Dy, lumora::R8 dLength, lumora::R8 dAngle, lumora::R8 dHeadLength,\
       lumora::R8 dHeadAngle, lumora::I4 nArrowType, lumora::BSTR sText),                          \
      (Dx, Dy, dLength, dAngle, dHeadLength, dHeadAngle, nArrowType, sText))                       \
    M(117, SetPrintScaleXm, lumora::R8, (lumora::R8 dScale), (dScale))                             \
    M(118, SetPrintScaleYm, lumora::R8, (lumora::R8 dScale), (dScale))                             \
    M(119, GetPrintScaleXm, lumora::R8, (), ())                                                    \
    M(120, GetPrintScaleYm, lumora::R8, (), ())                                                    \
    M(121, SetPrintScaling, lumora::I2, (lumora::I2 nScaling), (nScaling))                         \
    M(122, GetPrintScaling, lumora::I2, (), ())                                                    \
    M(123, SetNiceScales, lumora::I2, (lumora::PR8 adNiceScales, lumora::I2 nNumNiceScales),       \
      (adNiceScales, nNumNiceScales))                                                              \
    M(124, SetRasterGridLineWidth, lumora::I2,                                                     \
      (lumora::I2 nRasterSetting, lumora::I2 nThinLines, lumora::I2 nThickLines),                  \
      (nRasterSetting, nThinLines, nThickLines))                                                   \
    M(125, GetRasterGridLineWidth, lumora::I2,                                                     \
      (lumora::I2 nRasterSetting, lumora::PI2 nThinLines, lumora::PI2 nThickLines),                \
      (nRasterSetting, nThinLines, nThickLines))                                                   \
    M(126, SetRasterGridX, lumora::I2,                                                             \
      (lumora::I2 nRasterSetting, lumora::I2 nSmallStep, lumora::I2 nLargeStep),                   \
      (nRasterSetting, nSmallStep, nLargeStep))                                                    \
    M(127, SetRasterGridY, lumora::I2,                                                             \
      (lumora::I2 nRasterSetting, lumora::I2 nSmallStep, lumora::I2 nLargeStep),                   \
      (nRasterSetting, nSmallStep, nLargeStep))                                                    \
    M(128, GetRasterGridX, lumora::I2,                                                             \
      (lumora::I2 nRasterSetting, lumora::PI2 nSmallStep, lumora::PI2 nLargeStep),                 \
      (nRasterSetting, nSmallStep, nLargeStep))                                                    \
    M(129, GetRasterGridY, lumora::I2,                                                             \
      (lumora::I2 nRasterSetting, lumora::PI2 nSmallStep, lumora::PI2 nLargeStep),                 \
      (nRasterSetting, nSmallStep, nLargeStep))                                                    \
    M(130, SetPrintRasterGridOn, bool, (bool bSet), (bSet))                                        \
    M(131, GetPrintRasterGridOn, bool, (), ())                                                     \
    M(132, DrawRasterGrid, void,                                                                   \
      (lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2, lumora::I4 OrgX,                \
       lumora::I4 OrgY, lumora::I2 nRasterSetting),                                                \
      (x1, y1, x2, y2, OrgX, OrgY, nRasterSetting))                                                \
    M(133, WDrawRasterGrid, void,                                                                  \
      (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2, lumora::R8 OrgX,                \
       lumora::R8 OrgY, lumora::I2 nRasterSetting),                                                \
      (x1, y1, x2, y2, OrgX, OrgY, nRasterSetting))                                                \
    M(134, GetNiceScales, lumora::I2, (lumora::PR8 adNiceScales, lumora::PI2 nNumNiceScales),      \
      (adNiceScales, nNumNiceScales))                                                              \
    M(135, GetPrintArea, lumora::I2,                                                               \
      (lumora::OLE_HANDLE hdPrintDevice, lumora::PI4 x1, lumora::PI4 y1, lumora::PI4 x2, lumora::PI4 y2),\
      (hdPrintDevice, x1, y1, x2, y2))                                                             \
    M(136, GetPrintScaleMinXm, lumora::R8,                                                         \
      (lumora::OLE_HANDLE hdPrintDevice, lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2,\
       bool bNiceScaling),                                                                         \
      (hdPrintDevice, x1, y1, x2, y2, bNiceScaling))                                               \
    M(137, GetPrintScaleMinYm, lumora::R8,                                                         \
      (lumora::OLE_HANDLE hdPrintDevice, lumora::I4 x1, lumora::I4 y1, lumora::I4 x2, lumora::I4 y2,\
       bool bNiceScaling),                                                                         \
      (hdPrintDevice, x1, y1, x2, y2, bNiceScaling))                                               \
    M(138, IsPrinting, bool, (), ())                                                               \
    M(139, SetHScrollBarState, lumora::I2, (lumora::I2 theState), (theState))                      \
    M(140, GetHScrollBarState, lumora::I2, (), ())                                                 \
    M(141, SetVScrollBarState, lumora::I2, (lumora::I2 theState), (theState))                      \
    M(142, GetVScrollBarState, lumora::I2, (), ())                                                 \
    M(143, SetHRulerExponentNotation, bool, (bool bSet), (bSet))                                   \
    M(144, GetHRulerExponentNotation, bool, (), ())                                                \
    M(145, GetVRulerExponentNotation, bool, (), ())                                                \
    M(146, SetVRulerExponentNotation, bool, (bool bSet), (bSet))                                   \
    M(147, ZoomCancel, void, (), ())                                                               \
    M(148, IsZoomCanceled, bool, (), ())                                                           \
    M(149, ZoomInRectNoUpdate, void, (lumora::R8 x1, lumora::R8 y1, lumora::R8 x2, lumora::R8 y2), \
      (x1, y1, x2, y2))                                                                            \
    M(150, GetOriginX, lumora::R8, (), ())                                                         \
    M(151, GetOriginY, lumora::R8, (), ())                                                         \
    M(152, SetOriginX, lumora::R8, (lumora::R8 dValue), (dValue))                                  \
    M(153, SetOriginY, lumora::R8, (lumora::R8 dValue), (dValue))                                  \
    M(154, RDrawText, void, (lumora::R8 ratioX, lumora::R8 ratioY, lumora::BSTR text),             \
      (ratioX, ratioY, text))                                                                      \
    M(155, GetPrintBehaviour, lumora::I2, (), ())                                                  \
    M(156, SetPrintBehaviour, lumora::I2, (lumora::I2 thePrintBehaviour), (thePrintBehaviour))     \
    M(157, DrawPointSized, void, (lumora::I4 x, lumora::I4 y, lumora::I4 Diameter),                \
      (x, y, Diameter))                                                                            \
    M(158, DrawPointSizedMM, void, (lumora::I4 x, lumora::I4 y, lumora::R8 Diameter),              \
      (x, y, Diameter))                                                                            \
    M(159, WDrawPointSized, void, (lumora::R8 x, lumora::R8 y, lumora::I4 Diameter),               \
      (x, y, Diameter))                                                                            \
    M(160, WDrawPointSizedMM, void, (lumora::R8 x, lumora::R8 y, lumora::R8 Diameter),             \
      (x, y, Diameter))                                                                            \
    M(161, GetFillStyle, lumora::I4, (), ())                                                       \
    M(162, GetHatchStyle, lumora::I4, (), ())                                                      \
    M(163, GetHatchColor, lumora::OLE_COLOR, (), ())                                               \
    M(-550, Refresh, void, (), ())                                                                 \
    M(-551, DoClick, void, (), ())                                                                 \
    M(-552, AboutBox, void, (), ())

// E(id, Name, (parameters), (argument names)): an event of the event interface.
#define LUMORA_EVENTS(E)                                                                           \
    E(1, Paint, (), ())                                                                            \
    E(2, ViewChanged, (), ())                                                                      \
    E(3, BeforeScroll, (), ())                                                                     \
    E(4, AfterScroll, (), ())                                                                      \
    E(5, AfterZoom, (), ())                                                                        \
    E(6, Create, (), ())                                                                           \
    E(7, Destroy, (), ())                                                                          \
    E(-600, Click, (), ())                                                                         \
    E(-601, DblClick, (), ())                                                                      \
    E(-605, MouseDown, (lumora::I2 Button, lumora::I2 Shift, lumora::I4 x, lumora::I4 y),          \
      (Button, Shift, x, y))                                                                       \
    E(-606, MouseMove, (lumora::I2 Button, lumora::I2 Shift, lumora::I4 x, lumora::I4 y),          \
      (Button, Shift, x, y))                                                                       \
    E(-607, MouseUp, (lumora::I2 Button, lumora::I2 Shift, lumora::I4 x, lumora::I4 y),            \
      (Button, Shift, x, y))                                                                       \
    E(-602, KeyDown, (lumora::PI2 KeyCode, lumora::I2 Shift), (KeyCode, Shift))                    \
    E(-604, KeyUp, (lumora::PI2 KeyCode, lumora::I2 Shift), (KeyCode, Shift))                      \
    E(-603, KeyPress, (lumora::PI2 KeyAscii), (KeyAscii))

// Dispatch ids by member name: lumora::dispid::GetVersion, lumora::eventid::Paint.
namespace lumora::dispid {
// Turns one property row into one constant. It keeps the id and the name and drops the type and
// flags, so P(2, IsGridOn, bool, 0) becomes a DispId constant IsGridOn with the value 2, and the
// Font row gives -512. The semicolon belongs to the macro because the rows follow one another with
// no separator. The parameter count must equal the number of columns in LUMORA_PROPERTIES, so a
// new column there means a new parameter here. Being inline, the constant is one object across all
// sources that include the header.
#define LUMORA_ID_P(id, name, type, flags) inline constexpr platform::DispId name = id;
// Does the same for a method row, which has five columns. The parameter and argument lists are
// wrapped in parentheses so that their commas do not split the macro call: ZoomInRect has four
// parameters, yet its row is still five arguments and yields ZoomInRect = 59. A method without
// parameters must still write () in both places. Ids cannot be derived from one another by an
// offset: for the horizontal ruler SetHRulerExponentNotation is 143 and the getter 144, while for
// the vertical ruler the getter is 145 and the setter 146. Use the names.
#define LUMORA_ID_M(id, name, ret, params, names) inline constexpr platform::DispId name = id;
// Properties and methods expand into the same namespace, so a method that reuses a property's name
// fails to compile as a redefinition. A reused number does not fail here, since two constants may
// hold the same value; whoever adds a row must keep it unique. Properties take 1 to 47 and -512,
// methods 48 to 163 and -550 to -552, so the next free positive id is 164 for either kind.
// Existing ids must not be renumbered: a host that bound early calls by number and would reach
// another member. The helper macros must stay defined until both tables are expanded.
LUMORA_PROPERTIES(LUMORA_ID_P)
LUMORA_METHODS(LUMORA_ID_M)
#undef LUMORA_ID_P
#undef LUMORA_ID_M
}  // namespace lumora::dispid
namespace lumora::eventid {
// An event row has four columns, with no result type, so it needs its own helper: E(-605,
// MouseDown, ...) becomes MouseDown = -605. Events get a separate namespace because their numbers
// overlap those of the dispatch interface: eventid::Paint and dispid::HasHScrollBar are both 1. An
// id therefore means something only together with its interface, and the two sets must not be
// mixed in one lookup. The negative ids are the ones OLE reserves for standard events, so a host
// can recognise a click or a key press by number; the control's own events use positive ids.
#define LUMORA_ID_E(id, name, params, names) inline constexpr platform::DispId name = id;
// The control's own events take 1 to 7, so a new one continues at 8, whatever the dispatch
// interface uses. The standard ones run from -600 to -607 but are not listed in numeric order:
// KeyUp is -604 and comes before KeyPress, -603, so do not infer an id from a row's position. The
// constants carry no argument types; code that fires an event must take them from the row. The key
// events pass KeyCode or KeyAscii as a PI2 pointer, through which a handler can write a value
// back, whereas the mouse events pass all their arguments by value.
LUMORA_EVENTS(LUMORA_ID_E)
#undef LUMORA_ID_E
}  // namespace lumora::eventid
