#include "framework/ui/kv_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace KVTranslations {

bool Install()
{
    // Kept for the process: the texts must not vanish while a window shows them.
    static QTranslator *installed = [] {
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char *file : {"qtbase_pt_BR", "qt_pt_BR"}) {
            auto *tr = new QTranslator(QCoreApplication::instance());
            if (tr->load(QLatin1String(file), dir)) {
                QCoreApplication::installTranslator(tr);
                return tr;
            }
            delete tr;
        }
        return static_cast<QTranslator *>(nullptr);
    }();
    return installed != nullptr;
}

} // namespace KVTranslations
