// One object per process, shared by every copy of the platform code: the program and each
// control library link their own copy, so a plain static would exist once per copy.
#pragma once

namespace platform {

// The object stored under key, made by make() the first time. It lives on the application
// object (a static of this copy while there is none) and is never freed.
void* processSharedSlot(const char* key, void* (*make)());

// T must be built from the same source in every copy; put a version in the key when it changes.
template <class T>
T& processShared(const char* key)
{
    return *static_cast<T*>(processSharedSlot(key, []() -> void* { return new T(); }));
}

}  // namespace platform
