#include "files/ForeignFileKind.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t LOOKED_AT = 8192;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// A ZIP archive's kind from the names and the stored "mimetype" member near its start.
ForeignFileKind ZipKind(std::string_view head) {
    if (head.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos) {
        return ForeignFileKind::OpenDocument;
    }
    if (head.find("xl/") != std::string_view::npos ||
        head.find("[Content_Types].xml") != std::string_view::npos) {
        return ForeignFileKind::XlsxWorkbook;
    }
    return ForeignFileKind::ZipArchive;
}

// UTF-16 without a byte-order mark: text of ASCII letters has a NUL in every other byte.
bool LooksLikeUtf16(std::string_view head) {
    const std::size_t pairs = std::min<std::size_t>(head.size() / 2, 64);
    if (pairs < 2) {
        return false;
    }
    std::size_t evenNul = 0;
    std::size_t oddNul = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenNul += head[2 * i] == '\0' ? 1 : 0;
        oddNul += head[2 * i + 1] == '\0' ? 1 : 0;
    }
    const std::size_t most = std::max(evenNul, oddNul);
    const std::size_t least = std::min(evenNul, oddNul);
    return most * 4 >= pairs * 3 && least * 8 <= pairs;
}

// Control bytes other than the layout ones (tab, newlines, form feed) in more than one byte
// of eight: no text file, whatever stray control characters it may hold.
bool LooksBinary(std::string_view head) {
    std::size_t controls = 0;
    for (const char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) {
            ++controls;
        }
    }
    return controls * 8 > head.size();
}

} // namespace

ForeignFileKind DetectForeignFile(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, LOOKED_AT);
    if (StartsWith(head, std::string_view("PK\x03\x04", 4))) {
        return ZipKind(head);
    }
    if (StartsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return ForeignFileKind::XlsWorkbook;
    }
    if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF") || LooksLikeUtf16(head)) {
        return ForeignFileKind::Utf16Text;
    }
    if (LooksBinary(head)) {
        return ForeignFileKind::Binary;
    }
    return ForeignFileKind::Text;
}
