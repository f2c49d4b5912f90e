/*
 * Reads the description of one code from whichever reference table the caller names. Table and
 * column names become part of the statement text, while the code is bound.
 */
#include "entities/reference/lista_referencia.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

namespace KVListaReferencia {

QString Descricao(const QString &tabela, const QString &colunaCodigo, int codigo, const QString &action)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select * from "_s + tabela + u" where "_s + colunaCodigo + u" = :pcodigo"_s);
    q->SetParam(u"pcodigo"_s, codigo);
    q->Open(action);
    // Callers get "?" rather than an empty text, so a missing row can be told from an empty
    // description.
    return q->Eof() ? u"?"_s : q->FieldByName(u"descricao"_s).toString();
}

} // namespace KVListaReferencia
