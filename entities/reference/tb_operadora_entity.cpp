/*
 * Finds institutions by ANS registration or by CNPJ and checks them before they are saved. Both
 * lookups end in carregar, which either fills the model from the first row or clears it, so no
 * values of an earlier institution remain. The checks collect their alerts in one list instead of
 * stopping at the first.
 */
#include "entities/reference/tb_operadora_entity.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

namespace {

// The first row of the lookup into the model, or every property emptied.
void carregar(TTB_OperadoraModel &model, TKVQuery &q, const QString &purpose)
{
    q.Open(purpose);
    if (q.Eof())
        model.Clear();
    else
        model.GetValuesFromDataset(q);
}

} // namespace

// The arguments come from the dialogs untrimmed: the casts let a text longer than its
// column simply match nothing instead of failing in the engine.
void TTB_OperadoraDAL::LoadByOperadoraID(TTB_OperadoraModel &model, const QString &OperadoraID)
{
    // Institutions without a registration would all match a blank one, so the model is cleared
    // without asking the database.
    if (KVString::Empty(OperadoraID)) {
        model.Clear();
        return;
    }
    // Created on the first lookup and kept; later calls only change the parameter.
    if (!m_porRegistro)
        m_porRegistro = KVData::CreateQuery(
            u"select * from tb_operadora where id_operadora = cast(:pid_operadora as varchar(100))"_s);
    m_porRegistro->SetParam(u"pid_operadora"_s, OperadoraID);
    carregar(model, *m_porRegistro, u"procurar a operadora pelo Registro ANS"_s);
    // Closed only after carregar has copied the row, which leaves the kept query ready to be
    // opened again.
    m_porRegistro->Close();
}

void TTB_OperadoraDAL::LoadByCNPJ(TTB_OperadoraModel &model, const QString &CNPJ)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from tb_operadora where (cpf_cnpj = cast(:pcpf_cnpj as varchar(100)))"_s);
    q->SetParam(u"pcpf_cnpj"_s, CNPJ);
    carregar(model, *q, u"procurar a instituição pelo CNPJ"_s);
}

bool TTB_OperadoraBLL::IsValid(TTB_OperadoraModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString registro = model.AsString(u"Id_operadora"_s);
    if (KVString::Empty(model.AsString(u"Nome"_s)))
        m_alerts.AddError(u"O nome não foi informado."_s);
    // Only an institution marked "S" needs a registration. The missing and the invalid case
    // exclude each other, so a blank registration gives one alert, not two.
    if (model.AsString(u"Operadora_ANS"_s) == u"S"_s) {
        if (KVString::Empty(registro))
            m_alerts.AddError(u"O Registro ANS não foi informado."_s);
        else if (!TZQLib::RegistroANSValidar(registro))
            m_alerts.AddError(u"O Registro ANS informado é inválido."_s);
    }
    // The CNPJ is checked for both kinds of institution, as it is the only number those without a
    // registration have.
    Require(KVValid::ValidCNPJ(model.AsString(u"cpf_cnpj"_s), true));
    return m_alerts.Count() == 0;
}
