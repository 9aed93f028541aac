// The member table of the graph control against the dispatch interface: every property and
// method with its fixed id, type or signature and flags; every event with its arguments.
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/LumoraMembers.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Gives the short code of a C++ type. The primary template has no body, so a member whose type
// lacks a specialisation below fails the build instead of getting a made-up code. A new type in
// the member lists needs its own line here.
template <class T>
std::string Code();
template <> std::string Code<void>() { return "void"; }
template <> std::string Code<bool>() { return "BOOL"; }
template <> std::string Code<std::int16_t>() { return "I2"; }
template <> std::string Code<std::int32_t>() { return "I4"; }
template <> std::string Code<double>() { return "R8"; }
template <> std::string Code<QString>() { return "BSTR"; }
// OleColor and OleHandle must stay types distinct from each other and from the integers above. As
// plain aliases of one integer type they would specialise the same Code twice, which does not
// compile, and a colour could not be told from a number in a signature.
template <> std::string Code<platform::OleColor>() { return "OLE_COLOR"; }
template <> std::string Code<platform::OleHandle>() { return "OLE_HANDLE"; }
template <> std::string Code<platform::IUnknown*>() { return "OBJ"; }
// Pointers need codes of their own because std::decay_t leaves them as they are. A pointer to
// const is yet another type without a code, so it would not build.
template <> std::string Code<std::int16_t*>() { return "I2*"; }
template <> std::string Code<std::int32_t*>() { return "I4*"; }
template <> std::string Code<double*>() { return "R8*"; }

// Builds the signature text from the type of a member function pointer; the pointer itself is
// unnamed and no method is called. A double method taking one std::int32_t gives "R8 (I4)".
// std::decay_t strips references and const first, so const QString& and QString both read BSTR.
// Only non-const methods match the parameter, so making a listed method const breaks the build
// here.
template <class R, class... A>
std::string Signature(R (CLumoraCtrl::*)(A...))
{
    std::string s = Code<R>() + " (";
    ((s += Code<std::decay_t<A>>() + ", "), ...);
    // Cuts the last ", ". Without arguments there is none, and cutting anyway would turn "void ("
    // into "void" and the result into "void)".
    if (sizeof...(A) > 0) s.resize(s.size() - 2);
    return s + ")";
}

// Same list as in Signature, without return type or brackets, taken from a plain function pointer.
// Only the pointer's type counts, so callers may pass null.
template <class... A>
std::string EventArgs(void (*)(A...))
{
    std::string s;
    ((s += Code<std::decay_t<A>>() + ", "), ...);
    // The guard matters more here than in Signature: s is empty for an event without arguments,
    // and size() - 2 would wrap round to a huge length that resize refuses with an exception.
    if (sizeof...(A) > 0) s.resize(s.size() - 2);
    return s;
}

// One row of a table, expected or actual. What type holds depends on the table: a single code for
// a property, a whole signature for a method, an argument list for an event. A row written without
// a third value has flags 0.
struct Entry {
    std::string name, type;
    unsigned flags = 0;
};

// Expands the member list into a map by defining P as the action for one row. Assignment through
// m[id] means that two rows with the same id leave one entry, the later one, so the size of the
// map counts distinct ids and not rows.
std::map<int, Entry> TableProperties()
{
    std::map<int, Entry> m;
#define P(id, name, type, flags) m[id] = Entry{#name, Code<type>(), flags};
    LUMORA_PROPERTIES(P)
#undef P
    return m;
}

std::map<int, Entry> TableMethods()
{
    std::map<int, Entry> m;
// The signature is read from the method declared in CLumoraCtrl; the ret, params and names columns
// of the list are not used. Changing a parameter type in the class therefore shows up in the test
// even if the list stays as it was.
#define M(id, name, ret, params, names) m[id] = Entry{#name, Signature(&CLumoraCtrl::name), 0};
    LUMORA_METHODS(M)
#undef M
    return m;
}

std::map<int, Entry> TableEvents()
{
    std::map<int, Entry> m;
// An event has no method to take the address of, so its type is formed from the params column,
// which has to be a parenthesised list to complete void(*). The null pointer only carries that
// type into EventArgs.
#define E(id, name, params, names) m[id] = Entry{#name, EventArgs(static_cast<void(*) params>(nullptr)), 0};
    LUMORA_EVENTS(E)
#undef E
    return m;
}

// Short names that keep the expected rows readable. Flags are compared for equality, so a bit too
// many fails just like a missing one.
constexpr unsigned H = platform::PropHidden, RO = platform::PropReadOnly, HRO = H | RO;

}  // namespace

// Equal sizes together with the presence of each expected id also rule out extra properties, so no
// loop in the other direction is needed.
TEST(MemberTable, PropertiesByIdTypeAndFlags)
{
    // Written out by hand and not derived from the list, because clients of a dispatch interface
    // may be bound to the numbers. Ids run from 1 to 47; Font has the negative stock id of OLE
    // controls.
    const std::map<int, Entry> expected = {
        {1, {"HasHScrollBar", "BOOL", H}},        {2, {"IsGridOn", "BOOL"}},
        {3, {"HasVScrollBar", "BOOL", H}},        {4, {"HasHRuler", "BOOL"}},
        {5, {"HasVRuler", "BOOL"}},               {6, {"IsDeformOn", "BOOL"}},
        {7, {"IsSnapOn", "BOOL"}},                {8, {"IsYReversed", "BOOL"}},
        {9, {"CursorType", "I2"}},                {10, {"MinWidth", "I4", HRO}},
        {11, {"MinHeight", "I4", HRO}},           {12, {"ZoomFactor", "R8"}},
        {13, {"ZoomStackDepth", "I2", HRO}},      {14, {"HRulerUnit", "BSTR"}},
        {15, {"VRulerUnit", "BSTR"}},             {16, {"SViewTop", "I4", HRO}},
        {17, {"SViewLeft", "I4", HRO}},           {18, {"SViewBottom", "I4", HRO}},
        {19, {"SViewRight", "I4", HRO}},          {20, {"WViewTop", "R8"}},
        {21, {"WViewLeft", "R8"}},                {22, {"WViewBottom", "R8"}},
        {23, {"WViewRight", "R8"}},               {24, {"WLimitsTop", "R8"}},
        {25, {"WLimitsLeft", "R8"}},              {26, {"WLimitsBottom", "R8"}},
        {27, {"WLimitsRight", "R8"}},             {28, {"ScaleX", "R8", HRO}},
        {29, {"ScaleY", "R8", HRO}},              {30, {"GridX", "R8"}},
        {31, {"GridY", "R8"}},                    {32, {"WMouseLocationX", "R8", HRO}},
        {33, {"WMouseLocationY", "R8", HRO}},     {34, {"SMouseLocationX", "I4", HRO}},
        {35, {"SMouseLocationY", "I4", HRO}},     {36, {"IsMouseBusy", "BOOL", HRO}},
        {37, {"ColorRulerBackground", "OLE_COLOR"}}, {38, {"ColorCanvasForeground", "OLE_COLOR"}},
        {39, {"ColorRulerForeground", "OLE_COLOR"}}, {40, {"ColorCanvasBackground", "OLE_COLOR"}},
        {41, {"ColorGrid", "OLE_COLOR"}},         {42, {"ColorCanvasBorder", "OLE_COLOR"}},
        {43, {"LineWidth", "I4"}},                {44, {"LineStyle", "I4"}},
        {45, {"TextAlign", "I4"}},                {46, {"FontDrawRotation", "I4"}},
        {47, {"FontDraw", "OBJ"}},                {-512, {"Font", "OBJ"}},
    };
    const std::map<int, Entry> table = TableProperties();
    ASSERT_EQ(table.size(), expected.size());
    for (const auto& [id, e] : expected) {
        // A missing id ends the test here, before at() would throw for it.
        ASSERT_TRUE(table.count(id)) << id;
        const Entry& t = table.at(id);
        EXPECT_EQ(t.name, e.name) << id;
        EXPECT_EQ(t.type, e.type) << e.name;
        EXPECT_EQ(t.flags, e.flags) << e.name;
    }
}

// Has no size check; a second loop looks for extra methods instead, so that a failure gives their
// names and not just two different counts.
TEST(MemberTable, MethodsByIdAndSignature)
{
    // Arc and pie share one shape of eight coordinates, once in doubles for the W forms and once
    // in integers for the pixel forms.
    const std::string xy8 = "void (R8, R8, R8, R8, R8, R8, R8, R8)";
    const std::string px8 = "void (I4, I4, I4, I4, I4, I4, I4, I4)";
    // Ids continue at 48, after the last numbered property, as properties and methods are reached
    // through the same dispatch ids. The W and pixel forms are not exact mirrors: the last two
    // arguments of WDrawRoundedRect are I2 but those of DrawRoundedRect I4, and WDrawDragRect
    // starts with an I4 before its eight doubles. Do not even these out.
    const std::map<int, Entry> expected = {
        {48, {"ScreenToWorldX", "R8 (I4)"}}, {49, {"ScreenToWorldY", "R8 (I4)"}},
        {50, {"ScreenToWorldDx", "R8 (I4)"}}, {51, {"ScreenToWorldDy", "R8 (I4)"}},
        {52, {"WorldToScreenX", "I4 (R8)"}}, {53, {"WorldToScreenY", "I4 (R8)"}},
        {54, {"WorldToScreenDx", "I4 (R8)"}}, {55, {"WorldToScreenDy", "I4 (R8)"}},
        {56, {"ZoomRect", "void ()"}}, {57, {"ZoomPoint", "void ()"}}, {58, {"ZoomOut", "void ()"}},
        {59, {"ZoomInRect", "void (R8, R8, R8, R8)"}}, {60, {"ZoomInPoint", "void (R8, R8)"}},
        {61, {"ZoomClearStack", "void ()"}}, {62, {"WDrawArc", xy8}}, {63, {"WDrawSetPos", "void (R8, R8)"}},
        {64, {"WDrawLine", "void (R8, R8)"}}, {65, {"WDrawPoint", "void (R8, R8)"}},
        {66, {"WDrawOval", "void (R8, R8, R8, R8)"}}, {67, {"WDrawPie", xy8}},
        {68, {"WDrawRect", "void (R8, R8, R8, R8)"}}, {69, {"WDrawRoundedRect", "void (R8, R8, R8, R8, I2, I2)"}},
        {70, {"ZoomLimits", "void ()"}}, {71, {"WDrawImage", "void (R8, R8, R8, R8, OBJ)"}},
        {72, {"WGetTextWidth", "R8 (BSTR)"}}, {73, {"WDrawText", "void (R8, R8, BSTR)"}},
        {74, {"Print", "BOOL (BOOL)"}}, {75, {"DrawSetPos", "void (I4, I4)"}}, {76, {"DrawLine", "void (I4, I4)"}},
        {77, {"DrawPoint", "void (I4, I4)"}}, {78, {"DrawOval", "void (I4, I4, I4, I4)"}}, {79, {"DrawPie", px8}},
        {80, {"DrawRect", "void (I4, I4, I4, I4)"}}, {81, {"DrawRoundedRect", "void (I4, I4, I4, I4, I4, I4)"}},
        {82, {"DrawImage", "void (I4, I4, I4, I4, OBJ)"}}, {83, {"DrawText", "void (I4, I4, BSTR)"}},
        {84, {"GetTextWidth", "I4 (BSTR)"}}, {85, {"DrawPolygon", "void (I4*, I4*, I2)"}},
        {86, {"DrawPolyLine", "void (I4*, I4*, I2)"}}, {87, {"WDrawPolyLine", "void (R8*, R8*, I2)"}},
        {88, {"WDrawPolygon", "void (R8*, R8*, I2)"}}, {89, {"DrawArc", px8}}, {90, {"BeginDraw", "I2 ()"}},
        {91, {"EndDraw", "I2 ()"}}, {92, {"GetROP2", "I4 ()"}}, {93, {"SetROP2", "I4 (I4)"}},
        {94, {"SetBkMode", "I4 (I4)"}}, {95, {"GetBkMode", "I4 ()"}}, {96, {"SetFillStyle", "I2 (I4)"}},
        {97, {"SetHatchStyle", "I2 (I4, OLE_COLOR)"}}, {98, {"GetHDCCanvas", "OLE_HANDLE ()"}},
        {99, {"GetTextHeight", "I4 (BSTR)"}}, {100, {"WGetTextHeight", "R8 (BSTR)"}},
        {101, {"DrawFocusRect", "void (I4, I4, I4, I4)"}},
        {102, {"DrawDragRect", "void (I4, I4, I4, I4, I4, I4, I4, I4, I4)"}},
        {103, {"WDrawDragRect", "void (I4, R8, R8, R8, R8, R8, R8, R8, R8)"}},
        {104, {"WDrawFocusRect", "void (R8, R8, R8, R8)"}}, {105, {"ChangeCursor", "void (I2, I4)"}},
        {106, {"SetClipWorld", "BOOL (BOOL)"}}, {107, {"GetClipWorld", "BOOL ()"}},
        {108, {"SetFontDraw1", "void (OBJ)"}}, {109, {"GetVersion", "BSTR ()"}},
        {110, {"DrawCircle", "void (I4, I4, I4, I4)"}}, {111, {"WDrawCircle", "void (R8, R8, R8, I4)"}},
        {112, {"GetPrintRuler", "I2 ()"}}, {113, {"SetPrintRuler", "I2 (I2)"}},
        {114, {"DXFWriteFile", "I2 (OLE_HANDLE, BSTR)"}}, {115, {"IsDXFWriting", "BOOL ()"}},
        {116, {"WDrawArrow", "void (R8, R8, R8, R8, R8, R8, I4, BSTR)"}},
        {117, {"SetPrintScaleXm", "R8 (R8)"}}, {118, {"SetPrintScaleYm", "R8 (R8)"}},
        {119, {"GetPrintScaleXm", "R8 ()"}}, {120, {"GetPrintScaleYm", "R8 ()"}},
        {121, {"SetPrintScaling", "I2 (I2)"}}, {122, {"GetPrintScaling", "I2 ()"}},
        {123, {"SetNiceScales", "I2 (R8*, I2)"}}, {124, {"SetRasterGridLineWidth", "I2 (I2, I2, I2)"}},
        {125, {"GetRasterGridLineWidth", "I2 (I2, I2*, I2*)"}}, {126, {"SetRasterGridX", "I2 (I2, I2, I2)"}},
        {127, {"SetRasterGridY", "I2 (I2, I2, I2)"}}, {128, {"GetRasterGridX", "I2 (I2, I2*, I2*)"}},
        {129, {"GetRasterGridY", "I2 (I2, I2*, I2*)"}}, {130, {"SetPrintRasterGridOn", "BOOL (BOOL)"}},
        {131, {"GetPrintRasterGridOn", "BOOL ()"}}, {132, {"DrawRasterGrid", "void (I4, I4, I4, I4, I4, I4, I2)"}},
        {133, {"WDrawRasterGrid", "void (R8, R8, R8, R8, R8, R8, I2)"}},
        {134, {"GetNiceScales", "I2 (R8*, I2*)"}}, {135, {"GetPrintArea", "I2 (OLE_HANDLE, I4*, I4*, I4*, I4*)"}},
        {136, {"GetPrintScaleMinXm", "R8 (OLE_HANDLE, I4, I4, I4, I4, BOOL)"}},
        {137, {"GetPrintScaleMinYm", "R8 (OLE_HANDLE, I4, I4, I4, I4, BOOL)"}}, {138, {"IsPrinting", "BOOL ()"}},
        {139, {"SetHScrollBarState", "I2 (I2)"}}, {140, {"GetHScrollBarState", "I2 ()"}},
        {141, {"SetVScrollBarState", "I2 (I2)"}}, {142, {"GetVScrollBarState", "I2 ()"}},
        {143, {"SetHRulerExponentNotation", "BOOL (BOOL)"}}, {144, {"GetHRulerExponentNotation", "BOOL ()"}},
        {145, {"GetVRulerExponentNotation", "BOOL ()"}}, {146, {"SetVRulerExponentNotation", "BOOL (BOOL)"}},
        {147, {"ZoomCancel", "void ()"}}, {148, {"IsZoomCanceled", "BOOL ()"}},
        {149, {"ZoomInRectNoUpdate", "void (R8, R8, R8, R8)"}}, {150, {"GetOriginX", "R8 ()"}},
        {151, {"GetOriginY", "R8 ()"}}, {152, {"SetOriginX", "R8 (R8)"}}, {153, {"SetOriginY", "R8 (R8)"}},
        {154, {"RDrawText", "void (R8, R8, BSTR)"}}, {155, {"GetPrintBehaviour", "I2 ()"}},
        {156, {"SetPrintBehaviour", "I2 (I2)"}}, {157, {"DrawPointSized", "void (I4, I4, I4)"}},
        {158, {"DrawPointSizedMM", "void (I4, I4, R8)"}}, {159, {"WDrawPointSized", "void (R8, R8, I4)"}},
        {160, {"WDrawPointSizedMM", "void (R8, R8, R8)"}}, {161, {"GetFillStyle", "I4 ()"}},
        {162, {"GetHatchStyle", "I4 ()"}}, {163, {"GetHatchColor", "OLE_COLOR ()"}},
        {-550, {"Refresh", "void ()"}}, {-551, {"DoClick", "void ()"}}, {-552, {"AboutBox", "void ()"}},
    };
    const std::map<int, Entry> table = TableMethods();
    for (const auto& [id, e] : expected) {
        ASSERT_TRUE(table.count(id)) << id << " " << e.name;
        EXPECT_EQ(table.at(id).name, e.name) << id;
        EXPECT_EQ(table.at(id).type, e.type) << e.name;
    }
    // Runs only if every expected id was found, since the ASSERT above leaves the test at the
    // first missing one.
    for (const auto& [id, t] : table) EXPECT_TRUE(expected.count(id)) << "not in the interface: " << t.name;
}

// Events are numbered apart from properties and methods: id 1 is Paint here and HasHScrollBar
// there. Flags are not compared, as TableEvents sets them to 0.
TEST(MemberTable, EventsByIdAndArguments)
{
    // The first argument of the three key events is a pointer, so a handler can write a value
    // back; the mouse events pass plain values.
    const std::map<int, Entry> expected = {
        {1, {"Paint", ""}},        {2, {"ViewChanged", ""}}, {3, {"BeforeScroll", ""}},
        {4, {"AfterScroll", ""}},  {5, {"AfterZoom", ""}},   {6, {"Create", ""}},
        {7, {"Destroy", ""}},      {-600, {"Click", ""}},    {-601, {"DblClick", ""}},
        {-605, {"MouseDown", "I2, I2, I4, I4"}}, {-606, {"MouseMove", "I2, I2, I4, I4"}},
        {-607, {"MouseUp", "I2, I2, I4, I4"}},   {-602, {"KeyDown", "I2*, I2"}},
        {-604, {"KeyUp", "I2*, I2"}},            {-603, {"KeyPress", "I2*"}},
    };
    const std::map<int, Entry> table = TableEvents();
    ASSERT_EQ(table.size(), expected.size());
    for (const auto& [id, e] : expected) {
        ASSERT_TRUE(table.count(id)) << id;
        EXPECT_EQ(table.at(id).name, e.name) << id;
        EXPECT_EQ(table.at(id).type, e.type) << e.name;
    }
}

// Walks the member list itself, so the ids that GetIdOfName must return are the ones the tests
// above compare with the expected rows. Events are not looked up by name.
TEST(MemberTable, NamesResolveToTheirIds)
{
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    const auto check = [&](const std::map<int, Entry>& table) {
        for (const auto& [id, e] : table) {
            // Starts at 0, an id that no expected property or method has, so a lookup that leaves
            // it unwritten cannot pass by chance.
            platform::DispId got = 0;
            EXPECT_EQ(ctrl->GetIdOfName(e.name.c_str(), &got), platform::S_OK) << e.name;
            EXPECT_EQ(got, id) << e.name;
        }
    };
    check(TableProperties());
    check(TableMethods());
    ctrl->Release();
}
