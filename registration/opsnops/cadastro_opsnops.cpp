/*
 * Checks, writes and lists the entries of tb_operadora, which are updated and deleted by
 * tb_operadoraid, not by registration or CNPJ. Validar only adds to the caller's alert list, and
 * Gravar does not call it, so the caller has to validate first and stop on errors. Gravar inserts
 * or updates according to the sign of the key, and both statements take their values from
 * atribuirOpsNops.
 */
#include "registration/opsnops/cadastro_opsnops.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_system_numeric.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace CadastroOPSNOPS {

namespace {

QString descreveOpsNops(const TTB_OperadoraModel &m)
{
    return u" Nome: "_s + m.AsString(u"Nome"_s) + u" Fantasia: "_s + m.AsString(u"Nome_Fantasia"_s);
}

// Binds the six parameters that the insert and the update in Gravar have in common; a new column
// has to be added to both statements and here.
void atribuirOpsNops(TKVQuery &q, const TTB_OperadoraModel &model, int chave)
{
    q.SetParam(u"pchave"_s, chave);
    q.SetParam(u"pregistro"_s, KVString::Trim(model.AsString(u"Id_operadora"_s)));
    q.SetParam(u"pcnpj"_s, model.AsString(u"cpf_cnpj"_s));
    q.SetParam(u"pnome"_s, model.AsString(u"Nome"_s));
    q.SetParam(u"pfantasia"_s, model.AsString(u"Nome_Fantasia"_s));
    q.SetParam(u"pops"_s, model.AsString(u"Operadora_ANS"_s));
}

// The number the database gives a new entry.
int proximaChave()
{
    // A Firebird generator advances outside transaction control, so a number taken for an insert
    // that then fails is not handed out again and leaves a gap. The table rdb$database has a
    // single row, which makes this return one value.
    TKVQueryPtr numero = KVData::CreateQuery(
        u"select gen_id(gen_tb_operadora, 1) from rdb$database"_s, true, u"numerar a OPS / não OPS"_s);
    return numero->FieldValue(0).toInt();
}

} // namespace

void Validar(const TTB_OperadoraModel &model, bool inserindo, const QString &registroAnterior, TKVAlertList &alertas)
{
    const QString registro = model.AsString(u"Id_operadora"_s);
    TTB_Operadora outro;
    if (inserindo) {
        bool repetido = false;
        // A blank registration is not looked up, since institutions without one may share that
        // blank.
        if (!KVString::Empty(registro)) {
            outro.DAL().LoadByOperadoraID(outro.Model(), registro);
            // Whether the lookup found an entry is judged by its key field being filled, not by a
            // return value.
            if (!KVString::Empty(outro.Model().AsString(u"Id_operadora"_s))) {
                repetido = true;
                alertas.AddError(
                    u"Já existe uma Operadora ANS com este Código. Operadora: "_s +
                    KVString::FormatMask(outro.Model().AsString(u"Id_operadora"_s), TFormatMask::fmRegistroANS) +
                    descreveOpsNops(outro.Model()));
            }
        }
        // Skipped after a repeated registration, so an entry that matches on both is reported
        // once.
        if (!repetido) {
            outro.DAL().LoadByCNPJ(outro.Model(), model.AsString(u"cpf_cnpj"_s));
            if (!KVString::Empty(outro.Model().AsString(u"cpf_cnpj"_s)))
                alertas.AddError(u"Já existe uma Instituição com este CNPJ. CNPJ:"_s +
                                 KVString::FormatMask(outro.Model().AsString(u"cpf_cnpj"_s), TFormatMask::fmCNPJ) +
                                 descreveOpsNops(outro.Model()));
        }
    } else if (registro != registroAnterior && !KVString::Empty(registro)) {
        // Reached only with a changed registration; looking up the unchanged one would find the
        // entry being edited.
        outro.DAL().LoadByOperadoraID(outro.Model(), registro);
        if (!KVString::Empty(outro.Model().AsString(u"Id_operadora"_s)))
            alertas.AddError(u"Já existe uma Operadora ANS com este Código."_s + descreveOpsNops(outro.Model()) +
                             u" Operadora: "_s + outro.Model().AsString(u"Id_operadora"_s));
    }
    // The entry's own rules run on a copy, as the model is const. The result of IsValid is not
    // used: its alerts carry the outcome and are added after those for duplicates.
    TTB_Operadora facade;
    *facade.FModel = model;
    facade.BLL().IsValid(facade.Model(), false);
    alertas.AddAlertList(&facade.BLL().GetAlertList());
}

QString NormalizarRegistro(const QString &registro)
{
    if (KVString::Empty(registro))
        return QString();
    // For example, "41017" becomes "041017".
    return KVNumeric::StrZero(KVString::ToInteger(registro), 6);
}

QString NomeFantasiaSugerido(const QString &nome)
{
    // Trimming comes first because a leading blank would otherwise be found at position 0 and give
    // an empty suggestion. " Vida Plena" gives "Vida".
    const QString t = KVString::Trim(nome);
    const qsizetype branco = t.indexOf(u' ');
    return branco < 0 ? QString() : t.left(branco);
}

int Gravar(const TTB_OperadoraModel &model, int chave)
{
    // Any negative key means a new entry. Its number is fetched before the insert, so it can be
    // both stored and returned.
    const bool nova = chave < 0;
    if (nova)
        chave = proximaChave();
    TKVQueryPtr q = KVData::CreateQuery(
        nova ? u"insert into tb_operadora (tb_operadoraid, id_operadora, cpf_cnpj, nome, nome_fantasia, operadora_ans)"
               u" values (:pchave, :pregistro, :pcnpj, :pnome, :pfantasia, :pops)"_s
             : u"update tb_operadora set id_operadora = :pregistro, cpf_cnpj = :pcnpj, nome = :pnome,"
               u" nome_fantasia = :pfantasia, operadora_ans = :pops where tb_operadoraid = :pchave"_s);
    atribuirOpsNops(*q, model, chave);
    q->ExecSQL(u"gravar a OPS / não OPS"_s);
    return chave;
}

void Excluir(int chave)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from tb_operadora where tb_operadoraid = :pchave"_s);
    q->SetParam(u"pchave"_s, chave);
    q->ExecSQL(u"excluir a OPS / não OPS"_s);
}

TKVQueryPtr Lista()
{
    // A null operadora_ans falls into the else branch and shows as "Não", like any value other
    // than 'S'.
    return KVData::CreateQuery(u"select tb_operadora.*, cast(case when operadora_ans = 'S' then 'Sim' else 'Não' end"
                               u" as varchar(3)) as operadoraans from tb_operadora"_s,
                               true,
                               u"ler o quadro"_s);
}

} // namespace CadastroOPSNOPS
