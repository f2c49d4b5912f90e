#include "framework/ui/kv_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts whose context Qt renamed after its Portuguese file was written: the file
// dialogs would call every folder "Folder".
class KVMissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(sourceText, "Folder") == 0 || qstrcmp(sourceText, "File Folder") == 0)
            return QStringLiteral("Pasta");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Unidade");
        if (qstrcmp(sourceText, "File") == 0)
            return QStringLiteral("Arquivo");
        if (qstrcmp(sourceText, "%1 File") == 0)
            return QStringLiteral("Arquivo %1");
        return QString();
    }
};

} // namespace

namespace KVTranslations {

void PrepareSystemDates()
{
    // The stock file dialogs date files with the system's locale, read once from the
    // environment: without a Portuguese one they show "16 Dec 2026".
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "pt_BR.UTF-8");
}

bool Install()
{
    // Kept for the process: the texts must not vanish while a window shows them.
    static QTranslator *installed = [] {
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char *file : {"qtbase_pt_BR", "qt_pt_BR"}) {
            auto *tr = new QTranslator(QCoreApplication::instance());
            if (tr->load(QLatin1String(file), dir)) {
                QCoreApplication::installTranslator(tr);
                QCoreApplication::installTranslator(new KVMissingQtTexts(QCoreApplication::instance()));
                return tr;
            }
            delete tr;
        }
        return static_cast<QTranslator *>(nullptr);
    }();
    return installed != nullptr;
}

} // namespace KVTranslations
