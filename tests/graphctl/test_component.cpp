// The control library through the component layer: exports, registration, creation by ProgID
// and class id, a typed call, events, and the error codes of unknown classes.
#include "graphctl/TLumoraCtrl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Registry.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Lists the names a shared library exports, by reading the output of nm through a pipe. A failed
// popen gives an empty set, and nm's own errors are discarded, so a wrong path also ends as a set
// that does not match the expected one.
std::set<std::string> DynamicExports(const char* path)
{
    std::set<std::string> names;
    const std::string cmd = std::string("nm -D --defined-only '") + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        // The widths in the format are one less than the arrays, which leaves room for the
        // terminating zero. A line counts only with all three fields: "0000000000001139 T
        // DllGetClassObject" adds DllGetClassObject.
        char addr[64], type[8], name[400];
        if (std::sscanf(line, "%63s %7s %399s", addr, type, name) == 3) names.insert(name);
    }
    pclose(p);
    return names;
}

}  // namespace

TEST(LumoraLibrary, ExportsExactlyTheFourEntryPoints)
{
    // Without this check a machine that lacks nm would look like a library with no exports, and
    // the test would fail for the wrong reason.
    if (std::system("nm --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "nm is not installed";
    EXPECT_EQ(DynamicExports(LUMORA_LIBRARY_PATH),
              (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                     "DllUnregisterServer"}));
}

TEST(LumoraLibrary, RegisterCreateByProgIdCallAndUnregister)
{
    ASSERT_EQ(platform::registerServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
    platform::Guid clsid;
    ASSERT_EQ(platform::classIdFromProgId("LUMORA.LumoraCtrl.1", &clsid), platform::S_OK);
    EXPECT_EQ(clsid, lumora::CLSID_Lumora);
    std::string path;
    ASSERT_EQ(platform::serverPathOfClass(lumora::CLSID_Lumora, &path), platform::S_OK);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    {
        // The block closes the settings key before the later steps; one Registry object is moved
        // from key to key by opening the next one.
        platform::Registry classes(platform::RegRoot::ClassesRoot);
        ASSERT_TRUE(classes.openKeyReadOnly("CLSID\\{86D6FC13-66BE-484D-8940-F5F8A39F78EB}\\MiscStatus\\1"));
        EXPECT_EQ(classes.readString(""), "131345");
        ASSERT_TRUE(classes.openKeyReadOnly("LUMORA.LumoraPropPage.1\\CLSID"));
        EXPECT_EQ(classes.readString(""), "{86D6FC14-66BE-484D-8940-F5F8A39F78EB}");
        ASSERT_TRUE(classes.openKeyReadOnly("TypeLib\\{86D6FC10-66BE-484D-8940-F5F8A39F78EB}\\1.0"));
        EXPECT_EQ(classes.readString(""), "Lumora OLE Control module");
    }

    {
        // The host is declared first and so destroyed last, after the page and both controls. The
        // whole block ends before the library is unregistered.
        QWidget host;
        platform::HRESULT hr = platform::E_FAIL;
        std::unique_ptr<TLumoraCtrl> ctrl = TLumoraCtrl::Create(&host, &hr, true);
        ASSERT_TRUE(ctrl) << std::hex << hr;
        EXPECT_EQ(ctrl->GetVersion(), "1.3.4.1");
        int created = 0, views = 0;
        // No event loop runs between the setter and the check, so the event has to arrive during
        // the SetWViewLeft call itself.
        ctrl->OnViewChanged = [&] { ++views; };
        ctrl->SetWViewLeft(10.0);
        EXPECT_GT(views, 0);
        // ScaleX is read-only. The setter returns nothing, so the refusal is read from LastResult.
        ctrl->SetScaleX(3.0);
        EXPECT_EQ(ctrl->LastResult(), platform::CTL_E_SETNOTSUPPORTED);
        EXPECT_EQ(ctrl->SaveProperties().size(), 258u);
        (void)created;

        // The same class by its class id, and its property page.
        std::unique_ptr<TLumoraCtrl> second = TLumoraCtrl::Create(&host, &hr);
        ASSERT_TRUE(second);
        EXPECT_NE(second->Window(), ctrl->Window());
        platform::ComPtr<platform::IPropertyPage> page;
        ASSERT_EQ(platform::createInstance(lumora::CLSID_LumoraPropPage, platform::IID_IPropertyPage, page.put()),
                  platform::S_OK);
        // The page sees the control first with its horizontal ruler on and again after it is
        // switched off. Apply writes the page's values back, so HasHRuler stays false only if the
        // page took up the later state.
        page->SetObject(ctrl->Dispatch());
        second.reset();
        ctrl->SetHasHRuler(false);
        page->SetObject(ctrl->Dispatch());
        QWidget* w = nullptr;
        page->CreatePage(&host, &w);
        ASSERT_EQ(page->Apply(), platform::S_OK);
        EXPECT_FALSE(ctrl->HasHRuler());
        EXPECT_TRUE(ctrl->HasVRuler());
        page->SetObject(nullptr);
    }

    // With the registration gone, the two ways of creation fail differently: the ProgID no longer
    // leads to a class id, while the class id is known but has no server.
    ASSERT_EQ(platform::unregisterServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
    platform::IDispatch* disp = nullptr;
    EXPECT_EQ(platform::createInstanceByProgId("LUMORA.LumoraCtrl.1", platform::IID_IDispatch,
                                               reinterpret_cast<void**>(&disp)),
              platform::CO_E_CLASSSTRING);
    EXPECT_EQ(platform::createInstance(lumora::CLSID_Lumora, platform::IID_IDispatch, reinterpret_cast<void**>(&disp)),
              platform::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(disp, nullptr);
}

// As at a first start: the program looks for the control's class inside the start's settings
// batch, does not find it, and the library registers itself (through its own copy of the settings
// code); the class is found next, in the same batch.
TEST(LumoraLibrary, ARegistrationWithinASettingsBatchIsFoundAtOnce)
{
    // The result is not checked, because the library may or may not be registered at this point;
    // what matters is that the next lookup finds nothing.
    platform::unregisterServerLibrary(LUMORA_LIBRARY_PATH);
    // The batch stays open to the end of the test, so the lookup, the registration, the creation
    // and the final removal all happen inside it.
    platform::RegistryBatch start;
    std::string path;
    ASSERT_EQ(platform::serverPathOfClass(lumora::CLSID_Lumora, &path), platform::REGDB_E_CLASSNOTREG);
    ASSERT_EQ(platform::registerServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
    EXPECT_EQ(platform::serverPathOfClass(lumora::CLSID_Lumora, &path), platform::S_OK);
    QWidget host;
    platform::HRESULT hr = platform::E_FAIL;
    // The returned control is a temporary that is destroyed at the end of this statement, before
    // the library is unregistered. hr starts as E_FAIL, so S_OK below shows that Create wrote it.
    EXPECT_NE(TLumoraCtrl::Create(&host, &hr), nullptr);
    EXPECT_EQ(hr, platform::S_OK);
    EXPECT_EQ(platform::unregisterServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
}

TEST(LumoraLibrary, TheLoadedControlSharesThePrinterAndTheDevicesOfTheProgram)
{
    ASSERT_EQ(platform::registerServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
    {
        QWidget host;
        platform::HRESULT hr = platform::E_FAIL;
        std::unique_ptr<TLumoraCtrl> ctrl = TLumoraCtrl::Create(&host, &hr, true);
        ASSERT_TRUE(ctrl) << std::hex << hr;
        // The value -7 marks coordinates that no call has written.
        std::int32_t x1 = -7, y1 = -7, x2 = -7, y2 = -7;
        // The program's printer state reaches the control in its own library.
        platform::setNoPrinterForTests(true);
        EXPECT_EQ(ctrl->GetPrintArea(platform::OleHandle{}, &x1, &y1, &x2, &y2), -1);
        platform::setNoPrinterForTests(false);
        // So do the program's devices, and only while they live.
        platform::OleHandle stale;
        {
            platform::RecordingDrawDevice dc(4800, 6600, 600, 600, true);
            EXPECT_EQ(ctrl->GetPrintArea(dc.handle(), &x1, &y1, &x2, &y2), 0);
            EXPECT_EQ(x2, 4800);
            // The handle is copied out while the device lives. After the block it names a device
            // that is gone, and GetPrintArea must return -1 and leave x2 at the -7 set again
            // below.
            stale = dc.handle();
        }
        x2 = -7;
        EXPECT_EQ(ctrl->GetPrintArea(stale, &x1, &y1, &x2, &y2), -1);
        EXPECT_EQ(x2, -7);
    }
    platform::setNoPrinterForTests(false);
    ASSERT_EQ(platform::unregisterServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
}

TEST(LumoraLibrary, UnknownClassesAndMissingLibraries)
{
    // A non-null start value, never dereferenced, shows that a failed createInstance sets the
    // pointer to null.
    void* out = reinterpret_cast<void*>(1);
    const platform::Guid unknown = platform::makeGuid("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    EXPECT_EQ(platform::createInstance(unknown, platform::IID_IDispatch, &out), platform::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(platform::createInstanceByProgId("", platform::IID_IDispatch, &out), platform::CO_E_CLASSSTRING);

    platform::ClassRegistration reg;
    reg.clsid = unknown;
    reg.progId = "NOWHERE.Ctrl.1";
    reg.typeName = "Nowhere";
    reg.modulePath = "/nonexistent/libnowhere.so";
    // Registering a class does not check that its module exists; the missing file shows only when
    // an object is created. Registering a server library reports it at once.
    ASSERT_EQ(platform::registerClass(reg), platform::S_OK);
    EXPECT_EQ(platform::createInstanceByProgId("NOWHERE.Ctrl.1", platform::IID_IDispatch, &out),
              platform::CO_E_DLLNOTFOUND);
    EXPECT_EQ(platform::registerServerLibrary("/nonexistent/libnowhere.so"), platform::CO_E_DLLNOTFOUND);

    // The class object of a class the library does not serve.
    ASSERT_EQ(platform::registerServerLibrary(LUMORA_LIBRARY_PATH), platform::S_OK);
    // The same unknown class id now points to a library that exists, so loading succeeds and the
    // refusal comes from the library's lack of such a class.
    reg.modulePath = LUMORA_LIBRARY_PATH;
    ASSERT_EQ(platform::registerClass(reg), platform::S_OK);
    EXPECT_EQ(platform::createInstance(unknown, platform::IID_IDispatch, &out), platform::CLASS_E_CLASSNOTAVAILABLE);
    platform::unregisterClass(unknown, "NOWHERE.Ctrl.1");
    platform::unregisterServerLibrary(LUMORA_LIBRARY_PATH);
}
