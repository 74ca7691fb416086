#pragma once

// The message of the ELumoraError a call raises, or `none` when it raises none.

#include "show/LumoraError.h"

#include <string>

namespace lumora::test {

template <typename F> std::string ErrorOf(F&& call, const std::string& none = {})
{
    try {
        call();
    } catch (const ELumoraError& e) {
        return e.what();
    }
    return none;
}

} // namespace lumora::test
