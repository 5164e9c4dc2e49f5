#include "ui/BoundaryText.h"

#include <string_view>

#include "model/Cp1251.h"
#include "model/MessageCatalog.h"
#include "ui/UiLanguage.h"

QString FromCp1251(const std::string& text) {
    return QString::fromStdString(Cp1251ToUtf8(text));
}

std::filesystem::path FsPath(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<size_t>(utf8.size())));
}

QString DialogFilter(const char* filter) {
    // The core's catalog translates the whole "caption|pattern" filter.
    const std::string_view text(MessageCatalog(CurrentUiLanguage()).Tr(filter));
    return QString::fromUtf8(text.substr(0, text.find('|')));
}
