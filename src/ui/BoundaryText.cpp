#include "ui/BoundaryText.h"

#include <QCoreApplication>
#include <algorithm>
#include <string_view>

#include "files/ChannelCsv.h"
#include "files/ChannelExport.h"
#include "files/ConfigFile.h"
#include "files/FleetPlan.h"
#include "model/Cp1251.h"

namespace {

// The captions of the core's filters the windows show, for the translators: the dialog shows
// the core's own caption, which in another language the translator's catalog turns into its
// own. Checked below to be the core's captions, so neither drifts from the other.
struct FilterCaption {
    std::string_view filter;
    std::string_view caption;
};
constexpr FilterCaption FILTER_CAPTIONS[] = {
    {CONFIG_SAVE_FILTER, QT_TRANSLATE_NOOP("FileDialogFilter", "Настройки радиостанции (*.xml)")},
    {EXPORT_FILTER, QT_TRANSLATE_NOOP("FileDialogFilter", "Таблица Excel (*.xlsx)")},
    {CHANNEL_CSV_FILTER, QT_TRANSLATE_NOOP("FileDialogFilter", "Список каналов CSV (*.csv)")},
    {FLEET_PLAN_FILTER, QT_TRANSLATE_NOOP("FileDialogFilter", "План парка CSV (*.csv)")},
};
static_assert(std::all_of(std::begin(FILTER_CAPTIONS), std::end(FILTER_CAPTIONS),
                          [](const FilterCaption& f) {
                              return f.filter.substr(0, f.filter.find('|')) == f.caption;
                          }),
              "a file-dialog filter's caption differs from the core's");

} // namespace

QString FromCp1251(const std::string& text) {
    return QString::fromStdString(Cp1251ToUtf8(text));
}

std::filesystem::path FsPath(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<size_t>(utf8.size())));
}

QString DialogFilter(const char* filter) {
    const std::string_view text(filter);
    const std::string caption(text.substr(0, text.find('|')));
    return QCoreApplication::translate("FileDialogFilter", caption.c_str());
}
