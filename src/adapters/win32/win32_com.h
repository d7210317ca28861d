#pragma once

#include <windows.h>

// COM for the adapters that need it (the imaging component, shell
// extensions that the shell may start). Each such adapter holds one
// ComApartment for its life: the thread that creates the adapter joins a
// single-threaded apartment, as the desktop shell requires of a window
// thread, and leaves it when the adapter goes. Joining is counted by the
// system, so several adapters on one thread are harmless. Create and use
// these adapters on the user-interface thread only.
namespace brindlecot::win32 {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when COM could not start on this thread; a thread that has
    // already joined a multithreaded apartment still counts as usable.
    bool Usable() const { return usable_; }

private:
    bool joined_ = false; // this object must leave the apartment again
    bool usable_ = false;
};

} // namespace brindlecot::win32
