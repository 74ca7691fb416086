/*
 * Makes and removes a test's scratch folder under the system temporary folder; construction throws
 * when no folder can be made, giving the reason.
 */
#include "support/TempDir.h"

#include "store/TempFolder.h"
#include "store/Utf8Path.h"

#include <stdexcept>

namespace lumora::test {

TTempDir::TTempDir()
{
    std::string why;
    const auto folder = MakePrivateFolder(PathUtf8(std::filesystem::temp_directory_path()), "lumora-test-", &why);
    if (!folder)
        throw std::runtime_error("no temporary folder: " + why);
    m_path = Utf8Path(*folder);
}

TTempDir::~TTempDir()
{
    // Removal errors are ignored through ec, so destruction never throws.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace lumora::test
