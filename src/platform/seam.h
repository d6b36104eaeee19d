#pragma once

// One seam to the desktop: the real implementation by default, a replacement while one is
// installed (a test's double). Interface is the seam's abstract class, Real its default.
template <class Interface, class Real>
class Seam {
public:
    static Interface& get()
    {
        static Real real;
        return s_override ? *s_override : real;
    }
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
