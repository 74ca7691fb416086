#pragma once

// An object made only when it is first used: for the large buffers and working copies that
// a run, or a command, may never need (the show image of a show that is only looked at, the
// history's copies before the first change, an editing window's copy before it opens).
// It reads like the owning pointer it replaces and is never empty: the first access makes
// the object, default-constructed, exactly as the pointer's owner would have made it.

#include <memory>
#include <utility>

namespace lumora {

template <class T> class TMadeOnUse final {
public:
    TMadeOnUse() = default;
    TMadeOnUse(TMadeOnUse&&) noexcept = default;
    TMadeOnUse& operator=(TMadeOnUse&&) noexcept = default;
    TMadeOnUse(const TMadeOnUse&) = delete;
    TMadeOnUse& operator=(const TMadeOnUse&) = delete;

    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }

    // Whether it has been made (a test, or a caller that can do without it).
    bool made() const { return m_object != nullptr; }

    friend void swap(TMadeOnUse& a, TMadeOnUse& b) noexcept { std::swap(a.m_object, b.m_object); }

private:
    T& get() const
    {
        if (!m_object)
            m_object = std::make_unique<T>();
        return *m_object;
    }

    mutable std::unique_ptr<T> m_object;
};

} // namespace lumora
