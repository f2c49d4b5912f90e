/*
 * Keeps the totals, signs and sequence codes of the cash flow rows. In id_sequencia a section
 * letter A, B or C is followed by 01 to 99 for lines and 00 for the section's total, and T00 holds
 * the sum of the three sections. recalculate fills these totals for valor or for the monthly
 * columns, TotalizarPelosMensais derives valor from the months, and other methods set signs by
 * description or renumber rows. The methods that work row by row collect their rows first and then
 * write them in one transaction.
 */
#include "entities/quadros/fluxo_caixa_entity.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

#include <QHash>
#include <array>

namespace {

const std::array<QChar, 3> kSections = {u'A', u'B', u'C'};

// This compares text, which gives the right order because the codes have a fixed width: A01, A10,
// A99.
QString rangeLine() { return QStringLiteral(" and id_sequencia >= :pseqi and id_sequencia <= :pseqf"); }

// The statement must name its parameters pid_operadora and pid_trimestre, and both must appear in
// its text before this call.
void bindQuarter(TKVQuery &q, const QString &operadora, const QString &trimestre)
{
    q.SetParam(QStringLiteral("pid_operadora"), operadora);
    q.SetParam(QStringLiteral("pid_trimestre"), trimestre);
}

// Bound as decimal text with two places, so the amount is not turned into a floating-point number
// here.
QVariant amountParam(const TKVCurrency &v) { return v.ToDecimalText(2); }

// Recomputes the headers and T00 of the given value columns.
void recalculate(const QString &operadora, const QString &trimestre, const QStringList &columns)
{
    // For valor this gives "sum(valor) as total_valor" and "valor = :pvalor"; the loops below
    // build the same names again from the column. The names are joined into the SQL, so pass only
    // fixed column names.
    QStringList sums, sets;
    for (const QString &c : columns) {
        sums << QStringLiteral("sum(%1) as total_%1").arg(c);
        sets << QStringLiteral("%1 = :p%1").arg(c);
    }
    TKVTransaction transaction;
    TKVQueryPtr upd = KVData::CreateQuery();
    upd->SQL << QStringLiteral("update fluxo_caixa set ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "
                                   "id_sequencia = :pid_sequencia");
    bindQuarter(*upd, operadora, trimestre);
    TKVQueryPtr sum = KVData::CreateQuery();
    sum->SQL << QStringLiteral("select ") + sums.join(QStringLiteral(", ")) +
                    QStringLiteral(
                        " from Fluxo_Caixa where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre")
             << rangeLine();
    bindQuarter(*sum, operadora, trimestre);

    std::vector<TKVCurrency> running(static_cast<size_t>(columns.size()));
    for (QChar section : kSections) {
        // The range starts at 01 so that the section's own total in 00 is not added to itself.
        // With A01 = 100 and A02 = -30, A00 becomes 70; if B00 comes to -20 and C00 to 5, T00
        // becomes 55.
        sum->SetParam(QStringLiteral("pseqi"), QString(QString(section) + QStringLiteral("01")));
        sum->SetParam(QStringLiteral("pseqf"), QString(QString(section) + QStringLiteral("99")));
        sum->Open(QStringLiteral("somar as linhas do fluxo de caixa"));
        // A sum without group by yields one row even for a section without lines, so its header is
        // still written, from a null sum.
        if (!sum->Eof()) {
            upd->SetParam(QStringLiteral("pid_sequencia"), QString(QString(section) + QStringLiteral("00")));
            for (int i = 0; i < columns.size(); ++i) {
                const TKVCurrency total = KVEntityAmount::FromVariant(
                    sum->FieldByName(QStringLiteral("total_") + columns[i]));
                upd->SetParam(QStringLiteral("p") + columns[i], amountParam(total));
                // Adds up the totals just computed, so T00 needs no further query and does not
                // depend on the header rows being there.
                running[static_cast<size_t>(i)] += total;
            }
            upd->ExecSQL(QStringLiteral("gravar o total da seção do fluxo de caixa"));
        }
        sum->Close();
    }
    upd->SetParam(QStringLiteral("pid_sequencia"), QStringLiteral("T00"));
    for (int i = 0; i < columns.size(); ++i)
        upd->SetParam(QStringLiteral("p") + columns[i], amountParam(running[static_cast<size_t>(i)]));
    upd->ExecSQL(QStringLiteral("gravar o caixa líquido do fluxo de caixa"));
    transaction.Commit();
}

} // namespace

void TFluxo_CaixaDAL::RecalcularTotais(const QString &OperadoraID, const QString &Trimestre)
{
    // Touches valor only; the monthly columns have their own method.
    recalculate(OperadoraID, Trimestre, {QStringLiteral("valor")});
}

void TFluxo_CaixaDAL::RecalcularTotaisMensais(const QString &OperadoraID, const QString &Trimestre)
{
    // One pass handles the three months together. The valor column stays as it is;
    // TotalizarPelosMensais carries the monthly amounts into it.
    recalculate(OperadoraID,
                Trimestre,
                {QStringLiteral("valor_mes1"), QStringLiteral("valor_mes2"), QStringLiteral("valor_mes3")});
}

bool TFluxo_CaixaDAL::GetSomaTotalDosMensal()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << QStringLiteral(
        "select sum(valor_mes1) as Valor1, sum(valor_mes2) as Valor2, sum(valor_mes3) as Valor3  from fluxo_caixa "
        "where (id_operadora = :pid_operadora) and (id_trimestre = :pid_trimestre)");
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(QStringLiteral("somar os valores mensais do fluxo de caixa"));
    if (q->Eof())
        return false;
    // Header rows and T00 are part of these sums, and amounts of opposite sign offset each other:
    // the result is true only for a net amount other than zero.
    const TKVCurrency total = KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("Valor1"))) +
                              KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("Valor2"))) +
                              KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("Valor3")));
    return !total.IsZero();
}

// Sets the sign of valor alone. The monthly columns stay as they are, and the totals are not added
// up again here; RecalcularTotais does that.
void TFluxo_CaixaDAL::carregarFluxocaixaETrocarSinal(const QString &id_operadora, const QString &Trimestre)
{
    struct Row {
        QString identificador;
        TKVCurrency valor;
    };
    // Only the rows that need a change are kept, and the reading query is gone before the first
    // update.
    std::vector<Row> changed;
    {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL << QStringLiteral(
            "select id_identificador, descricao, valor from Fluxo_Caixa "
            "where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by id_sequencia");
        bindQuarter(*q, id_operadora, Trimestre);
        TFluxo_CaixaBLL bll;
        for (q->Open(QStringLiteral("ler o fluxo de caixa")); !q->Eof(); q->Next()) {
            const TKVCurrency before = KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("valor")));
            const TKVCurrency after = bll.TrocarSinalPelaDescricao(
                q->FieldByName(QStringLiteral("descricao")).toString(), before);
            // Besides a turned sign, rounding to two decimals can make the amounts differ; such a
            // row is saved too.
            if (after != before)
                changed.push_back({q->FieldByName(QStringLiteral("id_identificador")).toString(), after});
        }
    }
    if (changed.empty())
        return;
    TKVTransaction transaction;
    TKVQueryPtr upd = KVData::CreateQuery();
    upd->SQL << QStringLiteral("update fluxo_caixa set valor = :pvalor where id_operadora = :pid_operadora "
                               "and id_trimestre = :pid_trimestre and id_identificador = :pid_identificador");
    bindQuarter(*upd, id_operadora, Trimestre);
    for (const Row &r : changed) {
        upd->SetParam(QStringLiteral("pid_identificador"), r.identificador);
        upd->SetParam(QStringLiteral("pvalor"), amountParam(r.valor));
        upd->ExecSQL(QStringLiteral("gravar o sinal da linha do fluxo de caixa"));
    }
    transaction.Commit();
}

void TFluxo_CaixaDAL::AtualizarSequencia2016()
{
    // Maps identifier to sequence as in the 2016 catalogue. The lookup is by exact text, so upper
    // and lower case matter.
    QHash<QString, QString> sequences;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            QStringLiteral("Select ID_Identificador, ID_Sequencia from TB_FluxoCaixa where Ano = :pAno"));
        q->SetParam(QStringLiteral("pAno"), QStringLiteral("2016"));
        for (q->Open(QStringLiteral("ler as linhas do fluxo de caixa de 2016")); !q->Eof(); q->Next())
            sequences.insert(q->FieldByName(QStringLiteral("ID_Identificador")).toString(),
                             q->FieldByName(QStringLiteral("ID_Sequencia")).toString());
    }
    struct Row {
        QString operadora, trimestre, identificador, sequencia;
    };
    std::vector<Row> rows;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            QStringLiteral("Select ID_Operadora, ID_trimestre, ID_Identificador, ID_Sequencia from Fluxo_Caixa where "
                           "ID_trimestre >= :pID_trimestre"));
        // There is no upper limit, so later years get the 2016 sequence too. Quarters are texts of
        // six digits, which makes text order the same as time order.
        q->SetParam(QStringLiteral("pID_trimestre"), QStringLiteral("201601"));
        for (q->Open(QStringLiteral("ler o fluxo de caixa dos trimestres de 2016 em diante")); !q->Eof(); q->Next()) {
            const auto found = sequences.constFind(q->FieldByName(QStringLiteral("ID_Identificador")).toString());
            // An identifier that the 2016 catalogue does not have keeps its present sequence.
            if (found == sequences.constEnd())
                continue;
            rows.push_back({q->FieldByName(QStringLiteral("ID_Operadora")).toString(),
                            q->FieldByName(QStringLiteral("ID_trimestre")).toString(),
                            found.key(),
                            found.value()});
        }
    }
    TKVTransaction transaction;
    TKVQueryPtr upd = KVData::CreateQuery();
    upd->SQL << QStringLiteral(
        "update Fluxo_Caixa set ID_Sequencia = :pID_Sequencia where ID_Operadora = :pid_operadora "
        "and ID_trimestre = :pid_trimestre and ID_Identificador = :pid_identificador");
    // The rows span operators and quarters, so the pair is bound anew each time. The new code
    // decides which section a row counts in at the next recalculation, which is not started here.
    for (const Row &r : rows) {
        bindQuarter(*upd, r.operadora, r.trimestre);
        upd->SetParam(QStringLiteral("pid_identificador"), r.identificador);
        upd->SetParam(QStringLiteral("pID_Sequencia"), r.sequencia);
        upd->ExecSQL(QStringLiteral("renumerar a linha do fluxo de caixa"));
    }
    transaction.Commit();
}

// A description containing "(-)" calls for a value of zero or less, one without it for zero or
// more: with the mark 100 becomes -100 and -100 stays, without it -50 becomes 50. Applying it
// again to its own result changes nothing.
TKVCurrency TFluxo_CaixaBLL::TrocarSinalPelaDescricao(const QString &descricao, const TKVCurrency &valor)
{
    const bool outflow = descricao.contains(QStringLiteral("(-)"), Qt::CaseSensitive);
    TKVCurrency result = valor;
    if ((outflow && valor > TKVCurrency()) || (!outflow && valor < TKVCurrency()))
        result = -valor;
    return result.RoundTo(2);
}

void TFluxo_CaixaBLL::TotalizarPelosMensais()
{
    struct Row {
        QString identificador;
        TKVCurrency total;
    };
    std::vector<Row> rows;
    {
        // Header rows and T00 are read as well, and each gets the sum of its own three months. Run
        // RecalcularTotaisMensais before, or RecalcularTotais afterwards, if they must agree with
        // their lines.
        TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
            "select * from fluxo_caixa where (id_operadora = :pid_operadora) and (id_trimestre = :pid_trimestre)"));
        TZQLib::AtribuiOperadoraTrimestre(*q);
        for (q->Open(QStringLiteral("ler o fluxo de caixa")); !q->Eof(); q->Next())
            rows.push_back({q->FieldByName(QStringLiteral("id_identificador")).toString(),
                            KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("valor_mes1"))) +
                                KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("valor_mes2"))) +
                                KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("valor_mes3")))});
    }
    TKVTransaction transaction;
    TKVQueryPtr upd = KVData::CreateQuery();
    upd->SQL << QStringLiteral("update fluxo_caixa set valor = :ptotal")
             << QStringLiteral("where (id_operadora = :pid_operadora) and (id_trimestre = :pid_trimestre) and "
                               "(id_identificador = :pid_identificador)");
    TZQLib::AtribuiOperadoraTrimestre(*upd);
    // Months of 10, 20 and 5 give a valor of 35, replacing what was there. Operator and quarter
    // stay bound from above; only the identifier and the amount change.
    for (const Row &r : rows) {
        upd->SetParam(QStringLiteral("pid_identificador"), r.identificador);
        upd->SetParam(QStringLiteral("ptotal"), amountParam(r.total));
        upd->ExecSQL(QStringLiteral("gravar o valor do trimestre do fluxo de caixa"));
    }
    transaction.Commit();
}
