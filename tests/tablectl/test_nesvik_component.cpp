// The table control library through the component layer: its exports, registration, creation
// by ProgID, members called by dispatch id, property stream, and unregistration.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Registry.h"
#include "tablectl/TNesvikCtrl.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> DynamicExports(const char* path)
{
    std::set<std::string> names;
    const std::string cmd = std::string("nm -D --defined-only '") + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char addr[64], type[8], name[400];
        // The widths are one below the array sizes, which leaves room for the terminating zero. A
        // line without all three of address, type and name is dropped.
        if (std::sscanf(line, "%63s %7s %399s", addr, type, name) == 3)
            names.insert(name);
    }
    pclose(p);
    return names;
}

// Copies the arguments into a vector because an initializer_list gives only const elements, while
// Invoke gets a plain pointer. The callers here leave hr out, so a refused call shows only through
// the returned value.
platform::Variant Call(platform::IDispatch* d, platform::DispId id, std::initializer_list<platform::Variant> args,
                       platform::HRESULT* hr = nullptr)
{
    std::vector<platform::Variant> v(args);
    platform::Variant result;
    const platform::HRESULT h = d->Invoke(id, platform::InvokeKind::Method, v.data(), int(v.size()), &result);
    if (hr)
        *hr = h;
    return result;
}

// The -999 stays in place if toI4 fails without writing, and none of the results expected here
// equals it.
std::int32_t I4(const platform::Variant& v)
{
    std::int32_t x = -999;
    v.toI4(&x);
    return x;
}

}  // namespace

TEST(NesvikLibrary, ExportsExactlyTheFourEntryPoints)
{
    // Without nm the set would come back empty and look like a library with no exports, so the
    // test is skipped instead.
    if (std::system("nm --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is not installed";
    EXPECT_EQ(DynamicExports(NESVIK_LIBRARY_PATH),
              (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                     "DllUnregisterServer"}));
}

// The inner blocks close before the unregistration at the end, so the registry key, the control
// and the property page are gone by then.
TEST(NesvikLibrary, RegisterCreateByProgIdCallByDispatchIdAndUnregister)
{
    ASSERT_EQ(platform::registerServerLibrary(NESVIK_LIBRARY_PATH), platform::S_OK);
    platform::Guid clsid;
    ASSERT_EQ(platform::classIdFromProgId("NESVIK.NesvikCtrl.1", &clsid), platform::S_OK);
    EXPECT_EQ(clsid, nesvik::CLSID_Nesvik);
    std::string path;
    ASSERT_EQ(platform::serverPathOfClass(nesvik::CLSID_Nesvik, &path), platform::S_OK);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    {
        platform::Registry classes(platform::RegRoot::ClassesRoot);
        // The three ids differ only in their first group: 60502DE3 for the control, 60502DE4 for
        // its property page and 60502DE0 for the type library.
        ASSERT_TRUE(classes.openKeyReadOnly("CLSID\\{60502DE3-CDBD-4C9D-A1C0-2EA3AF7134B9}\\MiscStatus\\1"));
        EXPECT_EQ(classes.readString(""), "131473");
        ASSERT_TRUE(classes.openKeyReadOnly("NESVIK.NesvikPropPage.1\\CLSID"));
        EXPECT_EQ(classes.readString(""), "{60502DE4-CDBD-4C9D-A1C0-2EA3AF7134B9}");
        ASSERT_TRUE(classes.openKeyReadOnly("TypeLib\\{60502DE0-CDBD-4C9D-A1C0-2EA3AF7134B9}\\1.0"));
        EXPECT_EQ(classes.readString(""), "Nesvik OLE Control module");
    }
    {
        QWidget host;
        platform::HRESULT hr = platform::E_FAIL;
        std::unique_ptr<TNesvikCtrl> ctrl = TNesvikCtrl::Create(&host, &hr, true);
        ASSERT_TRUE(ctrl) << std::hex << hr;
        // Despite its name this counts Destroy events: it stays 0 until ctrl.reset() below and
        // must then be 1.
        int created = 0;
        std::vector<std::pair<int, int>> moves;
        ctrl->OnCursorMove = [&](std::int16_t r, std::int16_t c) { moves.emplace_back(r, c); };
        ctrl->OnDestroy = [&] { ++created; };
        // Persistent defaults.
        EXPECT_EQ(ctrl->ActionOnBlanks(), 2);
        EXPECT_EQ(ctrl->MaxRows(), 10000);
        EXPECT_EQ(ctrl->IndexColumnMode(), 1);
        EXPECT_EQ(ctrl->IndexColumnJustification(), 2);
        EXPECT_EQ(ctrl->ColorCellReadOnlyForeground().value, 0x808000u);
        // Members by number, as a host without the wrapper calls them.
        platform::IDispatch* d = ctrl->Dispatch();
        // The second argument, 7, is the column's id and the third its header text. Both are read
        // back below: TGetColumnIndexOnID(7) gives 1 and TGetTextHeader(1) gives N@F2a.
        EXPECT_EQ(I4(Call(d, 22, {std::int16_t(1), std::int16_t(7), platform::Variant(u"N@F2a"), std::int16_t(5),
                                  std::int16_t(2), 0, 0, 100, std::int16_t(0)})),
                  1);
        EXPECT_EQ(I4(Call(d, 28, {std::int16_t(4)})), 4);
        EXPECT_EQ(I4(Call(d, 25, {std::int16_t(2), std::int16_t(1), platform::Variant(std::int32_t(42))})), 1);
        platform::Variant value;
        // The cell's content arrives through the pointer to value, while the returned 1 only tells
        // that the read succeeded.
        EXPECT_EQ(I4(Call(d, 26, {std::int16_t(2), std::int16_t(1), platform::Variant(&value)})), 1);
        EXPECT_EQ(I4(value), 42);
        bool moved = false;
        ASSERT_TRUE(Call(d, 67, {std::int16_t(3), std::int16_t(1)}).toBool(&moved));
        EXPECT_TRUE(moved);
        EXPECT_EQ(moves.back(), (std::pair<int, int>(3, 1)));
        EXPECT_EQ(ctrl->TGetVersion(), "1.3.3.1");
        EXPECT_EQ(ctrl->TGetColumnIndexOnID(7), 1);
        platform::DispId id = 0;
        // The name is spelled without the capitals of TGetTextHeader, so the lookup has to ignore
        // case.
        ASSERT_EQ(d->GetIdOfName("tgettextheader", &id), platform::S_OK);
        EXPECT_EQ(id, 81);
        EXPECT_EQ(ctrl->TGetTextHeader(1), "N@F2a");
        // The property stream carries the properties, not the table.
        ctrl->SetMaxRows(50);
        const std::vector<std::uint8_t> saved = ctrl->SaveProperties();
        // 70 is set between saving and loading so that the 50 read afterwards can only come from
        // the stream. The three-byte stream must then fail without changing that 50, neither to a
        // default nor to a partly read value.
        ctrl->SetMaxRows(70);
        ASSERT_EQ(ctrl->LoadProperties(saved), platform::S_OK);
        EXPECT_EQ(ctrl->MaxRows(), 50);
        EXPECT_EQ(ctrl->LoadProperties({1, 2, 3}), platform::STG_E_READFAULT);
        EXPECT_EQ(ctrl->MaxRows(), 50);
        // Its property page.
        platform::ComPtr<platform::IPropertyPage> page;
        ASSERT_EQ(platform::createInstance(nesvik::CLSID_NesvikPropPage, platform::IID_IPropertyPage, page.put()),
                  platform::S_OK);
        QWidget* w = nullptr;
        EXPECT_EQ(page->CreatePage(&host, &w), platform::S_OK);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "General");
        // The control is destroyed here and not at the end of the block, so that the count can be
        // read after its Destroy handler has run.
        ctrl.reset();
        EXPECT_EQ(created, 1);
    }
    ASSERT_EQ(platform::unregisterServerLibrary(NESVIK_LIBRARY_PATH), platform::S_OK);
    platform::IDispatch* disp = nullptr;
    EXPECT_EQ(platform::createInstanceByProgId("NESVIK.NesvikCtrl.1", platform::IID_IDispatch,
                                               reinterpret_cast<void**>(&disp)),
              platform::CO_E_CLASSSTRING);
}
