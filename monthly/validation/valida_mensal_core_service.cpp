/*
 * Holds the state of one validation run and does its writing to the database. The expected order
 * is to prepare the validation row, load the period, let the rule sets add their findings, and
 * write the totals last. Findings are tied to the row through the id that loading stores, so none
 * may be added before that step. The trial balance is fetched on first use and kept for the rules
 * that follow, and the two counters grow with each stored finding until the totals are written.
 */
#include "monthly/validation/valida_mensal_core_service.h"

#include "framework/system/kv_system_strings.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_id_vo.h"

#include <QDateTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString mascaraMes(const QString &competencia) { return KVString::ApplyEditMask(competencia, u"####/##;0"_s); }

} // namespace

void TValidaMensalCoreService::PrepararValidacao(const QString &CompetenciaMensalID)
{
    // Delete comes first because both steps use the same id; the other way round it would remove
    // the row just written. The counters in memory are not reset here or when the period is
    // loaded, so a second run needs a new service.
    TValidaDAO dao;
    dao.Delete(CompetenciaMensalID);
    TValidaEntity e;
    e.Fid = CompetenciaMensalID;
    e.Fdata_hora = QDateTime::currentDateTime();
    e.Fstatus = u"P"_s;
    dao.Insert(e);
}

QString TValidaMensalCoreService::TrimestreAnterior(const QString &Ano, const QString &Mes)
{
    // The result is year plus quarter, not year plus month: 2024 and "01" give 202304, 2024 and
    // "07" give 202402. The month must have two digits, as "1" matches no case and gives the empty
    // text.
    const int ano = Ano.toInt();
    if (Mes == u"01"_s)
        return QString::number(ano - 1) + u"04"_s;
    if (Mes == u"04"_s)
        return Ano + u"01"_s;
    if (Mes == u"07"_s)
        return Ano + u"02"_s;
    if (Mes == u"10"_s)
        return Ano + u"03"_s;
    return QString();
}

void TValidaMensalCoreService::CarregarDadosCompetencia(const QString &CompetenciaMensalID)
{
    TCompetenciaMensalDAO dao;
    const TCompetenciaMensalEntity periodo = dao.GetById(CompetenciaMensalID);
    TCompetenciaInfoDTO &info = m_competenciaInfo;
    info = TCompetenciaInfoDTO();
    // Drops the accounts read for an earlier period; otherwise Balancete would go on returning
    // them under the new id.
    m_balancete.reset();
    info.m_competenciaMensalID = CompetenciaMensalID;
    info.m_registroANS = periodo.Fregistro_ans;
    info.m_competencia = periodo.Fcompetencia;
    info.m_cnpj = periodo.Fcnpj;
    info.m_nome = periodo.Fnome;
    info.m_modalidadeId = periodo.Fmodalidade_id;
    info.m_competenciaMasked = mascaraMes(periodo.Fcompetencia);
    info.m_eAdministradora = dao.EAdministradora(CompetenciaMensalID);
    info.m_eCooperativa = dao.ECooperativa(CompetenciaMensalID);

    const TCompetenciaMensalIDVO id(CompetenciaMensalID);
    info.m_competenciaIDAnterior = id.GetCompetenciaMensalIDAnterior();
    // Positions count from 0, so mid(6, 6) skips the six-character registration: 123456202401
    // would give 202401. The year and month below are cut from the same id in the same way.
    info.m_competenciaAnterior = info.m_competenciaIDAnterior.mid(6, 6);
    info.m_competenciaAnteriorMasked = mascaraMes(info.m_competenciaAnterior);
    info.m_existeCompetenciaAnterior = dao.Exists(info.m_competenciaIDAnterior);
    info.m_competenciaIDPosterior = id.GetCompetenciaMensalIDPosterior();

    info.FAno = CompetenciaMensalID.mid(6, 4);
    info.m_mes = CompetenciaMensalID.mid(10, 2);
    info.m_competenciaTrimestralAnterior = TrimestreAnterior(info.FAno, info.m_mes);
    info.m_validarCompetenciaTrimestral = !info.m_competenciaTrimestralAnterior.isEmpty();
    if (info.m_validarCompetenciaTrimestral) {
        // Takes the year and the last digit of the quarter: 202304 becomes 2023, T and 4. The
        // existence flag is looked up only in this branch and otherwise stays false, so it has a
        // meaning only when the quarter is to be compared.
        info.m_competenciaTrimestralAnteriorMasked = info.m_competenciaTrimestralAnterior.left(4) + u"T"_s +
                                                     info.m_competenciaTrimestralAnterior.mid(5, 1);
        info.m_existeCompetenciaTrimestralAnterior = dao.ExisteCompetenciaTrimestral(
            info.m_registroANS, info.m_competenciaTrimestralAnterior);
    }
    info.m_planoContaID = PlanoContaMensal;
}

const TBalanceteMensalLido &TValidaMensalCoreService::Balancete()
{
    // The period must be loaded first, as the id comes from it. A trial balance without accounts
    // is kept too and not read again. The reference returned is valid until another period is
    // loaded.
    if (!m_balancete)
        m_balancete = TBalanceteMensalLido::Ler(m_competenciaInfo.m_competenciaMensalID);
    return *m_balancete;
}

void TValidaMensalCoreService::adicionar(const QString &Tipo,
                                         const QString &Quadro,
                                         const QString &CodigoErro,
                                         const QString &Descricao,
                                         const QString &Detalhe)
{
    TValidaItemEntity item = TValidaItemEntity::New();
    item.Fvalida_id = m_competenciaInfo.m_competenciaMensalID;
    item.Ftipo = Tipo;
    item.Fquadro = Quadro;
    item.Fcodigo_erro = CodigoErro;
    item.Fdescricao = Descricao;
    // Works on a copy, so the caller's text keeps its markers. Line breaks that are already real
    // are not touched.
    item.Fdetalhe = QString(Detalhe).replace(u"\\n"_s, u"\r\n"_s);
    item.Fstatus = u"P"_s;
    m_validaItemDAO.Insert(item);
    // Counted after the insert, so a finding that the database refuses is not in the totals. Every
    // type other than the warning counts as an error.
    if (Tipo == TipoAviso)
        ++m_totalWarnings;
    else
        ++m_totalErrors;
}

void TValidaMensalCoreService::AdicionarErro(const QString &Quadro,
                                             const QString &CodigoErro,
                                             const QString &Descricao,
                                             const QString &Detalhe)
{
    adicionar(TipoErro, Quadro, CodigoErro, Descricao, Detalhe);
}

void TValidaMensalCoreService::AdicionarAviso(const QString &Quadro,
                                              const QString &CodigoErro,
                                              const QString &Descricao,
                                              const QString &Detalhe)
{
    adicionar(TipoAviso, Quadro, CodigoErro, Descricao, Detalhe);
}

namespace {

struct TMascaraNumero {
    int decimais = 2;
    bool milhares = true;
};

TMascaraNumero lerMascara(const QString &Mask)
{
    QString mascara = Mask.trimmed();
    if (mascara.isEmpty())
        mascara = u"###,###,###,##0.00"_s;
    TMascaraNumero m;
    const qsizetype ponto = mascara.indexOf(u'.');
    // Decimals are the characters after the point, at most 4: "#,##0.00" gives 2 and a mask
    // without a point gives 0. A comma before the point, wherever it stands, turns the thousands
    // marks on.
    m.decimais = ponto < 0 ? 0 : int(std::min<qsizetype>(4, mascara.size() - ponto - 1));
    m.milhares = mascara.left(ponto < 0 ? mascara.size() : ponto).contains(u',');
    return m;
}

} // namespace

QString TValidaMensalCoreService::FormatNumber(double Number, const QString &Mask)
{
    const TMascaraNumero m = lerMascara(Mask);
    // Infinity and not-a-number are tested apart because their text has no "e" to find. The
    // exponent appears at both ends of the range, so 0.00001 and 1E15 both come out as 0.
    if (!std::isfinite(Number) || QString::number(Number, 'g', 15).contains(u'e'))
        Number = 0;
    // The decimal text is rounded once, from the binary value, to the mask's decimals.
    return TKVCurrency::ParseDecimal(QString::number(Number, 'f', m.decimais)).ToString(m.decimais, m.milhares);
}

QString TValidaMensalCoreService::FormatNumber(const TKVCurrency &Number, const QString &Mask)
{
    const TMascaraNumero m = lerMascara(Mask);
    return Number.ToString(m.decimais, m.milhares);
}

QString TValidaMensalCoreService::ExtractCompetenciaFormatada(const QString &CompetenciaMensalID)
{
    return mascaraMes(CompetenciaMensalID.mid(6, 6));
}

void TValidaMensalCoreService::UpdateTotalsWarningsErrors()
{
    // To be called after the last rule set, since findings added later would be stored but missing
    // from the totals in the row.
    TValidaDAO().UpdateTotalsWarningsErrors(m_competenciaInfo.m_competenciaMensalID, m_totalWarnings, m_totalErrors);
}
