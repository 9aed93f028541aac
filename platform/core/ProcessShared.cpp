// Process-wide objects kept as dynamic properties of the application object.
#include "platform/core/ProcessShared.h"

#include <QCoreApplication>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

namespace platform {

namespace {

// Every object made here, reachable from a static for the whole process: the application
// object keeps them only as numbers, and it ends before the process does.
void keep(void* made)
{
    static auto* const kept = new std::vector<void*>;
    kept->push_back(made);
}

}  // namespace

void* processSharedSlot(const char* key, void* (*make)())
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant v = app->property(key);
        if (v.isValid()) return reinterpret_cast<void*>(v.value<quintptr>());
        void* made = make();
        keep(made);
        app->setProperty(key, QVariant::fromValue(reinterpret_cast<quintptr>(made)));
        return made;
    }
    static std::map<std::string, void*> local;
    void*& slot = local[key];
    if (!slot) slot = make();
    return slot;
}

}  // namespace platform
