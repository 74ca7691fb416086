#pragma once

// The notes of a show file, read from its notes block alone: they tell apart the versions
// of a show that a test saves again and again, without loading the whole show.

#include "show/Sections.h"
#include "show/ShowImage.h"
#include "support/Files.h"

#include <span>
#include <string>
#include <vector>

namespace lumora::test {

// The notes, or "(N bytes)" for a file that is not a show file's size.
inline std::string ShowFileNotes(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.size() != kShowFileSize)
        return "(" + std::to_string(bytes.size()) + " bytes)";
    return UnpackNotes(std::span<const std::uint8_t, kNotesSize>(bytes.data() + kNotesOffset, kNotesSize));
}

} // namespace lumora::test
