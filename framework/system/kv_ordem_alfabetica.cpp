#include "framework/system/kv_ordem_alfabetica.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace KVOrdemAlfabetica {

namespace {
QCollator portuguese(Qt::CaseSensitivity caixa)
{
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(caixa);
    return c;
}

// A collator serves one thread at a time: each thread that sorts has its own.
const QCollator &collator()
{
    thread_local const QCollator instance = portuguese(Qt::CaseInsensitive);
    return instance;
}

const QCollator &collatorComCaixa()
{
    thread_local const QCollator instance = portuguese(Qt::CaseSensitive);
    return instance;
}
} // namespace

int Comparar(const QString &a, const QString &b) { return collator().compare(a, b); }

int CompararComCaixa(const QString &a, const QString &b) { return collatorComCaixa().compare(a, b); }

void Ordenar(QStringList &nomes) { std::stable_sort(nomes.begin(), nomes.end(), Antes); }

} // namespace KVOrdemAlfabetica
