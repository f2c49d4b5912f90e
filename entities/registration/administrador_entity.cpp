/*
 * Checks an administrator of the current operator and quarter. IsValid first asks the data class
 * for clashes with other rows, then checks name, CPF, post, mandate dates, registration and
 * mother's name, collecting every finding in m_alerts instead of stopping at the first.
 * InformarDatasDigitadas must run before it, because the model cannot show what was typed for an
 * unreadable date.
 */
#include "entities/registration/administrador_entity.h"

#include "entities/reference/tb_cargo_entity.h"
#include "entities/registration/outro_do_mesmo_tipo.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

// The texts come from the edit dialog untrimmed: the casts let a text longer than its
// column simply match nothing instead of failing in the engine.
QString TAdministradorDAL::GetNomePorCPFCNPJ_IDCargo(const TAdministradorModel &model)
{
    // An id above 0 marks a row already stored, which must not be found as its own duplicate.
    const int id = model.AsInteger(u"AdministradorID"_s);
    TKVQueryPtr q = KVData::CreateQuery();
    // The second line is empty for a new administrator, so rows are then compared without
    // exclusion.
    q->SQL = QStringList{
        u"select nome from administrador where (cpf_cnpj = cast(:pcpf_cnpj as varchar(100))) and"
        u" (id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and id_cargo = :pid_cargo) "_s,
        id > 0 ? u" and AdministradorID <> :pAdministradorID "_s : QString()};
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, model.AsString(u"cpf_cnpj"_s));
    q->SetParam(u"pid_cargo"_s, model.AsInteger(u"id_cargo"_s));
    // Must be the same condition as in the SQL above: the parameter exists only when that clause
    // was added.
    if (id > 0)
        q->SetParam(u"pAdministradorID"_s, id);
    q->Open(u"procurar administrador com o mesmo CPF e cargo"_s);
    return q->Eof() ? QString() : q->FieldByName(u"nome"_s).toString();
}

QString TAdministradorDAL::GetNomePorCPFCPNJ_Tipo(const TAdministradorModel &model)
{
    // Only a technical responsible can clash by type, so the others skip the query.
    if (model.AsString(u"responsavel_tecnico"_s) != u"Sim"_s)
        return QString();
    // The SQL leaves CPF, type, operator and quarter as parameters; the shared helper gets the
    // model to fill them from.
    return KVOutroDoMesmoTipo::Nome(
        u"select nome from Administrador where (cpf_cnpj <> cast(:pcpf_cnpj as varchar(100))"
        u" and tipo = cast(:ptipo as varchar(100)))"
        u" and (id_operadora = :pid_operadora and id_trimestre = :pid_trimestre) and (data_final_mandato is null)"_s,
        model,
        u"procurar administrador do mesmo tipo"_s);
}

bool TAdministradorBLL::ValidarCRMCRO(const QString &registro) const
{
    static const QString valid = u"abcdefghijklmnopqrstuvxwyzABCDEFGHIJKLMNOPQRSTUVXWYZ0123456789/-_"_s;
    // An empty text never enters the loop and passes, which is why IsValid tests for a missing
    // registration first.
    for (const QChar c : registro)
        if (!valid.contains(c))
            return false;
    return true;
}

QString TAdministradorBLL::RetornaDataValida(const QDate &Data) const
{
    return KVDate::ToString(KVDate::FromQDate(Data));
}

void TAdministradorBLL::InformarDatasDigitadas(const QString &inicio, const QString &fim)
{
    // Each call replaces both texts, so passing empty ones clears an earlier bad date. Text made
    // only of spaces counts as empty.
    m_inicioDigitado = inicio.trimmed();
    m_fimDigitado = fim.trimmed();
}

namespace {

// Gives, for example, A Data Final do Mandato "31/02/2026" não é uma data válida.
QString dataImpossivel(const QString &campo, const QString &digitado)
{
    return u"A "_s + campo + u" \""_s + digitado + u"\" não é uma data válida."_s;
}

} // namespace

bool TAdministradorBLL::IsValid(TAdministradorModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString tipo = model.AsString(u"Tipo"_s);
    const QString responsavel = model.AsString(u"responsavel_tecnico"_s);
    const QString registro = model.AsString(u"Registro"_s);
    const int cargo = model.AsInteger(u"id_cargo"_s);

    {
        // An empty name means no clash was found, so the name serves both as the test and as part
        // of the message.
        TAdministradorDAL dal;
        const QString mesmoCargo = dal.GetNomePorCPFCNPJ_IDCargo(model);
        if (!mesmoCargo.isEmpty())
            m_alerts.AddError(u"Já existe um administrador com este CPF e Cargo. Nome: "_s + mesmoCargo +
                              u" Cargo: "_s + QString::number(cargo));
        const QString mesmoTipo = dal.GetNomePorCPFCPNJ_Tipo(model);
        if (!mesmoTipo.isEmpty())
            m_alerts.AddError(u"Já existe um Administrador com este Tipo:"_s + tipo + u" Nome: "_s + mesmoTipo);
    }
    Require(KVValid::ValidNameStNome60(model.AsString(u"Nome"_s), u"Nome"_s));
    // A foreigner's number need not be a valid CPF.
    Require(KVValid::ValidCPF(model.AsString(u"cpf_cnpj"_s), true) ||
            KVString::ToBoolean(model.AsString(u"Estrangeiro"_s)));
    // A listed post adds nothing. An unlisted one gives a warning when AvisoCargoSemLista has a
    // text, and an error otherwise.
    if (TTB_CargoDAL cargos; !cargos.ExisteCargoID(cargo)) {
        if (const QString aviso = cargos.AvisoCargoSemLista(cargo); !aviso.isEmpty())
            m_alerts.AddWarning(aviso);
        else
            m_alerts.AddError(cargos.MensagemCargoInvalido());
    }

    // Dates as the program keeps them: the empty date is day 0 (30/12/1899).
    const TDateTime inicio = KVDate::FromQDate(model.AsDate(u"data_inicio_mandato"_s));
    // A missing date becomes day 0, whose text is empty; the checks below use that empty text as
    // the sign of absence.
    const TDateTime fim = KVDate::FromQDate(model.AsDate(u"data_final_mandato"_s));
    // A date typed as no date is said so; a missing one only as missing; the order and
    // the 1900 checks need both dates.
    const QString inicioTexto = KVDate::ToString(inicio);
    const QString fimTexto = KVDate::ToString(fim);
    // A date counts as present only if it has a text and no unreadable input was reported. With
    // "31/02/2026" typed as the start, comInicio is false, the typed text is quoted in an error
    // and the order check is skipped.
    const bool comInicio = !inicioTexto.isEmpty() && m_inicioDigitado.isEmpty();
    const bool comFim = !fimTexto.isEmpty() && m_fimDigitado.isEmpty();
    if (!m_inicioDigitado.isEmpty())
        m_alerts.AddError(dataImpossivel(u"Data Início de Mandato"_s, m_inicioDigitado));
    else if (inicioTexto.isEmpty())
        m_alerts.AddError(u"Data Início de Mandato não foi informada."_s);
    // Unlike the start, a missing end is only a warning: GetNomePorCPFCPNJ_Tipo looks for just
    // such open mandates.
    if (!m_fimDigitado.isEmpty())
        m_alerts.AddError(dataImpossivel(u"Data Final do Mandato"_s, m_fimDigitado));
    else if (fimTexto.isEmpty())
        m_alerts.AddWarning(u"Data Final do Mandato não foi informada."_s);
    if (comInicio && comFim) {
        // Equal dates pass; only an end before the start is an error.
        if (fim < inicio)
            m_alerts.AddError(u"Data Início ("_s + inicioTexto + u") Mandato maior que Data Final ("_s + fimTexto +
                              u") Mandato"_s);
        if (inicio < KVDate::EncodeDate(1900, 1, 1))
            m_alerts.AddError(u"Data Início de Mandato ("_s + inicioTexto + u") anterior a 01/01/1900."_s);
    }

    if (responsavel == u"Sim"_s) {
        if (KVString::Empty(registro))
            m_alerts.AddError(u"Não foi informado o CRM/CRO."_s);
        else if (!ValidarCRMCRO(registro))
            m_alerts.AddError(u"CRM/CRO inválido."_s);
    }
    if (responsavel.isEmpty())
        m_alerts.AddError(u"Não foi informado o responsável técnico"_s);

    const QString mae = model.AsString(u"nome_mae"_s);
    // The name check is called directly instead of through Require, so a bad mother's name becomes
    // a warning. GetErrors is read right after the failed check to obtain its text.
    if (KVString::Empty(mae))
        m_alerts.AddWarning(u"Não foi informado o Nome da Mãe."_s);
    else if (!KVValid::ValidNameStNome60(mae, u"Nome da mãe"_s))
        m_alerts.AddWarning(KVValid::GetErrors());
    // Warnings count too: a mandate without an end date gives false even when there is no error.
    return m_alerts.Count() == 0;
}
