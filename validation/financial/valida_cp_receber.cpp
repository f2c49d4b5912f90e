// The check of the premiums-receivable section of the 2016 layout: the pro-rata
// revenue answer, an empty section and the roll-forward of each month.
#include "validation/financial/valida_cp_receber.h"

#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

// Makes three checks in turn: the pro-rata answer, whether any line holds a value, and the
// roll-forward for each plan and month. None of them returns early, so an empty section still goes
// through the monthly comparison.
void TValidaContraprestacaoReceber::ValidarContraprestacaoReceber()
{
    const QString quadro = QStringLiteral("Contraprestação Receber");
    const QString quebra = QStringLiteral("\r\n");
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select CPReceberID, ReceitaProRata from CPReceber where OperadoraID = "
                       ":pOperadoraID and TrimestreID = :pTrimestreID"));
    q->SetParam(QStringLiteral("pOperadoraID"), m_contexto.IdOperadora);
    q->SetParam(QStringLiteral("pTrimestreID"), m_contexto.IdTrimestre);
    q->Open(QStringLiteral("ler o quadro Contraprestação Receber"));
    const QVariant cabecalho = q->Eof() ? QVariant() : q->FieldValue(0);
    // Eof is tested first so that the second column is read only when a row exists. A missing
    // header and a blank answer give the same error.
    if (q->Eof() || q->FieldValue(1).toString().trimmed().isEmpty())
        AdicionarErro(
            QStringLiteral("Erro"), quadro, QStringLiteral("Não foi informado um valor para o campo Receita Pro Rata"));

    // A line counts as filled when at least one of four amounts is not zero; coalesce makes a null
    // amount count as zero. One such line is enough, hence "first 1".
    TKVQueryPtr l = KVData::CreateQuery(
        QStringLiteral("select first 1 CPReceberID from CPReceberLancamento where CPReceberID = :pCPReceberID and "
                       "(coalesce(CONTRAPRESTACAOINDIVIDUAL, 0) <> 0 or coalesce(CONTRAPRESTACAOCOLETIVO, 0) <> 0 or "
                       "coalesce(PROVISIONADOINDIVIDUAL, 0) <> 0 or coalesce(PROVISIONADOCOLETIVO, 0) <> 0)"));
    // Without a header there is no id to look up, so -1 is bound instead and the query can still
    // run.
    l->SetParam(QStringLiteral("pCPReceberID"), cabecalho.isNull() ? QVariant(qint64(-1)) : cabecalho);
    l->Open(QStringLiteral("ler os lançamentos do quadro Contraprestação Receber"));
    if (l->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      quadro,
                      QStringLiteral("O quadro Contraprestação Receber não foi preenchido com nenhum valor"));

    QStringList meses;
    // The month list is filled by the callee. Its entries start with year and month, which the
    // message below cuts apart to show, for example, 2016/03.
    TCPReceberLancamentoBLL().GetSLAnoMes(meses);
    TCPReceberLancamentoDAL lancamentos;
    const QString mascara = QStringLiteral("###,###, ###,##0.00");
    const struct {
        const char *coluna;
        const char *plano;
    } colunas[] = {{"ContraprestacaoIndividual", "Plano Individual"}, {"ContraprestacaoColetivo", "Plano Coletivo"}};
    for (const auto &c : colunas) {
        const QString coluna = QString::fromLatin1(c.coluna);
        for (const QString &mes : meses) {
            const auto valor = [&](const char *identificador) {
                return lancamentos.GetValorCampo(mes, QString::fromLatin1(identificador), coluna);
            };
            // Only the amount received is subtracted; the write-off is added, so it lowers the
            // result only when stored as a negative. With 1000 opening, 300 received, 200 new, 0
            // provision, -50 written off and 10 reversed, the sum is 860.
            const TKVCurrency soma = valor("SI_MES") - valor("TT_RECEBIDO_MES") + valor("NOVAS_CONST_MES") +
                                     valor("TT_NOVAS_CONST") + valor("BAIXA_MES_CP") + valor("REVERSAO_PROVISAO_PERDA");
            const TKVCurrency final_ = valor("SF_PERIODO");
            QString textoSoma, textoFinal;
            // Both amounts are formatted with the same mask and compared as text, so a difference
            // the mask does not show is not reported.
            FormatarValor(mascara, textoSoma, soma);
            FormatarValor(mascara, textoFinal, final_);
            if (textoSoma == textoFinal)
                continue;
            AdicionarErro(
                QStringLiteral("Aviso"),
                quadro,
                QStringLiteral("A Soma dos (Saldo inicial do mês+Total recebido no mês+Novas constituições no "
                               "mês+Total das novas constituições referentes a Provisão para Perda") +
                    quebra +
                    QStringLiteral(" +Baixa no mês referentes a contraprestações irrecuperáveis+Reversão da "
                                   "provisão para perda) deve ser igual ao Saldo do final do período") +
                    quebra + quebra + mes.left(4) + QLatin1Char('/') + mes.mid(4, 2) + QStringLiteral("     ") +
                    QString::fromLatin1(c.plano) + quebra + QStringLiteral("Somatória:") + textoSoma +
                    QStringLiteral("     Saldo do final do período: ") + textoFinal);
        }
    }
}
