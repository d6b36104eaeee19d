#pragma once

// One seam to the desktop: the real implementation by default, a replacement while one is
// installed (a test's double). Interface is the seam's abstract class; `real` gives the real
// one (each platform's own file gives it where the implementations differ by platform).
template <class Interface, Interface& (*real)()>
class SeamOf {
public:
    static Interface& get() { return s_override ? *s_override : real(); }
    // nullptr restores the real one. Returns the one installed before.
    static Interface* set(Interface* replacement)
    {
        Interface* previous = s_override;
        s_override = replacement;
        return previous;
    }

private:
    static inline Interface* s_override = nullptr;
};

// The one object of class Real, made when first asked for.
template <class Interface, class Real>
Interface& onlyInstance()
{
    static Real real;
    return real;
}

// A seam whose real implementation is one class, Real, on every platform.
template <class Interface, class Real>
using Seam = SeamOf<Interface, onlyInstance<Interface, Real>>;
