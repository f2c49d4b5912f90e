/*
 * Prints the provision split by the age of the claims, with the number of beneficiaries on the
 * first row. CarregarDados() computes every figure and stores it as a report variable, and the
 * layout reads those variables back instead of the data set. Names must therefore match on both
 * sides, and loading has to come before drawing. The quarter selects between a table with one
 * value column and one with three.
 */
#include "reports/pesl/rpt_segregacao_pesl.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "framework/system/kv_system_currency.h"

using namespace Qt::StringLiterals;

namespace {

// The variables hold decimal text, so the value is converted back to a currency before it is
// wrapped with two decimals.
QVariant valorSegregacao(const TRptReport &r, const QString &variavel)
{
    return TKVReportAmount::Of(QuadroValor::FromField(r.Variable(variavel)), 2);
}

// A text column set to the right, because the same column carries a count without decimals on its
// first row and money with two below.
TKVReportColumn colunaValorSegregacao(const QString &caption)
{
    TKVReportColumn c = TKVReportColumn::Text(caption, 1.2);
    c.Align = TKVReportAlign::Right;
    return c;
}

} // namespace

TRptSegregacaoPESL::TRptSegregacaoPESL()
{
    LerOperadoraTrimestre();
    SetTitulo(u"SEGREGAÇÃO PESL"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &r, TKVReportDocument &document) {
        const QString dias = r.Text(u"varDias"_s);
        const QVariant qtd = TKVReportAmount::Of(TKVCurrency::FromInteger(r.Variable(u"varQtd"_s).toLongLong()), 0);
        const QString linhas[] = {u"Quantidade de Beneficiários em "_s + r.Text(u"varAno"_s),
                                  u"Eventos/Sinistros conhecidos ou avisados nos últimos "_s + dias + u" dias (*)"_s,
                                  u"Eventos/Sinistros conhecidos ou avisados há mais de "_s + dias + u" dias"_s,
                                  u"Total Provisão"_s};
        TKVReportTable t;
        t.Columns.push_back(TKVReportColumn::Text(u"Descrição"_s, 4, true));
        std::vector<QVariantList> valores;
        // True for quarters before "201801", which print own-portfolio values alone; the assumed
        // ones are loaded but left out of that form.
        if (r.Variable(u"var2017"_s).toBool()) {
            t.Columns.push_back(colunaValorSegregacao(u"Valor R$"_s));
            valores = {{qtd},
                       {valorSegregacao(r, u"valor_ate_30dias"_s)},
                       {valorSegregacao(r, u"valor_mais_30dias"_s)},
                       {valorSegregacao(r, u"varTotalProvisao"_s)}};
        } else {
            for (const QString &c : {u"Carteira Própria"_s, u"Carteira Assumida\nCorresp."_s, u"Total"_s})
                t.Columns.push_back(colunaValorSegregacao(c));
            // The empty cells keep the count under the first value column and the row as wide as
            // the others.
            valores = {{qtd, QVariant(), QVariant()},
                       {valorSegregacao(r, u"valor_ate_30dias"_s),
                        valorSegregacao(r, u"valor_ate_30diasCA"_s),
                        valorSegregacao(r, u"varTotalAte30dias"_s)},
                       {valorSegregacao(r, u"valor_mais_30dias"_s),
                        valorSegregacao(r, u"valor_mais_30diasCA"_s),
                        valorSegregacao(r, u"varTotalMais30dias"_s)},
                       {valorSegregacao(r, u"varTotalProvisao"_s),
                        valorSegregacao(r, u"varTotalAssumida"_s),
                        valorSegregacao(r, u"varTotal"_s)}};
        }
        for (size_t i = 0; i < valores.size(); ++i) {
            TKVReportRow row;
            // Appending a list to a list adds its elements one by one, so each value gets its own
            // cell. The captions and valores must both keep four entries in the same order.
            row.Values << linhas[i] << valores[i];
            // Index 3 is the total row.
            row.Bold = i == 3;
            t.Rows.push_back(std::move(row));
        }
        TKVReportPart &part = document.AddPart();
        part.Items.push_back(std::move(t));
        TKVReportText nota;
        nota.Text = u"* considerar os "_s + dias +
                    u" dias que antecedem a data-base do fechamento do trimestre, inclusive o último dia"_s;
        nota.FontSize = 8;
        part.Items.push_back(nota);
    });
    DataModuleCreate();
}

void TRptSegregacaoPESL::CarregarDados()
{
    qryMain.Open({u"select * from Segregacao where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler a segregação PESL do trimestre"_s);
    // Without a record for the quarter every amount is zero, so the report still prints in full.
    // Only the first row is read.
    const auto campo = [this](const QString &nome) {
        return qryMain.IsEmpty() ? TKVCurrency() : QuadroValor::FromField(qryMain.Value(0, nome));
    };
    const TKVCurrency ate = campo(u"valor_ate_30dias"_s), mais = campo(u"valor_mais_30dias"_s);
    const TKVCurrency ateCA = campo(u"valor_ate_30diasCA"_s), maisCA = campo(u"valor_mais_30diasCA"_s);
    frxReport.SetVariable(u"var2017"_s, m_id_Trimestre < u"201801"_s);
    frxReport.SetVariable(u"valor_ate_30dias"_s, ate.ToDecimalText(2));
    frxReport.SetVariable(u"valor_mais_30dias"_s, mais.ToDecimalText(2));
    frxReport.SetVariable(u"valor_ate_30diasCA"_s, ateCA.ToDecimalText(2));
    frxReport.SetVariable(u"valor_mais_30diasCA"_s, maisCA.ToDecimalText(2));
    // With 100 and 50 for the own portfolio and 30 and 20 for the assumed one, the row totals are
    // 130 and 70, the column totals 150 and 50, and varTotal is 200 either way.
    frxReport.SetVariable(u"varTotalAte30dias"_s, (ate + ateCA).ToDecimalText(2));
    frxReport.SetVariable(u"varTotalMais30dias"_s, (mais + maisCA).ToDecimalText(2));
    frxReport.SetVariable(u"varTotal"_s, (ate + mais + ateCA + maisCA).ToDecimalText(2));
    frxReport.SetVariable(u"varTotalProvisao"_s, (ate + mais).ToDecimalText(2));
    frxReport.SetVariable(u"varTotalProvisaoAC"_s, (ateCA + maisCA).ToDecimalText(2));
    frxReport.SetVariable(u"varTotalAssumida"_s, (ateCA + maisCA).ToDecimalText(2));

    // A negative count becomes 0 before it is printed and before it decides the number of days.
    const int qtd = std::max(0, TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario());
    frxReport.SetVariable(u"varQtd"_s, qtd);
    frxReport.SetVariable(u"varAno"_s,
                          QString(u"31/12/"_s + TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(m_id_Trimestre)));
    // The days follow from the count and appear in two row captions and in the footnote, so all
    // three change together.
    frxReport.SetVariable(u"varDias"_s, QString::number(TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(qtd)));
}
