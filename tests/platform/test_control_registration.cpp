// Self-registration of a control library: every value in the classes root, and the classes
// file written once per registration and once per unregistration.
#include "platform/core/ConfigDir.h"
#include "platform/core/ControlModule.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The times the classes root's file is written while fn runs: each write puts a complete new
// file in its place (a link or a rename).
int ClassesFileWrites(const std::function<void()>& fn)
{
    const int fd = inotify_init1(IN_NONBLOCK);
    if (fd < 0)
        return -1;
    const std::string dir = platform::configDir();
    const std::string name = platform::classesRootFile().substr(dir.size() + 1);
    inotify_add_watch(fd, dir.c_str(), IN_CREATE | IN_MOVED_TO);
    fn();
    int writes = 0;
    alignas(inotify_event) char buf[8192];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0 && name == e->name)
                ++writes;
            p += sizeof(inotify_event) + e->len;
        }
    close(fd);
    return writes;
}

}  // namespace

TEST(ControlRegistration, WritesTheClassesFileOncePerRegistration)
{
    platform::ControlServer s;
    s.typeLib = platform::makeGuid("{11111111-2222-3333-4444-555555555550}");
    s.typeLibHelp = "Proef OLE Control module";
    s.control = platform::makeGuid("{11111111-2222-3333-4444-555555555551}");
    s.controlProgId = "PROEF.ProefCtrl.1";
    s.controlTypeName = "Proef Control";
    s.miscStatus = 0x20111;
    s.page = platform::makeGuid("{11111111-2222-3333-4444-555555555552}");
    s.pageProgId = "PROEF.ProefPropPage.1";
    s.pageTypeName = "Proef Property Page";

    const auto registration = [&] {
        EXPECT_EQ(platform::registerControlServer(s, "/opt/proef/libproef.so"), platform::S_OK);
    };
    EXPECT_EQ(ClassesFileWrites(registration), 1);
    platform::Guid clsid;
    ASSERT_EQ(platform::classIdFromProgId("PROEF.ProefPropPage.1", &clsid), platform::S_OK);
    EXPECT_EQ(clsid, s.page);
    std::string path;
    ASSERT_EQ(platform::serverPathOfClass(s.control, &path), platform::S_OK);
    EXPECT_EQ(path, "/opt/proef/libproef.so");
    {
        platform::Registry classes(platform::RegRoot::ClassesRoot);
        ASSERT_TRUE(classes.openKeyReadOnly("CLSID\\{11111111-2222-3333-4444-555555555551}\\MiscStatus\\1"));
        EXPECT_EQ(classes.readString(""), "131345");
    }

    EXPECT_EQ(ClassesFileWrites([&] { EXPECT_EQ(platform::unregisterControlServer(s), platform::S_OK); }), 1);
    EXPECT_EQ(platform::serverPathOfClass(s.control, &path), platform::REGDB_E_CLASSNOTREG);
}
