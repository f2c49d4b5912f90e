/*
 * Computes group totals by walking the lines from bottom to top, and checks and groups the months
 * the quadro works with. The table version of Calcular copies the records into TLinha values, lets
 * the list version do the sums and writes back just the total lines. Nothing is kept between
 * calls, and the kind of a line is recognised from its identifier without regard to case.
 */
#include "financial/coresponsibility/corresponsabilidade_cedida_totais.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_data_mem_table.h"

using namespace Qt::StringLiterals;

namespace CorrespCedidaTotais {

namespace {

// A line with one of these codes ends a group when the upward walk in Calcular reaches it: the
// running sum returns to zero and the line's own value is not added.
bool reiniciaSomaCedida(int codigo)
{
    return codigo == 0 || (codigo >= 61 && codigo <= 64) || codigo == 79 || codigo == 99;
}

// The year is carried along: 201801 less one month is 201712.
QString mesAnterior(const QString &anoMes, int meses)
{
    const QDate d = QDate(anoMes.left(4).toInt(), anoMes.mid(4, 2).toInt(), 1).addMonths(-meses);
    return d.toString(u"yyyyMM"_s);
}

} // namespace

bool EhTotalGrupo(const QString &Identificador) { return Identificador.toUpper().startsWith(u"TOTALGRUPO"_s); }
bool EhSeparador(const QString &Identificador) { return Identificador.toUpper() == u"LINEBREAK"_s; }
bool EhEditavel(const QString &Identificador) { return !EhTotalGrupo(Identificador) && !EhSeparador(Identificador); }

void Calcular(QList<TLinha> &Linhas)
{
    qsizetype colunas = 0;
    for (const TLinha &l : Linhas)
        colunas = std::max(colunas, l.Valores.size());
    for (qsizetype c = 0; c < colunas; ++c) {
        TKVCurrency soma;
        // Going upwards, the sum is complete when the total line above the group is reached: 10
        // and 5 under a total line are met as 5, then 15, which the total line receives before the
        // sum restarts.
        for (qsizetype i = Linhas.size() - 1; i >= 0; --i) {
            TLinha &linha = Linhas[i];
            // A line with fewer values than the longest one is padded, so the indexing below stays
            // in range.
            if (linha.Valores.size() <= c)
                linha.Valores.resize(colunas);
            // The identifier outranks the code: a total line whose code is 0 must take the sum,
            // not clear it.
            if (reiniciaSomaCedida(linha.Codigo) && !EhTotalGrupo(linha.Identificador)) {
                soma = TKVCurrency();
            } else if (EhTotalGrupo(linha.Identificador)) {
                linha.Valores[c] = soma;
                soma = TKVCurrency();
            } else {
                soma += linha.Valores[c];
            }
        }
    }
}

void Calcular(TKVMemTable &DataSet, const QString &Prefixo, int Meses)
{
    QList<TLinha> linhas;
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next()) {
        TLinha l{DataSet.FieldByName(u"Codigo"_s).toInt(), DataSet.FieldByName(u"Identificador"_s).toString(), {}};
        for (int m = 1; m <= Meses; ++m)
            l.Valores << KVEntityAmount::FromVariant(DataSet.FieldByName(Prefixo + QString::number(m)));
        linhas << l;
    }
    Calcular(linhas);
    qsizetype i = 0;
    // Records are paired with the list by position, so both passes must meet them in the same
    // order; the increment in the loop header also runs on continue.
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next(), ++i) {
        if (!EhTotalGrupo(linhas[i].Identificador))
            continue;
        DataSet.Edit();
        for (int m = 1; m <= Meses; ++m)
            DataSet.SetFieldByName(Prefixo + QString::number(m), linhas[i].Valores[m - 1]);
        DataSet.Post();
    }
}

QDate DataMinima() { return QDate(2018, 1, 1); }

QString ValidarDataInicio(const QDate &Data, const QString &TrimestreID)
{
    if (!Data.isValid())
        return u"Deve ser informado uma data"_s;
    if (Data < DataMinima())
        return u"A data deve ser igual ou maior que "_s + DataMinima().toString(u"dd/MM/yyyy"_s);
    // The last month is the quarter number times 3, padded to two digits: 201802 gives 201806.
    // Fixed-width yyyyMM texts compare like dates, so 30/06/2018 passes and 01/07/2018 is refused.
    const QString ultimoMes = TrimestreID.left(4) + u"%1"_s.arg(TrimestreID.mid(4, 2).toInt() * 3, 2, 10, QChar(u'0'));
    if (Data.toString(u"yyyyMM"_s) > ultimoMes)
        return u"A data de início de preenchimento não pode ser maior que o último dia da competência atual"_s;
    return {};
}

QList<QStringList> GruposDeMeses(const QStringList &Meses)
{
    QList<QStringList> grupos;
    // mid stops at the end of the list, so seven months give groups of 3, 3 and 1.
    for (qsizetype i = 0; i < Meses.size(); i += 3)
        grupos << Meses.mid(i, 3);
    return grupos;
}

QStringList MesesDoGrupo(const QString &PrimeiroMes)
{
    return {PrimeiroMes, mesAnterior(PrimeiroMes, 1), mesAnterior(PrimeiroMes, 2)};
}

} // namespace CorrespCedidaTotais
