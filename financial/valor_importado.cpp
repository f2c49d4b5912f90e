#include "financial/valor_importado.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ValorImportado {

TKVCurrency Ler(const QString &texto)
{
    QString t = texto;
    if (!t.contains(u'.') && !t.contains(u','))
        t += u".00"_s;
    const qsizetype separador = std::max(t.lastIndexOf(u'.'), t.lastIndexOf(u','));
    if (t.at(separador) == u',') {
        t.remove(u'.');
    } else {
        t.remove(u',');
        t.replace(u'.', u',');
    }
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0)
        t.truncate(virgula + 3);
    t.remove(u' ');
    TKVCurrency valor;
    return TKVCurrency::TryParse(t, valor) ? valor : TKVCurrency();
}

} // namespace ValorImportado
