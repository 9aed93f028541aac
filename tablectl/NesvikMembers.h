// Member table of the table control's dispatch interface and event interface: one row per member
// with its fixed dispatch id and types. The control's dispatcher (CNesvikCtrl) and the host's
// typed wrapper (TNesvikCtrl) are both generated from these rows.
#pragma once

#include "platform/core/Dispatch.h"

#include <cstdint>

// Turns a row's parenthesised name list into the tail of an argument list. Written as NESVIK_ARGS
// names, it is expanded once the row's names have been put in, so (theRow, theCount) becomes ",
// theRow, theCount" and follows &m_hr in the wrapper's call. For a member without parameters the
// list is (), __VA_OPT__ then yields nothing, and the call ends cleanly after &m_hr instead of
// leaving a stray comma that would not compile.
#define NESVIK_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

namespace platform {
// A VARIANT argument travels as it is; a VARIANT* is the caller's Variant.
template <>
struct DispArg<Variant> {
    // Hands the argument over with whatever type it holds, so a member with a VARIANT parameter
    // has to look at the type itself. SetCell depends on this: its theValue can be text, an
    // integer, a floating-point number or a flag, according to the kind of column that the cell
    // belongs to.
    static bool get(const Variant& v, Variant* o)
    {
        *o = v;
        // Copying needs no conversion, so this step has no type mismatch to report. An argument of
        // an unexpected type is therefore not stopped here, and it reaches the member as it came.
        return true;
    }
    // The opposite direction, used when a typed call is packed into dispatch arguments. The value
    // is returned as a Variant of its own without being wrapped in a second one, so an array, such
    // as the options given to AddOptCol, arrives as that same array.
    static Variant make(const Variant& v) { return v; }
};
// Covers parameters through which a member gives a value back. In the method table only GetCell
// has one: its own result is an I2, so the cell's value has to travel through the pointer
// theValue. Without a separate specialization for the pointer type, the by-value one above would
// not apply, because Variant and Variant* are different template arguments.
template <>
struct DispArg<Variant*> {
    // Unlike the by-value case this can fail: the argument has to yield a pointer to a Variant,
    // and the answer of toPVar is passed on unchanged. A caller of get must therefore test the
    // result before it uses *o.
    static bool get(const Variant& v, Variant** o) { return v.toPVar(o); }
    // Wraps the address and not the Variant behind it, so that what the member writes lands in the
    // caller's own variable. That variable has to stay alive until the call has returned; a
    // pointer to a temporary that is already gone would be written through.
    static Variant make(Variant* p) { return Variant(p); }
};
}  // namespace platform

namespace nesvik {
using I2 = std::int16_t;
using I4 = std::int32_t;
using R8 = double;
using BSTR = QString;
using OLE_COLOR = platform::OleColor;
using PI2 = std::int16_t*;
using VARIANT = platform::Variant;
using PVARIANT = platform::Variant*;
using PUNK = platform::IUnknown*;  // font objects, borrowed for the call
}  // namespace nesvik

// P(id, Name, type, flags): a persistent property (get and put).
#define NESVIK_PROPERTIES(P)                                   \
    P(1, ActionOnBlanks, nesvik::I2, 0)                        \
    P(2, MinRows, nesvik::I2, 0)                               \
    P(3, MaxRows, nesvik::I2, 0)                               \
    P(4, IndexColumnMode, nesvik::I2, 0)                       \
    P(5, IndexColumnJustification, nesvik::I2, 0)              \
    P(6, FontRowHeader, nesvik::PUNK, 0)                       \
    P(7, FontCell, nesvik::PUNK, 0)                            \
    P(8, ColorCellBackground, nesvik::OLE_COLOR, 0)            \
    P(9, ColorCellForeground, nesvik::OLE_COLOR, 0)            \
    P(10, ColorCellBorder, nesvik::OLE_COLOR, 0)               \
    P(11, ColorColumnHeaderForeground, nesvik::OLE_COLOR, 0)   \
    P(12, ColorRowHeaderForeground, nesvik::OLE_COLOR, 0)      \
    P(13, ColorRowHeaderBackground, nesvik::OLE_COLOR, 0)      \
    P(14, ColorColumnHeaderBackground, nesvik::OLE_COLOR, 0)   \
    P(15, ColorCellDisabledForeground, nesvik::OLE_COLOR, 0)   \
    P(16, ColorColumnDisabledFore, nesvik::OLE_COLOR, 0)       \
    P(17, ColorRowDisabledFore, nesvik::OLE_COLOR, 0)          \
    P(18, Font1ColumnHeader, nesvik::PUNK, 0)                  \
    P(19, Font2ColumnHeader, nesvik::PUNK, 0)                  \
    P(20, ColorCellReadOnlyForeground, nesvik::OLE_COLOR, 0)   \
    P(-514, Enabled, bool, 0)

// Parameter list shared by the four region methods, ids 45 to 48. The outer parentheses belong to
// the value: they keep the commas together, so that the whole list counts as one argument of M,
// and the wrapper writes the list directly behind the method's name to form its declaration. The
// order is both rows first and then both columns, which differs from the row and column pairs of
// methods such as TGotoCell.
#define NESVIK_REGION4 (nesvik::I2 theFirstRow, nesvik::I2 theLastRow, nesvik::I2 theFirstColumn, nesvik::I2 theLastColumn)
// The argument names that go with the list above, in the same order. The wrapper passes them on by
// position, and since all four are I2, a swapped pair here would still compile and would silently
// send, for example, the last row as the first column. Change both macros together.
#define NESVIK_REGION4_NAMES (theFirstRow, theLastRow, theFirstColumn, theLastColumn)

// M(id, Name, result type, (parameters), (argument names)): a method.
#define NESVIK_METHODS(M)                                                                                    \
    M(21, AddStrCol, nesvik::I2,                                                                             \
      (nesvik::I2 theIndex, nesvik::I2 theID, nesvik::BSTR theHeader, nesvik::I2 theDisplaySize,             \
       nesvik::I2 theJustification, nesvik::I2 theDataSize, nesvik::BSTR theDefaultValue),                   \
      (theIndex, theID, theHeader, theDisplaySize, theJustification, theDataSize, theDefaultValue))          \
    M(22, AddIntCol, nesvik::I2,                                                                             \
      (nesvik::I2 theIndex, nesvik::I2 theID, nesvik::BSTR theHeader, nesvik::I2 theDisplaySize,             \
       nesvik::I2 theJustification, nesvik::I4 theDefaultValue, nesvik::I4 theMinValue, nesvik::I4 theMaxValue, \
       nesvik::I2 theOrder),                                                                                 \
      (theIndex, theID, theHeader, theDisplaySize, theJustification, theDefaultValue, theMinValue,           \
       theMaxValue, theOrder))                                                                               \
    M(23, AddDblCol, nesvik::I2,                                                                             \
      (nesvik::I2 theIndex, nesvik::I2 theID, nesvik::BSTR theHeader, nesvik::I2 theDisplaySize,             \
       nesvik::I2 theJustification, nesvik::R8 theDefaultValue, nesvik::R8 theMinValue, nesvik::R8 theMaxValue, \
       bool theDoubleExponent, nesvik::I2 theDoubleDecimals, nesvik::I2 theOrder),                           \
      (theIndex, theID, theHeader, theDisplaySize, theJustification, theDefaultValue, theMinValue,           \
       theMaxValue, theDoubleExponent, theDoubleDecimals, theOrder))                                         \
    M(24, AddBlnCol, nesvik::I2,                                                                             \
      (nesvik::I2 theIndex, nesvik::I2 theID, nesvik::BSTR theHeader, nesvik::I2 theDisplaySize,             \
       nesvik::I2 theJustification, bool theDefaultValue, nesvik::BSTR theTrueText, nesvik::BSTR theFalseText), \
      (theIndex, theID, theHeader, theDisplaySize, theJustification, theDefaultValue, theTrueText,           \
       theFalseText))                                                                                        \
    M(25, SetCell, nesvik::I2, (nesvik::I2 Row, nesvik::I2 Column, nesvik::VARIANT theValue),                \
      (Row, Column, theValue))                                                                               \
    M(26, GetCell, nesvik::I2, (nesvik::I2 Row, nesvik::I2 Column, nesvik::PVARIANT theValue),               \
      (Row, Column, theValue))                                                                               \
    M(27, AddOptCol, nesvik::I2,                                                                             \
      (nesvik::I2 theIndex, nesvik::I2 theID, nesvik::BSTR theHeader, nesvik::I2 theDisplaySize,             \
       nesvik::I2 theJustification, nesvik::I2 theDefaultValue, nesvik::VARIANT theOptions),                 \
      (theIndex, theID, theHeader, theDisplaySize, theJustification, theDefaultValue, theOptions))           \
    M(28, TSetNumRows, nesvik::I2, (nesvik::I2 theRows), (theRows))                                          \
    M(29, TDelCurrentRow, bool, (), ())                                                                      \
    M(30, TDelCurrentColumn, bool, (), ())                                                                   \
    M(31, TInsertCurrentRow, bool, (), ())                                                                   \
    M(32, TDelRows, bool, (nesvik::I2 theRow, nesvik::I2 theCount), (theRow, theCount))                      \
    M(33, TDelColumn, bool, (nesvik::I2 theColumn), (theColumn))                                             \
    M(34, TInsertRows, bool, (nesvik::I2 theRow, nesvik::I2 theCount), (theRow, theCount))                   \
    M(35, TInitRow, bool, (nesvik::I2 theRow, nesvik::I2 theCount), (theRow, theCount))                      \
    M(36, TAccept, bool, (), ())                                                                             \
    M(37, TUndo, bool, (), ())                                                                               \
    M(38, TRedo, bool, (), ())                                                                               \
    M(39, TCancel, bool, (), ())                                                                             \
    M(40, TPaste, bool, (), ())                                                                              \
    M(41, TCopy, bool, (), ())                                                                               \
    M(42, TCut, bool, (), ())                                                                                \
    M(43, TFill, bool, (), ())                                                                               \
    M(44, TDelete, bool, (), ())                                                                             \
    M(45, TDeleteRegion, bool, NESVIK_REGION4, NESVIK_REGION4_NAMES)                                         \
    M(46, TCutRegion, bool, NESVIK_REGION4, NESVIK_REGION4_NAMES)                                            \
    M(47, TCopyRegion, bool, NESVIK_REGION4, NESVIK_REGION4_NAMES)                                           \
    M(48, TFillRegion, bool, NESVIK_REGION4, NESVIK_REGION4_NAMES)                                           \
    M(49, TGetErrorNr, nesvik::I2, (), ())                                                                   \
    M(50, TGetErrorLocation, void, (nesvik::PI2 theRow, nesvik::PI2 theColumn), (theRow, theColumn))         \
    M(51, TValidateCell, bool, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))               \
    M(52, TValidateRow, bool, (nesvik::I2 theRow), (theRow))                                                 \
    M(53, TValidateTable, bool, (), ())                                                                      \
    M(54, TProcessBlanks, bool, (), ())                                                                      \
    M(55, TAddRows, bool, (nesvik::I2 theCount), (theCount))                                                 \
    M(56, TIsButtonAllowed, bool, (nesvik::I2 theSelection), (theSelection))                                 \
    M(57, TGetFirstRowOfRegion, nesvik::I2, (), ())                                                          \
    M(58, TGetLastRowOfRegion, nesvik::I2, (), ())                                                           \
    M(59, TGetFirstColumnOfRegion, nesvik::I2, (), ())                                                       \
    M(60, TGetLastColumnOfRegion, nesvik::I2, (), ())                                                        \
    M(61, TIsRegionSelected, bool, (), ())                                                                   \
    M(62, TGetCurrentColumn, nesvik::I2, (), ())                                                             \
    M(63, TGetCurrentRow, nesvik::I2, (), ())                                                                \
    M(64, TGetNumColumns, nesvik::I2, (), ())                                                                \
    M(65, TGetNumRows, nesvik::I2, (), ())                                                                   \
    M(66, TGetColumnIndexOnID, nesvik::I2, (nesvik::I2 theID), (theID))                                      \
    M(-551, DoClick, void, (), ())                                                                           \
    M(-550, Refresh, void, (), ())                                                                           \
    M(67, TGotoCell, bool, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))                   \
    M(68, TGetTableWidth, nesvik::I4, (), ())                                                                \
    M(69, TGetColumnWidth, nesvik::I4, (nesvik::I2 theColumn), (theColumn))                                  \
    M(70, TSetColumnReadOnly, bool, (nesvik::I2 theColumn, bool isReadOnly), (theColumn, isReadOnly))        \
    M(71, TIsColumnReadOnly, bool, (nesvik::I2 theColumn), (theColumn))                                      \
    M(72, TGetRowHeight, nesvik::I4, (), ())                                                                 \
    M(73, TGetHeaderHeight, nesvik::I4, (), ())                                                              \
    M(74, TGetTableHeight, nesvik::I4, (), ())                                                               \
    M(75, TGetIndexColumnWidth, nesvik::I4, (), ())                                                          \
    M(76, TSetAllColumnsReadOnly, void, (bool bSet), (bSet))                                                 \
    M(77, TSetTextIndexColumn, nesvik::I2, (nesvik::I2 nRow, nesvik::BSTR sText), (nRow, sText))             \
    M(78, TGetTextIndexColumn, nesvik::BSTR, (nesvik::I2 nRow), (nRow))                                      \
    M(79, TSetDeleteRowOnAllColumnsBlank, void, (bool bSet), (bSet))                                         \
    M(80, TGetDeleteRowOnAllColumnsBlank, bool, (), ())                                                      \
    M(81, TGetTextHeader, nesvik::BSTR, (nesvik::I2 theColumn), (theColumn))                                 \
    M(82, TSetTextHeader, nesvik::I2, (nesvik::I2 theColumn, nesvik::BSTR theHeader), (theColumn, theHeader)) \
    M(83, TGetVersion, nesvik::BSTR, (), ())                                                                 \
    M(84, TGetCaptionOfDialogs, nesvik::BSTR, (), ())                                                        \
    M(85, TSetCaptionOfDialogs, nesvik::BSTR, (nesvik::BSTR theCaption), (theCaption))                       \
    M(86, SetFont1ColumnHeader1, void, (nesvik::PUNK newValue), (newValue))                                  \
    M(87, SetFont2ColumnHeader1, void, (nesvik::PUNK newValue), (newValue))                                  \
    M(88, SetFontCell1, void, (nesvik::PUNK newValue), (newValue))                                           \
    M(89, SetFontRowHeader1, void, (nesvik::PUNK newValue), (newValue))                                      \
    M(90, SetKeypadDecimalLocal, bool, (bool bSet), (bSet))                                                  \
    M(91, GetKeypadDecimalLocal, bool, (), ())                                                               \
    M(92, ClearUndoRedo, void, (), ())                                                                       \
    M(-552, AboutBox, void, (), ())

// E(id, Name, (parameters), (argument names)): an event of the event interface.
#define NESVIK_EVENTS(E)                                                                                     \
    E(1, TSetButtonStates, (), ())                                                                           \
    E(2, Change, (nesvik::I2 theCode), (theCode))                                                            \
    E(3, CursorMove, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))                         \
    E(4, Create, (), ())                                                                                     \
    E(5, Destroy, (), ())                                                                                    \
    E(6, AfterOptionColumnChanged, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))           \
    E(7, BeforePaste, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))                        \
    E(8, AfterPaste, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))                         \
    E(9, CellRangeError, (nesvik::I2 theRow, nesvik::I2 theColumn), (theRow, theColumn))                     \
    E(-600, Click, (), ())                                                                                   \
    E(-601, DblClick, (), ())                                                                                \
    E(-602, KeyDown, (nesvik::PI2 KeyCode, nesvik::I2 Shift), (KeyCode, Shift))                              \
    E(-603, KeyPress, (nesvik::PI2 KeyAscii), (KeyAscii))                                                    \
    E(-604, KeyUp, (nesvik::PI2 KeyCode, nesvik::I2 Shift), (KeyCode, Shift))                                \
    E(-605, MouseDown, (nesvik::I2 Button, nesvik::I2 Shift, nesvik::I4 x, nesvik::I4 y), (Button, Shift, x, y)) \
    E(-606, MouseMove, (nesvik::I2 Button, nesvik::I2 Shift, nesvik::I4 x, nesvik::I4 y), (Button, Shift, x, y)) \
    E(-607, MouseUp, (nesvik::I2 Button, nesvik::I2 Shift, nesvik::I4 x, nesvik::I4 y), (Button, Shift, x, y))

namespace nesvik::dispid {
// Makes one constant from a property row: P(1, ActionOnBlanks, ...) becomes ActionOnBlanks = 1,
// and P(-514, Enabled, ...) becomes Enabled = -514. The type and the flags are not used here, but
// they must be in the parameter list because each row supplies four values. The constants are
// inline, so that each source file that includes this header refers to the same object.
#define NESVIK_ID_P(id, name, type, flags) inline constexpr platform::DispId name = id;
// The same for a method row, where the result type, parameters and names are dropped: M(26,
// GetCell, ...) becomes GetCell = 26. Methods and properties go into one namespace, so a name that
// occurs in both tables is a redefinition and stops the compilation. A repeated number is not
// noticed here, because two constants may have equal values. Pick an unused id for a new row: 1 to
// 20 are properties, 21 to 92 are methods, and a few negative ids are taken as well.
#define NESVIK_ID_M(id, name, ret, params, names) inline constexpr platform::DispId name = id;
// Expanding the tables here gives each property and method its constant, so a new row needs no
// further edit in this namespace. The ids are part of the interface: the header-only wrapper
// compiles them into the host and calls members by number alone. If an existing row gets another
// id, a host built with the old table reaches a different member or none. Add rows with new ids
// and leave the old numbers as they are; the order of the rows does not affect the ids.
NESVIK_PROPERTIES(NESVIK_ID_P)
NESVIK_METHODS(NESVIK_ID_M)
#undef NESVIK_ID_P
#undef NESVIK_ID_M
}  // namespace nesvik::dispid
namespace nesvik::eventid {
// Makes one constant from an event row, leaving out its parameters: E(3, CursorMove, ...) becomes
// CursorMove = 3. Events are numbered apart from the members, and the ranges overlap: 1 is
// TSetButtonStates here and ActionOnBlanks among the properties. An id therefore means something
// only together with its interface, and the separate namespace keeps the two sets from being mixed
// up.
#define NESVIK_ID_E(id, name, params, names) inline constexpr platform::DispId name = id;
// The typed wrapper expands the same rows into its On handlers and into the case labels of its
// OnEvent. A new row thus gets a constant, a handler and a dispatch case in one go, and a repeated
// event id, which passes here, fails there as a duplicate case. Changing a row's parameters
// changes the handler's signature, so hosts that assign a handler to it have to follow.
NESVIK_EVENTS(NESVIK_ID_E)
#undef NESVIK_ID_E
}  // namespace nesvik::eventid
