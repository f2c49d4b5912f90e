#include "framework/system/kv_ordem_alfabetica.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace KVOrdemAlfabetica {

namespace {
// A collator serves one thread at a time: each thread that sorts has its own.
const QCollator &collator()
{
    thread_local const QCollator instance = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instance;
}
} // namespace

int Comparar(const QString &a, const QString &b) { return collator().compare(a, b); }

void Ordenar(QStringList &nomes) { std::stable_sort(nomes.begin(), nomes.end(), Antes); }

} // namespace KVOrdemAlfabetica
