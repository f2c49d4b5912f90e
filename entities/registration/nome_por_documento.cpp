/*
 * Reads the name registered under a CPF/CNPJ in the table the caller chooses, for the current
 * operator and quarter.
 */
#include "entities/registration/nome_por_documento.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace KVNomePorDocumento {

QString Nome(const QString &tabela, const QString &documento, const QString &action)
{
    // A table name cannot be a bound parameter, so it is joined into the SQL and must be a fixed
    // name.
    TKVQueryPtr q = KVData::CreateQuery(u"select nome from "_s + tabela +
                                        u" where cpf_cnpj = cast(:pcpf_cnpj as varchar(100))"
                                        u" and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, documento);
    q->Open(action);
    return q->Eof() ? QString() : q->FieldByName(u"nome"_s).toString();
}

} // namespace KVNomePorDocumento
