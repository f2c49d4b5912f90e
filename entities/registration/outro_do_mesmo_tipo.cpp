/*
 * Runs the caller's select with the model's document and kind bound and reads just the first row,
 * so when several people match, the select's own order decides the name.
 */
#include "entities/registration/outro_do_mesmo_tipo.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace KVOutroDoMesmoTipo {

QString Nome(const QString &select, const TKVTableModel &model, const QString &action)
{
    TKVQueryPtr q = KVData::CreateQuery(select);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, model.AsString(u"cpf_cnpj"_s));
    q->SetParam(u"ptipo"_s, model.AsString(u"tipo"_s));
    q->Open(action);
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

} // namespace KVOutroDoMesmoTipo
