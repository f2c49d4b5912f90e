/*
 * Looks up responsible persons by document or kind and validates one before it is stored. The rule
 * first searches for another holder of the same kind, then picks the document and name checks by
 * type of person, and finally checks the registration text. Failures are gathered as alerts
 * instead of stopping at the first.
 */
#include "entities/registration/responsavel_entity.h"

#include "entities/registration/nome_por_documento.h"
#include "entities/registration/outro_do_mesmo_tipo.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

#include <memory>

using namespace Qt::StringLiterals;

QString TResponsavelDAL::GetNomeResponsavel(const QString &CNPJ)
{
    return KVNomePorDocumento::Nome(u"responsavel"_s, CNPJ, u"ler o nome do responsável"_s);
}

// The texts come from the edit dialog untrimmed: the casts let a text longer than its
// column simply match nothing instead of failing in the engine.
QString TResponsavelDAL::GetNomeResponsavelTipo(const TResponsavelModel &model)
{
    // The shared helper binds the parameters by name and returns the first selected column, so the
    // select must keep these names and start with Nome.
    return KVOutroDoMesmoTipo::Nome(u"select Nome from Responsavel where cpf_cnpj <> cast(:pcpf_cnpj as varchar(100))"
                                    u" and tipo = cast(:ptipo as varchar(100))"
                                    u" and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
                                    model,
                                    u"procurar responsável do mesmo tipo"_s);
}

bool TResponsavelBLL::IsValid(TResponsavelModel &model, bool isInserting)
{
    // The alert list is not cleared here, so alerts already in it also make the result false.
    Q_UNUSED(isInserting);
    const QString tipo = model.AsString(u"tipo"_s);
    const QString tipoPessoa = model.AsString(u"tipo_pessoa"_s);
    const QString cpfCnpj = model.AsString(u"cpf_cnpj"_s);
    const QString nome = model.AsString(u"nome"_s);
    const QString registro = model.AsString(u"registro"_s);

    {
        TResponsavelDAL dal;
        const QString outro = dal.GetNomeResponsavelTipo(model);
        if (!outro.isEmpty())
            m_alerts.AddError(u"Já existe um Responsável com este Tipo: "_s + tipo + u" Nome: "_s + outro);
    }
    // Only the first letter counts, in upper case: F leads to the CPF and personal name checks, J
    // to the CNPJ and company name checks.
    if (tipoPessoa.startsWith(u'F')) {
        Require(KVValid::ValidCPF(cpfCnpj, true));
        Require(KVValid::ValidName(nome));
    }
    if (tipoPessoa.startsWith(u'J')) {
        Require(KVValid::ValidCNPJ(cpfCnpj, true));
        Require(KVValid::ValidRazaoSocial(nome, true));
    }
    // Emptiness is tested first, so a blank registration gets its own message and not the one
    // about characters.
    if (KVString::Empty(registro)) {
        m_alerts.AddError(u"Não foi informado o Registro."_s);
    } else if (!KVValid::ValidStringFromArray(
                   registro, u"-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\\abcdefghijklmnopqrstuvwxyz"_s)) {
        // Built by hand rather than through AddError so that it can also carry the rejected text
        // in Content, which must be set before the alert is moved into the list.
        auto alert = std::make_unique<TKVAlert>(
            KVValid::GetErrors() +
            u" para o campo \"Registro\". Caracteres validos: [0-9 A-Z a-z \\ / -]\r\nRegistro: "_s + registro);
        alert->Content = registro;
        m_alerts.AddAlert(std::move(alert));
    }
    return m_alerts.Count() == 0;
}
