/*
 * Reads and writes the equity lines and participations of one operator, quarter and kind of
 * company. Carregar fills both lists, and the equity edit check, cell look and saving rely on
 * them, so it must run before an equity line can be changed. Equity amounts pass through the sign
 * rule before the update, while participations are validated through the entity's BLL and DAL and
 * then inserted or updated. Each successful write ends with Carregar, which replaces both vectors
 * and so ends every reference into them.
 */
#include "financial/solvency/solvencia_quadro.h"

#include "entities/quadros/solvencia_participacao_entity.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

using namespace Qt::StringLiterals;

namespace {

// Binds the three values that the statements of this class share, so each SQL text must name all
// three parameters. The company type keeps the operator's rows apart from the insurer's within the
// same quarter.
void bindSolvencia(TKVQuery &q, const QString &operadora, const QString &trimestre, TSolvenciaEmpresa empresa)
{
    TZQLib::AtribuiOperadoraTrimestre(q, operadora, trimestre);
    q.SetParam(u"ptipo_empresa"_s, TSolvenciaQuadro::TipoEmpresa(empresa));
}

} // namespace

TSolvenciaQuadro::TSolvenciaQuadro(const QString &operadora, const QString &trimestre, TSolvenciaEmpresa empresa)
    : m_operadora(operadora), m_trimestre(trimestre), m_empresa(empresa)
{
}

QString TSolvenciaQuadro::TipoEmpresa(TSolvenciaEmpresa empresa)
{
    return empresa == TSolvenciaEmpresa::Operadora ? u"Operadora"_s : u"Seguradora"_s;
}

// Both parts are trimmed so that padding does not spoil a match: "Operadora " and " 123" give
// "Operadora|123".
QString TSolvenciaQuadro::ChaveParticipacao(const QString &tipoEmpresa, const QString &cpfCnpj)
{
    return tipoEmpresa.trimmed() + u'|' + cpfCnpj.trimmed();
}

// Text comparison gives the order of time because the quarter is the year followed by two digits:
// "200904" passes and "201001" does not. An empty quarter sorts before both and therefore passes
// too.
bool TSolvenciaQuadro::TrimestreComSeguradora(const QString &trimestre) { return trimestre <= u"200904"_s; }

TKVCurrency
TSolvenciaQuadro::ValorComSinal(TSolvenciaEmpresa empresa, const QString &identificador, const TKVCurrency &valor)
{
    // For the operator, -5 on "aee_oper" stays -5, while -5 on another line becomes 5. For the
    // insurer -5 becomes 5 even on AEE_OPER, since the kind of company is part of the condition.
    const bool podeSerNegativo = empresa == TSolvenciaEmpresa::Operadora &&
                                 identificador.compare(u"AEE_OPER"_s, Qt::CaseInsensitive) == 0;
    if (valor < TKVCurrency() && !podeSerNegativo)
        return -valor;
    return valor;
}

void TSolvenciaQuadro::Carregar()
{
    // Both lists are read into locals and moved into the members together at the end. If the
    // second query fails, the quadro keeps its earlier equity lines and participations instead of
    // a mix of old and new.
    std::vector<TSolvenciaPatrimonioLinha> patrimonio;
    {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL << u"select * from solvencia_patrimonio where id_operadora = :pid_operadora and id_trimestre = "
                  u":pid_trimestre and tipo_empresa = :ptipo_empresa order by id_sequencia"_s;
        bindSolvencia(*q, m_operadora, m_trimestre, m_empresa);
        for (q->Open(u"ler o patrimônio da solvência"_s); !q->Eof(); q->Next()) {
            TSolvenciaPatrimonioLinha l;
            l.identificador = q->FieldByName(u"id_identificador"_s).toString();
            l.sequencia = q->FieldByName(u"id_sequencia"_s).toString();
            l.descricao = q->FieldByName(u"descricao"_s).toString();
            l.valor = QuadroLinhas::Valor(q->FieldByName(u"valor"_s));
            patrimonio.push_back(std::move(l));
        }
    }
    std::vector<TSolvenciaParticipacaoLinha> participacoes;
    {
        TKVQueryPtr q = KVData::CreateQuery();
        // The left join keeps a participation whose CPF or CNPJ has no controlada row in the same
        // quarter; its name then comes back null and is stored as an empty string. An inner join
        // would drop such a row from the list.
        q->SQL << u"select t1.cpf_cnpj, t1.valor, t2.nome from solvencia_participacao t1"_s
               << u" left join controlada t2 on t2.cpf_cnpj = t1.cpf_cnpj and t2.id_operadora = t1.id_operadora"_s
               << u" and t2.id_trimestre = t1.id_trimestre"_s
               << u" where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre"_s
               << u" and t1.tipo_empresa = :ptipo_empresa order by t1.cpf_cnpj"_s;
        bindSolvencia(*q, m_operadora, m_trimestre, m_empresa);
        for (q->Open(u"ler as participações da solvência"_s); !q->Eof(); q->Next()) {
            TSolvenciaParticipacaoLinha l;
            l.cpfCnpj = q->FieldByName(u"cpf_cnpj"_s).toString();
            l.nome = q->FieldByName(u"nome"_s).toString();
            l.valor = QuadroLinhas::Valor(q->FieldByName(u"valor"_s));
            participacoes.push_back(std::move(l));
        }
    }
    m_patrimonio = std::move(patrimonio);
    m_participacoes = std::move(participacoes);
}

bool TSolvenciaQuadro::PodeEditar(int linha, const QString &coluna) const
{
    return linha >= 0 && linha < static_cast<int>(m_patrimonio.size()) &&
           coluna.compare(u"valor"_s, Qt::CaseInsensitive) == 0;
}

TQuadroAparencia TSolvenciaQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    if (!PodeEditar(linha, coluna))
        return a;
    a.entrada = true;
    // PodeEditar has already checked the range, so the index lies within m_patrimonio.
    const auto &valor = m_patrimonio[size_t(linha)].valor;
    a.negativo = valor && *valor < TKVCurrency();
    return a;
}

void TSolvenciaQuadro::GravarValor(const QString &identificador, const QString &digitado)
{
    // The lookup runs before anything is written, so an unknown identifier raises without touching
    // the table. The reference is needed for the description in the message below and ends with
    // Carregar.
    const TSolvenciaPatrimonioLinha &linha = QuadroLinhas::DoIdentificador(
        m_patrimonio, identificador, u"A linha \"%1\" não faz parte do quadro Solvência deste trimestre."_s);
    const TKVCurrency valor = ValorComSinal(m_empresa, identificador, ValorDigitado::Ler(digitado));
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"update solvencia_patrimonio set valor = :pvalor where id_operadora = :pid_operadora and id_trimestre = "
              u":pid_trimestre and tipo_empresa = :ptipo_empresa and id_identificador = :pid_identificador"_s;
    bindSolvencia(*q, m_operadora, m_trimestre, m_empresa);
    q->SetParam(u"pvalor"_s, valor.ToDecimalText(2));
    q->SetParam(u"pid_identificador"_s, identificador);
    q->ExecSQL(u"gravar o valor do patrimônio da solvência"_s);
    // The line was found in the loaded copy, so a count of 0 means that its row has gone from the
    // table since the last load.
    if (q->RowsAffected() != 1)
        throw EKVError(u"A linha \"%1\" da Solvência não existe mais neste trimestre."_s.arg(linha.descricao));
    Carregar();
}

void TSolvenciaQuadro::ValidarParticipacao(const QString &cpfCnpj,
                                           const TKVCurrency &valor,
                                           bool nova,
                                           TKVAlertList &alertas) const
{
    TSolvencia_Participacao participacao;
    TSolvencia_ParticipacaoModel &model = participacao.Model();
    model.SetValue(u"id_operadora"_s, m_operadora);
    model.SetValue(u"id_trimestre"_s, m_trimestre);
    model.SetValue(u"tipo_empresa"_s, TipoEmpresa(m_empresa));
    model.SetValue(u"cpf_cnpj"_s, cpfCnpj);
    model.SetValue(u"valor"_s, valor);
    // This is the BLL's own list, and it ends with the local participacao, so its findings are
    // passed on to the caller's list at the end.
    TKVAlertList &lista = participacao.BLL().GetAlertList();
    // Only a new participation is checked for a duplicate; when an existing one is changed,
    // finding its row is the expected case.
    if (nova && participacao.DAL().ExisteSolvenciaParticipacao(model))
        lista.AddError(u"Já existe uma Participação com este CNPJ("_s +
                       KVString::FormatMask(cpfCnpj, TFormatMask::fmCNPJ) + u")."_s);
    // The result is not used here: GravarParticipacao decides by the number of alerts.
    participacao.BLL().IsValid(model, nova);
    alertas.AddAlertList(&lista);
}

bool TSolvenciaQuadro::GravarParticipacao(const QString &cpfCnpj,
                                          const TKVCurrency &valor,
                                          bool nova,
                                          TKVAlertList &alertas)
{
    ValidarParticipacao(cpfCnpj, valor, nova, alertas);
    // Entries that were already in alertas count as well, so the caller must pass an empty list or
    // the save is refused.
    if (alertas.Count() > 0)
        return false;
    TKVQueryPtr q = KVData::CreateQuery();
    if (nova)
        q->SQL << u"insert into solvencia_participacao (id_operadora, id_trimestre, cpf_cnpj, tipo_empresa, valor) "
                  u"values (:pid_operadora, :pid_trimestre, :pcpf_cnpj, :ptipo_empresa, :pvalor)"_s;
    else
        q->SQL << u"update solvencia_participacao set valor = :pvalor where id_operadora = :pid_operadora and "
                  u"id_trimestre = :pid_trimestre and cpf_cnpj = :pcpf_cnpj and tipo_empresa = :ptipo_empresa"_s;
    // Insert and update use the same parameter names, so one set of bindings serves both.
    bindSolvencia(*q, m_operadora, m_trimestre, m_empresa);
    q->SetParam(u"pcpf_cnpj"_s, cpfCnpj);
    q->SetParam(u"pvalor"_s, valor.RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"gravar a participação da solvência"_s);
    Carregar();
    return true;
}

// The number of deleted rows is not examined, so a participation that is already gone leads only
// to a reload.
void TSolvenciaQuadro::ExcluirParticipacao(const QString &cpfCnpj)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"delete from solvencia_participacao where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
           u"and cpf_cnpj = :pcpf_cnpj and tipo_empresa = :ptipo_empresa"_s;
    bindSolvencia(*q, m_operadora, m_trimestre, m_empresa);
    q->SetParam(u"pcpf_cnpj"_s, cpfCnpj);
    q->ExecSQL(u"excluir a participação da solvência"_s);
    Carregar();
}
