#include "monthly/validation/valida_mensal_balancete_service.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/validation/valida_mensal_core_service.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString fmtBalancete(const TKVCurrency &valor) { return TValidaMensalCoreService::FormatNumber(valor); }

TKVCurrency valorDe(const TKVQueryPtr &q, const QString &campo)
{
    return QuadroValor::FromField(q->FieldByName(campo));
}

QString textoDe(const TKVQueryPtr &q, const QString &campo) { return q->FieldByName(campo).toString(); }

// The row's account as the findings name it: "code - description".
QString contaDe(const TKVQueryPtr &q) { return textoDe(q, u"conta"_s) + u" - "_s + textoDe(q, u"descricao"_s); }

// The closing balance of one account of the period; nothing when it has no row.
std::optional<TKVCurrency> saldoFinalDaConta(const QString &id, const QString &conta)
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT saldo_final FROM balancete_mensal WHERE"
        " competencia_mensal_id = :pcompetencia_mensal_id AND conta = :pconta"_s,
        id);
    q->SetParam(u"pconta"_s, conta);
    q->Open(u"ler o saldo final da conta %1"_s.arg(conta));
    if (q->Eof())
        return std::nullopt;
    return valorDe(q, u"saldo_final"_s);
}

// "\n" is the two-character marker that the finding writer turns into a line break.
const QString QuebraAchadoBalancete = u"\\n"_s;
const QString CrLfBalancete = u"\r\n"_s;
const QString AspasBalancete = u"\""_s;

} // namespace

QString TValidaMensalBalanceteService::id() const { return m_validaCore->CompetenciaInfo().m_competenciaMensalID; }

void TValidaMensalBalanceteService::erro(const QString &codigo, const QString &titulo, const QString &detalhe)
{
    m_validaCore->AdicionarErro(Quadro, codigo, titulo, detalhe);
}

void TValidaMensalBalanceteService::aviso(const QString &codigo, const QString &titulo, const QString &detalhe)
{
    m_validaCore->AdicionarAviso(Quadro, codigo, titulo, detalhe);
}

void TValidaMensalBalanceteService::Executar(TValidaMensalCoreService &ValidaCore)
{
    m_validaCore = &ValidaCore;
    saldosMesAnterior();
    saldosTrimestreAnterior();
    contasZeradas();
    resultadoAbertoEmJaneiro();
    receitaDespesaPositivas();
    conta1319();
    ativoPassivo();
    sinaisDoPlano();
    resultadoDoPeriodo();
    contasDeCompensacao();
    contasDeGrupo();
}

void TValidaMensalBalanceteService::saldosMesAnterior()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    const QString &cur = info.m_competenciaMasked;
    const QString &prev = info.m_competenciaAnteriorMasked;
    if (info.m_competencia == TCompetenciaMensalDAO::PrimeiraCompetencia()) {
        aviso(u"BLC001"_s, u"Competência Inicial do DIOPS Mensal"_s,
              u"A Competência "_s + cur +
                  u" é a primeira a ser entregue do DIOPS Mensal, portanto não haverá validação com os Saldos Finais e "
                  "Iniciais da Competência Mensal anterior "_s +
                  prev + u"."_s + QuebraAchadoBalancete +
                  u"OBS: Se existir a Competência Trimestral 2023T4, a validação entre Saldos Iniciais e Finais será "
                  "feita através dela."_s);
        return;
    }
    if (!info.m_existeCompetenciaAnterior) {
        aviso(u"BLC002"_s, u"Competência Mensal Anterior não Cadastrada"_s,
              u"A Competência Mensal anterior "_s + prev +
                  u" não está cadastrada, portanto não é possível comparar os Saldos Finais e Iniciais entre as "
                  "Competências Mensais"_s);
        return;
    }
    compararSaldos(m_balanceteMensalDAO.GetSaldosDivergentesMes(id(), info.m_competenciaIDAnterior),
                   {u"BLC003"_s, u"Conta não existe na Competência Mensal Anterior"_s, u"Competência Anterior "_s,
                    u"BLC004"_s, u"Conta com Saldo Final e Inicial divergentes entre Competências Mensais"_s,
                    u"Mensal"_s, prev});
}

void TValidaMensalBalanceteService::saldosTrimestreAnterior()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    if (!info.m_validarCompetenciaTrimestral)
        return;
    const QString &qtr = info.m_competenciaTrimestralAnteriorMasked;
    if (!info.m_existeCompetenciaTrimestralAnterior) {
        aviso(u"BLC005"_s, u"Competência Trimestral Anterior não cadastrada"_s,
              u"A Competência Trimestral anterior "_s + qtr +
                  u" não está cadastrada, portanto não é possível comparar os Saldos Finais e Iniciais entre "
                  "Competências Mensal x Trimestral"_s);
        return;
    }
    compararSaldos(m_balanceteMensalDAO.GetSaldosDivergentesTrimestre(id(), info.m_competenciaTrimestralAnterior),
                   {u"BLC006"_s, u"Conta não existe na Competência Trimestral Anterior"_s,
                    u"Competência Trimestral Anterior "_s, u"BLC007"_s,
                    u"Conta com Saldo Final e Inicial divergentes entre Competência Mensal x Trimestral"_s,
                    u"Trimestral"_s, qtr});
}

void TValidaMensalBalanceteService::compararSaldos(const TKVQueryPtr &q, const TComparacao &c)
{
    const QString &cur = m_validaCore->CompetenciaInfo().m_competenciaMasked;
    for (; !q->Eof(); q->Next()) {
        const QString conta = contaDe(q);
        const TKVCurrency inicial = valorDe(q, u"saldo_inicial"_s);
        if (q->FieldByName(u"saldo_final"_s).isNull())
            erro(c.codigoAusente, c.tituloAusente,
                 u"A Conta "_s + conta + u" não existe na "_s + c.anterior + c.rotulo + QuebraAchadoBalancete +
                     u"Saldo inicial: "_s + fmtBalancete(inicial));
        else
            erro(c.codigoDivergente, c.tituloDivergente,
                 u"A conta "_s + conta +
                     u" está com Saldo Final e Inicial divergentes entre as Competências Mensal x "_s + c.tipo +
                     u": "_s + QuebraAchadoBalancete + c.rotulo + u" (saldo final)="_s +
                     fmtBalancete(valorDe(q, u"saldo_final"_s)) + QuebraAchadoBalancete + cur + u" (saldo inicial)="_s +
                     fmtBalancete(inicial));
    }
}

void TValidaMensalBalanceteService::contasZeradas()
{
    TKVQueryPtr q = m_balanceteMensalDAO.GetContasValoresZerados(id());
    for (; !q->Eof(); q->Next())
        aviso(u"BLC008"_s, u"Conta com saldo 0"_s,
              u"A Conta "_s + contaDe(q) + u" está com saldo 0, verifique se o Saldo está correto."_s);
}

void TValidaMensalBalanceteService::resultadoAbertoEmJaneiro()
{
    if (m_validaCore->CompetenciaInfo().m_mes != u"01"_s)
        return;
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(u"SELECT conta, descricao, saldo_inicial FROM balancete_mensal WHERE"
                                                  " (competencia_mensal_id = :pcompetencia_mensal_id) AND"
                                                  " (conta IN ('3', '4', '6', '7')) AND (saldo_inicial <> 0)"
                                                  " ORDER BY conta"_s,
                                                  id());
    q->Open(u"ler os saldos iniciais dos grupos de resultado"_s);
    for (; !q->Eof(); q->Next())
        erro(u"BLC009"_s, u"Conta com saldo inicial diferente de 0"_s,
             u"O saldo Inicial da conta "_s + contaDe(q) + u" está diferente de 0."_s + QuebraAchadoBalancete +
                 u"Para o mês 1, as contas do grupo 3, 4, 6 e 7 devem ter saldo inicial igual a 0."_s +
                 QuebraAchadoBalancete + u"Saldo Inicial = "_s + fmtBalancete(valorDe(q, u"saldo_inicial"_s)));
}

void TValidaMensalBalanceteService::receitaDespesaPositivas()
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT conta, descricao, saldo_final FROM balancete_mensal WHERE competencia_mensal_id = "
        ":pcompetencia_mensal_id AND (conta = '3' OR conta = '4') AND (saldo_final <= 0) ORDER BY conta"_s,
        id());
    q->Open(u"ler os saldos finais das receitas e despesas"_s);
    for (; !q->Eof(); q->Next())
        erro(u"BLC010"_s, u"As contas 3 e 4 devem ter Saldo Final maior que 0"_s,
             u"O saldo final da conta "_s + contaDe(q) + u" está igual a 0."_s + QuebraAchadoBalancete +
                 u"Saldo Final = "_s + fmtBalancete(valorDe(q, u"saldo_final"_s)));
}

void TValidaMensalBalanceteService::conta1319()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    if (info.m_eCooperativa)
        return;
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT conta, descricao, saldo_inicial, saldo_final FROM balancete_mensal WHERE competencia_mensal_id = "
        ":pcompetencia_mensal_id AND (conta = '1319') AND (saldo_inicial <> 0 OR saldo_final <> 0 )"_s,
        id());
    q->Open(u"ler a conta 1319"_s);
    for (; !q->Eof(); q->Next())
        erro(u"BLC010"_s, u"Movimento indevido na conta 1319"_s,
             u"Você tem movimento na conta "_s + contaDe(q) +
                 u" que é exclusiva para Cooperativas. Sua Modalidade na Competência está definida como "_s +
                 info.m_modalidadeId + u"."_s + QuebraAchadoBalancete + u"Saldo Inicial = "_s +
                 fmtBalancete(valorDe(q, u"saldo_inicial"_s)) + QuebraAchadoBalancete + u"Saldo Final = "_s +
                 fmtBalancete(valorDe(q, u"saldo_final"_s)));
}

void TValidaMensalBalanceteService::ativoPassivo()
{
    const auto saldo = [this](const QString &conta) { return saldoFinalDaConta(id(), conta).value_or(TKVCurrency()); };
    const TKVCurrency ativo = saldo(u"1"_s);
    const TKVCurrency passivo = saldo(u"2"_s);
    // Compared as printed, so that balances equal to the cent are equal.
    if (fmtBalancete(ativo) == fmtBalancete(passivo))
        return;
    if (m_validaCore->CompetenciaInfo().m_mes == u"12"_s) {
        erro(u"BLC012"_s, u"Saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no Mês 12"_s,
             u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + QuebraAchadoBalancete +
                 u"Saldo final Ativo  = "_s + fmtBalancete(ativo) + QuebraAchadoBalancete +
                 u"Saldo final Passivo = "_s + fmtBalancete(passivo));
        return;
    }
    const TKVCurrency receita = saldo(u"3"_s);
    const TKVCurrency despesa = saldo(u"4"_s);
    const TKVCurrency resultado = saldo(u"61"_s);
    const TKVCurrency r = passivo + receita - despesa - resultado;
    if (fmtBalancete(ativo) == fmtBalancete(r))
        return;
    erro(u"BLC013"_s, u"A validação do Balancete não está correta (1 = 2 + 3 - 4 - 61)"_s,
         u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + QuebraAchadoBalancete +
             u"Total Ativo (1) = "_s + fmtBalancete(ativo) + QuebraAchadoBalancete + u"Total Passivo (2) = "_s +
             fmtBalancete(passivo) + QuebraAchadoBalancete + u"Total Receita (3) = "_s + fmtBalancete(receita) +
             QuebraAchadoBalancete + u"Total Despesa (4) = "_s + fmtBalancete(despesa) + QuebraAchadoBalancete +
             u"Total (61) = "_s + fmtBalancete(resultado) + QuebraAchadoBalancete +
             u"Passivo + Receita - Despesa - Resultado = "_s + fmtBalancete(r));
}

void TValidaMensalBalanceteService::sinaisDoPlano()
{
    const QString plano = m_validaCore->CompetenciaInfo().m_planoContaID;
    // Without the chart's accounts no sign can be checked: one warning says so.
    if (const QString semPlano = TPlanoContaEstruturaDAL().InstalarSeVazio(plano); !semPlano.isEmpty()) {
        aviso(u"BLC014"_s, u"Plano de Contas não instalado"_s,
              u"Os sinais das contas não puderam ser conferidos com o Plano de Contas Padrão da ANS. "_s + semPlano);
        return;
    }
    // Passes 1 and 2: the opening (a warning) and the closing balances (an error)
    // against the sign of the same account in the chart.
    struct TPasso {
        QString campo;
        QString rotulo;
        bool erro;
    };
    for (const TPasso &passo :
         {TPasso{u"saldo_inicial"_s, u"Saldo Inicial"_s, false}, TPasso{u"saldo_final"_s, u"Saldo Final"_s, true}}) {
        const QString campo = u"balancete_mensal."_s + passo.campo;
        TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
            u"SELECT balancete_mensal.conta, balancete_mensal.descricao, "_s + campo +
                u", PlanoContaEstrutura.Id_conta, PlanoContaEstrutura.sinal"
                " FROM balancete_mensal INNER JOIN PlanoContaEstrutura ON balancete_mensal.conta ="
                " PlanoContaEstrutura.id_conta"
                " WHERE (balancete_mensal.competencia_mensal_id = :pcompetencia_mensal_id)"
                " AND ( ("_s +
                campo + u" < 0 AND PlanoContaEstrutura.sinal='+') OR ("_s + campo +
                u" > 0 AND PlanoContaEstrutura.sinal='-'))"
                " AND (PlanoContaEstrutura.PlanoContaID = :pPlanoContaID) ORDER BY balancete_mensal.conta"_s,
            id());
        q->SetParam(u"pPlanoContaID"_s, plano);
        q->Open(u"comparar os sinais com o plano de contas"_s);
        for (; !q->Eof(); q->Next()) {
            const QString conta = textoDe(q, u"conta"_s);
            QString detalhe = u"O "_s + passo.rotulo + u" da Conta "_s + conta + u" ("_s + textoDe(q, u"descricao"_s) +
                              u") "_s + QuebraAchadoBalancete + u"deveria ser "_s + AspasBalancete +
                              textoDe(q, u"sinal"_s).trimmed() + AspasBalancete +
                              u",  está divergente. A ANS poderá validar isto futuramente."_s;
            if (conta.trimmed().startsWith(u"25"_s))
                detalhe += CrLfBalancete +
                           u"Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos "
                           "Acumulados"_s;
            detalhe += passo.rotulo + u" = "_s + fmtBalancete(valorDe(q, passo.campo));
            if (passo.erro)
                erro(u"BLC014"_s, u"Conta com sinal divergente do Plano de Contas)"_s, detalhe);
            else
                aviso(u"BLC014"_s, u"Conta com sinal divergente do Plano de Contas)"_s, detalhe);
        }
    }

    // Pass 3: analytic revenue and expense accounts against the sign of their
    // nine-character account ending in 0.
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT * FROM balancete_mensal WHERE (balancete_mensal.competencia_mensal_id = :pcompetencia_mensal_id)"
        " AND (balancete_mensal.saldo_final <> 0) and (Char_Length(balancete_mensal.conta)>=9) AND"
        " (Left(balancete_mensal.conta,1)='3' Or Left(balancete_mensal.conta,1)='4')"
        " ORDER BY balancete_mensal.conta"_s,
        id());
    q->Open(u"ler as contas analíticas de receita e despesa"_s);
    TKVQueryPtr sinal = KVData::CreateQuery(
        u"select sinal from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID and id_conta = :pid_conta"_s);
    for (; !q->Eof(); q->Next()) {
        const QString conta = textoDe(q, u"conta"_s).trimmed();
        if (conta.size() == 9 && conta.at(8) == u'0')
            continue;
        if (conta.startsWith(u"4615"_s))
            continue;
        sinal->SetParam(u"pPlanoContaID"_s, plano);
        sinal->SetParam(u"pid_conta"_s, QString(conta.left(8) + u"0"_s));
        sinal->Open(u"ler o sinal da conta no plano de contas"_s);
        if (sinal->Eof())
            continue;
        const QString esperado = sinal->FieldByName(u"sinal"_s).toString().trimmed();
        const TKVCurrency saldoFinal = valorDe(q, u"saldo_final"_s);
        if ((esperado == u"-"_s && saldoFinal > TKVCurrency()) || (esperado == u"+"_s && saldoFinal < TKVCurrency()))
            erro(u"BLC014"_s, u"Conta com sinal divergente do Plano de Contas"_s,
                 u"O Saldo Final da Conta "_s + conta + u" ("_s + textoDe(q, u"descricao"_s) + u") "_s +
                     QuebraAchadoBalancete + u"deveria ser "_s + AspasBalancete + esperado + AspasBalancete +
                     u",  está divergente."_s + u"Saldo Final = "_s + fmtBalancete(saldoFinal));
    }
}

void TValidaMensalBalanceteService::resultadoDoPeriodo()
{
    const auto movimento = [this](const QString &expressao, const QString &alias, const QString &conta) {
        TKVQueryPtr q = TBalanceteMensalDAO::Consulta(u"select "_s + expressao + u" as "_s + alias +
                                                          u" from balancete_mensal WHERE competencia_mensal_id ="
                                                          " :pcompetencia_mensal_id AND conta = :pconta"_s,
                                                      id());
        q->SetParam(u"pconta"_s, conta);
        q->Open(u"ler o movimento da conta %1"_s.arg(conta));
        return q->Eof() ? TKVCurrency() : valorDe(q, alias);
    };
    const TKVCurrency receita = movimento(u"(saldo_final - saldo_inicial)"_s, u"total_receita"_s, u"3"_s);
    const TKVCurrency despesa = movimento(u"(saldo_final - saldo_inicial)"_s, u"total_despesa"_s, u"4"_s);
    const TKVCurrency r61 = movimento(u"(saldo_inicial - saldo_final)"_s, u"total61"_s, u"61"_s);
    const TKVCurrency r = receita - despesa - r61;
    if (r.IsZero())
        aviso(u"BLC015"_s, u"Resultado do Período"_s,
              u"O Resultado do período (3 - 4 - 61) tem que ser diferente de 0"_s + QuebraAchadoBalancete +
                  u"Resultado Calculado = "_s + fmtBalancete(r));
}

void TValidaMensalBalanceteService::contasDeCompensacao()
{
    TBalanceteMensalEntity ativo;
    TBalanceteMensalEntity passivo;
    if (!m_balanceteMensalDAO.Ler(id(), u"19"_s, ativo) || !m_balanceteMensalDAO.Ler(id(), u"29"_s, passivo))
        return;
    if (ativo.Saldo_Inicial != passivo.Saldo_Inicial)
        erro(u"BLC016"_s, u"Saldo Inicial da 19 tem que igual da 29"_s,
             QuebraAchadoBalancete +
                 u"O Saldo Inicial da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s +
                 QuebraAchadoBalancete + u"Saldo Inicial (19) = "_s + fmtBalancete(ativo.Saldo_Inicial) +
                 QuebraAchadoBalancete + u"Saldo Inicial (29) = "_s + fmtBalancete(passivo.Saldo_Inicial));
    if (ativo.Saldo_Final != passivo.Saldo_Final)
        erro(u"BLC016"_s, u"Saldo Final da 19 tem que igual da 29"_s,
             QuebraAchadoBalancete +
                 u"O Saldo Final da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s +
                 QuebraAchadoBalancete + u"Saldo Final (19) = "_s + fmtBalancete(ativo.Saldo_Final) +
                 QuebraAchadoBalancete + u"Saldo Final (29) = "_s + fmtBalancete(passivo.Saldo_Final));
}

void TValidaMensalBalanceteService::contasDeGrupo()
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(u"select conta from balancete_mensal where competencia_mensal_id ="
                                                  " :pcompetencia_mensal_id and"
                                                  " (conta = '1' or conta = '2' or conta = '3' or conta = '4')"_s,
                                                  id());
    q->Open(u"procurar as contas de grupo"_s);
    QStringList presentes;
    for (; !q->Eof(); q->Next())
        presentes << q->FieldByName(u"conta"_s).toString().trimmed();
    const std::pair<QString, QString> grupos[] = {
        {u"1"_s, u"Ativo"_s}, {u"2"_s, u"Passivo"_s}, {u"3"_s, u"Receitas"_s}, {u"4"_s, u"Despesas"_s}};
    for (const auto &[conta, nome] : grupos)
        if (!presentes.contains(conta))
            erro(u"BLC017"_s,
                 u"A conta de grupo "_s + AspasBalancete + conta + AspasBalancete + u" "_s + nome +
                     u", não foi encontrada."_s,
                 u"A estrutura do Balancete é inválida, a conta de grupo "_s + AspasBalancete + conta + AspasBalancete +
                     u" deve existir."_s);
}
