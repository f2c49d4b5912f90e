/*
 * Finds a branch by CNPJ, checks branches and their phones, and hands the loading and saving of
 * phone lists to KVTelefoneLista. Both IsValid methods collect errors in m_alerts and succeed only
 * when it is empty at the end. The single-value checks come from KVValid, whose error text is
 * shared, which is why it is cleared before the list checks.
 */
#include "entities/registration/dependencia_entity.h"

#include "entities/registration/operadora_telefone_entity.h"
#include "entities/reference/tb_municipio_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

QString TDependenciaDAL::GetNome(const QString &CNPJ)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select Nome from dependencia where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        u" and cpf_cnpj = :pcpf_cnpj"_s);
    // Fills the operator and quarter parameters of the query, which nothing else here sets, so it
    // must come before Open.
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, CNPJ);
    q->Open(u"ler o nome da dependência"_s);
    return q->Eof() ? QString() : q->FieldByName(u"Nome"_s).toString();
}

bool TDependenciaBLL::IsValid(TDependenciaModel &model, bool isInserting)
{
    // New and changed rows go through the same rules.
    Q_UNUSED(isInserting);
    const QString nome = model.AsString(u"nome"_s);
    const QString cnpj = model.AsString(u"cpf_cnpj"_s);

    if (KVString::Empty(nome))
        m_alerts.AddError(KVValid::GetRequeridMSG(u"Nome"_s));
    Require(KVValid::ValidRazaoSocial(nome, false));
    // The list check appends to the shared error text: start it empty so the alert
    // carries the list message alone.
    KVValid::ClearErrors();
    Require(KVValid::Contens(model.AsString(u"tipo"_s), u"Outra;Filial;Sucursal"_s, u"Tipo"_s));
    // A foreign establishment is excused from the CNPJ and municipality checks only; its name,
    // type and CEP are still checked below and above.
    if (!model.AsBoolean(u"Estrangeiro"_s)) {
        Require(KVValid::ValidCNPJ(cnpj, true));
        const int municipio = model.AsInteger(u"id_municipio"_s);
        // The municipality table is searched only after the first check passes, so a code refused
        // there does not get a second message.
        if (Require(KVValid::ValidMunicipio(municipio, true))) {
            TTB_MunicipioDAL municipios;
            if (!municipios.ExistisMunicipio(municipio))
                m_alerts.AddError(u"O código do Município é inválido."_s);
        }
    }
    Require(KVValid::ValidCEP(model.AsString(u"cep"_s), true));
    // An unset or null variable skips this rule. The two texts are compared as they stand, so both
    // must be in the same form, with or without punctuation.
    const QVariant cnpjOperadora = TKVApplication::GetInstance()->GetVar(KVAppVars::CnpjOperadora);
    if (cnpjOperadora.isValid() && !cnpjOperadora.isNull() && cnpjOperadora.toString() == cnpj)
        m_alerts.AddError(u"O CNPJ da Dependência deve ser diferente do CNPJ da Operadora"_s);
    return m_alerts.Count() == 0;
}

void TDependencia_TelefoneDAL::CarregarDependenteTelefone(TKVMemTable &Telefone, const QString &CNPJ)
{
    KVTelefoneLista::Carregar(u"Dependencia_Telefone"_s, Telefone, CNPJ, u"Dependencia_TelefoneID"_s);
}

void TDependencia_TelefoneDAL::SalvarDependenteTelefone(TKVDataSet &Telefone, const QString &CNPJ)
{
    KVTelefoneLista::Salvar(u"Dependencia_Telefone"_s, u"Dependencia_TelefoneID"_s, Telefone, CNPJ);
}

// An empty value gives the missing message alone. Otherwise length and digits are tested
// separately, so "1a3" as a two-digit DDD adds two alerts.
void TDependencia_TelefoneBLL::exigirDigitos(const QString &valor, int digitos, const TMensagensDigitos &mensagens)
{
    if (KVString::Empty(valor)) {
        m_alerts.AddError(mensagens.faltando);
        return;
    }
    if (valor.length() != digitos)
        m_alerts.AddError(mensagens.tamanho);
    if (!KVString::IsNumeric(valor))
        m_alerts.AddError(mensagens.naoNumerico);
}

bool TDependencia_TelefoneBLL::IsValid(TDependencia_TelefoneModel &model, bool isInserting)
{
    // Must come first, because it clears the alert list. Its result can be ignored: the errors it
    // finds stay in m_alerts and count in the return below.
    TDependencia_TelefoneBaseBLL::IsValid(model, isInserting);
    const QString tipo = model.AsString(u"tipo"_s);
    const QString ddd = model.AsString(u"ddd"_s);
    const QString numero = model.AsString(u"numero"_s);

    if (KVString::Empty(tipo))
        m_alerts.AddError(u"O tipo do telefone não foi informado"_s);
    exigirDigitos(ddd,
                  2,
                  {u"O DDD do telefone deve ser informado"_s,
                   u"O DDD deve conter dois digitos"_s,
                   u"O DDD deve conter apenas caracteres alfanuméricos"_s});
    exigirDigitos(numero,
                  8,
                  {u"O número do telefone deve ser informado"_s,
                   u"O número do telefone deve conter oito digitos"_s,
                   u"O número do telefone deve conter apenas caracteres alfanuméricos"_s});
    // Drops text left in the shared buffer; the alerts already in m_alerts are kept.
    KVValid::ClearErrors();
    Require(KVValid::Contens(tipo, u"T-Telefone;F-Fax"_s, u"Tipo"_s));
    return m_alerts.Count() == 0;
}
