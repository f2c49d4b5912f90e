/*
 * Reads, writes and checks the intercâmbio rows of the current operator and quarter, and supplies
 * the labels shown with them. The data access class runs the SQL and applies no business rule, so
 * Validar has to be called before Inserir or Alterar. Validar combines a duplicate search through
 * LoadIntercambio, a test for the CNPJ and the rules of IsValid, gathering all messages in the
 * caller's list. Checking and saving both read the balance through Saldo, so the amount checked is
 * the amount stored.
 */
#include "financial/intercambio/intercambio_entity.h"

#include "entities/model/zq_lib.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by insert and update so that both send the balance as text with two decimals.
QString saldoIntercambioTexto(const TIntercambioModel &model) { return Intercambio::Saldo(model).ToDecimalText(2); }

} // namespace

bool TIntercambioDAL::LoadIntercambio(TIntercambioModel &model, const QString &Tipo, const QString &cnpj)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from intercambio where cnpj = cast(:pcnpj as varchar(100)) and tipo = :ptipo"
        u" and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    q->SetParam(u"pcnpj"_s, cnpj);
    q->SetParam(u"ptipo"_s, Tipo);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"procurar o lançamento de intercâmbio do CNPJ"_s);
    if (q->Eof())
        return false;
    model.GetValuesFromDataset(*q);
    return true;
}

int TIntercambioDAL::Inserir(const TIntercambioModel &model)
{
    // The number is drawn before the insert, so it can be returned without reading the row back.
    const int id = static_cast<int>(TZQLib::GetSYSSequence(u"Intercambio"_s));
    TKVQueryPtr q = KVData::CreateQuery(
        u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
        u" id_operadora_ans, saldo) values (:pid, :pid_operadora, :pid_trimestre, :ptipo, :pops, :pcnpj,"
        u" :pcodigo, :psaldo)"_s);
    q->SetParam(u"pid"_s, id);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, model.AsString(u"Tipo"_s));
    q->SetParam(u"pops"_s, model.AsString(u"operadora_ANS"_s));
    q->SetParam(u"pcnpj"_s, model.AsString(u"cnpj"_s));
    q->SetParam(u"pcodigo"_s, model.AsString(u"Id_operadora_ANS"_s));
    q->SetParam(u"psaldo"_s, saldoIntercambioTexto(model));
    q->ExecSQL(u"gravar o lançamento de intercâmbio"_s);
    return id;
}

// The row is found by its ID alone, without operator or quarter, so the ID must come from a row
// already read for the current quarter. The direction is not among the columns set and stays as
// inserted.
void TIntercambioDAL::Alterar(int intercambioID, const TIntercambioModel &model)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"update intercambio set operadora_ans = :pops, cnpj = :pcnpj, id_operadora_ans = :pcodigo,"
        u" saldo = :psaldo where intercambioid = :pid"_s);
    q->SetParam(u"pops"_s, model.AsString(u"operadora_ANS"_s));
    q->SetParam(u"pcnpj"_s, model.AsString(u"cnpj"_s));
    q->SetParam(u"pcodigo"_s, model.AsString(u"Id_operadora_ANS"_s));
    q->SetParam(u"psaldo"_s, saldoIntercambioTexto(model));
    q->SetParam(u"pid"_s, intercambioID);
    q->ExecSQL(u"gravar o lançamento de intercâmbio"_s);
}

// Also goes by ID alone, and gives no sign when no row had it.
void TIntercambioDAL::Excluir(int intercambioID)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from intercambio where intercambioid = :pid"_s);
    q->SetParam(u"pid"_s, intercambioID);
    q->ExecSQL(u"excluir o lançamento de intercâmbio"_s);
}

// The inner join on the CNPJ drops rows without a match in the register; Validar refuses an empty
// CNPJ for that reason. The query is returned already open.
TKVQueryPtr TIntercambioDAL::Lista(const QString &Tipo)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select intercambio.*, tb_operadora.nome from intercambio"
        u" inner join tb_operadora on intercambio.cnpj = tb_operadora.cpf_cnpj"
        u" where intercambio.id_operadora = :pid_operadora and intercambio.id_trimestre = :pid_trimestre"
        u" and intercambio.tipo = :ptipo order by tb_operadora.nome"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, Tipo);
    q->Open(u"ler o intercâmbio"_s);
    return q;
}

// Collects all failures instead of stopping at the first. The result looks at the whole list, so
// an alert left from earlier use also makes it false.
bool TIntercambioBLL::IsValid(TIntercambioModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString codigo = KVString::Trim(model.AsString(u"Id_operadora_ANS"_s));
    if (codigo == KVString::Trim(QuadroValor::OperadoraAtual()))
        m_alerts.AddError(u"Não pode fazer apontamento para a própria operadora."_s);
    // A missing code is an error only when the flag is "S"; other institutions may have none.
    if (codigo.isEmpty() && KVString::ToUpper(model.AsString(u"operadora_ANS"_s)) == u"S"_s)
        m_alerts.AddError(u"O código da operadora não foi informado."_s);
    // Tested after rounding to two decimals: 0.004 becomes 0.00 and is refused.
    if (Intercambio::Saldo(model) <= TKVCurrency())
        m_alerts.AddError(u"O Valor do Saldo deve ser maior que 0."_s);
    return m_alerts.Count() == 0;
}

namespace Intercambio {

// Quarters are compared as text, which follows time order because the codes have six digits each.
// "201204" passes all three rules: it ends with the accounts of the last one and the instruction
// as changed by the second. Before "201001" both account fields stay empty.
TRotulos Rotulos(const QString &trimestre)
{
    TRotulos r;
    r.Instrucao =
        u"Para preenchimento deste quadro, deve ser observado o DIGRAFOGRAMA de função e funcionamento "
        u"contábil, que esta relacionado no anexo da IN 36 - Capítulo IV, item 18 para operadoras exceto "
        u"cooperativas e item 19 exclusivo para cooperativas. (páginas 855 a 860). Relacionar, por "
        u"operadora, o saldo a receber/pagar, na data-base. Se a operadora/não operadora não estiver "
        u"cadastrada, utilize a opção \"Informações Gerenciais / Cadastro OPS e Não OPS\" para cadastra-la."_s;
    // Each later rule overwrites the earlier one; the text is rebuilt every time, so
    // the order in which quarters are opened does not matter.
    if (trimestre >= u"201001"_s) {
        r.ContasReceber = u"123411300 + 123412300 + 123421300 + 123422300"_s;
        r.ContasPagar = u"213519300 + 213529300"_s;
    }
    if (trimestre >= u"201101"_s) {
        r.ContasReceber = u"124119210 + 124219210"_s;
        r.ContasPagar = u"214119210"_s;
        // These replacements look for the exact wording of the text above; if that wording
        // changes, replace finds nothing and silently leaves it.
        r.Instrucao.replace(u"(páginas 855 a 860)"_s, u"(páginas 570 a 571)"_s);
        r.Instrucao.replace(u"IN 36"_s, u"IN 46"_s);
    }
    // The upper limit makes this rule temporary: "201301" is back on the accounts of the "201101"
    // rule.
    if (trimestre >= u"201201"_s && trimestre < u"201301"_s) {
        r.ContasReceber = u"124119220 + 124219220"_s;
        r.ContasPagar = u"214119200"_s;
    }
    return r;
}

TKVCurrency Saldo(const TIntercambioModel &model) { return model.AsCurrency(u"Saldo"_s).RoundTo(2); }

void Validar(const TIntercambioModel &model, bool inserindo, TKVAlertList &alertas)
{
    // Skipped when editing, since the row would find itself. The match is loaded into a separate
    // object, so the message shows the stored row and the caller's model stays unchanged.
    if (inserindo) {
        TIntercambio existente;
        if (existente.DAL().LoadIntercambio(existente.Model(), model.AsString(u"Tipo"_s), model.AsString(u"cnpj"_s)))
            alertas.AddError(u"Já existe um Lançamento para este CNPJ. Operadora: "_s +
                             existente.Model().AsString(u"Id_operadora_ANS"_s) + u"CNPJ: "_s +
                             KVString::FormatMask(existente.Model().AsString(u"cnpj"_s), TFormatMask::fmCNPJ) +
                             u" Saldo: "_s + Saldo(existente.Model()).ToString(2));
    }
    // A row whose CNPJ has no register row is neither listed nor printed: refuse it.
    if (KVString::Empty(model.AsString(u"cnpj"_s)))
        alertas.AddError(u"Instituição não está cadastrada para Intercâmbio."_s);
    // IsValid takes a model it may change, while this one is const, so it works on a copy. The new
    // facade also starts with its own alert list, which is then appended to the caller's; the
    // returned bool is not needed.
    TIntercambio facade;
    *facade.FModel = model;
    facade.BLL().IsValid(facade.Model(), false);
    alertas.AddAlertList(&facade.BLL().GetAlertList());
}

} // namespace Intercambio
