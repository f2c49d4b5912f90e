/*
 * Checks a typed period, finds where its opening balances come from, saves it, and supplies the
 * rows of the selection list. Validar gathers its findings in the alert list and stores nothing;
 * Salvar does not call it, so the caller must validate first and stop on errors. Creation goes
 * through the service, while changes go straight to the data access object. For the list, Ler
 * fetches the rows once and Filtrar narrows them in memory.
 */
#include "monthly/period/competencia_mensal_edicao.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/validation/kv_valid.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_id_vo.h"
#include "monthly/period/competencia_service.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/period/registro_ans_vo.h"

using namespace Qt::StringLiterals;

namespace CompetenciaMensalEdicao {

// Works on a copy: "2024/01" becomes "202401" and "12345-6" becomes "123456".
QString SemSeparadores(const QString &texto)
{
    QString s = texto;
    s.remove(u'/').remove(u'-').remove(u'.');
    return s;
}

namespace {

// Empty text counts as not numeric, so a month part that is missing is reported as invalid.
bool competenciaSoDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

void validarCompetenciaNova(const TCompetenciaMensalEntity &e, TKVAlertList &alertas)
{
    const QString registro = e.Fregistro_ans.trimmed();
    const QString competencia = e.Fcompetencia;
    // The chain gives at most one message about the registration.
    if (registro.isEmpty())
        alertas.AddError(u"O Registro ANS não foi informado."_s);
    else if (registro == u"000000"_s)
        alertas.AddError(u"O Registro ANS não foi informado é inválido."_s);
    // A registration with a wrong check digit would be stored and filed under it.
    else if (!TZQLib::RegistroANSValidar(registro))
        alertas.AddError(u"O Registro ANS informado é inválido."_s);
    if (competencia.trimmed().isEmpty()) {
        alertas.AddError(u"A Competência não foi informada."_s);
        // The remaining checks all work on the month, so a blank one ends here instead of adding
        // several errors for one cause.
        return;
    }
    // Comparing as text works because yyyymm has a fixed width with the year first: "202312" sorts
    // before "202401".
    if (competencia < TCompetenciaMensalDAO::PrimeiraCompetencia())
        alertas.AddError(u"A Competência para o DIOPS Mensal deve ser maior ou igual a 2024/01."_s);
    const QString mes = competencia.mid(4, 2);
    // Non-digits become 0 and so fail the range test: "202413" is reported as month 13, "2024ab"
    // as month ab.
    const int numero = competenciaSoDigitos(mes) ? mes.toInt() : 0;
    if (numero < 1 || numero > 12)
        alertas.AddError(u"O mês "_s + (competenciaSoDigitos(mes) ? QString::number(numero) : mes) +
                         u" da competência é inválido. Informe um mês entre 01 e 12."_s);
    const QString ano = competencia.mid(0, 4);
    const QString primeiroAno = TCompetenciaMensalDAO::PrimeiraCompetencia().left(4);
    const QString ultimoAno = QString::number(TPlanoContaPeriodoDAL::UltimoAnoDaVersao);
    // Separate from the comparison above, so "202312" receives both messages.
    if (ano < primeiroAno || ano > ultimoAno || !competenciaSoDigitos(ano))
        alertas.AddError(u"O ano da competência deve ser de "_s + primeiroAno + u" a "_s + ultimoAno + u"."_s +
                         (TPlanoContaPeriodoDAL::AlemDaVersao(ano)
                              ? u" "_s + TPlanoContaPeriodoDAL::MensagemAtualizarPrograma()
                              : QString()));
    // A blank registration already has its own error and is not looked up.
    if (!registro.isEmpty() && TCompetenciaMensalDAO().Exists(registro, competencia))
        alertas.AddError(u"O Registro ANS "_s + registro + u" e a Competência "_s + competencia +
                         u" informados, já existem !"_s);
}

} // namespace

void Validar(const TCompetenciaMensalEntity &e, bool novo, TKVAlertList &alertas)
{
    if (novo)
        validarCompetenciaNova(e, alertas);
    // From here on the checks apply to new and existing periods alike.
    KVEntityChecks::Require(alertas, KVValid::ValidCNPJ(e.Fcnpj, true));
    KVEntityChecks::Require(alertas, KVValid::ValidRazaoSocial(e.Fnome, true));
    // The name is kept whole or not at all: a longer one is said so, never cut.
    constexpr int kTamanhoNome = 60;
    // The length is taken from the name as typed, outer spaces included: 60 passes, 61 is an
    // error.
    if (e.Fnome.size() > kTamanhoNome)
        alertas.AddError(KVValid::TextoLongo(u"Nome"_s, e.Fnome.size(), kTamanhoNome));
    if (e.Fmodalidade_id.trimmed().isEmpty())
        alertas.AddError(u"A Modalidade não foi informada."_s);
}

QString CompetenciaAnterior(const QString &competencia, const QString &atual)
{
    // Has to come first, since the month arithmetic below would answer with a month before the
    // monthly edition began.
    if (competencia == TCompetenciaMensalDAO::PrimeiraCompetencia())
        return u"2023T4"_s;
    if (competencia.size() != 6 || !competenciaSoDigitos(competencia) ||
        competencia < TCompetenciaMensalDAO::PrimeiraCompetencia())
        return atual;
    // Six zeros fill the registration's place because the id is split by position; only the month
    // part is read back.
    const TCompetenciaMensalIDVO id(u"000000"_s + competencia);
    // The tests above let "202413" through; a month that fails validation has no neighbour, and
    // the fallback is returned.
    if (id.GetCompetenciaAnterior().Value().isEmpty())
        return atual;
    return id.GetCompetenciaAnterior().GetMaskedValue();
}

void Salvar(TCompetenciaService &servico, TCompetenciaMensalEntity &e, bool novo, bool copiarSaldoAnterior)
{
    if (!novo) {
        // Updating leaves the last opened period as it was.
        TCompetenciaMensalDAO().Update(e);
        return;
    }
    servico.Criar(e, copiarSaldoAnterior);
    // Comes after Criar so that a failed creation does not become the last opened period.
    TOpcaoMensalDAO().SetUltimaCompetencia(e.Fid);
}

} // namespace CompetenciaMensalEdicao

namespace CompetenciaMensalLista {

QList<TCompetenciaMensalLinha> Ler()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT id, registro_ans, competencia, nome, cnpj FROM competencia_mensal"
                                        " ORDER BY registro_ans, competencia DESC"_s);
    q->Open(u"ler as competências mensais"_s);
    QList<TCompetenciaMensalLinha> out;
    // The key columns are trimmed because Filtrar compares them exactly, and padding from the
    // database would prevent a match.
    for (; !q->Eof(); q->Next())
        out.append({q->FieldByName(u"id"_s).toString().trimmed(),
                    q->FieldByName(u"registro_ans"_s).toString().trimmed(),
                    q->FieldByName(u"competencia"_s).toString().trimmed(),
                    q->FieldByName(u"nome"_s).toString(),
                    q->FieldByName(u"cnpj"_s).toString().trimmed()});
    return out;
}

QList<TCompetenciaMensalLinha>
Filtrar(const QList<TCompetenciaMensalLinha> &linhas, const QString &registro, const QString &competencia, int limite)
{
    QList<TCompetenciaMensalLinha> out;
    for (const TCompetenciaMensalLinha &l : linhas) {
        // The limit counts rows kept, not rows read: with a limit of 2, reading stops once two
        // matches are held. The incoming order is preserved.
        if (limite > 0 && out.size() >= limite)
            break;
        if (!registro.isEmpty() && l.registro_ans != registro)
            continue;
        if (!competencia.isEmpty() && l.competencia != competencia)
            continue;
        out.append(l);
    }
    return out;
}

QString DescricaoOperadora(const TCompetenciaMensalLinha &linha)
{
    return u"<"_s + TRegistroAnsVO(linha.registro_ans).GetMaskedValue() + u"> "_s + linha.nome;
}

} // namespace CompetenciaMensalLista
