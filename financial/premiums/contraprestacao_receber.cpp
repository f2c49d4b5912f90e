/*
 * Applies two rules to the lines of a month: subtotals computed from the lines below them, and a
 * fixed sign per movement code. Both rules work on plain TCPReceberValores vectors; two templates
 * carry them, one over a window's in-memory table and one over the stored lines, and each writes
 * back only the lines a rule changed. The sign rule does not recompute subtotals, so when both are
 * wanted the signs are set first and the subtotals calculated after.
 */
#include "financial/premiums/contraprestacao_receber.h"

#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "financial/premiums/premios_tabela.h"
#include "framework/data/kv_data.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using TValor = std::optional<TKVCurrency>;

// Codes that do not enter a subtotal.
constexpr int kPrimeiroCodigoForaDosSubtotais = 26;

// The two sign classes. Subtotals 0, 8 and 16 fall in the first and subtotal 20 in the second; a
// code outside 0 to 27 is in neither and keeps whatever sign it has.
bool SempreNaoNegativo(int codigo) { return (codigo >= 0 && codigo <= 19) || codigo == 27; }
bool SempreNaoPositivo(int codigo) { return codigo >= 20 && codigo <= 26; }

// The amount fields and the code field of a window's table.
struct TCamposReceber {
    int codigo = -1;
    std::vector<int> valores;
};

// Amount fields are found by their type, not by name, so every Currency field of the table takes
// part in the rules. A table without codigo raises.
TCamposReceber CamposReceber(const TKVMemTable &t)
{
    TCamposReceber campos;
    campos.codigo = t.FieldIndexOrRaise(u"codigo"_s);
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.FieldDefs()[static_cast<size_t>(i)].type == TKVDataType::Currency)
            campos.valores.push_back(i);
    return campos;
}

// Runs regra over the table's lines and writes back the lines it changed.
template <class Regra>
void AplicarNaTabela(TKVMemTable &t, Regra regra)
{
    if (!t.Active())
        return;
    // A line still being edited is posted first, so that its typed values are read and moving
    // through the table starts from the Browse state.
    if (t.State() != TKVDataSetState::Browse)
        t.Post();
    // Remembered because the two passes below move the cursor; IrPara brings it back at the end.
    const int atual = t.RecNo();
    const TCamposReceber campos = CamposReceber(t);
    std::vector<TCPReceberValores> linhas;
    for (t.First(); !t.Eof(); t.Next()) {
        TCPReceberValores l{t.FieldValue(campos.codigo).toInt(), {}};
        for (int f : campos.valores)
            l.valores.push_back(PremiosTabela::Valor(t.FieldValue(f)));
        linhas.push_back(std::move(l));
    }
    const std::vector<TCPReceberValores> antes = linhas;
    regra(linhas);
    t.First();
    // Walks the table in step with linhas, so r must name the same record as in the reading pass:
    // a rule may change amounts but must not add, remove or reorder lines.
    for (size_t r = 0; r < linhas.size(); ++r, t.Next()) {
        if (linhas[r].valores == antes[r].valores)
            continue;
        t.Edit();
        for (size_t c = 0; c < campos.valores.size(); ++c)
            t.SetFieldValue(campos.valores[c], PremiosTabela::Celula(linhas[r].valores[c]));
        t.Post();
    }
    PremiosTabela::IrPara(t, atual);
}

// The stored lines of every month, in code order, with their keys.
struct TMesGravado {
    std::vector<qint64> ids;
    std::vector<TCPReceberValores> linhas;
};

// Splits one ordered result into months: a new group starts whenever CPReceberID or AnoMes differs
// from the row before. The order by is therefore essential, both to keep a month's rows together
// and to give CalcularLinhas its lines in code order.
std::vector<TMesGravado> LerMesesGravados()
{
    const QStringList &colunas = TCPReceberLancamentoDAL::ColunasValor();
    TKVQueryPtr q = KVData::CreateQuery(
        u"select T1.CPReceberLancamentoID, T1.CPReceberID, T1.AnoMes, T2.Codigo, T1."_s + colunas.join(u", T1."_s) +
        u" from CPReceberLancamento T1 inner join MovimentacaoDIOPS T2"
        " on T1.Identificador = T2.Identificador where T2.Ano = :pAno"
        " order by T1.CPReceberID, T1.AnoMes, T2.Codigo"_s);
    q->SetParam(u"pAno"_s, u"2016"_s);
    q->Open(u"ler os lançamentos das contraprestações a receber"_s);
    std::vector<TMesGravado> meses;
    QString chaveAnterior;
    for (bool primeiro = true; !q->Eof(); q->Next(), primeiro = false) {
        // The separator keeps different pairs apart: without it, "1" with "12" and "11" with "2"
        // would give the same key.
        const QString chave = q->FieldValue(1).toString() + u'|' + q->FieldValue(2).toString();
        if (primeiro || chave != chaveAnterior)
            meses.emplace_back();
        chaveAnterior = chave;
        TCPReceberValores l{q->FieldValue(3).toInt(), {}};
        // The amounts start at position 4, after the four fixed columns of the select, and follow
        // the order of ColunasValor.
        for (int c = 0; c < colunas.size(); ++c)
            l.valores.push_back(PremiosTabela::Valor(q->FieldValue(4 + c)));
        meses.back().ids.push_back(q->FieldValue(0).toLongLong());
        meses.back().linhas.push_back(std::move(l));
    }
    return meses;
}

// Writes back the stored lines that regra changed, in one transaction.
template <class Regra>
void AplicarNasLinhasGravadas(Regra regra)
{
    const QStringList &colunas = TCPReceberLancamentoDAL::ColunasValor();
    // Opened before the reading, so that the lines read and the updates made from them belong to
    // one transaction. Commit comes only after the last month.
    TKVTransaction tx;
    std::vector<TMesGravado> meses = LerMesesGravados();
    QStringList atribuicoes;
    // Parameters are numbered by column position, pValor0 onwards, and the one update statement is
    // reused for every changed line with all its amounts bound anew.
    for (int c = 0; c < colunas.size(); ++c)
        atribuicoes << colunas[c] + u" = :pValor"_s + QString::number(c);
    TKVQueryPtr upd = KVData::CreateQuery(u"update CPReceberLancamento set "_s + atribuicoes.join(u", "_s) +
                                          u" where CPReceberLancamentoID = :pID"_s);
    for (TMesGravado &mes : meses) {
        const std::vector<TCPReceberValores> antes = mes.linhas;
        regra(mes.linhas);
        for (size_t r = 0; r < mes.linhas.size(); ++r) {
            if (mes.linhas[r].valores == antes[r].valores)
                continue;
            for (int c = 0; c < colunas.size(); ++c)
                upd->SetParam(u"pValor"_s + QString::number(c),
                              PremiosTabela::Celula(mes.linhas[r].valores[static_cast<size_t>(c)]));
            upd->SetParam(u"pID"_s, mes.ids[r]);
            upd->ExecSQL(u"gravar os lançamentos das contraprestações a receber"_s);
        }
    }
    tx.Commit();
}

} // namespace

bool TContraprestacaoReceber::Subtotal(int codigo)
{
    return codigo == 0 || codigo == 8 || codigo == 16 || codigo == 20;
}

void TContraprestacaoReceber::CalcularLinhas(std::vector<TCPReceberValores> &linhas)
{
    size_t colunas = 0;
    for (const TCPReceberValores &l : linhas)
        colunas = std::max(colunas, l.valores.size());
    for (size_t c = 0; c < colunas; ++c) {
        // From the last line up: a subtotal takes what was added below it.
        TKVCurrency soma;
        for (auto l = linhas.rbegin(); l != linhas.rend(); ++l) {
            // Codes from 26 up are passed over without touching the sum. A line with fewer amounts
            // than the longest one is skipped in the columns it lacks.
            if (l->codigo >= kPrimeiroCodigoForaDosSubtotais || c >= l->valores.size())
                continue;
            if (Subtotal(l->codigo)) {
                l->valores[c] = soma;
                // Starting again from zero keeps a subtotal's lines out of the next one above, so
                // no subtotal includes another.
                soma = TKVCurrency();
            } else if (l->valores[c]) {
                soma += *l->valores[c];
            }
        }
    }
}

void TContraprestacaoReceber::ConfigurarSinalLinhas(std::vector<TCPReceberValores> &linhas)
{
    for (TCPReceberValores &l : linhas)
        for (TValor &v : l.valores) {
            if (!v)
                continue;
            // Only a wrong sign is turned: code 5 with -12.50 becomes 12.50, code 22 with 8
            // becomes -8, and zero stays as it is.
            if ((SempreNaoNegativo(l.codigo) && *v < TKVCurrency()) ||
                (SempreNaoPositivo(l.codigo) && *v > TKVCurrency()))
                v = -*v;
        }
}

void TContraprestacaoReceber::Calcular(TKVMemTable &DataSet) { AplicarNaTabela(DataSet, CalcularLinhas); }

void TContraprestacaoReceber::ConfigurarSinal(TKVMemTable &DataSet) { AplicarNaTabela(DataSet, ConfigurarSinalLinhas); }

void TContraprestacaoReceber::RecalcularTodosTrimestres() { AplicarNasLinhasGravadas(CalcularLinhas); }

void TContraprestacaoReceber::ConfigurarSinal() { AplicarNasLinhasGravadas(ConfigurarSinalLinhas); }
