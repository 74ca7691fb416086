#include "print/PdfCompression.h"

#include <zlib.h>

namespace lumora {
namespace {

constexpr int kNoLevel = -2; // none chosen: zlib's default stands
thread_local int t_level = kNoLevel;

} // namespace

TPdfCompressionLevel::TPdfCompressionLevel(int level) : m_previous(t_level)
{
    t_level = level;
}

TPdfCompressionLevel::~TPdfCompressionLevel()
{
    t_level = m_previous;
}

} // namespace lumora

#if defined(__ELF__)

// Qt's PDF writer starts each compressed stream with deflateInit() at the default level,
// the only level it knows. On an ELF platform the program's own definition of that zlib
// entry point is the one every library calls, so it is defined here: it is zlib's own
// deflateInit() (which is deflateInit2() with these defaults), except that a level chosen
// above replaces the default level. Any other caller, and every call outside a chosen
// level, gets exactly what zlib would have done.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && lumora::t_level != lumora::kNoLevel)
        level = lumora::t_level;
    constexpr int kDefaultMemLevel = 8; // zlib's DEF_MEM_LEVEL
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}

bool lumora::TPdfCompressionLevel::supported()
{
    return true;
}

#else

bool lumora::TPdfCompressionLevel::supported()
{
    return false;
}

#endif
