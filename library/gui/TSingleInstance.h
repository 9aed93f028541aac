// The pointer to one of the program's single-instance dialogs. Once given its owner, the dialog
// counts as there, but it is made (owned by the owner) only when it is first used; it goes with
// its owner, and the pointer is null again when the dialog or its owner goes.
#pragma once

#include <QObject>
#include <QWidget>

#include <cstddef>

template <class T>
class TSingleInstance {
public:
    constexpr TSingleInstance() = default;
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // A dialog that owner makes on first use; nothing changes while one is made or promised.
    void Promise(QWidget* owner)
    {
        if (mInstance || mOwner || !owner)
            return;
        mOwner = owner;
        QObject::connect(owner, &QObject::destroyed, [this, owner] {
            if (mOwner == owner)
                mOwner = nullptr;
        });
    }

    // The dialog, made now when it was only promised; null when there is none (and while its
    // constructor runs, as before it is assigned).
    T* get() const
    {
        if (!mInstance && mOwner && !mMaking) {
            mMaking = true;
            T* made = new T(mOwner);
            mMaking = false;
            mInstance = made;
            QObject::connect(made, &QObject::destroyed, [this, made] {
                if (mInstance == made)
                    mInstance = nullptr;
            });
        }
        return mInstance;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    // Takes a dialog made elsewhere (or none) in place of the promised one.
    TSingleInstance& operator=(T* instance)
    {
        mInstance = instance;
        mOwner = nullptr;
        return *this;
    }

    // There, made or promised: asking never makes the dialog.
    explicit operator bool() const { return mInstance || mOwner; }
    bool operator!() const { return !mInstance && !mOwner; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    mutable T* mInstance = nullptr;
    QWidget* mOwner = nullptr;
    mutable bool mMaking = false;
};
