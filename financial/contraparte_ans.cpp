/*
 * Turns a typed registration into a fixed six-digit form and reads the id, name and CNPJ of the
 * operator stored under a registration.
 */
#include "financial/contraparte_ans.h"

#include "entities/reference/tb_operadora_entity.h"
#include "framework/system/kv_system_numeric.h"

using namespace Qt::StringLiterals;

namespace ContraparteANS {

QString RegistroSeisDigitos(const QString &Texto)
{
    bool ok = false;
    const long long numero = Texto.trimmed().toLongLong(&ok);
    return KVNumeric::StrZero(ok ? numero : 0, 6);
}

TCadastro Cadastro(const QString &OperadoraANS)
{
    TTB_Operadora operadora;
    // The registration is passed on as given; the padding of RegistroSeisDigitos is not applied
    // here.
    operadora.DAL().LoadByOperadoraID(operadora.Model(), OperadoraANS);
    const auto &m = operadora.Model();
    return {m.AsString(u"id_operadora"_s), m.AsString(u"nome"_s), m.AsString(u"cpf_cnpj"_s)};
}

} // namespace ContraparteANS
